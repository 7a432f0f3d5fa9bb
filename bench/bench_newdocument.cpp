// Times the settings dialogs of this program where their work grows with
// the data or with a slow step:
// - the examples catalogue: reading list files of 2,000 examples and 60
//   countries, building the "Create new file" dialog on them, and a change
//   of country (which refills the file types and the examples);
// - the free-texts page on 1,000 texts: fill, and write back;
// - the password page: one keystroke in each field of a protected
//   document (the old password is checked against the stored salted hash).
// Prints the best of five runs of each.
#include "base/common/listacontcampo.h"
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/passwordcartella.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/contcampo.h"
#include "ui/program/dlgzelcartellacreanuova.h"
#include "ui/program/dlgzelcartellaimpostazionibase.h"
#include "ui/printing/tabtesti.h"

#include "booksgen.h"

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

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);

    QTemporaryDir dir;
    {
        QFile file(dir.filePath(QStringLiteral("big.cfg")));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const int types[][2] = {{100, 100}, {100, 110}, {100, 120}, {110, 100}, {130, 100}, {400, 120}};
        for (int c = 0; c < 60; ++c)
            file.write(QStringLiteral("COUNTRY,C%1;L%1_C%1,Country %1\n").arg(c, 2, 10, QLatin1Char('0')).toUtf8());
        for (int e = 0; e < 2000; ++e) {
            const int *t = types[e % 6];
            file.write(QStringLiteral("%1,%2,,Example %3,example%3.qv3,C%4;C%5\n")
                           .arg(t[0])
                           .arg(t[1])
                           .arg(e)
                           .arg(e % 60, 2, 10, QLatin1Char('0'))
                           .arg((e + 7) % 60, 2, 10, QLatin1Char('0'))
                           .toUtf8());
        }
    }
    ListaContCampo catalogue;
    const double read = benchBestOf(5, [&] {
        catalogue.clear();
        GruppiApplicazioni::GetEsempi_LeggiDaFileDir(catalogue, dir.path());
    });
    const double build = benchBestOf(5, [&] { DlgZelCartellaCreaNuova dialog(catalogue); });
    DlgZelCartellaCreaNuova dialog(catalogue);
    auto *countries = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxNazioni"));
    int country = 0;
    const double change = benchBestOf(5, [&] { countries->setCurrentIndex(++country % countries->count()); });
    std::printf("examples catalogue (%d records): read %.2f ms, dialog %.2f ms, change of country %.2f ms\n",
                int(catalogue.size()), read, build, change);

    ContCampo keys, values;
    for (int n = 1; n <= 1000; ++n) {
        keys.CampoDatiSet(n, QStringLiteral("Key%1").arg(n));
        values.CampoDatiSet(n, QStringLiteral("Value of text %1").arg(n));
    }
    TabTesti page(keys, values);
    const double fill = benchBestOf(5, [&] { page.AggiornaDatiDialog(); });
    const double write = benchBestOf(5, [&] { page.LeggiDatiDialog(); });
    std::printf("free texts (1000): fill %.2f ms, write back %.2f ms\n", fill, write);

    DatiBaseCartella data;
    data.password = PasswordCartella::Hash(QStringLiteral("secret"));
    DlgZelCartellaImpostazioniBase properties(data);
    auto *old = properties.findChild<QLineEdit *>(QStringLiteral("lineEditOldPassword"));
    auto *entered = properties.findChild<QLineEdit *>(QStringLiteral("lineEditNewPassword"));
    old->setText(QStringLiteral("secret"));
    int key = 0;
    const double oldKey = benchBestOf(5, [&] {
        old->setText(QStringLiteral("secre") + QChar(u't' + (++key % 2)));
        emit old->textEdited(old->text());
    });
    old->setText(QStringLiteral("secret"));
    emit old->textEdited(old->text());
    const double newKey = benchBestOf(5, [&] {
        entered->setText(entered->text() + QLatin1Char('x'));
        emit entered->textEdited(entered->text());
    });
    std::printf("password page: keystroke in the old password %.2f ms, in the new password %.2f ms\n", oldKey,
                newKey);
    ToolMgr::Stop();
    return 0;
}
