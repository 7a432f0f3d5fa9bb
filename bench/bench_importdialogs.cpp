// Times the import dialogs where their work grows with the books: the
// transactions options list every account and category and the next
// document numbers of the Doc column, so they are built on a chart of
// 20,000 accounts and 100,000 numbered transactions; the chooser copies the
// document's system keys, so it is built with 5,000 of them. Then the whole
// import command takes a text of 10,000 transactions into those books
// (options accepted, table shown at the first new row). Prints the best of
// five runs of the dialogs and the time of the one import.
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/common/zelpairmodel.h"
#include "base/data/colonnalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/accimports/dlgimportafile.h"
#include "ui/accimports/dlgimportamov.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impmov.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

namespace {

double bestOfFive(const std::function<void()> &run)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    RegistraTipiApplicazione();
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);

    BooksGenOptions options;
    options.accounts = 20000;
    options.transactions = 100000;
    BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    if (!conta)
        return 1;
    gen.fillDocument(conta);
    ZDTabDati *mov = conta->GetTabMov();
    qint32 docColumn = 0;
    if (!mov->GetColonnaList().NomeCampoXMLGetNcd(QStringLiteral("Doc"), docColumn, true))
        return 1;
    RigaList *rows = mov->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        TipoRiga row = rows->at(i);
        row.CampoDatiSet(docColumn, QString::number(i + 1));
        rows->RigaSet(i, row);
    }
    mov->ChiaviDaRicostruire();
    for (int i = 0; i < 5000; ++i)
        doc->SysKey_SetValue(QStringLiteral("v%1").arg(i), QStringLiteral("SECTION%1").arg(i % 50),
                             QStringLiteral("KEY%1").arg(i), QString());

    int accounts = 0;
    QString firstNumber;
    const double movDialog = bestOfFive([&] {
        ImportaMov_Parametri p;
        DlgImportaMov dialog(conta, p, true, true);
        accounts = dialog.destAccountComboBox->count();
        firstNumber = dialog.startDocComboBox->itemText(0);
        dialog.CmOk();
    });
    int formats = 0;
    const double chooser = bestOfFive([&] {
        DlgImportaFile dialog(conta);
        formats = dialog.GetLista().size();
        dialog.fileNameLineEdit->setText(QStringLiteral("/tmp/x.txt"));
        dialog.CmOk();
    });

    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("transactions.txt"));
    {
        QFile f(text);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n");
        for (int i = 0; i < 10000; ++i)
            f.write(QStringLiteral("2026-03-%1\tImported %2\t\t\t%3.50\n")
                        .arg(i % 28 + 1, 2, 10, QLatin1Char('0')).arg(i).arg(i % 997).toUtf8());
    }
    CD_ImportaMovimenti::SetDialogo([](ImportaMov_Parametri &, bool, bool) { return true; });
    doc->ReferenceAdd();
    const qint64 before = mov->count();
    double command = 0;
    {
        ContaBaseWindow window(doc.get());
        ContaBaseWindow::SceltaImporta choice;
        choice.formato = DlgImportaFile::FMT_TXT_COLHEADER;
        choice.nomeFile = text;
        choice.utf8 = true;
        QElapsedTimer timer;
        timer.start();
        window.ImportaFile_Esegui(choice);
        command = timer.nsecsElapsed() / 1e6;
    }
    CD_ImportaMovimenti::SetDialogo(nullptr);
    std::printf("transactions options, %d accounts and categories, first number %s: %.1f ms\n", accounts,
                qPrintable(firstNumber), movDialog);
    std::printf("import chooser, %d formats, 5,000 system keys: %.1f ms\n", formats, chooser);
    std::printf("import command, text of 10,000 transactions into %lld: %.1f ms (%lld rows after)\n", before,
                command, mov->count());
    return 0;
}
