// Times what the user waits for when "Dati contribuente" opens on a large
// chart of accounts: the dialog built and filled (its VAT page lists the
// profit and loss accounts in seven combo boxes) and read back as OK does,
// without showing it; then "Compilazione spesometro" the same way. Prints
// the mean of 20 openings, the best of five runs, for each chart size.
//
//     bench_ivaitaliadialogs [accounts ...]   (default 2000 20000)
#include "benchavvio.h"
#include "booksgen.h"

#include "base/document/zelcartella.h"
#include "ui/italianvat/dlgivaitaliadaticontribuente.h"
#include "ui/italianvat/tabivaitaliadatiivacontribuente.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/reportivaitalia/daticontribuente.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int kOpenings = 20;

double bestMeanMs(const std::function<void()> &open)
{
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kOpenings; ++i)
            open();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6 / kOpenings);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAvvio::Programma programma;
    QList<qint64> sizes = BenchAvvio::Dimensioni(app, 0);
    if (sizes == QList<qint64>{0})
        sizes = {2000, 20000};
    for (const qint64 size : sizes) {
        BooksGenOptions options;
        options.accounts = int(size);
        options.transactions = 100;
        options.years = 1;
        const BooksGen gen(options);
        std::unique_ptr<ZelCartella> doc = booksGenDocument(100, 110);
        auto *conta = ContDoppia::GetContDoppia(doc->GetZelAction());
        if (!conta)
            return 1;
        gen.fillDocument(conta);
        DatiContribuente dati;
        dati.contoFattureNormali = gen.accounts().last().id;
        int listed = 0;
        const double taxpayer = bestMeanMs([&] {
            DatiContribuente copy = dati;
            DlgIvaItaliaDatiContribuente dlg(conta, copy);
            listed = dlg.tabIva->fatturenormaliComboBox->count();
            dlg.accept();
        });
        const double submission = bestMeanMs([&] {
            DatiContribuente copy = dati;
            DlgIvaItaliaSpesometroInvioTelematico dlg(conta, copy);
            dlg.accept();
        });
        std::printf("%6lld accounts (%d listed per combo box): Dati contribuente %8.2f ms, "
                    "Compilazione spesometro %6.2f ms\n",
                    static_cast<long long>(size), listed, taxpayer, submission);
    }
    return 0;
}
