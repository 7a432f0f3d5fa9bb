/*
 * Checks the program options dialog against a settings object: what the pages show, what OK,
 * Cancel and Restore defaults write, and how the language list is filled and the language
 * switched. Widgets are found by object name. Edits are made directly or from a whenModal callback
 * while exec() runs, and the settings are compared afterwards. The language modules are loaded
 * before each case, under a French default locale, and cases that switch the active language set
 * it to en_US again. The last case swaps the suite's message manager for a full ToolMgr start, so
 * that an open document can receive a changed setting.
 */
#include "common/zeltest.h"
#include "common/testlanguages.h"
#include "common/whenmodal.h"
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/languagedll.h"
#include "ui/program/dlgimpostazionibase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace zt_dlgimpostazionibase {

using ZelTestUi::whenModal;

// Searches the whole widget tree by object name and type. A renamed widget, or one of another
// class, gives null, and the warning then leaves its name in the log before the caller uses the
// pointer.
template <class T>
T *child(const QWidget &dialog, const char *name)
{
    T *w = dialog.findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

QPushButton *button(const QWidget &dialog, QDialogButtonBox::StandardButton which)
{
    return child<QDialogButtonBox>(dialog, "buttonBox")->button(which);
}

// The language list as "key|field 3|field 4" lines.
QStringList entries(const ListaContCampo &list)
{
    QStringList out;
    // Unset fields come out empty, so an entry with nothing but field 1 set to "kept" reads
    // "kept||".
    for (const ContCampo &entry : list)
        out << entry.CampoDatiGet(1) + QLatin1Char('|') + entry.CampoDatiGet(3) + QLatin1Char('|')
                + entry.CampoDatiGet(4);
    return out;
}

// Settings that differ from the defaults in every shown field.
void makeNonDefault(ImpostazioniBase &s)
{
    s.fontName = QStringLiteral("Courier");
    // A reset brings back 120 here and 20 for maxUndo, so 90 and 3 can be told apart from the
    // defaults.
    s.zoom = 90;
    s.showNegativeNumbersInRed = false;
    s.checkForProgramUpdate = false;
    s.downloadNews = false;
    s.recentUsedFileList = false;
    s.editWithSingleClick = true;
    s.autoCompleteEdit = false;
    s.sumSelection = false;
    s.maxUndo = 3;
    s.limitSmartFill = 500;
    s.saveAutomatically = true;
    s.saveInterval = 30;
    s.createBackup = false;
    s.secureFileExt = QStringLiteral("txt");
    // Not among the values the dialog shows. A plain OK has to leave it true, while Restore
    // defaults followed by OK has to clear it.
    s.printAllBW = true;
    s.langProgram = QLocale(QStringLiteral("es_ES"));
}

class TestDlgImpostazioniBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void riempiLingua_data();
    void riempiLingua();
    void pagesAndRanges();
    void showsTheSettings();
    void okWritesTheSettings();
    void secureExtensions_data();
    void secureExtensions();
    void restoreDefaultsThenCancelKeepsSettings();
    void restoreDefaultsThenOkResets();
    void languageSwitchesAtOnce();
    void defaultLanguageEntryStoresCLocale();
    void unlistedStoredLanguageOpensOnFirstRow();
    void okGivesOpenDocumentsTheNewUndoLimit();

private:
    QTemporaryDir m_dir;
    // Owned by the suite and kept apart from ToolMgr::msgMgr, because the last case replaces the
    // global pointer for a while and then puts this one back.
    MsgMgr *m_msg = nullptr;
};

void TestDlgImpostazioniBase::initTestCase()
{
    // languageSwitchesAtOnce expects the default entry to name French, whatever the locale of the
    // machine that runs it.
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    QVERIFY(m_dir.isValid());
    m_msg = new MsgMgr;
    m_msg->SetTestMode(true);
    ToolMgr::msgMgr = m_msg;
}

void TestDlgImpostazioniBase::cleanupTestCase()
{
    LanguageDll::ReleaseInstance();
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
    // The default locale is process-wide, so French would otherwise carry over to whatever runs
    // next in this process.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

// Qt Test calls this before each test function and again for each data row. If it fails, that
// function or row is not run.
void TestDlgImpostazioniBase::init()
{
    QString error;
    QVERIFY2(TestLanguages::load(m_dir.path(), &error), qPrintable(error));
}

void TestDlgImpostazioniBase::riempiLingua_data()
{
    QTest::addColumn<QString>("defaultLocale");
    QTest::addColumn<QString>("currentLocale");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("expected");

    const QString fr = QString::fromUtf8("fr_FR|Français (French)|Français (French)");
    const QString es = QString::fromUtf8("es_ES|Español (Spanish)|Español (Spanish)");
    const QString en = QStringLiteral("en_US|English|English");
    // The default entry comes first under key "0", and its field 4 starts with a space that the
    // comparison needs exactly. The loaded modules follow as French, Spanish, English.
    QTest::newRow("program options") << "fr_FR" << QString() << true
                                     << QStringList{QString::fromUtf8("0|Default language [Français]| Default "
                                                                      "language [Français]"),
                                                    fr, es, en};
    // No module is loaded for de_CH, so the default entry names English.
    QTest::newRow("default without module is English")
        << "de_CH" << QString() << true << QStringList{"0|Default language [English]| Default language [English]", fr, es, en};
    // An empty default locale leaves out the "0" entry, and es_ES is already listed, so the result
    // is just the three modules.
    QTest::newRow("current loaded adds nothing") << QString() << "es_ES" << true << QStringList{fr, es, en};
    // A current locale without a module is appended at the end, with its English name first:
    // "German (Deutsch)", against "Français (French)" for a loaded one.
    QTest::newRow("current without module") << QString() << "de_DE" << true
                                            << QStringList{fr, es, en, "de_DE|German (Deutsch)|German (Deutsch)"};
    // fr_CH has no entry of its own but its language is loaded, so it is appended under its own
    // key with the text of the French module.
    QTest::newRow("current of a loaded language") << QString() << "fr_CH" << true
                                                  << QStringList{fr, es, en,
                                                                 QString::fromUtf8("fr_CH|Français (French)|Français (French)")};
    // Without English names the part in brackets goes; English itself reads the same either way.
    QTest::newRow("without English names") << QString() << QString() << false
                                           << QStringList{QString::fromUtf8("fr_FR|Français|Français"),
                                                          QString::fromUtf8("es_ES|Español|Español"), en};
}

void TestDlgImpostazioniBase::riempiLingua()
{
    QFETCH(QString, defaultLocale);
    QFETCH(QString, currentLocale);
    QFETCH(bool, english);
    QFETCH(QStringList, expected);
    ListaContCampo list;
    // An entry put in beforehand shows whether RiempiLingua() clears the list or adds to it.
    ContCampo before;
    before.CampoDatiSet(1, QStringLiteral("kept"));
    list.AddContCampo(before);
    DlgImpostazioniBase::RiempiLingua(list, defaultLocale, currentLocale, english);
    // It appends: what the list held stays first.
    expected.prepend(QStringLiteral("kept||"));
    QCOMPARE(entries(list), expected);
}

void TestDlgImpostazioniBase::pagesAndRanges()
{
    ImpostazioniBase settings;
    DlgImpostazioniBase dialog(settings);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Program options"));
    auto *tabs = child<QTabWidget>(dialog, "tabWidget");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Interface"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Editor"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Advanced"));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(button(dialog, QDialogButtonBox::RestoreDefaults));
    QVERIFY(button(dialog, QDialogButtonBox::Help));

    auto *zoom = child<QSpinBox>(dialog, "spinBoxZoom");
    QCOMPARE(zoom->minimum(), 20);
    QCOMPARE(zoom->maximum(), 400);
    auto *autosave = child<QSpinBox>(dialog, "spinBoxAutosave");
    QCOMPARE(autosave->minimum(), 1);
    QCOMPARE(autosave->maximum(), 1440);
    QCOMPARE(autosave->singleStep(), 5);
    // Automatic saving is off in fresh settings. The interval field has to follow the check box
    // both ways, so it is ticked and cleared again.
    auto *box = child<QCheckBox>(dialog, "checkBoxAutosave");
    QVERIFY(!box->isChecked());
    QVERIFY(!autosave->isEnabled());
    box->setChecked(true);
    QVERIFY(autosave->isEnabled());
    box->setChecked(false);
    QVERIFY(!autosave->isEnabled());
    // The largest 32-bit int is the most a QSpinBox can hold, so these two fields set no tighter
    // limit of their own.
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxMaxUndo")->maximum(), 2147483647);
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxSmartFill")->maximum(), 2147483647);
}

void TestDlgImpostazioniBase::showsTheSettings()
{
    ImpostazioniBase settings;
    makeNonDefault(settings);
    settings.saveInterval = 0; // shown as 1
    settings.zoom = 1000;      // shown clamped
    DlgImpostazioniBase dialog(settings);
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxZoom")->value(), 400);
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxAutosave")->value(), 1);
    QVERIFY(child<QSpinBox>(dialog, "spinBoxAutosave")->isEnabled());
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxMaxUndo")->value(), 3);
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxSmartFill")->value(), 500);
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxNegativeRed")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxCheckUpdates")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxStartPage")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxRecentFiles")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "checkBoxSingleClick")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxAutoComplete")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxSumSelection")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxBackup")->isChecked());
    QCOMPARE(child<QLineEdit>(dialog, "lineEditSecureExt")->text(), QStringLiteral("txt"));
    QCOMPARE(child<QComboBox>(dialog, "comboBoxLanguage")->currentText(), QString::fromUtf8("Español (Spanish)"));

    // OK stores the values as shown.
    QSignalSpy changed(&settings, &ImpostazioniBase::ImpostazioniChanged);
    whenModal([&](QWidget *) { button(dialog, QDialogButtonBox::Ok)->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // The signal comes once for the whole save, not once for each field written.
    QCOMPARE(changed.count(), 1);
    // OK without an edit still changes settings that were out of range: the interval goes from 0
    // to 1 and the zoom from 1000 to 400, because the values are read back from the clamped
    // fields.
    QCOMPARE(settings.saveInterval, 1);
    QCOMPARE(settings.zoom, 400);
    QCOMPARE(settings.maxUndo, 3);
    QCOMPARE(settings.printAllBW, true);
}

void TestDlgImpostazioniBase::okWritesTheSettings()
{
    ImpostazioniBase settings;
    settings.langProgram = QLocale(QStringLiteral("en_US"));
    DlgImpostazioniBase dialog(settings);
    auto *fonts = child<QFontComboBox>(dialog, "fontComboBox");
    // At least two families are needed for picking the last one to be a change.
    QVERIFY(fonts->count() > 1);
    QString family;
    QSignalSpy changed(&settings, &ImpostazioniBase::ImpostazioniChanged);
    whenModal([&](QWidget *) {
        // The installed fonts differ between machines, so the last one is taken and its name read
        // back for the comparison after exec().
        fonts->setCurrentIndex(fonts->count() - 1);
        family = fonts->currentFont().family();
        child<QSpinBox>(dialog, "spinBoxZoom")->setValue(150);
        child<QCheckBox>(dialog, "checkBoxNegativeRed")->setChecked(false);
        child<QCheckBox>(dialog, "checkBoxCheckUpdates")->setChecked(false);
        child<QCheckBox>(dialog, "checkBoxStartPage")->setChecked(false);
        child<QCheckBox>(dialog, "checkBoxRecentFiles")->setChecked(false);
        child<QCheckBox>(dialog, "checkBoxSingleClick")->setChecked(true);
        child<QCheckBox>(dialog, "checkBoxAutoComplete")->setChecked(false);
        child<QCheckBox>(dialog, "checkBoxSumSelection")->setChecked(false);
        child<QSpinBox>(dialog, "spinBoxMaxUndo")->setValue(7);
        child<QSpinBox>(dialog, "spinBoxSmartFill")->setValue(1000);
        child<QCheckBox>(dialog, "checkBoxAutosave")->setChecked(true);
        child<QSpinBox>(dialog, "spinBoxAutosave")->setValue(15);
        child<QCheckBox>(dialog, "checkBoxBackup")->setChecked(false);
        button(dialog, QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!family.isEmpty() && family != QLatin1String("Helvetica"));
    QCOMPARE(settings.fontName, family);
    QCOMPARE(settings.zoom, 150);
    QCOMPARE(settings.showNegativeNumbersInRed, false);
    QCOMPARE(settings.checkForProgramUpdate, false);
    QCOMPARE(settings.downloadNews, false);
    QCOMPARE(settings.recentUsedFileList, false);
    QCOMPARE(settings.editWithSingleClick, true);
    QCOMPARE(settings.autoCompleteEdit, false);
    QCOMPARE(settings.sumSelection, false);
    QCOMPARE(settings.maxUndo, 7);
    // QCOMPARE wants the same type on both sides, and this setting is 64 bits wide, unlike
    // maxUndo.
    QCOMPARE(settings.limitSmartFill, qint64(1000));
    QCOMPARE(settings.saveAutomatically, true);
    QCOMPARE(settings.saveInterval, 15);
    QCOMPARE(settings.createBackup, false);
    // The language was not touched by OK.
    QCOMPARE(settings.langProgram.name(), QStringLiteral("en_US"));

    // Cancel writes nothing.
    DlgImpostazioniBase again(settings);
    // The spy keeps watching the same settings, so its count has to stay at the 1 from the first
    // dialog's OK.
    whenModal([&](QWidget *) {
        child<QSpinBox>(again, "spinBoxZoom")->setValue(60);
        button(again, QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(again.exec(), int(QDialog::Rejected));
    QCOMPARE(settings.zoom, 150);
    QCOMPARE(changed.count(), 1);
}

void TestDlgImpostazioniBase::secureExtensions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The expected text fits dots turned into spaces, pairs of spaces then reduced to one, and
    // lower case: ".PDF .Txt" gives " PDF  Txt", then " pdf txt". The leading space stays.
    QTest::newRow("dots and case") << ".PDF .Txt" << " pdf txt";
    // Pairs are reduced in a single pass: three spaces are one pair, which becomes one space, plus
    // the space left over, so two remain.
    QTest::newRow("three spaces become two") << "html   pdf" << "html  pdf";
    QTest::newRow("plain list") << "html pdf txt" << "html pdf txt";
    QTest::newRow("empty") << "" << "";
}

void TestDlgImpostazioniBase::secureExtensions()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    ImpostazioniBase settings;
    DlgImpostazioniBase dialog(settings);
    child<QLineEdit>(dialog, "lineEditSecureExt")->setText(typed);
    // accept() stores the fields directly, without exec() or a click on OK.
    dialog.accept();
    QCOMPARE(settings.secureFileExt, stored);
    // Empty parts never make an extension secure.
    QVERIFY(!settings.IsSecureFileExt(QString()));
    // Expects "pdf" to be secure exactly when the stored text holds it, so the row with empty text
    // expects false.
    QCOMPARE(settings.IsSecureFileExt(QStringLiteral("pdf")), stored.contains(QLatin1String("pdf")));
}

void TestDlgImpostazioniBase::restoreDefaultsThenCancelKeepsSettings()
{
    ImpostazioniBase settings;
    makeNonDefault(settings);
    DlgImpostazioniBase dialog(settings);
    auto *language = child<QComboBox>(dialog, "comboBoxLanguage");
    // Remembered because the reset must leave the language choice on its row.
    const int languageRow = language->currentIndex();
    QSignalSpy changed(&settings, &ImpostazioniBase::ImpostazioniChanged);
    // Values are gathered in the callback and compared after exec(). A failing QCOMPARE inside it
    // would return from the lambda before the Cancel click, and exec() would go on waiting.
    QStringList shown;
    int liveZoom = 0;
    bool pending = false;
    whenModal([&](QWidget *) {
        button(dialog, QDialogButtonBox::RestoreDefaults)->click();
        // Flags turn into "0" or "1" to fit one list: zoom 120, undo 20, smart fill 0, autosave
        // off, its interval disabled, backup on, the extensions, and "1" for the language row not
        // having moved.
        shown << QString::number(child<QSpinBox>(dialog, "spinBoxZoom")->value())
              << QString::number(child<QSpinBox>(dialog, "spinBoxMaxUndo")->value())
              << QString::number(child<QSpinBox>(dialog, "spinBoxSmartFill")->value())
              << QString::number(child<QCheckBox>(dialog, "checkBoxAutosave")->isChecked())
              << QString::number(child<QSpinBox>(dialog, "spinBoxAutosave")->isEnabled())
              << QString::number(child<QCheckBox>(dialog, "checkBoxBackup")->isChecked())
              << child<QLineEdit>(dialog, "lineEditSecureExt")->text()
              << QString::number(language->currentIndex() == languageRow);
        // Read before Cancel: the click on Restore defaults fills the fields and notes the reset,
        // which reaches the settings only with OK.
        pending = dialog.IsResetPending();
        liveZoom = settings.zoom;
        button(dialog, QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // The page showed the defaults, the language where it was...
    QCOMPARE(shown, (QStringList{"120", "20", "0", "0", "0", "1", "html pdf txt bmp gif jpg png", "1"}));
    QVERIFY(pending);
    // ...while the live settings stayed the user's, also after Cancel.
    QCOMPARE(liveZoom, 90);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(settings.zoom, 90);
    QCOMPARE(settings.maxUndo, 3);
    QCOMPARE(settings.printAllBW, true);
    QCOMPARE(settings.fontName, QStringLiteral("Courier"));
    QCOMPARE(settings.secureFileExt, QStringLiteral("txt"));
}

void TestDlgImpostazioniBase::restoreDefaultsThenOkResets()
{
    ImpostazioniBase settings;
    makeNonDefault(settings);
    // Has to survive the reset, as langProgram does, whereas printAllBW goes back to false.
    settings.countryExamples = QStringLiteral("CH");
    DlgImpostazioniBase dialog(settings);
    QSignalSpy changed(&settings, &ImpostazioniBase::ImpostazioniChanged);
    whenModal([&](QWidget *) {
        button(dialog, QDialogButtonBox::RestoreDefaults)->click();
        // Typed after the reset, so it has to win over the default: the field goes from 20 to 9,
        // and 9 is stored. This fails if OK resets the settings after writing the fields.
        child<QSpinBox>(dialog, "spinBoxMaxUndo")->setValue(9);
        button(dialog, QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Reset and save together still send a single signal.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(settings.zoom, 120);
    QCOMPARE(settings.maxUndo, 9); // changed after the reset
    QCOMPARE(settings.limitSmartFill, qint64(0));
    QCOMPARE(settings.saveAutomatically, false);
    QCOMPARE(settings.createBackup, true);
    QCOMPARE(settings.secureFileExt, QStringLiteral("html pdf txt bmp gif jpg png"));
    QCOMPARE(settings.printAllBW, false); // reset though not shown
    QCOMPARE(settings.langProgram.name(), QStringLiteral("es_ES"));
    QCOMPARE(settings.countryExamples, QStringLiteral("CH"));
}

void TestDlgImpostazioniBase::languageSwitchesAtOnce()
{
    ImpostazioniBase settings;
    settings.langProgram = QLocale(QStringLiteral("en_US"));
    // The active language is set separately from the stored one, since opening the dialog switches
    // nothing. The English title checked below depends on it.
    LanguageDll::GetInstance()->SetActiveLanguage(QStringLiteral("en_US"));
    DlgImpostazioniBase dialog(settings);
    auto *language = child<QComboBox>(dialog, "comboBoxLanguage");
    QCOMPARE(language->currentText(), QStringLiteral("English"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Program options"));
    // Kept to show that the switch translates the labels around the list but does not rebuild its
    // entries.
    const QString entryBefore = language->itemText(1);
    QStringList seen;
    whenModal([&](QWidget *) {
        // Row 0 is the default entry, so the modules start at row 1 with French. Changing the
        // index is enough to switch; no OK is involved.
        language->setCurrentIndex(1); // Français (French)
        seen << LanguageDll::GetInstance()->GetActiveLanguageModule()->LocaleName() << settings.langProgram.name()
             << dialog.windowTitle() << child<QTabWidget>(dialog, "tabWidget")->tabText(0)
             << child<QLabel>(dialog, "labelLanguage")->text() << language->itemText(1) << language->itemText(0);
        button(dialog, QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // The switch is at once, the dialog shows the new language, and the
    // list keeps the texts it was built with.
    QCOMPARE(seen, (QStringList{"fr_FR", "fr_FR", "Options du programme", QString::fromUtf8("Présentation"), "Langue",
                                entryBefore, QString::fromUtf8("Default language [Français]")}));
    // Cancel leaves it active and stored.
    QCOMPARE(settings.langProgram.name(), QStringLiteral("fr_FR"));
    QCOMPARE(LanguageDll::GetInstance()->GetActiveLanguageModule()->LocaleName(), QStringLiteral("fr_FR"));
    // The language belongs to the shared LanguageDll instance and outlives the dialog, and Cancel
    // does not undo the switch.
    LanguageDll::GetInstance()->SetActiveLanguage(QStringLiteral("en_US"));
}

void TestDlgImpostazioniBase::defaultLanguageEntryStoresCLocale()
{
    ImpostazioniBase settings;
    settings.langProgram = QLocale(QStringLiteral("es_ES"));
    {
        DlgImpostazioniBase dialog(settings);
        auto *language = child<QComboBox>(dialog, "comboBoxLanguage");
        // The rows are default 0, French 1, Spanish 2, English 3.
        QCOMPARE(language->currentIndex(), 2);
        language->setCurrentIndex(0);
        // Even a rejected dialog keeps the language choice, because it was stored when the index
        // changed.
        dialog.reject();
    }
    // The default entry is stored as the C locale, which the second dialog has to read back as row
    // 0.
    QCOMPARE(settings.langProgram.language(), QLocale::C);
    DlgImpostazioniBase again(settings);
    QCOMPARE(child<QComboBox>(again, "comboBoxLanguage")->currentIndex(), 0);
    LanguageDll::GetInstance()->SetActiveLanguage(QStringLiteral("en_US"));
}

void TestDlgImpostazioniBase::unlistedStoredLanguageOpensOnFirstRow()
{
    ImpostazioniBase settings;
    settings.langProgram = QLocale(QStringLiteral("fr_CH"));
    // Spanish differs from the stored fr_CH, so a switch to the stored language while the dialog
    // opens would show up below.
    LanguageDll::GetInstance()->SetActiveLanguage(QStringLiteral("es_ES"));
    DlgImpostazioniBase dialog(settings);
    QCOMPARE(child<QComboBox>(dialog, "comboBoxLanguage")->currentIndex(), 0);
    // Opening changes no language.
    QCOMPARE(LanguageDll::GetInstance()->GetActiveLanguageModule()->LocaleName(), QStringLiteral("es_ES"));
    // Row 0 is only what the list shows here: the stored locale stays until the user picks an
    // entry.
    QCOMPARE(settings.langProgram.name(), QStringLiteral("fr_CH"));
    LanguageDll::GetInstance()->SetActiveLanguage(QStringLiteral("en_US"));
}

void TestDlgImpostazioniBase::okGivesOpenDocumentsTheNewUndoLimit()
{
    RegistraTipiApplicazione();
    // Sets the suite's manager aside without deleting it; m_msg still owns it. ToolMgr::Start()
    // then provides its own, which needs test mode switched on again.
    ToolMgr::msgMgr = nullptr;
    QVERIFY(ToolMgr::Start());
    ToolMgr::msgMgr->SetTestMode(true);
    ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(OpzioniCreaCartella(CartellaAppDes(100, 100, 100)));
    QVERIFY(document);
    QCOMPARE(document->GetStoriaUndo()->GetNrMaxUndo(), ToolMgr::impostazioniBase->maxUndo);
    // Works on the program's live settings, not on a local object as the other cases do, because
    // the open document takes its limit from there.
    DlgImpostazioniBase dialog(*ToolMgr::impostazioniBase);
    child<QSpinBox>(dialog, "spinBoxMaxUndo")->setValue(4);
    dialog.accept();
    // The limit has to reach a document that is already open, not just ones created later.
    QCOMPARE(document->GetStoriaUndo()->GetNrMaxUndo(), 4);
    // The document is released while the managers still exist, before ToolMgr::Stop().
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    ToolMgr::Stop();
    // Hands the global back to the suite's own manager, which cleanupTestCase() later clears and
    // deletes.
    ToolMgr::msgMgr = m_msg;
}

} // namespace zt_dlgimpostazionibase

using zt_dlgimpostazionibase::TestDlgImpostazioniBase;

ZEL_TEST(TestDlgImpostazioniBase)
#include "tst_dlgimpostazionibase.moc"
