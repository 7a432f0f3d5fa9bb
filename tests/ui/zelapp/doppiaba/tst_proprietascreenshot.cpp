// The file and accounting properties of multi-currency VAT books made by
// the program, on a real (virtual) X display, for a person to look at: the
// "Accounting" and "VAT/Sales tax" pages go to build/screenshots/.
#include "common/libriesempio.h"
#include "common/schermate.h"
#include "common/zeltest.h"

#include "base/app/toolmgrstart.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace zt_proprietascreenshot {

// Inside the virtual X server. Arguments: the books, the folder of the pictures.
int proprietaScreens(int argc, char **argv)
{
    // The switch that picks this child takes argv[1], so the books are argv[2] and the folder
    // argv[3], four with the program name. Each failure has its own exit code: 2 arguments, 3
    // books not read, 4 window not shown, 5 and 6 a picture not saved.
    if (argc != 4)
        return 2;
    QApplication app(argc, argv);
    // A fixed locale keeps number and date formats in the pictures independent of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);
    const QString books = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    ZelCartella *document = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
    if (!document)
        return 3;
    int code = 0;
    {
        // The window lives in its own block so that it is destroyed before the document it shows
        // is released.
        DoppiaBaseWindow window(document);
        window.resize(900, 600);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 4;
        std::function<void()> wait;
        // Looks for the modal dialog and, until one is visible, tries again every 50 ms. The
        // lambda refers to itself through the captured variable, which must therefore outlive the
        // pending timers.
        wait = [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible()) {
                QTimer::singleShot(50, wait);
                return;
            }
            dialog->move(0, 0);
            auto *tabs = dialog->findChild<QTabWidget *>();
            std::printf("title: %s\n", qPrintable(dialog->windowTitle()));
            // Without a tab widget nothing is printed here, and the parent test then fails on the
            // missing tab lines.
            for (int i = 0; tabs && i < tabs->count(); ++i)
                std::printf("tab: %s\n", qPrintable(tabs->tabText(i)));
            if (!Schermate::salva(folder + QStringLiteral("/properties-accounting.png")))
                code = 5;
            // The page is found by its title, not by a fixed index, so added or moved tabs don't
            // matter.
            for (int i = 0; tabs && i < tabs->count(); ++i)
                if (tabs->tabText(i) == QLatin1String("VAT/Sales tax"))
                    tabs->setCurrentIndex(i);
            if (!Schermate::salva(folder + QStringLiteral("/properties-vat.png")))
                code = 6;
            // Closes the dialog so that the call that opened it can return; the slot is invoked by
            // name because the pointer is a plain QWidget.
            QMetaObject::invokeMethod(dialog, "reject");
        };
        // Queued before the dialog opens, since the next call is held up while the modal dialog
        // runs.
        QTimer::singleShot(0, wait);
        window.ProprietaFileModifica();
    }
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    std::fflush(stdout);
    return code;
}

// Makes the books, has a child run of this program photograph the dialog, then judges the run by
// its printed lines and its pictures.
class TestProprietaScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void vatMultiCurrencyBooks()
    {
        SCHERMATE_RICHIESTE();
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString books = LibriEsempio(QStringLiteral("100.130"))
                                  .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                                  .fileConProgrammi(work.path(), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());
        const QString shots = Schermate::cartella({QStringLiteral("properties-accounting.png"), QStringLiteral("properties-vat.png")});
        const Schermate::Sessione run = Schermate::avvia(QStringLiteral("--properties-screens"), {books, shots});
        const QByteArray &log = run.log;
        QVERIFY2(run.riuscita(), log.constData());
        QVERIFY2(log.contains("title: File and accounting properties\n"), log.constData());
        // The three tabs must follow each other directly in this order; other tabs may stand
        // before or after them.
        QVERIFY2(log.contains("tab: Address\ntab: Foreign currency\ntab: VAT/Sales tax\n"), log.constData());
        for (const char *name : {"properties-accounting.png", "properties-vat.png"}) {
            QVERIFY2(Schermate::mostraQualcosa(shots + "/" + name), name);
        }
    }
};

} // namespace zt_proprietascreenshot

using zt_proprietascreenshot::TestProprietaScreenshot;
using zt_proprietascreenshot::proprietaScreens;
// ZEL_TEST_STARTS(TestProprietaScreenshot, xvfb)
ZEL_TEST_GUILESS(TestProprietaScreenshot)
ZEL_TEST_CHILD("--properties-screens", proprietaScreens)
#include "tst_proprietascreenshot.moc"
