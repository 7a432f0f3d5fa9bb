// The exchange-rate history on a real (virtual) X display, for a person to
// look at: an example history made by the program and filled by its batch
// import, opened in the main window; a new rate series through the menu
// "Exchange&1" with the date box answered, the file saved, and the menu
// open in the menu bar. The picture goes to build/screenshots/; the saved
// file is then read back by the batch commands.
#include "common/schermate.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/zel70.h"
#include "ui/zelapp/cambi/cambibasewindow.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace zt_cambiscreenshot {

// Inside the virtual X server. Arguments: the history, the picture.
int cambiScreens(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    QApplication app(argc, argv);
    const QString rates = QString::fromLocal8Bit(argv[2]);
    const QString picture = QString::fromLocal8Bit(argv[3]);
    int code = 0;
    {
        Schermate::Programma programma(1000, 700);
        zel70 &main = programma.main;
        if (!programma.mostrato())
            return 3;
        if (!main.open(rates))
            return 4;
        auto *window = qobject_cast<CambiBaseWindow *>(main.windowManager()->currentZelWindow());
        if (!window || !window->menuCambi())
            return 5;
        window->parentWidget()->showMaximized();
        const qint64 before = window->CurrentZelDataTable() ? window->CurrentZelDataTable()->count() : -1;

        // The date box, answered with the last day of June 2026.
        std::function<void()> answer;
        answer = [&] {
            auto *box = qobject_cast<InputDateDialog *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                QTimer::singleShot(50, answer);
                return;
            }
            std::printf("asked: %s\n", qPrintable(box->textLabel->text()));
            box->dateEdit->setDate(QDate(2026, 6, 30));
            box->accept();
        };
        QTimer::singleShot(0, answer);
        QAction *nuova = window->findChild<QAction *>(QStringLiteral("actNuovaSerie"));
        nuova->trigger();
        const qint64 after = window->CurrentZelDataTable()->count();
        std::printf("rows: %lld -> %lld\n", before, after);
        std::printf("saved: %s\n", window->SalvaFile() ? "yes" : "no");

        // The menu open in the menu bar.
        QMenuBar *bar = main.QMainWindow::menuBar();
        QMenu *menu = window->menuCambi();
        bar->setActiveAction(menu->menuAction());
        // Whether it opened is printed next, for the test to judge.
        (void)QTest::qWaitFor([menu]() { return menu->isVisible(); }, 60000);
        std::printf("menu: %s%s\n", qPrintable(menu->title()), menu->isVisible() ? " (open)" : "");
        for (QAction *a : menu->actions())
            std::printf("  %s\n", a->isSeparator() ? "-" : qPrintable(a->text()));
        if (!Schermate::salva(picture))
            code = 6;
        menu->hide();
    }
    std::fflush(stdout);
    return code;
}

QString esegui(const QString &program, const QStringList &args, const QString &dir, int *exitCode = nullptr)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    if (!p.waitForStarted(-1))
        return QStringLiteral("cannot start ") + program;
    p.waitForFinished(-1);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

class TestCambiScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void newSeriesWithTheMenuOpen()
    {
        SCHERMATE_RICHIESTE();
        const QString bin = QStringLiteral(ZEL_TEST_BIN_DIR);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString rates = work.filePath("rates.qv3");
        int rc = -1;
        QString out = esegui(bin + "/zelmar-example", {rates, "100.200"}, work.path(), &rc);
        QVERIFY2(rc == 0, qPrintable(out));
        // Three current rates and one of an earlier date.
        QFile list(work.filePath("rates.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Date\tCurrencyReference\tCurrency\tDescription\tMultiplier\tRate\n"
                   "\tCHF\tEUR\tEuro\t1\t0.94\n"
                   "\tCHF\tUSD\tUS Dollar\t1\t0.88\n"
                   "\tCHF\tGBP\tPound Sterling\t1\t1.12\n"
                   "2025-12-31\tCHF\tEUR\tEuro\t1\t0.93\n");
        list.close();
        out = esegui(bin + "/zelmar",
                     {"-cmd=import", "-cmd_file=" + rates, "-cmd_table=ExchangeRates", "-cmd_p1=rates.txt",
                      "-cmd_exit=1"},
                     work.path(), &rc);
        QVERIFY2(rc == 0, qPrintable(out));
        auto query = [&](const QStringList &args) {
            int code = -1;
            const QString text = esegui(bin + "/zelmar", QStringList{"-cmd_file=" + rates, "-cmd_table=ExchangeRates",
                                                                      "-cmd_exit=1"} + args,
                                        work.path(), &code);
            return code == 0 ? text.trimmed() : QStringLiteral("failed: ") + text;
        };
        const QString infoBefore = query({"-cmd=get_tableinfo"});
        QVERIFY2(infoBefore.contains("TableNameXml\tExchangeRates"), qPrintable(infoBefore));
        const int before = infoBefore.section("LineCount\t", 1).section('\r', 0, 0).section('\n', 0, 0).toInt();
        QVERIFY2(before >= 4, qPrintable(infoBefore));

        const QString shots = Schermate::cartella({QStringLiteral("exchange-new-series-menu.png")});
        const QString picture = shots + "/exchange-new-series-menu.png";
        const Schermate::Sessione run = Schermate::avvia(QStringLiteral("--exchange-screens"), {rates, picture});
        const QByteArray &log = run.log;
        QVERIFY2(run.riuscita(), log.constData());
        QVERIFY2(log.contains("asked: Insert date"), log.constData());
        QVERIFY2(log.contains("saved: yes"), log.constData());
        QVERIFY2(log.contains("menu: Exchange&1 (open)\n  &Create new exchange rate series\n  -\n  &Sort by date\n"
                              "  Sort by c&urrency\n"),
                 log.constData());
        QVERIFY(Schermate::mostraQualcosa(picture));

        // The saved file: an empty row, the title row and the three current
        // rates dated 30 June 2026 at the end.
        const QString infoAfter = query({"-cmd=get_tableinfo"});
        QVERIFY2(infoAfter.contains(QStringLiteral("LineCount\t%1").arg(before + 5)), qPrintable(infoAfter));
        auto cell = [&](int row, const char *column) {
            return query({"-cmd=get_cell", "-cmd_row=" + QString::number(row), "-cmd_column=" + QLatin1String(column)});
        };
        QCOMPARE(cell(before + 1, "Currency"), QString());
        QCOMPARE(cell(before + 2, "Description"), QStringLiteral("New exchange rate series"));
        QStringList currencies;
        for (int row = before + 3; row <= before + 5; ++row)
            currencies << cell(row, "Currency");
        QCOMPARE(currencies, QStringList({"EUR", "USD", "GBP"}));
        QCOMPARE(cell(before + 2, "Date"), QStringLiteral("20260630"));
        for (int row = before + 3; row <= before + 5; ++row) {
            QCOMPARE(cell(row, "Date"), QStringLiteral("20260630"));
            // The rate of the current row of that currency.
            QCOMPARE(cell(row, "Rate"), cell(row - before - 1, "Rate"));
        }
    }
};

} // namespace zt_cambiscreenshot

using zt_cambiscreenshot::TestCambiScreenshot;
using zt_cambiscreenshot::cambiScreens;
// ZEL_TEST_STARTS(TestCambiScreenshot, xvfb)
ZEL_TEST_GUILESS(TestCambiScreenshot)
ZEL_TEST_CHILD("--exchange-screens", cambiScreens)
#include "tst_cambiscreenshot.moc"
