// The print preview on a real window (offscreen): zoom and navigation, the
// stored window state, title and compositions, page numbering, exports read
// back by their clients, layout warnings, and the busy sequence that keeps
// commands away from a report being laid out.
#include "common/filedialogstart.h"
#include "common/pdfclient.h"
#include "common/previewcreator.h"
#include "common/tabdatifixture.h"
#include "common/tasti.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "ui/printing/dlgnumerazionepagina.h"
#include "ui/compositions/dlgpreferiti.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/dlghelppageviewer.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/compositions/menupreferiti.h"
#include "ui/printing/reportqtout.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QDir>
#include <QFileInfo>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace zt_dlgprintpreview2 {

using namespace zt_previewcreator;
using ZelTestUi::whenModal;

// The desktop, as the preview hands it a file to display: noted, taken.
QList<QUrl> g_opened;
// Installed by init() through DesktopTool::SetUrlOpener. Returning true says the file was opened;
// exportWithoutViewerTellsThePerson installs an opener that returns false to get the other
// outcome.
bool openedOnTheDesktop(const QUrl &url)
{
    g_opened << url;
    return true;
}

// A document whose compositions "Report" (description "Report") hold
// Budget (3 pages, title "Budget") and Annual (2 pages, title "Annual").
struct Compositions
{
    Compositions()
    {
        doc.SysKey_CreateUnit();
        // Each title equals the name of its composition, and the two page counts differ, so a test
        // can tell from the window title and the page count which record was loaded.
        for (const auto &entry : {qMakePair(QStringLiteral("Budget"), QStringLiteral("3")),
                                  qMakePair(QStringLiteral("Annual"), QStringLiteral("2"))}) {
            ParamProva r;
            r.titolo = entry.first;
            r.colonne = entry.second;
            list.SetParametriPreferito(entry.first, r);
        }
    }
    // The order of these two members matters: list is built with the address of doc, so doc has to
    // be constructed first and destroyed last.
    ZelCartella doc{OpzioniCreaCartella()};
    IPreferiti list{&doc, QStringLiteral("Report"), QStringLiteral("Report")};
};

// Shows the window as exec() would, without its modal loop.
void showWindow(DlgPrintPreview2 &dlg)
{
    // Unlike exec(), show() returns at once, so the wait is what makes sure the window is up
    // before a test looks at it. A failed QVERIFY here leaves this helper and marks the test as
    // failed, but the calling test still goes on.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
}

// Finds the button the navigation bar made for an action, for tests that need a real click or the
// auto-repeat settings, which the action itself does not have. The result is null for an action
// that is not in navToolBar.
QToolButton *buttonOf(DlgPrintPreview2 &dlg, QAction *action)
{
    return qobject_cast<QToolButton *>(dlg.navToolBar->widgetForAction(action));
}

// Answers the save dialog of an export with the name (relative to the
// export folder; empty: the proposal) and the display option.
void answerSave(const QString &name, bool display, QString *proposal = nullptr)
{
    // Call this before triggering the export, because the trigger blocks while the save dialog is
    // open. The captures are copies since the lambda runs after answerSave has returned; proposal
    // is a copied pointer, so the string it names has to live until then.
    whenModal([=](QWidget *w) {
        auto *dialog = qobject_cast<DlgSaveAndDisplay *>(w);
        QVERIFY(dialog);
        if (proposal)
            *proposal = dialog->fileNameEdit->text();
        // With an empty name the field is left alone and the file is written under the proposed
        // name, as tablePrintoutCarriesTheNumbering needs.
        if (!name.isEmpty())
            dialog->fileNameEdit->setText(name);
        dialog->displayAfterSaveCheckBox->setChecked(display);
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
}

// As answerSave, and answers OK to the question before an existing file is
// replaced.
void answerSaveReplacing(const QString &name, bool display)
{
    // Two modal windows are answered here, one nested in the other. The answer to the question has
    // to be armed before OK is clicked, since that click does not return until the question has
    // been closed.
    whenModal([=](QWidget *w) {
        auto *dialog = qobject_cast<DlgSaveAndDisplay *>(w);
        QVERIFY(dialog);
        dialog->fileNameEdit->setText(name);
        dialog->displayAfterSaveCheckBox->setChecked(display);
        whenModal([](QWidget *box) {
            // The button is found by its text, with the mnemonic sign removed, so "&OK" and "OK"
            // both match. This does not depend on which kind of dialog asks the question.
            for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
                if (b->text().remove('&') == QLatin1String("OK"))
                    b->click();
        }, dialog);
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
}

// Most tests go the same way: fill the creator's record, build the dialog, show it, arm whenModal
// for the dialog a command will open, then trigger the command. The creator is declared before the
// dialog that uses it, so it outlives it. The services reached through ToolMgr are shared by all
// tests, and init() empties what they gathered.
class TestDlgPrintPreview2 : public QObject
{
    Q_OBJECT

private:
    // Owned by this class. ToolMgr holds the same address from initTestCase to cleanupTestCase, so
    // the dialogs post into the manager the tests read.
    MsgMgr *m_msg = nullptr;
    ImpostazioniBase *m_settings = nullptr;
    // One folder for the whole run. Files from earlier rows stay in it, so the export tests use
    // names of their own or remove a leftover before writing.
    QTemporaryDir m_dir;

    // The texts of the posted messages in the order of the manager's list, so that a test can
    // compare the whole list and notice an unexpected message too.
    QStringList messages()
    {
        QStringList texts;
        for (quint64 id : m_msg->GetListaMessaggi())
            texts << m_msg->GetMessaggio(id).testo;
        return texts;
    }

private slots:
    void initTestCase()
    {
        // The zoom texts and the validator use a decimal point. Under a locale with a decimal
        // comma, texts such as "12.5%" would not compare equal.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Sends QStandardPaths to its test locations, so that a run does not touch the person's
        // own settings and data folders.
        QStandardPaths::setTestModeEnabled(true);
        m_msg = new MsgMgr;
        ToolMgr::msgMgr = m_msg;
        m_settings = new ImpostazioniBase;
        ToolMgr::impostazioniBase = m_settings;
        ToolMgr::waitTool = new WaitTool;
        // A static member, so the value holds for the whole run. The tests that cancel a layout
        // depend on stateChanged arriving while the layout is still going on.
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase()
    {
        // Back to the default opener, so that the function of this file is not called after its
        // tests have ended.
        DesktopTool::SetUrlOpener(nullptr);
        delete ToolMgr::waitTool;
        ToolMgr::waitTool = nullptr;
        // The settings and the message manager are taken out of ToolMgr before they are deleted,
        // so nothing that runs during their destruction can reach them through it.
        ToolMgr::impostazioniBase = nullptr;
        delete m_settings;
        ToolMgr::msgMgr = nullptr;
        delete m_msg;
    }
    void init()
    {
        // Closing a preview stores its geometry and zoom here. As init() runs before each test and
        // each data row, a window opened by one row does not decide the size or zoom of the next.
        m_settings->previewWindow.clear();
        m_msg->ClearList();
        g_opened.clear();
        // Installed again each time, because exportWithoutViewerTellsThePerson puts in an opener
        // of its own and leaves none behind.
        DesktopTool::SetUrlOpener(&openedOnTheDesktop);
    }

    // The folder the exports propose: the documents folder, or, in a home
    // without one, the home, a folder that is there.
    void exportFolderIsThere()
    {
        // Has to exist before the dialog is built and until the checks are done, as the folder
        // proposed depends on the home in force.
        ZelTestUi::HomeWithoutDocuments home;
        QVERIFY(home.isValid());
        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, nullptr);
        // Canonical, so that a temporary folder reached through a symbolic link still compares
        // equal to the home's path.
        QCOMPARE(QFileInfo(dlg.baseDirForExport()).canonicalFilePath(), home.path());
        QVERIFY(QFileInfo(dlg.baseDirForExport()).isDir());
    }

    void zoomBoxPresets()
    {
        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        QStringList entries;
        for (int i = 0; i < dlg.zoomBox->count(); ++i)
            entries << dlg.zoomBox->itemText(i);
        // The whole list is compared, so a preset that is added, removed or moved shows up here.
        QCOMPARE(entries, (QStringList{"12.5%", "25%", "50%", "100%", "125%", "150%", "200%", "400%", "800%"}));
        // init() left no stored window state, so this is what a first preview starts with: the
        // whole page fitted, not a fixed factor.
        QVERIFY(dlg.fitPageAction->isChecked());
        QCOMPARE(dlg.pageArea->zoomMode(), QPrintPreviewWidget::FitInView);

        // Choosing an entry sets the factor, 150% giving 1.5, and moves the page area to custom
        // zoom, which in turn unchecks both fit actions.
        dlg.zoomBox->setCurrentIndex(dlg.zoomBox->findText(QStringLiteral("150%")));
        QCOMPARE(dlg.pageArea->zoomFactor(), 1.5);
        QCOMPARE(dlg.pageArea->zoomMode(), QPrintPreviewWidget::CustomZoom);
        QVERIFY(!dlg.fitPageAction->isChecked());
        QVERIFY(!dlg.fitWidthAction->isChecked());
        QCOMPARE(dlg.zoomBox->currentText(), QStringLiteral("150%"));
        // The slot rewrites the box from the current factor with one decimal, so the preset text
        // "150%" becomes "150.0%". Until then the box shows the entry as it was chosen.
        dlg._q_previewChanged();
        QCOMPARE(dlg.zoomBox->currentText(), QStringLiteral("150.0%"));

        // Fitting again checks the action that was chosen.
        dlg.fitWidthAction->trigger();
        QVERIFY(dlg.fitWidthAction->isChecked());
        QVERIFY(!dlg.fitPageAction->isChecked());
        QCOMPARE(dlg.pageArea->zoomMode(), QPrintPreviewWidget::FitToWidth);
        dlg.fitPageAction->trigger();
        QVERIFY(dlg.fitPageAction->isChecked());
        QVERIFY(!dlg.fitWidthAction->isChecked());
        QCOMPARE(dlg.pageArea->zoomMode(), QPrintPreviewWidget::FitInView);
    }

    void zoomSteps()
    {
        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        // A known start: by default the page is fitted, and the factor then depends on the
        // window's size. From 100% two steps in give 1.1 and then 1.21, and one step out divides
        // by 1.1 and returns to 1.1.
        dlg.zoomBox->setCurrentIndex(dlg.zoomBox->findText(QStringLiteral("100%")));
        const int layouts = dlg.layoutCount();
        // The button is clicked instead of the action being triggered, so the wiring of the tool
        // bar is tested along with the step.
        buttonOf(dlg, dlg.zoomInAction)->click();
        QCOMPARE(dlg.zoomBox->currentText(), QStringLiteral("110.0%"));
        buttonOf(dlg, dlg.zoomInAction)->click();
        QCOMPARE(dlg.zoomBox->currentText(), QStringLiteral("121.0%"));
        // Compared with a tolerance, because 1.1 times 1.1 in floating point is not exactly 1.21.
        QVERIFY(qAbs(dlg.pageArea->zoomFactor() - 1.21) < 1e-9);
        buttonOf(dlg, dlg.zoomOutAction)->click();
        QCOMPARE(dlg.zoomBox->currentText(), QStringLiteral("110.0%"));
        QVERIFY(!dlg.fitPageAction->isChecked() && !dlg.fitWidthAction->isChecked());
        // Holding the button down repeats the step, one every 200 milliseconds.
        QVERIFY(buttonOf(dlg, dlg.zoomInAction)->autoRepeat());
        QCOMPARE(buttonOf(dlg, dlg.zoomInAction)->autoRepeatInterval(), 200);
        // Zooming paints from the layout there is.
        QCOMPARE(dlg.layoutCount(), layouts);
    }

    // In a line edit, Invalid refuses the keystroke, while Intermediate lets typing go on but does
    // not let Return finish. The rows fix where one turns into the other.
    void zoomValidator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("preset") << "150%" << int(QValidator::Acceptable);
        QTest::newRow("one decimal") << "12.5%" << int(QValidator::Acceptable);
        QTest::newRow("top") << "1000" << int(QValidator::Acceptable);
        // 5000 is above the top of 1000, yet it stays Intermediate: with four digits it is short
        // enough to be typed and then corrected.
        QTest::newRow("above top") << "5000" << int(QValidator::Intermediate);
        QTest::newRow("five digits") << "50000" << int(QValidator::Invalid);
        // The sign counts towards the length: "5000%" has five characters and is refused, where
        // "5000" alone is still Intermediate.
        QTest::newRow("five digits with percent") << "5000%" << int(QValidator::Invalid);
        // Five digits before the point are too many, even though the text also holds a decimal.
        QTest::newRow("point too late") << "10000.5" << int(QValidator::Invalid);
        QTest::newRow("two decimals") << "12.55" << int(QValidator::Invalid);
        QTest::newRow("letters") << "abc" << int(QValidator::Invalid);
        // Too small to be accepted, but still open to further editing, so it is not refused
        // outright.
        QTest::newRow("below bottom") << "0.5" << int(QValidator::Intermediate);
    }
    void zoomValidator()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        ZoomFactorValidator validator;
        // The validator reads the decimal point of its own locale, so the rows with a point need
        // one that uses it.
        validator.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QString input = text;
        int pos = input.size();
        QCOMPARE(int(validator.validate(input, pos)), state);
        // validate() takes the text by reference and may change it. A percent sign taken off for
        // the check has to be back afterwards, or it would vanish from the field while someone
        // types.
        QCOMPARE(input, text);
    }

    // A typed value the validator does not accept cannot finish editing,
    // and leaving the box brings the old text back.
    void typedZoomOutsideTheRange()
    {
        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        QLineEdit *editor = dlg.zoomBox->lineEdit();
        dlg.zoomBox->setCurrentIndex(dlg.zoomBox->findText(QStringLiteral("200%")));
        // The focus events are sent by hand, so the test does not depend on the offscreen window
        // becoming active. The text to return to is the one the box had before the editing began.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(editor, &in);
        editor->selectAll();
        // 5, 50 and 500 pass on the way and 5000 is Intermediate, so all four characters get into
        // the field. This makes Return, and not the typing, the step that fails.
        QTest::keyClicks(editor, QStringLiteral("5000"));
        QCOMPARE(editor->text(), QStringLiteral("5000"));
        // Return on an Intermediate text does not finish the editing, so the factor stays at the
        // 2.0 of the preset chosen before.
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(dlg.pageArea->zoomFactor(), 2.0);
        QApplication::sendEvent(editor, &out);
        QCOMPARE(editor->text(), QStringLiteral("200%"));

        // The counterpart with a value in range: 300 is accepted, becomes the factor 3.0, and the
        // field gets its percent sign back.
        QApplication::sendEvent(editor, &in);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("300"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(dlg.pageArea->zoomFactor(), 3.0);
        QCOMPARE(editor->text(), QStringLiteral("300%"));
    }

    void navigation()
    {
        CreatorProva creator;
        // The creator lays out one page for each unit of colonne. It has to be set before the
        // window is shown, because the first layout is made then.
        creator.record.colonne = QStringLiteral("3");
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        QCOMPARE(dlg.pageArea->pageCount(), 3);
        QCOMPARE(dlg.pageNumLabel->text(), QStringLiteral("/ 3"));
        QCOMPARE(dlg.pageNumEdit->text(), QStringLiteral("1"));
        // At the first page the two backward actions are off; after lastPageAction the two forward
        // ones are. In between, on page 2 of 3, both directions are open.
        QVERIFY(!dlg.firstPageAction->isEnabled() && !dlg.prevPageAction->isEnabled());
        QVERIFY(dlg.nextPageAction->isEnabled() && dlg.lastPageAction->isEnabled());
        // Compared again after the moves: turning pages shows the layout that is there and does
        // not make a new one.
        const int layouts = dlg.layoutCount();
        dlg.nextPageAction->trigger();
        QCOMPARE(dlg.pageArea->currentPage(), 2);
        QCOMPARE(dlg.pageNumEdit->text(), QStringLiteral("2"));
        QVERIFY(dlg.firstPageAction->isEnabled() && dlg.nextPageAction->isEnabled());
        dlg.lastPageAction->trigger();
        QCOMPARE(dlg.pageArea->currentPage(), 3);
        QVERIFY(!dlg.nextPageAction->isEnabled() && !dlg.lastPageAction->isEnabled());
        dlg.prevPageAction->trigger();
        QCOMPARE(dlg.pageArea->currentPage(), 2);
        dlg.firstPageAction->trigger();
        QCOMPARE(dlg.pageArea->currentPage(), 1);
        QCOMPARE(dlg.layoutCount(), layouts);

        // The page field finishes editing with existing pages only.
        const QValidator *pages = dlg.pageNumEdit->validator();
        QVERIFY(pages);
        for (const auto &c : {qMakePair(QStringLiteral("3"), QValidator::Acceptable),
                              qMakePair(QStringLiteral("0"), QValidator::Invalid),
                              qMakePair(QStringLiteral("4"), QValidator::Invalid)}) {
            QString text = c.first;
            int pos = 1;
            // The condition asks that 0 and 4, the numbers just outside a report of three pages,
            // do not come out as Acceptable. Either of the other two states will do for them.
            QVERIFY2(pages->validate(text, pos) != QValidator::Acceptable || c.second == QValidator::Acceptable,
                     qPrintable(text));
        }
        // setText() does not emit editingFinished, so the slot that reads the field is called
        // directly.
        dlg.pageNumEdit->setText(QStringLiteral("3"));
        dlg._q_pageNumEdited();
        QCOMPARE(dlg.pageArea->currentPage(), 3);
    }

    // The page area shows the laid-out pages; a cancelled rebuild leaves
    // the pages shown before.
    void pagesArePainted()
    {
        CreatorProva creator;
        // Forty pages, so that the rebuild below reports progress on its way and can be cancelled
        // in the middle.
        creator.record.colonne = QStringLiteral("40");
        DlgPrintPreview2 dlg(&creator, nullptr);
        dlg.resize(600, 800);
        showWindow(dlg);
        // Counts the pixels of the page area with a grey value below 60 on the scale of 0 to 255.
        // An area without printed text would give next to none, so this tells painted pages from
        // an empty view.
        auto ink = [&dlg] {
            const QImage image = dlg.pageArea->grab().toImage();
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    dark += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
            return dark;
        };
        QVERIFY2(ink() > 20, qPrintable(QString::number(ink())));
        // Cancels at the first sign of progress. The context object is the test class, which lives
        // on, so the connection has to be removed by hand or it would cancel the layouts of later
        // tests too.
        const auto connection = connect(ToolMgr::waitTool, &WaitTool::stateChanged, this,
                                        [] { ToolMgr::waitTool->Cancel(); });
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgNumerazionePagina *>(w);
            // Any start other than the current 1 will do: an unchanged numbering would not start a
            // rebuild, and there would be nothing to cancel.
            d->SetStartPageNumbering(3);
            d->ui.buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        dlg.pageNumberingAction->trigger();
        disconnect(connection);
        // No layout is left; the page area keeps the pages it had (its own
        // pictures of them) and paints them as before.
        QVERIFY(!dlg.output());
        QCOMPARE(dlg.pageArea->pageCount(), 40);
        QVERIFY(ink() > 20);
        // Moving to the last page shows that navigation still works on the kept pages, although
        // output() is null.
        dlg.lastPageAction->trigger();
        QCOMPARE(dlg.pageArea->currentPage(), 40);
    }

    void onePageDisablesNavigation()
    {
        CreatorProva creator;
        creator.record.colonne = QStringLiteral("1");
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        QCOMPARE(dlg.pageArea->pageCount(), 1);
        for (QAction *a : {dlg.firstPageAction, dlg.prevPageAction, dlg.nextPageAction, dlg.lastPageAction})
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        // Also after a command ran, which disables and enables the commands.
        dlg.exportClipboardAction->trigger();
        for (QAction *a : {dlg.firstPageAction, dlg.prevPageAction, dlg.nextPageAction, dlg.lastPageAction})
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        QVERIFY(dlg.printAction->isEnabled());
    }

    void windowStateRoundTrip_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("factor");
        QTest::newRow("custom 150%") << "150%" << int(QPrintPreviewWidget::CustomZoom) << 1.5;
        QTest::newRow("fit width") << "width" << int(QPrintPreviewWidget::FitToWidth) << 0.0;
        QTest::newRow("fit page") << "page" << int(QPrintPreviewWidget::FitInView) << 0.0;
    }
    void windowStateRoundTrip()
    {
        QFETCH(QString, zoom);
        QFETCH(int, mode);
        QFETCH(double, factor);
        CreatorProva creator;
        // The position is taken inside the free area, so the reopened window has no reason to be
        // moved and the comparison can be exact.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint at = area.topLeft() + QPoint(30, 20);
        // Read before the window closes and compared with the stored text afterwards, since a
        // fitted factor depends on the window and cannot be written in the data rows.
        double shownFactor = 0;
        {
            // The inner block ends the first dialog before the second is built, so the state can
            // pass between them through the settings alone.
            DlgPrintPreview2 dlg(&creator, nullptr);
            dlg.resize(500, 400);
            dlg.move(at);
            showWindow(dlg);
            if (zoom == QLatin1String("width"))
                dlg.fitWidthAction->trigger();
            else if (zoom == QLatin1String("page"))
                dlg.fitPageAction->trigger();
            else
                dlg.zoomBox->setCurrentIndex(dlg.zoomBox->findText(zoom));
            shownFactor = dlg.pageArea->zoomFactor();
            dlg.closeAction->trigger();
            QVERIFY(!dlg.isVisible());
        }
        const QString stored = m_settings->previewWindow;
        // The stored state is seven values, each followed by a space: maximised or not, x, y,
        // width, height, zoom mode, zoom factor. A custom zoom of 150% in this window ends in "500
        // 400 0 1.5 ".
        QVERIFY2(QRegularExpression(QStringLiteral("^0 -?\\d+ -?\\d+ 500 400 %1 [0-9.e+-]+ $").arg(mode))
                     .match(stored)
                     .hasMatch(),
                 qPrintable(stored));
        // The factor is the seventh value, index 6, and is written with six significant digits, so
        // the expected text is formatted the same way.
        QCOMPARE(stored.split(QLatin1Char(' ')).at(6), QString::number(shownFactor, 'g', 6));

        DlgPrintPreview2 again(&creator, nullptr);
        QCOMPARE(again.size(), QSize(500, 400));
        QCOMPARE(again.pos(), at);
        QCOMPARE(int(again.pageArea->zoomMode()), mode);
        // With a fitting mode the factor is worked out anew from the window, so it is compared for
        // custom zoom alone.
        if (mode == QPrintPreviewWidget::CustomZoom)
            QCOMPARE(again.pageArea->zoomFactor(), factor);
    }

    // A negative factor in a row means that the factor is not compared. CustomZoom together with a
    // negative factor marks the rows in which the stored text applies nothing at all.
    void storedStates_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("factor");
        // A custom factor below 1 is not applied: the page keeps fitting.
        QTest::newRow("custom 50%") << "0 10 10 400 300 0 0.5 " << int(QPrintPreviewWidget::FitInView) << -1.0;
        QTest::newRow("custom 100%") << "0 10 10 400 300 0 1 " << int(QPrintPreviewWidget::CustomZoom) << 1.0;
        // Missing values and text that is not a number both count as 0. That gives mode 0, custom
        // zoom, with the factor 0, which is below 1 and therefore not applied.
        QTest::newRow("missing values") << "0 10 " << int(QPrintPreviewWidget::CustomZoom) << -1.0;
        QTest::newRow("not numbers") << "x y z w h m f " << int(QPrintPreviewWidget::CustomZoom) << -1.0;
    }
    void storedStates()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        QFETCH(double, factor);
        m_settings->previewWindow = stored;
        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, nullptr);
        // The mode named in these rows is the one read from the text, not the one in force: the
        // page area must still be fitting the page.
        if (mode == QPrintPreviewWidget::CustomZoom && factor < 0) {
            // Mode 0 with a factor of 0: nothing applied, the page fits.
            QCOMPARE(dlg.pageArea->zoomMode(), QPrintPreviewWidget::FitInView);
            return;
        }
        QCOMPARE(int(dlg.pageArea->zoomMode()), mode);
        if (factor > 0)
            QCOMPARE(dlg.pageArea->zoomFactor(), factor);
        // The size is taken over even when the factor is not, as the "custom 50%" row shows.
        QCOMPARE(dlg.size(), QSize(400, 300));
    }

    // The first preview, with no window state kept, opens at a size that
    // shows a whole page at a readable scale: as tall as the screen's free
    // area allows, as wide as the page then needs, and inside that area.
    void firstPreviewShowsAReadablePage()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        QVERIFY2(area.contains(dlg.geometry()), qPrintable(QStringLiteral("%1x%2").arg(dlg.width()).arg(dlg.height())));
        // A looser bound than the nine tenths the window aims for, so small differences do not
        // fail the test while a window of half the height would.
        QVERIFY2(dlg.height() >= area.height() * 8 / 10, qPrintable(QString::number(dlg.height())));
        QCOMPARE(dlg.pageArea->zoomMode(), QPrintPreviewWidget::FitInView);
    }

    // The size the first preview opens at, for a few screens and pages:
    // nine tenths of the free height, the page at the scale that leaves
    // (never above its real size), the width it then needs; never below
    // what the tool bars need, never beyond nine tenths of the free area.
    void firstSize_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<QSize>("expected");
        // Nine tenths of 1040 is 936. Less the 100 of chrome and the 40 the expected sizes leave
        // around the page, 796 pixels remain for 842 points, a scale of 0.945. The page is then
        // 562 wide, and 562 + 40 + 20 gives 622.
        QTest::newRow("A4 upright, full HD") << QRect(0, 0, 1920, 1040) << QSizeF(595, 842) << QSize(622, 936);
        // The height of 655 leaves 515 for the page, which would need a width of only 424, so the
        // tool bars' 480 wins.
        QTest::newRow("A4 upright, low screen: tool bars' width") << QRect(0, 0, 1024, 728) << QSizeF(595, 842)
                                                                 << QSize(480, 655);
        // The same 515 pixels now hold 595 points, a scale of 0.866. The page is 729 wide, and
        // with 40 and 20 that makes 789.
        QTest::newRow("A4 across, low screen") << QRect(0, 0, 1366, 728) << QSizeF(842, 595) << QSize(789, 655);
        // Here the width is the limit: nine tenths of 800 is 720, leaving 660 pixels for 842
        // points, a scale of 0.784. The height follows the width down to 466 + 40 + 100 = 606,
        // instead of keeping nine tenths of 1200.
        QTest::newRow("A4 across, narrow screen") << QRect(0, 0, 800, 1200) << QSizeF(842, 595) << QSize(720, 606);
        // Nine tenths of 2100 would allow a scale above 2, but it stops at 96/72, the real size.
        // The page is 793 by 1123 pixels, which gives 853 by 1263.
        QTest::newRow("A4 upright, large screen: real size") << QRect(0, 0, 3840, 2100) << QSizeF(595, 842)
                                                             << QSize(853, 1263);
        // An empty page size gives no scale to work with, so the result falls back to the least
        // size the tool bars need.
        QTest::newRow("no page size") << QRect(0, 0, 1024, 728) << QSizeF() << QSize(480, 300);
    }
    void firstSize()
    {
        QFETCH(QRect, area);
        QFETCH(QSizeF, page);
        QFETCH(QSize, expected);
        // chrome is what the window needs around its page area, toolBars the least size it may
        // have. The last argument of the call is pixels per point, 96 over 72. The function is
        // static, so the table needs no window and no real screen.
        const QSize chrome(20, 100), toolBars(480, 300);
        QCOMPARE(DlgPrintPreview2::DimensioneIniziale(area, page, chrome, toolBars, 96.0 / 72.0), expected);
    }

    void storedPositionComesBackOnTheScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Far to the right of the screen and above it, as after a second monitor was taken away.
        // The size is kept and the position alone is brought back.
        m_settings->previewWindow = QStringLiteral("0 %1 %2 300 200 1 1 ").arg(area.right() + 4000).arg(-3000);
        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, nullptr);
        QCOMPARE(dlg.size(), QSize(300, 200));
        QVERIFY2(area.contains(QRect(dlg.pos(), dlg.size())), qPrintable(QStringLiteral("%1,%2").arg(dlg.x()).arg(dlg.y())));
    }

    // A maximised window reopens maximised and lays the report out once.
    void maximisedReopensMaximised()
    {
        // The leading 1 stands for maximised, and 2 is the mode that fits the whole page.
        m_settings->previewWindow = QStringLiteral("1 10 10 333 222 2 1 ");
        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, nullptr);
        QVERIFY(!dlg.isVisible());
        // Building the dialog lays nothing out; the one build counted below comes from exec().
        QCOMPARE(creator.builds, 0);
        bool maximised = false;
        // exec() is used here instead of showWindow, so the check and the closing have to happen
        // from inside its modal loop. Closing through closeAction makes exec() return 0.
        whenModal([&](QWidget *w) {
            maximised = w->isMaximized();
            dlg.closeAction->trigger();
        });
        QCOMPARE(dlg.exec(), 0);
        QVERIFY(maximised);
        QCOMPARE(creator.builds, 1);
        // Maximising changes the window's size while it opens, and that must not cost a second
        // layout.
        QCOMPARE(dlg.layoutCount(), 1);
        QVERIFY(m_settings->previewWindow.startsWith(QStringLiteral("1 ")));
    }

    void title_data()
    {
        QTest::addColumn<QString>("reportTitle");
        QTest::addColumn<bool>("compositions");
        QTest::addColumn<QString>("inUse");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        // The columns are the report's own title, whether a list of compositions is passed, the
        // composition in use, the window title, and the text of the compositions button.
        QTest::newRow("report title") << "Balance sheet" << false << "" << "Balance sheet" << "";
        QTest::newRow("untitled") << "" << false << "" << "Print Preview" << "";
        QTest::newRow("composition") << "Balance sheet" << true << "Budget" << "Report [Budget]" << "Budget";
        // "__default__" is the stored key; the window and the button show "Default" in its place.
        QTest::newRow("default") << "Balance sheet" << true << "__default__" << "Report [Default]" << "Default";
    }
    void title()
    {
        QFETCH(QString, reportTitle);
        QFETCH(bool, compositions);
        QFETCH(QString, inUse);
        QFETCH(QString, title);
        QFETCH(QString, label);
        Compositions c;
        // Compositions holds Budget and Annual only, so the default has to be stored before a row
        // can put it in use.
        c.list.SetParametriPreferito(QStringLiteral("__default__"), ParamProva());
        c.list.SetPreferitoInUso(inUse);
        CreatorProva creator;
        creator.record.titolo = reportTitle;
        // Without a list the dialog makes no compositions button at all, so preferitiAction stays
        // null, while the settings action is there in both cases.
        DlgPrintPreview2 dlg(&creator, compositions ? &c.list : nullptr);
        QCOMPARE(dlg.windowTitle(), title);
        QCOMPARE(dlg.preferitiAction != nullptr, compositions);
        if (compositions) {
            QCOMPARE(dlg.preferitiAction->text(), label);
            QCOMPARE(dlg.reportToolBar->actions().first(), dlg.preferitiAction);
        }
        QVERIFY(dlg.reportToolBar->actions().contains(dlg.settingsAction));
    }

    void choosingACompositionRebuilds()
    {
        Compositions c;
        CreatorProva creator;
        creator.record.colonne = QStringLiteral("1");
        DlgPrintPreview2 dlg(&creator, &c.list);
        showWindow(dlg);
        QCOMPARE(dlg.pageArea->pageCount(), 1);
        const int builds = creator.builds;
        // The menu lists the compositions and reports the one chosen.
        dlg.preferitiMenu->RiempiMenu();
        QAction *budget = nullptr;
        for (QAction *a : dlg.preferitiMenu->actions())
            if (a->text().startsWith(QLatin1String("Budget")))
                budget = a;
        QVERIFY(budget);
        budget->trigger();
        // The change may come after trigger() has returned, so the title is waited for. The
        // comparisons that follow rely on this wait.
        QTRY_COMPARE(dlg.windowTitle(), QStringLiteral("Report [Budget]"));
        QCOMPARE(dlg.preferitiAction->text(), QStringLiteral("Budget"));
        QCOMPARE(c.list.GetPreferitoInUso(), QStringLiteral("Budget"));
        QCOMPARE(creator.builds, builds + 1);
        QCOMPARE(dlg.pageArea->pageCount(), 3);
        // Choosing a composition loads its record and rebuilds, but opens no editor, so the
        // creator has noted no call.
        QCOMPARE(creator.calls, QStringList());
    }

    void managingCompositions_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("Open") << true;
        QTest::newRow("Cancel") << false;
    }
    void managingCompositions()
    {
        QFETCH(bool, open);
        Compositions c;
        c.list.SetPreferitoInUso(QStringLiteral("Budget"));
        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, &c.list);
        showWindow(dlg);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Report [Budget]"));
        const int builds = creator.builds;
        // Annual is selected in both rows, and the button alone decides. A selection that took
        // effect before Open was clicked would fail the Cancel row.
        whenModal([open](QWidget *w) {
            auto *manager = qobject_cast<DlgPreferiti *>(w);
            QVERIFY(manager);
            manager->widget->SelezionaPreferito(QStringLiteral("Annual"));
            manager->buttonBox->button(open ? QDialogButtonBox::Open : QDialogButtonBox::Cancel)->click();
        });
        // Emitted in place of the menu entry, with the id of the list to be managed.
        emit dlg.preferitiMenu->GestisciClicked(c.list.Id());
        // First the manager has to be gone, then the events still waiting are handled. Without
        // that the Cancel row could count the builds before a wrongly started rebuild had run.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCoreApplication::processEvents();
        if (open) {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Report [Annual]"));
            QCOMPARE(creator.record.titolo, QStringLiteral("Annual"));
            QCOMPARE(creator.builds, builds + 1);
            QCOMPARE(dlg.pageArea->pageCount(), 2);
        } else {
            QCOMPARE(creator.builds, builds);
        }
    }

    // The printout of a table, exported with its page numbering.
    void tablePrintoutCarriesTheNumbering()
    {
        TabDatiFixture fx;
        fx.fill({QStringLiteral("1000"), QStringLiteral("1010"), QStringLiteral("1020")});
        // This creator prints a real table. The heading passed here appears on the page, while the
        // window title and the proposed file name come out as "Accounts".
        TabPrintCreator creator(*fx.table, QStringLiteral("Chart of accounts"), QString());
        DlgPrintPreview2 dlg(&creator, nullptr);
        dlg.setBaseDirForExport(m_dir.path());
        showWindow(dlg);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Accounts"));
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgNumerazionePagina *>(w);
            d->SetStartPageNumbering(12);
            d->SetPageNumberingPrefix(QStringLiteral("A/"));
            d->ui.buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        dlg.pageNumberingAction->trigger();
        QString proposal;
        // The empty name keeps the proposal, so the file is written as Accounts.pdf and can be
        // read back under the text noted here.
        answerSave(QString(), false, &proposal);
        dlg.exportAction->trigger();
        QCOMPARE(proposal, QStringLiteral("Accounts.pdf"));
        const QString text = ZelTest::PageText(m_dir.filePath(proposal), 1);
        // The heading and a row show that the table was printed. "A/12" is the prefix followed by
        // the start number, so it belongs on the first page.
        QVERIFY2(text.contains(QStringLiteral("Chart of accounts")) && text.contains(QStringLiteral("1010"))
                     && text.contains(QStringLiteral("A/12")),
                 qPrintable(text));
    }

    // "Settings..." without a stored default composition first stores the
    // creator's defaults under "__default__", then edits it; the report is
    // rebuilt even when the editor is cancelled.
    void settingsStoresTheDefaultFirst()
    {
        Compositions c;
        CreatorProva creator;
        // Differs from the title of a fresh ParamProva, so the comparison below can tell the
        // stored defaults from a copy of the record in use.
        creator.record.titolo = QStringLiteral("Edited before");
        DlgPrintPreview2 dlg(&creator, &c.list);
        showWindow(dlg);
        const int builds = creator.builds;
        bool defaultStored = false;
        QString storedTitle;
        // The composition is read while the editor is open, which shows that the default was
        // stored before the editing and not as a result of it. Closing the window then cancels the
        // editor.
        whenModal([&](QWidget *w) {
            defaultStored = c.list.EsistePreferito(QStringLiteral("__default__"));
            ParamProva r;
            c.list.GetParametriPreferito(QStringLiteral("__default__"), r);
            storedTitle = r.titolo;
            w->close();
        });
        dlg.settingsAction->trigger();
        QVERIFY(defaultStored);
        QCOMPARE(storedTitle, ParamProva().titolo);
        // The editor was opened once, and for the default composition.
        QCOMPARE(creator.calls, QStringList{QStringLiteral("edit __default__")});
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Report [Default]"));
        QCOMPARE(creator.builds, builds + 1);
    }

    void settingsWithoutCompositions_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    void settingsWithoutCompositions()
    {
        QFETCH(bool, accept);
        CreatorProva creator;
        creator.record.colonne = QStringLiteral("1");
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        const int builds = creator.builds;
        // The field is changed in both rows, so the Cancel row shows that a typed value is dropped
        // and not merely that nothing was entered.
        whenModal([&](QWidget *w) {
            auto *box = w->findChild<QDialogButtonBox *>();
            QVERIFY(box);
            w->findChild<QLineEdit *>(QStringLiteral("colonne"))->setText(QStringLiteral("2"));
            box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        dlg.settingsAction->trigger();
        // Without compositions the creator's own settings dialog is used, noted as "settings";
        // with them it would be "edit" and the composition's name.
        QCOMPARE(creator.calls, QStringList{QStringLiteral("settings")});
        QCOMPARE(creator.builds, builds + (accept ? 1 : 0));
        QCOMPARE(dlg.pageArea->pageCount(), accept ? 2 : 1);
    }

    void pageNumberingRebuildsOnlyOnChange()
    {
        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        // Three rounds follow against this count: OK with nothing changed, Cancel with changes, OK
        // with changes. The last one alone may add a layout.
        const int layouts = dlg.layoutCount();
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgNumerazionePagina *>(w);
            QVERIFY(d);
            // The dialog opens with the numbering in force, 1 and no prefix, so OK hands back the
            // same values and the preview has nothing to lay out again.
            QCOMPARE(d->GetStartPageNumbering(), 1);
            QCOMPARE(d->GetPageNumberingPrefix(), QString());
            d->ui.buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        dlg.pageNumberingAction->trigger();
        QCOMPARE(dlg.layoutCount(), layouts);

        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgNumerazionePagina *>(w);
            d->SetStartPageNumbering(7);
            d->SetPageNumberingPrefix(QStringLiteral("S-"));
            d->ui.buttonBox->button(QDialogButtonBox::Cancel)->click();
        });
        dlg.pageNumberingAction->trigger();
        QCOMPARE(dlg.layoutCount(), layouts);
        // Cancel leaves the preview's numbering as it was, although the dialog's fields held 7 and
        // "S-".
        QCOMPARE(dlg.startPageNumber(), 1);

        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgNumerazionePagina *>(w);
            d->SetStartPageNumbering(7);
            d->SetPageNumberingPrefix(QStringLiteral("S-"));
            d->ui.buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        dlg.pageNumberingAction->trigger();
        QCOMPARE(dlg.layoutCount(), layouts + 1);
        QCOMPARE(dlg.startPageNumber(), 7);
        QCOMPARE(dlg.pageNumberPrefix(), QStringLiteral("S-"));
    }

    // The PDF export carries the page numbering (prefix and start), HTML
    // and Excel none; the proposed name is the title made safe plus the
    // kind's extension; the file opens when asked for and written. A name
    // typed over the proposal without an extension, Return pressed in the
    // field, is written with the kind's extension (typed; null: a name of
    // the row's own, OK clicked).
    void exports_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reportTitle");
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // The colon becomes a space, which with the space after it makes two, and the slash
        // becomes a hyphen.
        QTest::newRow("pdf") << "pdf" << "Balance: 2026/12" << "Balance  2026-12.pdf" << true << QString() << QString();
        // An empty title leaves nothing in front of the extension, so the proposal is ".pdf"
        // alone.
        QTest::newRow("pdf untitled") << "pdf" << "" << ".pdf" << false << QString() << QString();
        QTest::newRow("html") << "html" << "Balance" << "Balance.html" << true << QString() << QString();
        QTest::newRow("excel") << "xls" << "Balance" << "Balance.xls" << false << QString() << QString();
        QTest::newRow("pdf typed without extension") << "pdf" << "Balance" << "Balance.pdf" << false << "es26"
                                                     << "es26.pdf";
        QTest::newRow("html typed without extension") << "html" << "Balance" << "Balance.html" << false << "es26"
                                                      << "es26.html";
        QTest::newRow("excel typed without extension") << "xls" << "Balance" << "Balance.xls" << false << "es26"
                                                       << "es26.xls";
        // A name that already has an extension is kept as typed, even if it is not the one of the
        // kind.
        QTest::newRow("pdf typed with an extension of its own")
            << "pdf" << "Balance" << "Balance.pdf" << false << "es26.report" << "es26.report";
    }
    void exports()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reportTitle);
        QFETCH(QString, proposal);
        QFETCH(bool, display);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        CreatorProva creator;
        creator.record.titolo = reportTitle;
        creator.record.colonne = QStringLiteral("2");
        DlgPrintPreview2 dlg(&creator, nullptr);
        dlg.setBaseDirForExport(m_dir.path());
        showWindow(dlg);
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgNumerazionePagina *>(w);
            d->SetStartPageNumbering(5);
            d->SetPageNumberingPrefix(QStringLiteral("Sheet-"));
            d->ui.buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        dlg.pageNumberingAction->trigger();

        // For rows without typed text the name is made from the row's tag, with hyphens for
        // spaces: "pdf untitled" gives "export-pdf-untitled.pdf".
        const QString name =
            typed.isNull() ? QStringLiteral("export-%1.%2").arg(QTest::currentDataTag()).arg(kind).replace(' ', '-')
                           : written;
        // A file already there would bring up the question before replacing it, and the answers
        // armed below do not deal with that.
        QFile::remove(m_dir.filePath(name));
        if (!typed.isEmpty())
            QFile::remove(m_dir.filePath(typed));
        QString shown;
        if (typed.isNull()) {
            answerSave(name, display, &shown);
        } else {
            // The captures are references here. That works because the lambda runs inside
            // command->trigger(), while the test's variables still exist.
            whenModal([&](QWidget *w) {
                auto *dialog = qobject_cast<DlgSaveAndDisplay *>(w);
                QVERIFY(dialog);
                shown = dialog->fileNameEdit->text();
                dialog->displayAfterSaveCheckBox->setChecked(display);
                ZelTestUi::typeOverAndReturn(dialog->fileNameEdit, typed, dialog);
            });
        }
        QAction *command = kind == QLatin1String("pdf")    ? dlg.exportPdfAction
                           : kind == QLatin1String("html") ? dlg.exportHtmlAction
                                                           : dlg.exportExcelAction;
        command->trigger();
        QCOMPARE(shown, proposal);
        const QString file = m_dir.filePath(name);
        // The bare name must not have been written beside the one with the extension. The row in
        // which both names are the same is let through.
        if (!typed.isNull())
            QVERIFY2(!QFileInfo::exists(m_dir.filePath(typed)) || typed == written, qPrintable(typed));
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(g_opened, display ? QList<QUrl>{QUrl::fromLocalFile(file)} : QList<QUrl>());
        // Saving in the proposed folder leaves that folder as the next proposal.
        QCOMPARE(dlg.baseDirForExport(), m_dir.path());
        QVERIFY(dlg.printAction->isEnabled());

        if (kind == QLatin1String("pdf")) {
            QCOMPARE(ZelTest::InfoLine(ZelTest::RunClient(QStringLiteral("pdfinfo"), {file}), QStringLiteral("Pages")),
                     QStringLiteral("2"));
            // The numbering starts at 5 and counts on, so page 1 carries "Sheet-5" and page 2
            // "Sheet-6".
            QVERIFY2(ZelTest::PageText(file, 1).contains(QStringLiteral("Sheet-5")), qPrintable(ZelTest::PageText(file, 1)));
            QVERIFY(ZelTest::PageText(file, 2).contains(QStringLiteral("Sheet-6")));
            return;
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The second page's text shows that the whole report was written, so the missing prefix is
        // not due to missing content.
        QVERIFY(bytes.contains("page 2"));
        QVERIFY(!bytes.contains("Sheet-"));
        if (kind == QLatin1String("html")) {
            // xmllint ends with 0 only when the file is well-formed XML. The code starts at -1, so
            // a client that did not run cannot pass for a success.
            int code = -1;
            ZelTest::RunClient(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file}, &code);
            QCOMPARE(code, 0);
        }
    }

    // A desktop where no program can display the file: the export is
    // written all the same and the person is told so, with the file's
    // place, in a viewer over the preview; unticked, nothing is said.
    void exportWithoutViewerTellsThePerson_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("display");
        QTest::newRow("pdf") << "pdf" << true;
        QTest::newRow("html") << "html" << true;
        QTest::newRow("html, not displayed") << "html" << false;
    }
    void exportWithoutViewerTellsThePerson()
    {
        QFETCH(QString, kind);
        QFETCH(bool, display);
        // Static because the opener is a plain function: a lambda that captures nothing can be
        // passed as one, but it cannot reach a local variable. Being static it also survives from
        // row to row, so it is emptied first.
        static QList<QUrl> asked;
        asked.clear();
        DesktopTool::SetUrlOpener([](const QUrl &url) {
            asked << url;
            return false;
        });
        CreatorProva creator;
        creator.record.titolo = QStringLiteral("Balance");
        DlgPrintPreview2 dlg(&creator, nullptr);
        dlg.setBaseDirForExport(m_dir.path());
        showWindow(dlg);
        const QString name = QStringLiteral("no viewer %1.%2").arg(QTest::currentDataTag()).arg(kind).replace(',', ' ');
        answerSave(name, display);
        (kind == QLatin1String("pdf") ? dlg.exportPdfAction : dlg.exportHtmlAction)->trigger();
        // Taken out before the checks, since a failing check leaves the function at once.
        DesktopTool::SetUrlOpener(nullptr);
        const QString file = m_dir.filePath(name);
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(asked, display ? QList<QUrl>{QUrl::fromLocalFile(file)} : QList<QUrl>());
        // The viewer is looked for among the preview's children. With display off there must be
        // none, as nothing was asked of the desktop.
        auto *viewer = dlg.findChild<DlgHelpPageViewer *>();
        QCOMPARE(viewer != nullptr, display);
        if (!display)
            return;
        QVERIFY(viewer->isVisible());
        const QString text = viewer->textEdit->toPlainText();
        // The message shows the path with the platform's own separators, so the file's path is
        // converted before the search.
        QVERIFY2(text.contains(QDir::toNativeSeparators(file)), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("no program could be started")), qPrintable(text));
        ZelTestUi::saveScreenshot(ZelTestUi::overlay(ZelTestUi::withTitleBar(&dlg), ZelTestUi::withTitleBar(viewer),
                                                     QPoint(60, 60)),
                                  QStringLiteral("preview-export-no-viewer-%1.png").arg(kind));
        viewer->close();
    }

    // An export whose layout is cancelled leaves the old file as it was
    // and opens nothing.
    // A report exported from the preview never replaces an open document
    // or its backup, under any name of it; another file is written.
    void exportNeverReplacesAnOpenDocument_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the document") << "book.qv3" << true;
        QTest::newRow("its backup") << "book.qv3.bak" << true;
        QTest::newRow("a link to it") << "link.qv3" << true;
        QTest::newRow("another file") << "other.pdf" << false;
    }
    void exportNeverReplacesAnOpenDocument()
    {
        QFETCH(QString, target);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString book = dir.filePath(QStringLiteral("book.qv3"));
        // All three files exist beforehand with known contents. So the question about replacing
        // comes up in each row, and a change to any of them can be seen.
        for (const QString &name : {book, book + QStringLiteral(".bak"), dir.filePath(QStringLiteral("other.pdf"))}) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        // Another path to the same file: comparing names as text would not recognise the open
        // document behind it.
        QVERIFY(QFile::link(book, dir.filePath(QStringLiteral("link.qv3"))));
        ZelCartMgr documents;
        ToolMgr::cartMgr = &documents;
        auto *doc = new ZelCartella(OpzioniCreaCartella());
        doc->SetNomeFile(book);
        documents.AddZelCartella(doc);
        // Runs when the function is left, also by a failed check. Declared after documents, it is
        // destroyed before it, so the documents are deleted and ToolMgr is cleared while the
        // manager still exists. The preview, declared later still, is gone by then.
        struct Reset
        {
            ZelCartMgr &documents;
            ~Reset()
            {
                documents.DeleteAllZelCartella(false);
                ToolMgr::cartMgr = nullptr;
            }
        } reset{documents};

        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, nullptr);
        dlg.setBaseDirForExport(dir.path());
        showWindow(dlg);
        // The save dialog asks before replacing an existing file: yes.
        answerSaveReplacing(target, false);
        dlg.exportPdfAction->trigger();
        const QString written = dir.filePath(target);
        QFile f(written);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        if (refused) {
            QCOMPARE(bytes, QByteArray("kept"));
            bool told = false;
            for (quint64 id : m_msg->GetListaMessaggi()) {
                const TipoMessaggio m = m_msg->GetMessaggio(id);
                // The message has to name the file as it was chosen. For the link that is
                // link.qv3, not the document it points to.
                told = told || (m.testo.contains(QStringLiteral("saving to disk not possible"))
                                && m.testoAggiuntivo.endsWith(target));
            }
            QVERIFY2(told, qPrintable(messages().join('\n')));
            // Writing through a temporary file that is then renamed could turn the link into a
            // file of its own, so the link itself is checked too.
            QVERIFY(QFileInfo(dir.filePath(QStringLiteral("link.qv3"))).isSymLink());
        } else {
            // The signature at the start of a PDF shows that the export went ahead and replaced
            // the four bytes written before.
            QVERIFY(bytes.startsWith("%PDF"));
        }
        // Checked in the refused rows and in the accepted one: whatever the target, the document
        // and its backup keep their contents.
        for (const QString &name : {book, book + QStringLiteral(".bak")}) {
            QFile kept(name);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("kept"));
        }
    }

    void cancelledExportKeepsTheOldFile()
    {
        CreatorProva creator;
        // Long enough for the layout to report progress on its way.
        creator.record.colonne = QStringLiteral("40");
        DlgPrintPreview2 dlg(&creator, nullptr);
        dlg.setBaseDirForExport(m_dir.path());
        showWindow(dlg);
        const QString file = m_dir.filePath(QStringLiteral("kept.pdf"));
        {
            // The block closes the file, so its contents are on disk before the export looks at
            // it.
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        // The save dialog asks before replacing the file: yes.
        answerSaveReplacing(QStringLiteral("kept.pdf"), true);
        bool disabledWhileBusy = false;
        // The state is noted during the layout, the one time it can be seen, and checked after the
        // command has returned. Cancelling comes last, since the commands are to be seen while the
        // work is still going on.
        const auto connection = connect(ToolMgr::waitTool, &WaitTool::stateChanged, this, [&] {
            disabledWhileBusy = dlg.isBusy() && !dlg.printAction->isEnabled() && !dlg.exportAction->isEnabled();
            ToolMgr::waitTool->Cancel();
        });
        dlg.exportPdfAction->trigger();
        disconnect(connection);
        QVERIFY(disabledWhileBusy);
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old contents"));
        // The display option was ticked, so an empty list means that the cancelled export did not
        // go on to open the old file.
        QCOMPARE(g_opened, QList<QUrl>());
        QVERIFY(dlg.printAction->isEnabled());
    }

    void copyToClipboard()
    {
        CreatorProva creator;
        creator.record.titolo = QStringLiteral("Clip");
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        // Emptied first, so the text found afterwards can only come from this copy. "Clip page 1"
        // joins the report's title and the page the creator printed.
        QGuiApplication::clipboard()->clear();
        dlg.exportClipboardAction->trigger();
        QVERIFY2(QGuiApplication::clipboard()->text().contains(QStringLiteral("Clip page 1")),
                 qPrintable(QGuiApplication::clipboard()->text()));
    }

    void printWithoutPrinterPostsAMessage()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed here");
        CreatorProva creator;
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        // Without a printer the QPrinter is set to PDF output, so it still has a page size to lay
        // out with.
        QCOMPARE(dlg.printer()->outputFormat(), QPrinter::PdfFormat);
        bool dialogShown = false;
        // Runs as soon as events are handled: in the loop of a print dialog, should one open, or
        // else in processEvents() below. In the first case it closes the dialog, so that the test
        // fails instead of hanging.
        QTimer::singleShot(0, [&] {
            if (QApplication::activeModalWidget()) {
                dialogShown = true;
                QApplication::activeModalWidget()->close();
            }
        });
        dlg.printAction->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!dialogShown);
        QCOMPARE(messages(), QStringList{QStringLiteral("There is no default printer selected.")});
    }

    // Layout messages of lines too wide become warnings on the table row a
    // reference names, column 0; references out of range are dropped.
    void layoutWarnings()
    {
        TabDatiFixture fx;
        fx.fill({QStringLiteral("1000"), QStringLiteral("1010"), QStringLiteral("1020")});
        CreatorProva creator;
        // Three lines are too wide but there are only two references, so one layout message names
        // a reference that does not exist and must not become a warning.
        creator.cutLines = 3;
        creator.references = {TipoMessaggio(QStringLiteral("r0"), QString(), &fx.doc, fx.table, 2, 3),
                              TipoMessaggio(QStringLiteral("r1"), QString(), &fx.doc, fx.table, 1, 3)};
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        QVERIFY(dlg.output()->GetLayoutMessages().size() >= 3);
        const QList<quint64> ids = m_msg->GetListaMessaggi();
        QVERIFY(!ids.isEmpty());
        // A set, because the order of the warnings and repeated ones for the same row do not
        // matter. The rows expected are those in the references, 2 and 1. Their last argument, 3,
        // is not carried over, as ncd comes out as 0.
        QSet<qint64> rows;
        for (quint64 id : ids) {
            const TipoMessaggio m = m_msg->GetMessaggio(id);
            QCOMPARE(m.testo, QStringLiteral("Text length exceeds layout size."));
            QCOMPARE(m.level, TipoMessaggio::Avviso);
            QCOMPARE(m.GetDataUnit(), static_cast<ZelDataUnit *>(fx.table));
            QCOMPARE(m.ncd, 0);
            rows << m.nrRiga;
        }
        QCOMPARE(rows, (QSet<qint64>{1, 2}));
    }

    void finishedDocumentIsNeverRebuilt()
    {
        // This constructor takes a finished document and a style sheet and has no creator, so
        // there is nothing to build again and no settings action to offer.
        auto *document = new Report::DocumentNode(QStringLiteral("Finished"));
        document->AddFooterChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR));
        document->AddParagraph(QStringLiteral("Finished page 1"));
        auto *sheet = new Report::CssStyleSheet;
        {
            DlgPrintPreview2 dlg(document, sheet);
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Finished"));
            QVERIFY(!dlg.reportToolBar->actions().contains(dlg.settingsAction));
            showWindow(dlg);
            const int layouts = dlg.layoutCount();
            whenModal([](QWidget *w) {
                qobject_cast<DlgNumerazionePagina *>(w)->SetPageNumberingPrefix(QStringLiteral("F-"));
                qobject_cast<DlgNumerazionePagina *>(w)->ui.buttonBox->button(QDialogButtonBox::Ok)->click();
            });
            dlg.pageNumberingAction->trigger();
            // A new numbering lays the same document out once more. Its one child, the paragraph,
            // must not have been doubled or removed by that.
            QCOMPARE(dlg.layoutCount(), layouts + 1);
            QCOMPARE(document->GetChilds().size(), 1);
        }
        // Still the caller's, still whole.
        QCOMPARE(document->GetTitle(), QStringLiteral("Finished"));
        QCOMPARE(document->GetChilds().size(), 1);
        delete document;
        delete sheet;
    }

    void cancellingTheFirstLayout()
    {
        CreatorProva creator;
        creator.record.colonne = QStringLiteral("40");
        DlgPrintPreview2 dlg(&creator, nullptr);
        bool shown = false;
        // Were the window shown after all, it closes again at once (a timer
        // of this scope: nothing is left waiting for a later window).
        QTimer guard;
        // Looks every 10 milliseconds whether exec() has shown the dialog. If so, it closes it, so
        // that the test fails on the flag instead of waiting in the modal loop.
        guard.setInterval(10);
        connect(&guard, &QTimer::timeout, this, [&] {
            if (QApplication::activeModalWidget() == &dlg) {
                shown = true;
                dlg.close();
            }
        });
        guard.start();
        const auto connection = connect(ToolMgr::waitTool, &WaitTool::stateChanged, this, [&] {
            // The window must not be visible while the first layout runs either, so that is noted
            // before the layout is cancelled.
            shown = shown || dlg.isVisible();
            ToolMgr::waitTool->Cancel();
        });
        // With no layout there is nothing to show, and exec() returns 0 without having opened the
        // window.
        QCOMPARE(dlg.exec(), 0);
        disconnect(connection);
        QVERIFY(!shown);
        QVERIFY(!dlg.isVisible());
        QVERIFY(!dlg.output());
    }

    // While a rebuild runs the commands are off; closing the window then
    // cancels the layout, and a paint request waits for the end.
    void closingDuringARebuild()
    {
        CreatorProva creator;
        creator.record.colonne = QStringLiteral("40");
        DlgPrintPreview2 dlg(&creator, nullptr);
        showWindow(dlg);
        QVERIFY(dlg.output());
        QStringList seen;
        const auto connection = connect(ToolMgr::waitTool, &WaitTool::stateChanged, this, [&] {
            // The first signal alone is looked at. It closes the window, so what later signals
            // find would no longer be the state of an untouched rebuild.
            if (!seen.isEmpty())
                return;
            seen << (dlg.isBusy() ? "busy" : "idle");
            // An action that is still on adds its own text to the list, so a failing comparison
            // names it. nextPageAction is a fair case, as on page 1 of 40 it would otherwise be
            // enabled.
            for (QAction *a : {dlg.printAction, dlg.pageNumberingAction, dlg.settingsAction, dlg.exportAction,
                               dlg.exportPdfAction, dlg.fitPageAction, dlg.zoomInAction, dlg.nextPageAction})
                if (a->isEnabled())
                    seen << a->text();
            seen << (dlg.closeAction->isEnabled() ? "close on" : "close off");
            // A paint request of the page area in the middle lays nothing out.
            const int layouts = dlg.layoutCount();
            // Stands for the paint request the page area sends. While the report is being laid
            // out, it must return without starting another layout.
            dlg.paintDocument(dlg.printer());
            if (dlg.layoutCount() != layouts)
                seen << "nested layout";
            // Closes the window in the middle of the layout, which is what cancels it: there is no
            // call to Cancel() here.
            dlg.close();
        });
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgNumerazionePagina *>(w);
            d->SetPageNumberingPrefix(QStringLiteral("P"));
            d->ui.buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        dlg.pageNumberingAction->trigger();
        disconnect(connection);
        // Exactly these two entries: the dialog was busy, the close action was on, no listed
        // command was on, and no nested layout was made.
        QCOMPARE(seen, (QStringList{"busy", "close on"}));
        QVERIFY(!dlg.isVisible());
        QVERIFY(!dlg.output());
        QVERIFY(!dlg.isBusy());
        // After the cancelled rebuild the dialog is out of its busy state and its commands are on
        // again, although the window is closed and there is no layout.
        QVERIFY(dlg.printAction->isEnabled());
        // Closing during a rebuild stores the window state just as closing an idle window does.
        QVERIFY(!m_settings->previewWindow.isEmpty());
    }
};

} // namespace zt_dlgprintpreview2

using zt_dlgprintpreview2::TestDlgPrintPreview2;
// The class is declared with Q_OBJECT in a source file, so the moc output has to be included in
// this same file, after the class.
ZEL_TEST(TestDlgPrintPreview2)
#include "tst_dlgprintpreview2.moc"
