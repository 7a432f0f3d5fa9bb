// The road of the balance sheet by class on a real (virtual) X display, for
// a person to look at: example books made by the program and filled by its
// batch import, their double-entry window with the first accounting menu
// and the compositions of "&Enhanced balance sheet...", the options dialog
// of the default composition and the first page of the print preview.
// The pictures go to build/screenshots/; the statement is also written as
// a PDF whose figures are checked against the books' group totals.
#include "common/grabsettled.h"
#include "common/libriesempio.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "base/app/toolmgrstart.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/program/uibaseseams.h"
#include "ui/widgets/zelproxystyle.h"
#include "ui/zelapp/doppiaba/doppiabasestampacreator.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace zt_bilancioscreenshot {

bool salvaSchermo(const QString &file)
{
    QApplication::processEvents();
    const QPixmap picture = ZelTest::grabSettled(QGuiApplication::primaryScreen(), 0);
    return !picture.isNull() && picture.save(file, "PNG");
}

// Which icon the Help button of the dialog draws: "program's" for the
// program's own help icon, "other" for another, "none" without one.
QString iconaAiuto(QWidget *dialog)
{
    for (auto *box : dialog->findChildren<QDialogButtonBox *>()) {
        QPushButton *help = box->button(QDialogButtonBox::Help);
        if (!help || !help->isVisible())
            continue;
        if (help->icon().isNull())
            return QStringLiteral("none");
        const QSize size = help->iconSize();
        const QImage drawn = help->icon().pixmap(size).toImage();
        return drawn == ZelProxyStyle::HelpIcon().pixmap(size).toImage() ? QStringLiteral("program's")
                                                                          : QStringLiteral("other");
    }
    return QStringLiteral("no Help button");
}

// Inside the virtual X server. Arguments: the books, the folder of the
// pictures.
int bilancioScreens(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    QApplication app(argc, argv);
    // The popups, viewers and style of the desktop program, as it starts.
    UiBaseSeams::Install();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);
    const QString books = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    ToolMgr::impostazioniBase->previewWindow.clear();
    int code = 0;
    {
        ZelCartella *document = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
        auto *conta = document ? dynamic_cast<ContDoppia *>(document->GetZelAction()) : nullptr;
        if (!conta)
            return 3;
        {
            DoppiaBaseWindow window(document);
            window.resize(1000, 640);
            window.move(0, 0);
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                return 4;
            // The first accounting menu with the compositions of the balance sheet.
            QMenu *menu = window.menuConta1();
            menu->popup(window.mapToGlobal(QPoint(20, 30)));
            QAction *bilancio = window.findChild<QAction *>(QStringLiteral("actBilancio"));
            menu->setActiveAction(bilancio);
            if (!QTest::qWaitFor([menu]() { return menu->isVisible(); }, 60000))
                return 6;
            bilancio->menu()->popup(menu->mapToGlobal(menu->actionGeometry(bilancio).topRight()));
            if (!salvaSchermo(folder + QStringLiteral("/balance-sheet-menu.png")))
                code = 5;
            std::printf("menu: %s\n", qPrintable(menu->title()));
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    std::printf("  %s\n", qPrintable(a->text()));
            bilancio->menu()->hide();
            menu->hide();

            // The options dialog of the default composition, accepted as it
            // is, then the first page of the preview.
            QWidget *options = nullptr;
            std::function<void()> waitPreview;
            waitPreview = [&] {
                QWidget *modal = QApplication::activeModalWidget();
                auto *preview = qobject_cast<DlgPrintPreview2 *>(modal);
                if (!preview || preview->isBusy() || !preview->isVisible()) {
                    QTimer::singleShot(50, waitPreview);
                    return;
                }
                preview->resize(1000, 760);
                preview->move(0, 0);
                preview->fitPageAction->trigger();
                if (!salvaSchermo(folder + QStringLiteral("/balance-sheet-preview.png")))
                    code = 7;
                std::printf("preview title: %s\n", qPrintable(preview->windowTitle()));
                std::printf("preview pages: %d\n", preview->pageArea->pageCount());
                std::printf("preview folder: %s\n", qPrintable(QDir(preview->baseDirForExport()).canonicalPath()));
                preview->reject();
            };
            std::function<void()> waitOptions;
            waitOptions = [&] {
                options = QApplication::activeModalWidget();
                if (!options || !options->isVisible()) {
                    QTimer::singleShot(50, waitOptions);
                    return;
                }
                options->move(0, 0);
                std::printf("help icon: %s\n", qPrintable(iconaAiuto(options)));
                if (!salvaSchermo(folder + QStringLiteral("/balance-sheet-options.png")))
                    code = 6;
                std::printf("options title: %s\n", qPrintable(options->windowTitle()));
                QMetaObject::invokeMethod(options, "accept");
                QTimer::singleShot(50, waitPreview);
            };
            QTimer::singleShot(0, waitOptions);
            const bool shown = window.PreferitiVisualizza(QStringLiteral("ReportEnhancedSemplice"),
                                                          QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 3);
            std::printf("statement shown: %s\n", shown ? "yes" : "no");
            if (!shown && !code)
                code = 8;
        }
        // The same statement as a PDF, for its figures.
        {
            DoppiaBaseStampaCreator creator(conta, document);
            IPreferiti list = conta->BilReport1_Preferiti();
            creator.SetParametri(list, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT));
            Report::DocumentNode doc(creator.TitoloReport());
            Report::CssStyleSheet sheet;
            if (!creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF())
                || !Report::ReportExporterTool(doc, sheet).ExportPdf(folder + QStringLiteral("/balance-sheet.pdf")))
                code = 9;
        }
        ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    }
    std::fflush(stdout);
    ToolMgr::Stop();
    UiBaseSeams::Uninstall();
    return code;
}

QString esegui(const QString &program, const QStringList &args, const QString &dir, int *exitCode = nullptr)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(-1))
        return QStringLiteral("cannot start ") + program;
    p.waitForFinished(-1);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

class TestBilancioScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void exampleBooksStatement()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("pdftotext missing");
            QSKIP("pdftotext missing (install poppler-utils)");
        }
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString books = libriEsempio2026(work.path(), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());

        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        for (const char *name : {"balance-sheet-menu.png", "balance-sheet-options.png", "balance-sheet-preview.png",
                                 "balance-sheet.pdf"})
            QFile::remove(shots + "/" + name);
        const ZelTest::DisplaySession run
            = ZelTest::runOnVirtualDisplay("--balance-sheet-screens", {books, shots}, "1024x768x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        QVERIFY2(log.contains("options title: Enhanced balance sheet [Default]"), log.constData());
        QVERIFY2(log.contains("statement shown: yes"), log.constData());
        // Started as the program starts, its dialogs draw its help icon.
        QVERIFY2(log.contains("help icon: program's"), log.constData());
        // Four classes, one a page; exports proposed beside the books.
        QVERIFY2(log.contains("preview pages: 4"), log.constData());
        QVERIFY2(log.contains("preview folder: " + QDir(work.path()).canonicalPath().toLocal8Bit() + "\n"),
                 log.constData());
        QVERIFY2(log.contains("  &Enhanced balance sheet..."), log.constData());
        for (const char *name : {"balance-sheet-menu.png", "balance-sheet-options.png", "balance-sheet-preview.png"}) {
            const QImage image(shots + "/" + name);
            QVERIFY2(!image.isNull(), name);
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 3)
                for (int x = 0; x < image.width(); x += 3)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() >= 10, name);
        }
        // The figures of the statement are the books' group totals.
        const QString text = esegui("pdftotext", {"-layout", shots + "/balance-sheet.pdf", "-"}, work.path());
        for (const char *figure : {"10,391.70", "13,500.00", "3,108.30", "6,028.30", "2,920.00"})
            QVERIFY2(text.contains(QLatin1String(figure)), qPrintable(text));
    }
};

} // namespace zt_bilancioscreenshot

using zt_bilancioscreenshot::TestBilancioScreenshot;
using zt_bilancioscreenshot::bilancioScreens;
// ZEL_TEST_STARTS(TestBilancioScreenshot, xvfb)
ZEL_TEST_GUILESS(TestBilancioScreenshot)
ZEL_TEST_CHILD("--balance-sheet-screens", bilancioScreens)
#include "tst_bilancioscreenshot.moc"
