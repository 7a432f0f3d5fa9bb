// "Manage filters" on a real (virtual) X display, for a person to look at:
// the program's main window with the dialog of the transaction imports over
// it, three filters of the user's folder listed and one enabled.
// The picture is build/screenshots/gestiscifiltri.png.
#include "common/schermate.h"
#include "common/zeltest.h"

#include "ui/filtri/dlggestiscifiltri.h"
#include "zelapp/filtri/filterlibrary.h"
#include "zelapp/filtri/ifilter.h"

#include <QListWidget>

#include <cstdio>

namespace zt_gestiscifiltriscreenshot {

// Inside the virtual X server. Arguments: the folder of the pictures.
int gestisciFiltriScreens(int argc, char **argv)
{
    // The folder of the pictures is argv[2], after the program and the switch. Failures return
    // different codes from 2 to 6, so the exit code tells which step stopped.
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    Schermate::Programma program(900, 600);
    if (!program.mostrato())
        return 3;
    // The third folder of the library's list is taken as the user's. File names are appended to it
    // directly, so it has to end with a separator.
    const QString user = SystemFilterLibrary::Folders().at(2);
    QDir().mkpath(user);
    const char *const filters[][3] = {{"my.bank", "Bank statement (CSV)", "1"},
                                      {"my.card", "Credit card statement", "0"},
                                      {"my.post", "Postal account, MT940", "0"}};
    for (const auto &f : filters) {
        QFile file(user + QString::fromLatin1(f[0]) + QStringLiteral(".js"));
        if (!file.open(QIODevice::WriteOnly))
            return 4;
        // For the first entry this writes my.bank.js with the id my.bank, the same id that
        // EnableFilter gets next. The task in the header is the one the dialog is opened for,
        // which is what makes the three scripts count as its rows.
        file.write(QByteArray("// @id = ") + f[0] + "\n// @description = " + f[1]
                   + "\n// @task = import.transactions\nfunction exec(s) { return s; }\n");
        file.close();
        SystemFilterLibrary::EnableFilter(QString::fromLatin1(f[0]), f[2][0] == '1');
    }
    int code = 0;
    {
        DlgGestisciFiltri dialog(IFilter::TASK_IMPORT_TRANSACTIONS, &program.main);
        dialog.move(120, 80);
        dialog.show();
        // The picture is taken from the display, so the dialog must really be on it first.
        if (!QTest::qWaitForWindowExposed(&dialog))
            return 5;
        // Rows count from zero: this selects the second filter of the list.
        dialog.findChild<QListWidget *>(QStringLiteral("filtersListWidget"))->setCurrentRow(1);
        // A failed picture sets the exit code but does not stop here, so the title and the row
        // count still reach the log.
        if (!Schermate::salva(folder + QStringLiteral("/gestiscifiltri.png")))
            code = 6;
        std::printf("title: %s\nrows: %d\n", qPrintable(dialog.windowTitle()),
                    dialog.findChild<QListWidget *>(QStringLiteral("filtersListWidget"))->count());
    }
    // The parent process searches this output for the title and the rows.
    std::fflush(stdout);
    return code;
}

// Starts the function above as a child process on the virtual display, then judges it by its exit,
// by the lines it printed and by the picture it left.
class TestGestisciFiltriScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void manageFilters()
    {
        SCHERMATE_RICHIESTE();
        const QString shots = Schermate::cartella({QStringLiteral("gestiscifiltri.png")});
        const Schermate::Sessione run = Schermate::avvia(QStringLiteral("--gestiscifiltri-screens"), {shots});
        QVERIFY2(run.riuscita(), run.log.constData());
        QVERIFY2(run.log.contains("title: Manage filters (Import transactions)"), run.log.constData());
        QVERIFY2(run.log.contains("rows: 3"), run.log.constData());
        QVERIFY(Schermate::mostraQualcosa(shots + QStringLiteral("/gestiscifiltri.png")));
    }
};

} // namespace zt_gestiscifiltriscreenshot

using zt_gestiscifiltriscreenshot::gestisciFiltriScreens;
using zt_gestiscifiltriscreenshot::TestGestisciFiltriScreenshot;
// ZEL_TEST_STARTS(TestGestisciFiltriScreenshot, xvfb)
ZEL_TEST_GUILESS(TestGestisciFiltriScreenshot)
ZEL_TEST_CHILD("--gestiscifiltri-screens", gestisciFiltriScreens)
#include "tst_gestiscifiltriscreenshot.moc"
