/*
 * Drives the new-document dialog and the options dialog with a small made-up catalogue, then has
 * the document manager create real documents through both. Most tests build a dialog on the stack,
 * act on its child widgets by object name and compare what the getters and the shared settings
 * hold afterwards. init() and cleanup() give each test its own settings and message manager
 * through the ToolMgr pointers. The tests near the end swap these for the ones of a started
 * ToolMgr and restore them before returning. Modal dialogs are answered by handlers that must be
 * set with whenModal before the blocking call.
 */
#include "common/zeltest.h"
#include "common/testlanguages.h"
#include "common/whenmodal.h"
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/languagedll.h"
#include "ui/program/dlgzelcartellacreanuova.h"
#include "ui/program/dlgzelcartellaimpostazioninuova.h"
#include "ui/program/nuovacartelladialoghi.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

namespace zt_dlgzelcartellacreanuova {

using ZelTestUi::whenModal;

// Finds a widget below w by type and object name, at whatever depth. The result is nullptr when
// the name or the type does not fit, and the callers use it unchecked, so renaming a widget in a
// dialog means renaming it here too.
template <class T>
T *child(const QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

// A catalogue as the list files give it: "COUNTRY,<key>,<name>" lines and
// "<group>,<sub-type>,,<description>,<file>,<countries>" lines.
ListaContCampo catalogue(const QStringList &lines)
{
    // Each line becomes one record. A comma always separates fields, so names in the test data
    // must not contain one; the semicolons between country codes stay inside their field.
    ListaContCampo list;
    for (const QString &line : lines) {
        ContCampo record;
        const QStringList fields = line.split(QLatin1Char(','));
        // Record fields count from 1 while the split list counts from 0. Empty parts are kept, so
        // in "100,110,,Swiss company,/ex/swiss.qv3,CH" field 3 is empty, the description is field
        // 4, the file field 5 and the countries field 6.
        for (int i = 0; i < fields.size(); ++i)
            record.CampoDatiSet(i + 1, fields.at(i));
        list.AddContCampo(record);
    }
    return list;
}

// The countries are deliberately out of alphabetical order, so a sorted combo box can be told from
// an unsorted one. Type 100.110 has one example for CH and one for IT, and the household example
// names both countries.
const QStringList kCatalogue{"COUNTRY,CH;DE_CH;FR_CH;IT_CH,Switzerland",
                             "COUNTRY,IT;IT_IT,Italy",
                             "COUNTRY,DE;DE_DE,Germany",
                             "100,110,,Swiss company,/ex/swiss.qv3,CH",
                             "100,110,,Italian company,/ex/italian.qv3,IT",
                             "100,100,,Swiss association,/ex/club.qv3,CH",
                             "110,100,,Household,/ex/house.qv3,CH;IT"};

// Reads column 1, which holds the text, straight from the model. Rows therefore come back in the
// model's order, including those scrolled out of sight.
QStringList shown(const QAbstractItemView *view)
{
    QStringList out;
    const QAbstractItemModel *model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 1).data().toString();
    return out;
}

// Same for a combo box, where itemText already gives the displayed text of each entry.
QStringList shown(const QComboBox *box)
{
    QStringList out;
    for (int r = 0; r < box->count(); ++r)
        out << box->itemText(r);
    return out;
}

// Changes the current row as a user's choice would, so the dialog's reactions to a changed
// selection run too. The index is taken in the view's own model column, and a row outside the
// model gives an invalid index, which leaves nothing current.
void selectRow(QListView *view, int row)
{
    view->setCurrentIndex(view->model()->index(row, view->modelColumn()));
}

// Text of the entry that stands for no example file. It is compared literally, so it must follow
// the wording the dialog shows in English.
const QString kBlank = QStringLiteral("New blank file (without data, without chart of accounts)");

// Test object whose private slots are run by QtTest in the order of their declaration. It owns the
// settings and the message manager, while ToolMgr merely points at them between init() and
// cleanup().
class TestDlgZelCartellaCreaNuova : public QObject
{
    Q_OBJECT

private slots:
    // QtTest recognises these four by name: the first two run once around the whole set, init()
    // and cleanup() around each test function and each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listsAfterConstruction();
    // A slot ending in _data fills the table for the slot of the same name without the ending,
    // which then runs once per row.
    void countryChoice_data();
    void countryChoice();
    void changingCountryKeepsTheType();
    void changingGroupSelectsItsFirstType();
    void doubleClickOnBlankAccepts();
    void emptyCatalogue();
    void localeOfCountry_data();
    void localeOfCountry();
    void everyNameWhole();

    void optionsHideRows_data();
    void optionsHideRows();
    void optionsRounding_data();
    void optionsRounding();
    void optionsLanguage_data();
    void optionsLanguage();
    void optionsLanguageOnly();

    void newBlankDocumentThroughTheDialogs();
    void cancelledDialogsCreateNothing_data();
    void cancelledDialogsCreateNothing();
    void creationWithDialogFlag();

private:
    // Temporary folder, removed together with the test object. It takes the language files and
    // later serves as the last folder used by the file dialog.
    QTemporaryDir m_dir;
    // Created in init() and deleted in cleanup(). A test that calls cleanup() itself has to finish
    // with init(), because QtTest calls cleanup() once more after it.
    ImpostazioniBase *m_settings = nullptr;
    MsgMgr *m_msg = nullptr;
};

void TestDlgZelCartellaCreaNuova::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    // A failure here stops the run before the first test, which is wanted since nearly all
    // expected texts depend on the loaded languages.
    QVERIFY2(TestLanguages::load(m_dir.path(), &error), qPrintable(error));
}

void TestDlgZelCartellaCreaNuova::cleanupTestCase()
{
    LanguageDll::ReleaseInstance();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TestDlgZelCartellaCreaNuova::init()
{
    // countryChoice() changes the default locale, and the preselected country can depend on it, so
    // each test starts again from en_US.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    m_settings = new ImpostazioniBase;
    ToolMgr::impostazioniBase = m_settings;
    m_msg = new MsgMgr;
    // Test mode has to be on before ToolMgr hands this manager to the code under test.
    m_msg->SetTestMode(true);
    ToolMgr::msgMgr = m_msg;
}

void TestDlgZelCartellaCreaNuova::cleanup()
{
    // The shared pointers are cleared before the objects go, so that nothing reached during the
    // deletion finds a half-destroyed object through ToolMgr.
    ToolMgr::impostazioniBase = nullptr;
    delete m_settings;
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

void TestDlgZelCartellaCreaNuova::listsAfterConstruction()
{
    // Stored in lower case on purpose: the choice must still be Switzerland, and the setting must
    // come back in the spelling of the catalogue.
    m_settings->countryExamples = QStringLiteral("ch;de_ch;fr_ch;it_ch");
    DlgZelCartellaCreaNuova dialog(catalogue(kCatalogue));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Create new file"));
    auto *groups = child<QListView>(dialog, "listViewGruppi");
    // The groups have a fixed order of their own, not a numeric one: group 110 comes first, then
    // 100, then 400. That is why the dialog opens on 110.100.100.
    QCOMPARE(shown(groups), (QStringList{"Income & Expense accounting", "Double-entry accounting", "Addresses / Labels"}));
    QCOMPARE(groups->currentIndex().row(), 0);
    QCOMPARE(dialog.GetCartellaAppDes().GetSelectionValue(), QStringLiteral("110.100.100"));
    QCOMPARE(child<QComboBox>(dialog, "comboBoxNazioni")->currentText(), QStringLiteral("Switzerland"));
    QCOMPARE(shown(child<QComboBox>(dialog, "comboBoxNazioni")), (QStringList{"Germany", "Italy", "Switzerland"}));
    // Of the four examples just the household one has type 110.100, and its countries CH;IT
    // include Switzerland. The blank entry follows it.
    QCOMPARE(shown(child<QListView>(dialog, "listViewEsempi")), (QStringList{"Household", kBlank}));
    QCOMPARE(dialog.GetFileEsempio(), QStringLiteral("/ex/house.qv3"));
    // The stored country is written back as the list has it.
    QCOMPARE(m_settings->countryExamples, QStringLiteral("CH;DE_CH;FR_CH;IT_CH"));

    // Double-entry with VAT: the Swiss example first, the blank file last.
    selectRow(groups, 1);
    // Row 1 of group 100 is type 110. The Swiss association belongs to type 100 and the Italian
    // company to another country, so both must drop out of the examples.
    selectRow(child<QListView>(dialog, "listViewApp"), 1);
    QCOMPARE(dialog.GetCartellaAppDes().GetSelectionValue(), QStringLiteral("100.110.100"));
    QCOMPARE(shown(child<QListView>(dialog, "listViewEsempi")), (QStringList{"Swiss company", kBlank}));
    QCOMPARE(dialog.GetFileEsempio(), QStringLiteral("/ex/swiss.qv3"));
    selectRow(child<QListView>(dialog, "listViewEsempi"), 1);
    // An empty file name is how the dialog reports the blank entry.
    QCOMPARE(dialog.GetFileEsempio(), QString());
}

// At the dialog's first size every name of every list shows whole, in the
// font in use, whatever group, file type and country are chosen.
void TestDlgZelCartellaCreaNuova::everyNameWhole()
{
    QStringList lines = kCatalogue;
    // Adds long names and a fourth country to make the lists as wide as the test needs.
    lines << "COUNTRY,EN;EN_US;EN_GB,International (English)"
          << "100,110,,Company books with VAT and foreign currencies (double-entry),/ex/vat.qv3,CH;EN"
          << "400,120,,Address book with three addresses,/ex/addresses.qv3,CH;EN";
    DlgZelCartellaCreaNuova dialog(catalogue(lines));
    dialog.show();
    // Before the window is exposed the layout has not given the lists their real width, and the
    // measurement below would mean nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *groups = child<QListView>(dialog, "listViewGruppi");
    auto *apps = child<QListView>(dialog, "listViewApp");
    auto *examples = child<QListView>(dialog, "listViewEsempi");
    auto *countries = child<QComboBox>(dialog, "comboBoxNazioni");
    QStringList cut;
    auto check = [&cut](const QListView *view) {
        const QFontMetrics fm(view->font());
        // Item views keep the focus frame margin plus one pixel free on both sides of the text.
        // With a frame margin of 2 this gives 2 * (2 + 1) = 6 pixels to add to the text width.
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (const QString &name : shown(view))
            if (fm.horizontalAdvance(name) + margin > view->viewport()->width())
                cut << QStringLiteral("%1: %2").arg(view->objectName(), name);
    };
    int seen = 0;
    for (int c = 0; c < countries->count(); ++c) {
        countries->setCurrentIndex(c);
        // The row counts are read inside the loops because choosing a group refills the list of
        // types, and the groups do not all have the same number of them.
        for (int g = 0; g < groups->model()->rowCount(); ++g) {
            selectRow(groups, g);
            for (int a = 0; a < apps->model()->rowCount(); ++a) {
                selectRow(apps, a);
                // Lets pending layout work finish, such as a scroll bar that appears and narrows
                // the viewport, before the widths are compared.
                QCoreApplication::processEvents();
                check(groups);
                check(apps);
                check(examples);
                ++seen;
            }
        }
    }
    // Guards against a hollow pass: with empty lists the loops would check nothing and the list of
    // cut names would stay empty.
    QVERIFY(seen > 8);
    // The same name is measured under many combinations, so it is reported once.
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
}

void TestDlgZelCartellaCreaNuova::countryChoice_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("countries");
    QTest::addColumn<QString>("chosen");

    // Italy stands first and shares the language of it_CH, yet Switzerland wins because its key
    // contains the full code IT_CH.
    QTest::newRow("exact locale beats the language")
        << QString() << "it_CH" << QStringList{"COUNTRY,IT;IT_IT,Italy", "COUNTRY,CH;IT_CH,Switzerland"}
        << "CH;IT_CH";
    // No key contains IT_IT. IT_CH begins with the same two letters, so Switzerland is taken
    // although Germany precedes it.
    QTest::newRow("same first two letters") << QString() << "it_IT"
                                            << QStringList{"COUNTRY,DE;DE_DE,Germany", "COUNTRY,CH;IT_CH,Switzerland"}
                                            << "CH;IT_CH";
    QTest::newRow("two-letter codes never match")
        << QString() << "de_DE" << QStringList{"COUNTRY,AT;DE,Austria", "COUNTRY,IT;IT_IT,Italy"} << "AT;DE";
    // The stored country goes before the locale: de_CH alone would have led to Switzerland. The
    // result has the catalogue's spelling, not the stored one.
    QTest::newRow("stored, any case") << "it;it_it" << "de_CH"
                                      << QStringList{"COUNTRY,CH;DE_CH,Switzerland", "COUNTRY,IT;IT_IT,Italy"}
                                      << "IT;IT_IT";
    // A stored country missing from the catalogue is dropped and the locale decides, here de_CH
    // against the second row.
    QTest::newRow("stored but gone") << "FR;FR_FR" << "de_CH"
                                     << QStringList{"COUNTRY,IT;IT_IT,Italy", "COUNTRY,CH;DE_CH,Switzerland"}
                                     << "CH;DE_CH";
    // Neither a setting nor the locale helps, so the first country remains and the box is not left
    // without a choice.
    QTest::newRow("nothing matches: first row") << QString() << "ja_JP"
                                                << QStringList{"COUNTRY,IT;IT_IT,Italy", "COUNTRY,CH;DE_CH,Switzerland"}
                                                << "IT;IT_IT";
}

void TestDlgZelCartellaCreaNuova::countryChoice()
{
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    QFETCH(QStringList, countries);
    QFETCH(QString, chosen);
    m_settings->countryExamples = stored;
    // Setting and locale must both be in place before the dialog is built, since the constructor
    // already chooses the country.
    QLocale::setDefault(QLocale(locale));
    DlgZelCartellaCreaNuova dialog(catalogue(countries));
    QCOMPARE(dialog.GetChiaveNazione(), chosen);
    auto *box = child<QComboBox>(dialog, "comboBoxNazioni");
    // Column 0 of the box's model holds the key, while the box displays the name. The check makes
    // sure that the getter and the visible row agree; without a current row the key counts as
    // empty.
    QCOMPARE(box->currentIndex() >= 0 ? box->model()->index(box->currentIndex(), 0).data().toString() : QString(),
             chosen);
    // The choice is saved even when the user has touched nothing and it came from the locale or
    // the first row.
    QCOMPARE(m_settings->countryExamples, chosen);
}

void TestDlgZelCartellaCreaNuova::changingCountryKeepsTheType()
{
    m_settings->countryExamples = QStringLiteral("CH;DE_CH;FR_CH;IT_CH");
    DlgZelCartellaCreaNuova dialog(catalogue(kCatalogue));
    selectRow(child<QListView>(dialog, "listViewGruppi"), 1);
    selectRow(child<QListView>(dialog, "listViewApp"), 1);
    auto *box = child<QComboBox>(dialog, "comboBoxNazioni");
    // Changing the country refills the examples, but group 100 and type row 1 must survive it.
    // Only the example moves, from the Swiss company to the Italian one.
    box->setCurrentIndex(box->findText(QStringLiteral("Italy")));
    QCOMPARE(dialog.GetCartellaAppDes().GetSelectionValue(), QStringLiteral("100.110.100"));
    QCOMPARE(child<QListView>(dialog, "listViewApp")->currentIndex().row(), 1);
    QCOMPARE(shown(child<QListView>(dialog, "listViewEsempi")), (QStringList{"Italian company", kBlank}));
    QCOMPARE(dialog.GetFileEsempio(), QStringLiteral("/ex/italian.qv3"));
    // The new country reaches the settings at once, without the dialog being accepted.
    QCOMPARE(m_settings->countryExamples, QStringLiteral("IT;IT_IT"));
    // A type without an example for the country offers only the blank file.
    box->setCurrentIndex(box->findText(QStringLiteral("Germany")));
    QCOMPARE(shown(child<QListView>(dialog, "listViewEsempi")), QStringList{kBlank});
    QCOMPARE(dialog.GetFileEsempio(), QString());
}

void TestDlgZelCartellaCreaNuova::changingGroupSelectsItsFirstType()
{
    DlgZelCartellaCreaNuova dialog(catalogue(kCatalogue));
    auto *groups = child<QListView>(dialog, "listViewGruppi");
    selectRow(groups, 1);
    // Starts from row 2, so that the row 0 expected after the change of group cannot simply be the
    // old row kept.
    selectRow(child<QListView>(dialog, "listViewApp"), 2);
    const CartellaAppDes third = dialog.GetCartellaAppDes();
    QCOMPARE(third.gruppo, 100);
    selectRow(groups, 2);
    QCOMPARE(dialog.GetCartellaAppDes().GetSelectionValue(), QStringLiteral("400.120.100"));
    QCOMPARE(child<QListView>(dialog, "listViewApp")->currentIndex().row(), 0);
}

void TestDlgZelCartellaCreaNuova::doubleClickOnBlankAccepts()
{
    m_settings->countryExamples = QStringLiteral("CH;DE_CH;FR_CH;IT_CH");
    DlgZelCartellaCreaNuova dialog(catalogue(kCatalogue));
    // exec() blocks until the dialog closes, so the handler must be waiting beforehand. It can
    // capture the dialog by reference because exec() returns within the dialog's lifetime.
    whenModal([&](QWidget *) {
        auto *examples = child<QListView>(dialog, "listViewEsempi");
        // Row 0 is the household example and row 1 the blank entry; column 1 is the one with the
        // text.
        const QRect rect = examples->visualRect(examples->model()->index(1, 1));
        QTest::mouseClick(examples->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(examples->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        // If the double click did not close the dialog, this ends exec() with Rejected, and the
        // test fails instead of hanging.
        if (dialog.isVisible())
            dialog.reject();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetFileEsempio(), QString());
    QCOMPARE(dialog.GetCartellaAppDes().GetSelectionValue(), QStringLiteral("110.100.100"));
}

void TestDlgZelCartellaCreaNuova::emptyCatalogue()
{
    m_settings->countryExamples = QStringLiteral("CH");
    // The braces matter: with round brackets the compiler would read this line as the declaration
    // of a function named dialog.
    DlgZelCartellaCreaNuova dialog{ListaContCampo()};
    QCOMPARE(child<QComboBox>(dialog, "comboBoxNazioni")->count(), 0);
    QCOMPARE(shown(child<QListView>(dialog, "listViewEsempi")), QStringList{kBlank});
    // With no countries to choose from, the stored key is returned and kept as it is, rather than
    // being overwritten with an empty one.
    QCOMPARE(dialog.GetChiaveNazione(), QStringLiteral("CH"));
    QCOMPARE(m_settings->countryExamples, QStringLiteral("CH"));
    QCOMPARE(dialog.GetFileEsempio(), QString());
}

void TestDlgZelCartellaCreaNuova::localeOfCountry_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("locale");
    // CH is passed over although it comes first, because codes of five characters have priority;
    // DE_CH is the first of these.
    QTest::newRow("five characters first") << "CH;DE_CH;FR_CH" << "de_CH";
    QTest::newRow("two characters") << "DE" << "de_DE";
    QTest::newRow("five before two") << "IT;IT_IT" << "it_IT";
    // The parts have three and six characters, so neither length rule applies and the active
    // language is used.
    QTest::newRow("neither: the active language") << "CHE;SUISSE" << "es_ES";
    QTest::newRow("empty: the active language") << "" << "es_ES";
}

void TestDlgZelCartellaCreaNuova::localeOfCountry()
{
    QFETCH(QString, key);
    QFETCH(QString, locale);
    // Spanish fits none of the country keys in the table, so a result of es_ES can only come from
    // the fallback.
    LanguageDll::GetInstance()->SetActiveLanguage(QStringLiteral("es_ES"));
    QCOMPARE(DlgZelCartellaCreaNuova::LocaleDaChiaveNazione(key).name(), locale);
    LanguageDll::GetInstance()->SetActiveLanguage(QStringLiteral("en_US"));
    // The dialog answers for its chosen country.
    if (!key.isEmpty()) {
        // A catalogue with a single country makes the dialog choose it whatever the settings and
        // the locale say.
        DlgZelCartellaCreaNuova dialog(catalogue({QStringLiteral("COUNTRY,%1,Somewhere").arg(key)}));
        QCOMPARE(dialog.GetChiaveNazione(), key);
        // The rows expecting es_ES are left out, since the active language is English again by now
        // and the fallback would give another answer.
        if (locale != QLatin1String("es_ES"))
            QCOMPARE(dialog.GetLocaleEsempi().name(), locale);
    }
}

// Foreign decimals are expected for the multi-currency type alone. The addresses box goes with
// types 100, 110 and 120 of group 100 and with 110.100.
void TestDlgZelCartellaCreaNuova::optionsHideRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<bool>("addresses");
    QTest::newRow("double-entry") << "100.100" << false << true;
    QTest::newRow("double-entry with VAT") << "100.110" << false << true;
    QTest::newRow("multi-currency") << "100.120" << true << true;
    QTest::newRow("exchange rates 100.200") << "100.200" << false << false;
    QTest::newRow("report definitions 100.500") << "100.500" << false << false;
    QTest::newRow("income and expense") << "110.100" << false << true;
    QTest::newRow("cash book") << "130.100" << false << false;
    QTest::newRow("address book") << "400.120" << false << false;
}

void TestDlgZelCartellaCreaNuova::optionsHideRows()
{
    QFETCH(QString, type);
    QFETCH(bool, foreign);
    QFETCH(bool, addresses);
    // The table gives two parts of the type, and the third is added here: "100.120" becomes
    // "100.120.100".
    OpzioniCreaCartella options(CartellaAppDes(type + QStringLiteral(".100")));
    options.decimaliImporto = 3;
    options.decimaliImportoValuta = 5;
    DlgZelCartellaImpostazioniNuova dialog(options);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Outline to create new file"));
    // The dialog is not on screen yet, so isVisible() would be false for all its children.
    // isHidden() tells whether the widget itself was hidden.
    QCOMPARE(!child<QSpinBox>(dialog, "spinBoxDecimaliValuta")->isHidden(), foreign);
    QCOMPARE(!child<QLabel>(dialog, "labelDecimaliValuta")->isHidden(), foreign);
    QCOMPARE(!child<QCheckBox>(dialog, "checkBoxIndirizzi")->isHidden(), addresses);
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxDecimali")->maximum(), 6);
    // The value 4 differs from both decimals passed in, 3 and 5, so the results below show which
    // of them was taken over or replaced.
    child<QSpinBox>(dialog, "spinBoxDecimali")->setValue(4);
    whenModal([&](QWidget *) { child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetOpzioni().decimaliImporto, 4);
    // A single-currency type gets its foreign decimals equal to the amounts'.
    QCOMPARE(dialog.GetOpzioni().decimaliImportoValuta, foreign ? 5 : 4);
    QCOMPARE(dialog.GetOpzioni().appDes.GetSelectionValue(), type + QStringLiteral(".100"));
}

// The stored values run against the rows: 3, 2, 1 and 0 sit in rows 0, 1, 2 and 3. The two
// compatible entries are offered when the options passed in already use one of them, that is 1 or
// 0.
void TestDlgZelCartellaCreaNuova::optionsRounding_data()
{
    QTest::addColumn<int>("passed");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("selected");
    QTest::newRow("3") << 3 << QStringList{"Commercial/Arithmetic (Half up)", "Banking (Half at even)"} << 0;
    QTest::newRow("2") << 2 << QStringList{"Commercial/Arithmetic (Half up)", "Banking (Half at even)"} << 1;
    QTest::newRow("1") << 1
                       << QStringList{"Commercial/Arithmetic (Half up)", "Banking (Half at even)",
                                      "Commercial/Arithmetic (compatible Version 4)", "Banking (compatible Version 4)"}
                       << 2;
    QTest::newRow("0") << 0
                       << QStringList{"Commercial/Arithmetic (Half up)", "Banking (Half at even)",
                                      "Commercial/Arithmetic (compatible Version 4)", "Banking (compatible Version 4)"}
                       << 3;
}

void TestDlgZelCartellaCreaNuova::optionsRounding()
{
    QFETCH(int, passed);
    QFETCH(QStringList, offered);
    QFETCH(int, selected);
    OpzioniCreaCartella options(CartellaAppDes(100, 110, 100));
    options.tipoArrotondamento = passed;
    DlgZelCartellaImpostazioniNuova dialog(options);
    auto *box = child<QComboBox>(dialog, "comboBoxArrotondamento");
    QCOMPARE(shown(box), offered);
    QCOMPARE(box->currentIndex(), selected);
    box->setCurrentIndex(1);
    // The dialog is accepted without ever being shown, which is enough for the widgets' values to
    // reach the options. Row 1 gives 2 whether two or four entries are offered.
    dialog.accept();
    QCOMPARE(dialog.GetOpzioni().tipoArrotondamento, 2);
}

void TestDlgZelCartellaCreaNuova::optionsLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("stored");
    QTest::newRow("exact") << "es_ES" << QString::fromUtf8("Español (Spanish)") << "es_ES";
    // There is no entry for fr_CH, so the one with the same language is selected and its own
    // locale fr_FR replaces the one passed in.
    QTest::newRow("same two letters") << "fr_CH" << QString::fromUtf8("Français (French)") << "fr_FR";
    // Japanese is not among the entries, so the default in row 0 is selected. It stands for the C
    // locale, whose name is "C".
    QTest::newRow("none: the first row") << "ja_JP" << "Default language [English]" << "C";
}

void TestDlgZelCartellaCreaNuova::optionsLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, selected);
    QFETCH(QString, stored);
    OpzioniCreaCartella options(CartellaAppDes(100, 100, 100));
    options.locale = QLocale(locale);
    DlgZelCartellaImpostazioniNuova dialog(options);
    auto *box = child<QComboBox>(dialog, "comboBoxLingua");
    // Sorted by the text shown; the default entry's text starts with a space
    // only in its listed form, not in the one shown.
    QCOMPARE(shown(box), (QStringList{"Default language [English]", "English", QString::fromUtf8("Español (Spanish)"),
                                      QString::fromUtf8("Français (French)")}));
    QCOMPARE(box->currentText(), selected);
    dialog.accept();
    QCOMPARE(dialog.GetOpzioni().locale.name(), stored);
}

void TestDlgZelCartellaCreaNuova::optionsLanguageOnly()
{
    OpzioniCreaCartella options(CartellaAppDes(100, 120, 100));
    options.decimaliImporto = 2;
    options.decimaliImportoValuta = 3;
    options.tipoArrotondamento = 1;
    options.conIndirizziInTabConti = false;
    DlgZelCartellaImpostazioniNuova dialog(options);
    // Despite the method's name, more than the language stays available: the decimals are hidden,
    // while rounding and addresses can still be changed and are taken over.
    dialog.SetSoloLingua(true);
    QVERIFY(child<QSpinBox>(dialog, "spinBoxDecimali")->isHidden());
    QVERIFY(child<QSpinBox>(dialog, "spinBoxDecimaliValuta")->isHidden());
    QVERIFY(child<QLabel>(dialog, "labelDecimali")->isHidden());
    QVERIFY(!child<QComboBox>(dialog, "comboBoxArrotondamento")->isHidden());
    child<QComboBox>(dialog, "comboBoxArrotondamento")->setCurrentIndex(0);
    child<QCheckBox>(dialog, "checkBoxIndirizzi")->setChecked(true);
    dialog.accept();
    // The hidden fields leave the decimals as passed in. Type 100.120 has foreign currencies, so
    // its 3 is not set equal to the 2 of the amounts.
    QCOMPARE(dialog.GetOpzioni().decimaliImporto, 2);
    QCOMPARE(dialog.GetOpzioni().decimaliImportoValuta, 3);
    // Row 0 stands for 3, which replaces the 1 passed in.
    QCOMPARE(dialog.GetOpzioni().tipoArrotondamento, 3);
    QVERIFY(dialog.GetOpzioni().conIndirizziInTabConti);
    dialog.SetSoloLingua(false);
    QVERIFY(!child<QSpinBox>(dialog, "spinBoxDecimali")->isHidden());
    QVERIFY(!child<QSpinBox>(dialog, "spinBoxDecimaliValuta")->isHidden());
}

void TestDlgZelCartellaCreaNuova::newBlankDocumentThroughTheDialogs()
{
    // Gives up the objects made by init(), because ToolMgr::Start() sets up its own and the two
    // sets must not mix.
    cleanup();
    RegistraTipiApplicazione();
    QVERIFY(ToolMgr::Start());
    ToolMgr::msgMgr->SetTestMode(true);
    ToolMgr::impostazioniBase->openFileLastDirectory = m_dir.path();
    // The manager is given the address of this local object, so it must be withdrawn again before
    // the function ends.
    NuovaCartellaDialoghi dialogs;
    ZelCartMgr::SetDialoghiNuovaCartella(&dialogs);
    // The examples folder beside the test holds no list: the blank file.
    whenModal([](QWidget *w) {
        selectRow(child<QListView>(*w, "listViewGruppi"), 1);
        selectRow(child<QListView>(*w, "listViewApp"), 1);
        child<QDialogButtonBox>(*w, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        // The options dialog opens after the first one has closed, so its handler is set from
        // inside the first handler.
        whenModal([](QWidget *options) {
            child<QSpinBox>(*options, "spinBoxDecimali")->setValue(3);
            child<QCheckBox>(*options, "checkBoxIndirizzi")->setChecked(true);
            child<QDialogButtonBox>(*options, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
    });
    ZelCartella *document = ToolMgr::cartMgr->CreaNuovaZelCartella();
    // Withdrawn before the first check, because a failing QVERIFY returns at once and would leave
    // the manager with the address of a destroyed object.
    ZelCartMgr::SetDialoghiNuovaCartella(nullptr);
    QVERIFY(document);
    QCOMPARE(document->GetDatiBase().appDes.GetSelectionValue(), QStringLiteral("100.110.100"));
    QCOMPARE(document->GetDatiBase().GetArrotonda().GetDecimals(), 3);
    // Not yet saved: no file name, the last folder of the file dialog as its
    // folder.
    QCOMPARE(document->GetNomeFile(), QString());
    QCOMPARE(document->PathCartella(), m_dir.path());
    QVERIFY(ToolMgr::cartMgr->isCartellaValid(document));
    // The options become the defaults of the next new documents.
    QCOMPARE(ToolMgr::impostazioniBase->decimalAmount, 3);
    QVERIFY(ToolMgr::impostazioniBase->newFilesWithAddressInTabAccounts);
    // The document belongs to the running manager and has to be released before Stop().
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    ToolMgr::Stop();
    // Provides new objects for the cleanup() that QtTest calls after this test.
    init();
}

void TestDlgZelCartellaCreaNuova::cancelledDialogsCreateNothing_data()
{
    QTest::addColumn<bool>("cancelFirst");
    QTest::newRow("new-document dialog") << true;
    QTest::newRow("options dialog") << false;
}

void TestDlgZelCartellaCreaNuova::cancelledDialogsCreateNothing()
{
    QFETCH(bool, cancelFirst);
    cleanup();
    RegistraTipiApplicazione();
    QVERIFY(ToolMgr::Start());
    ToolMgr::msgMgr->SetTestMode(true);
    // Remembered to show that the 5 entered in the cancelled options dialog does not become the
    // new default.
    const int decimals = ToolMgr::impostazioniBase->decimalAmount;
    NuovaCartellaDialoghi dialogs;
    ZelCartMgr::SetDialoghiNuovaCartella(&dialogs);
    whenModal([cancelFirst](QWidget *w) {
        if (cancelFirst) {
            static_cast<QDialog *>(w)->reject();
            return;
        }
        // In the second row the first dialog is accepted and the options dialog rejected, so
        // cancelling at either step must lead to the same result.
        child<QDialogButtonBox>(*w, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        whenModal([](QWidget *options) {
            child<QSpinBox>(*options, "spinBoxDecimali")->setValue(5);
            static_cast<QDialog *>(options)->reject();
        });
    });
    const int before = ToolMgr::cartMgr->GetZelCartellaCount();
    // Cancelling is reported as a null document, and the count shows that none was left behind in
    // the manager.
    QVERIFY(!ToolMgr::cartMgr->CreaNuovaZelCartella());
    ZelCartMgr::SetDialoghiNuovaCartella(nullptr);
    QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), before);
    QCOMPARE(ToolMgr::impostazioniBase->decimalAmount, decimals);
    // Without dialogs (a batch run) nothing is asked and nothing made.
    QVERIFY(!ToolMgr::cartMgr->CreaNuovaZelCartella());
    ToolMgr::Stop();
    init();
}

void TestDlgZelCartellaCreaNuova::creationWithDialogFlag()
{
    cleanup();
    RegistraTipiApplicazione();
    QVERIFY(ToolMgr::Start());
    ToolMgr::msgMgr->SetTestMode(true);
    NuovaCartellaDialoghi dialogs;
    ZelCartMgr::SetDialoghiNuovaCartella(&dialogs);
    OpzioniCreaCartella options(CartellaAppDes(100, 100, 100));
    options.decimaliImporto = 2;
    whenModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    // With the flag set the options dialog is asked first, and rejecting it gives no document.
    QVERIFY(!ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, true));
    whenModal([](QWidget *w) {
        // Zero is a valid number of decimals and must not be taken for a missing value. It also
        // differs from the 2 passed in, so the result shows that the dialog's value was used.
        child<QSpinBox>(*w, "spinBoxDecimali")->setValue(0);
        child<QDialogButtonBox>(*w, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, true);
    QVERIFY(document);
    QCOMPARE(document->GetDatiBase().GetArrotonda().GetDecimals(), 0);
    QCOMPARE(ToolMgr::impostazioniBase->decimalAmount, 0);
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    // Without the flag the options are taken as given.
    document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, false);
    QVERIFY(document);
    // The 2 also proves that the earlier dialog neither changed the caller's options nor let the
    // new default of 0 take their place.
    QCOMPARE(document->GetDatiBase().GetArrotonda().GetDecimals(), 2);
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    ZelCartMgr::SetDialoghiNuovaCartella(nullptr);
    ToolMgr::Stop();
    init();
}

} // namespace zt_dlgzelcartellacreanuova

using zt_dlgzelcartellacreanuova::TestDlgZelCartellaCreaNuova;

// The name is used here without its namespace, hence the using declaration above. The moc file is
// included at the end because the Q_OBJECT class is defined in this source file and must be known
// before the generated code.
ZEL_TEST(TestDlgZelCartellaCreaNuova)
#include "tst_dlgzelcartellacreanuova.moc"
