// The option pages and dialogs of a table export: titles and tabs, the
// include page coming and going, what each widget shows and writes back,
// the selection box, the PDF page size and numbering boxes, and the
// file-name browse with its filters and relative names.
#include "common/zeltest.h"
#include "common/recorddiff.h"
#include "common/tasti.h"
#include "common/whenmodal.h"

#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/convertto_parametri.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/exports/dlgconvertto.h"
#include "ui/exports/tabconvertto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace zt_converttodialogs {

using ZelTestRecords::differences;
using ZelTestUi::whenModal;

// Builds the list offered by the page size box. Field 1 is the key kept in the record and field 3
// the text shown; here both are the same string, while pdfPageSizeChosen sets them apart. No keys
// give an empty list.
ListaContCampo pageSizes(const QStringList &keys)
{
    ListaContCampo list;
    for (const QString &key : keys) {
        ContCampo entry;
        entry.CampoDatiSet(1, key);
        entry.CampoDatiSet(3, key);
        list.AddContCampo(entry);
    }
    return list;
}

// Both keys are needed by the round trips: the PDF defaults must find theirs here, and
// unusualRecord stores "letter". A key missing from the list would be replaced by the first entry
// on OK and show up as a changed field.
ListaContCampo tablePageSizes()
{
    return pageSizes({QStringLiteral("A4"), QStringLiteral("letter")});
}

// Reads the captions in tab order. They do not identify a page, since the first two pages of an
// Excel, Html or Xml dialog are both called "Base"; tabClasses does that.
QStringList tabTexts(const DlgTabBase &dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.tabWidget->count(); ++i)
        texts << dialog.tabWidget->tabText(i);
    return texts;
}

// Reads the class name of each page in tab order, through the meta object, so it sees the concrete
// page class although the tab widget hands out plain QWidget pointers.
QStringList tabClasses(const DlgTabBase &dialog)
{
    QStringList names;
    for (int i = 0; i < dialog.tabWidget->count(); ++i)
        names << QString::fromLatin1(dialog.tabWidget->widget(i)->metaObject()->className());
    return names;
}

// A record whose every field differs from the defaults of its kind.
ConvertTo_Parametri unusualRecord(int kind)
{
    ConvertTo_Parametri r(kind);
    r.csFileName = QStringLiteral("out/rows.data");
    r.csIntestazione1 = QStringLiteral("Heading one");
    r.csIntestazione2 = QStringLiteral("Heading two");
    r.csIntestazione3 = QStringLiteral("Heading three");
    r.csFileNameStyleSheet = QStringLiteral("style/sheet.css");
    // Has to be one of the keys of tablePageSizes, or accepting the PDF dialog would store "A4"
    // instead.
    r.formatoPagina = QStringLiteral("letter");
    // The flags are inverted rather than set, because their defaults depend on the kind: true
    // becomes false and false becomes true, so each listed flag differs from its default whatever
    // that is. A flag not listed here keeps its default, and the round-trip test then says less
    // about it.
    bool *const flags[] = {&r.shellExecute, &r.soloSelezione, &r.conTableBorder, &r.conTitoliColonne,
                           &r.conSaltoPagina, &r.useStyleSheet, &r.useInternalStyleSheet, &r.embedStyleSheet,
                           &r.includiViewList, &r.soloColonneVisibili, &r.esportaComeDati, &r.creaNomiCelle,
                           &r.creaNomiTabelle, &r.usaNomiXML, &r.proteggiTabelle,
                           &r.numerazionePagineProgressiva, &r.conNumeroPagina, &r.conData, &r.includiStat,
                           &r.ricalcolaTutto};
    for (bool *flag : flags)
        *flag = !*flag;
    return r;
}

// These values travel through the data tables as int and are cast back with Kind(kind). They are
// not the constants of ConvertTo_Parametri; recordKind translates between the two.
enum Kind { Excel, Html, Xml, Pdf };

// The dialog writes into the caller's record on OK, so the record must outlive it. The tests
// declare the record first and the dialog after it, which makes the dialog go first. The document
// may be null where no name has to be resolved against a folder.
std::unique_ptr<DlgTabBase> makeDialog(Kind kind, ZelCartella *doc, ConvertTo_Parametri &record)
{
    switch (kind) {
    case Excel: return std::make_unique<DlgConvertToExcelBase>(doc, record);
    case Html: return std::make_unique<DlgConvertToHtmlBase>(doc, record);
    // The Xml dialog takes one more argument than the others, and the Pdf dialog needs the list of
    // page sizes.
    case Xml: return std::make_unique<DlgConvertToXmlBase>(doc, record, 0);
    case Pdf: return std::make_unique<DlgConvertToPdfBase>(doc, record, tablePageSizes());
    }
    // Reached only with a value outside the enumeration, since the switch covers its four kinds.
    return nullptr;
}

// Gives the constructor argument for the record that belongs to a dialog of makeDialog. Both must
// be called with the same Kind, so that the record has the defaults its dialog expects.
int recordKind(Kind kind)
{
    switch (kind) {
    case Excel: return ConvertTo_Parametri::Excel;
    case Html: return ConvertTo_Parametri::Html;
    case Xml: return ConvertTo_Parametri::Xml;
    case Pdf: return ConvertTo_Parametri::Pdf;
    }
    return 0;
}

// The method is called on each concrete class, so the dialog is tried against the three types that
// have an include page. A PDF dialog matches none of them and is left as it is.
void setIncludeTab(DlgTabBase *dialog, bool show)
{
    if (auto *d = qobject_cast<DlgConvertToExcelBase *>(dialog))
        d->SetTabIncludeBase(show);
    else if (auto *d = qobject_cast<DlgConvertToHtmlBase *>(dialog))
        d->SetTabIncludeBase(show);
    else if (auto *d = qobject_cast<DlgConvertToXmlBase *>(dialog))
        d->SetTabIncludeBase(show);
}

// Runs the dialog modally; the action sees it open, then OK or Cancel.
int runDialog(QDialog &dialog, const std::function<void(QWidget *)> &action, bool ok)
{
    // Has to be arranged before exec, which blocks in its own event loop until the dialog is
    // closed. The action runs inside that loop, on the open dialog, and the button is clicked
    // after it.
    whenModal([action, ok](QWidget *w) {
        if (action)
            action(w);
        auto *box = w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        // Clicking the real button takes the same path as a person would, through the dialog's own
        // accept or reject, so the reading back of the pages is tested along with it.
        box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    // Returns the result code of the dialog, which the callers compare with Accepted or Rejected.
    return dialog.exec();
}

class TestConvertToDialogs : public QObject
{
    Q_OBJECT

    MsgMgr *m_msg = nullptr;

private slots:
    void initTestCase()
    {
        // Sets the default locale for the whole test, so that it does not depend on the settings
        // of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_msg = new MsgMgr;
        // The message manager is a global pointer that the test class fills itself; it stays the
        // owner and deletes the object at the end.
        ToolMgr::msgMgr = m_msg;
    }
    void cleanupTestCase()
    {
        // Cleared before the delete, so the global pointer never refers to a destroyed object.
        ToolMgr::msgMgr = nullptr;
        delete m_msg;
    }

    void titlesAndTabs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QStringList>("pages");
        // The two captions are equal, so swapped pages would go unnoticed by the titles; the class
        // names in the last column fix the order.
        QTest::newRow("excel") << int(Excel) << "Export rows to Excel" << QStringList{"Base", "Base"}
                               << QStringList{"TabConvertToExcelBase", "TabConvertToIncludeBase"};
        QTest::newRow("html") << int(Html) << "Export rows to Html" << QStringList{"Base", "Base", "Html Options"}
                              << QStringList{"TabConvertToHtmlBase", "TabConvertToIncludeBase",
                                             "TabConvertToHtmlOptions"};
        QTest::newRow("xml") << int(Xml) << "Export rows to Xml" << QStringList{"Base", "Base"}
                             << QStringList{"TabConvertToXmlBase", "TabConvertToIncludeBase"};
        QTest::newRow("pdf") << int(Pdf) << "Print rows to Pdf" << QStringList{"Base"}
                             << QStringList{"TabConvertToPdfBase"};
    }
    void titlesAndTabs()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, pages);
        ConvertTo_Parametri record(recordKind(Kind(kind)));
        auto dialog = makeDialog(Kind(kind), nullptr, record);
        // The title is read twice, once from the window and once from the dialog's own method, and
        // both must agree.
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->GetDlgTitle(), title);
        QCOMPARE(tabTexts(*dialog), tabs);
        QCOMPARE(tabClasses(*dialog), pages);
        // Filling a tab widget must leave the first page in front, whatever was added after it.
        QCOMPARE(dialog->currentTabIndex(), 0);
    }

    // Hiding the include page leaves the other pages in order; showing it
    // again puts it back second; the same value again rebuilds nothing.
    void includeTabComesAndGoes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("without");
        QTest::addColumn<QStringList>("with");
        // The PDF kind has no row, as its dialog has a single page and setIncludeTab does nothing
        // for it.
        QTest::newRow("excel") << int(Excel) << QStringList{"TabConvertToExcelBase"}
                               << QStringList{"TabConvertToExcelBase", "TabConvertToIncludeBase"};
        QTest::newRow("html") << int(Html) << QStringList{"TabConvertToHtmlBase", "TabConvertToHtmlOptions"}
                              << QStringList{"TabConvertToHtmlBase", "TabConvertToIncludeBase",
                                             "TabConvertToHtmlOptions"};
        QTest::newRow("xml") << int(Xml) << QStringList{"TabConvertToXmlBase"}
                             << QStringList{"TabConvertToXmlBase", "TabConvertToIncludeBase"};
    }
    void includeTabComesAndGoes()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, without);
        QFETCH(QStringList, with);
        ConvertTo_Parametri record(recordKind(Kind(kind)));
        auto dialog = makeDialog(Kind(kind), nullptr, record);
        // The dialog opens with the include page present, so this first call is a real change, and
        // the one after it repeats the value.
        setIncludeTab(dialog.get(), false);
        QCOMPARE(tabClasses(*dialog), without);
        setIncludeTab(dialog.get(), false);
        QCOMPARE(tabClasses(*dialog), without);
        setIncludeTab(dialog.get(), true);
        QCOMPARE(tabClasses(*dialog), with);

        // A rebuild would make the first tab current again.
        dialog->setCurrentTabIndex(with.size() - 1);
        // Created after the switch to the last tab, so that switch is not counted. Both the count
        // and the index are checked: for Html the last index is 2, and a rebuild that returned to
        // page 2 would pass the index check but still emit the signal.
        QSignalSpy changes(dialog->tabWidget, &QTabWidget::currentChanged);
        setIncludeTab(dialog.get(), true);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(dialog->currentTabIndex(), with.size() - 1);
    }

    // The include page writes back only while it is shown, and once.
    void includePageWritesOnlyWhenShown_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shown");
        for (int k : {int(Excel), int(Html), int(Xml)}) {
            const char *name = k == Excel ? "excel" : k == Html ? "html" : "xml";
            // Gives each of the three kinds two rows, such as "excel shown" and "excel hidden", so
            // a failure names both the dialog and the state.
            QTest::addRow("%s shown", name) << k << true;
            QTest::addRow("%s hidden", name) << k << false;
        }
    }
    void includePageWritesOnlyWhenShown()
    {
        QFETCH(int, kind);
        QFETCH(bool, shown);
        ConvertTo_Parametri record(recordKind(Kind(kind)));
        // The test clears the box, so the field has to start as true. With a false default the
        // shown case would have nothing to change.
        QVERIFY(record.ricalcolaTutto);
        const ConvertTo_Parametri before = record;
        auto dialog = makeDialog(Kind(kind), nullptr, record);
        // Hidden and shown again: the page is tied to the dialog once.
        setIncludeTab(dialog.get(), false);
        setIncludeTab(dialog.get(), true);
        // For the shown rows this repeats the current value; for the hidden rows it takes the page
        // away for good. Either way the page has been removed and inserted once before the dialog
        // runs.
        setIncludeTab(dialog.get(), shown);
        // Searched from the dialog, not from the tabs, and expected in the hidden rows too: a page
        // taken out of the tabs still exists as a child of the dialog.
        auto *recheck = dialog->findChild<QCheckBox *>(QStringLiteral("recheckAllCheckBox"));
        QVERIFY(recheck);
        QCOMPARE(recheck->text(), QStringLiteral("Rechec&k all"));
        QVERIFY(recheck->isChecked());
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        // The box is cleared even when its page is hidden, which is what proves that edits on a
        // hidden page are not written back.
        QCOMPARE(runDialog(*dialog, [&](QWidget *) { recheck->setChecked(false); }, true), int(QDialog::Accepted));
        QCOMPARE(accepted.count(), 1);
        // The helper returns the names of the fields that differ, so the comparison also catches a
        // field changed by mistake. Shown gives the one name, hidden an empty list.
        QCOMPARE(differences(record, before), shown ? QStringList{"ricalcolaTutto"} : QStringList());
    }

    // Filling and reading back without an edit changes nothing, for the
    // defaults of the kind and for a record unlike them in every field.
    void acceptWithoutEditsKeepsRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("unusual");
        for (int k : {int(Excel), int(Html), int(Xml), int(Pdf)}) {
            const char *name = k == Excel ? "excel" : k == Html ? "html" : k == Xml ? "xml" : "pdf";
            QTest::addRow("%s defaults", name) << k << false;
            // The defaults alone would not be enough: a page that forgot to fill a widget could
            // still write back the default by chance. With inverted flags and unusual texts the
            // same slip changes a field.
            QTest::addRow("%s unusual", name) << k << true;
        }
    }
    void acceptWithoutEditsKeepsRecord()
    {
        QFETCH(int, kind);
        QFETCH(bool, unusual);
        ConvertTo_Parametri record =
            unusual ? unusualRecord(recordKind(Kind(kind))) : ConvertTo_Parametri(recordKind(Kind(kind)));
        const ConvertTo_Parametri before = record;
        auto dialog = makeDialog(Kind(kind), nullptr, record);
        // A null action is allowed; runDialog then goes straight to the button.
        QCOMPARE(runDialog(*dialog, nullptr, true), int(QDialog::Accepted));
        // This covers fields without a widget on the pages as well, which the dialog must not
        // reset.
        QCOMPARE(differences(record, before), QStringList());
    }

    // Each widget writes its own field and no other: the widget changed
    // (a box toggled, a text typed), OK, and exactly that field differs.
    void eachWidgetWritesItsField_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("field");
        // The rows hold plain character pointers to keep the table short and are turned into
        // QString when they are added. The page size box is absent because the test only toggles
        // boxes and types into line edits; pdfPageSizeChosen covers it.
        struct Row { Kind kind; const char *widget; const char *field; };
        const Row rows[] = {
            {Excel, "fileNameLineEdit", "csFileName"},
            {Excel, "displayFileCheckBox", "shellExecute"},
            {Excel, "cellNamesCheckBox", "creaNomiCelle"},
            {Excel, "tableNamesCheckBox", "creaNomiTabelle"},
            {Excel, "xmlNamesCheckBox", "usaNomiXML"},
            {Excel, "protectTablesCheckBox", "proteggiTabelle"},
            {Excel, "fileInfoCheckBox", "includiStat"},
            {Html, "fileNameLineEdit", "csFileName"},
            {Html, "displayFileCheckBox", "shellExecute"},
            {Html, "header1LineEdit", "csIntestazione1"},
            {Html, "header2LineEdit", "csIntestazione2"},
            {Html, "header3LineEdit", "csIntestazione3"},
            {Html, "useStyleSheetCheckBox", "useStyleSheet"},
            {Html, "internalStyleSheetCheckBox", "useInternalStyleSheet"},
            {Html, "styleSheetLineEdit", "csFileNameStyleSheet"},
            {Html, "embedStyleSheetCheckBox", "embedStyleSheet"},
            {Html, "visibleColumnsCheckBox", "soloColonneVisibili"},
            {Html, "tableBorderCheckBox", "conTableBorder"},
            {Html, "columnHeadersCheckBox", "conTitoliColonne"},
            {Html, "pageBreakCheckBox", "conSaltoPagina"},
            {Html, "asDataCheckBox", "esportaComeDati"},
            {Html, "recheckAllCheckBox", "ricalcolaTutto"},
            {Xml, "fileNameLineEdit", "csFileName"},
            {Xml, "displayFileCheckBox", "shellExecute"},
            {Xml, "styleSheetLineEdit", "csFileNameStyleSheet"},
            {Xml, "visibleColumnsCheckBox", "soloColonneVisibili"},
            {Xml, "viewListCheckBox", "includiViewList"},
            {Xml, "asDataCheckBox", "esportaComeDati"},
            {Xml, "fileInfoCheckBox", "includiStat"},
            {Pdf, "fileNameLineEdit", "csFileName"},
            {Pdf, "displayFileCheckBox", "shellExecute"},
            {Pdf, "pageNumbersCheckBox", "conNumeroPagina"},
            {Pdf, "includeDateCheckBox", "conData"},
            {Pdf, "exportSelectionOnlyCheckBox", "soloSelezione"},
        };
        for (const Row &r : rows) {
            const char *name = r.kind == Excel ? "excel" : r.kind == Html ? "html" : r.kind == Xml ? "xml" : "pdf";
            // Widget names such as "fileNameLineEdit" occur in all four kinds, so the format is
            // part of the row name to keep it unique.
            QTest::addRow("%s %s", name, r.widget) << int(r.kind) << QString::fromLatin1(r.widget)
                                                   << QString::fromLatin1(r.field);
        }
    }
    void eachWidgetWritesItsField()
    {
        QFETCH(int, kind);
        QFETCH(QString, widget);
        QFETCH(QString, field);
        ConvertTo_Parametri record(recordKind(Kind(kind)));
        record.soloSelezione = true; // the selection box is usable
        // Copied after the selection flag was set, otherwise that flag would be reported as a
        // difference in every row.
        const ConvertTo_Parametri before = record;
        auto dialog = makeDialog(Kind(kind), nullptr, record);
        QWidget *target = dialog->findChild<QWidget *>(widget);
        // The message carries the widget name, so a renamed or missing widget is told apart from
        // one that writes to the wrong field.
        QVERIFY2(target, qPrintable(widget));
        QCOMPARE(runDialog(*dialog,
                           [&](QWidget *) {
                               // Toggling changes the box whatever its default, where a fixed
                               // value could equal the one already there and prove nothing.
                               if (auto *box = qobject_cast<QCheckBox *>(target))
                                   box->toggle();
                               else if (auto *edit = qobject_cast<QLineEdit *>(target))
                                   edit->setText(QStringLiteral("typed.txt"));
                           },
                           true),
                 int(QDialog::Accepted));
        // A list with exactly one name: an empty one means the widget writes nowhere, a longer one
        // that it also touches a field of another widget.
        QCOMPARE(differences(record, before), QStringList{field});
    }

    // Cancel after edits leaves the record as it was.
    void cancelKeepsRecord()
    {
        ConvertTo_Parametri record(ConvertTo_Parametri::Html);
        const ConvertTo_Parametri before = record;
        DlgConvertToHtmlBase dialog(nullptr, record);
        QCOMPARE(runDialog(dialog,
                           [&](QWidget *) {
                               // Searching from the dialog reaches the boxes of every page, not
                               // just those of the page in front, so the include page and the Html
                               // options are edited too.
                               for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
                                   box->toggle();
                               for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
                                   edit->setText(QStringLiteral("changed"));
                           },
                           false),
                 int(QDialog::Rejected));
        // Shows that the widgets do not write into the record while they are being edited; the
        // writing waits for OK.
        QCOMPARE(differences(record, before), QStringList());
    }

    // "&Export selection only" is checked and enabled exactly when a
    // selection is offered; cleared and accepted it stores false.
    void selectionBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("selection");
        for (int k : {int(Excel), int(Html), int(Xml), int(Pdf)}) {
            const char *name = k == Excel ? "excel" : k == Html ? "html" : k == Xml ? "xml" : "pdf";
            QTest::addRow("%s without selection", name) << k << false;
            QTest::addRow("%s with selection", name) << k << true;
        }
    }
    void selectionBox()
    {
        QFETCH(int, kind);
        QFETCH(bool, selection);
        ConvertTo_Parametri record(recordKind(Kind(kind)));
        // The flag has two meanings. Before the dialog opens it says that a selection exists, and
        // so enables the box; after OK it says whether the person wants to export just that
        // selection.
        record.soloSelezione = selection;
        auto dialog = makeDialog(Kind(kind), nullptr, record);
        auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("exportSelectionOnlyCheckBox"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("&Export selection only"));
        QCOMPARE(box->isChecked(), selection);
        // A disabled box would be misleading if it were checked, so the checked state and the
        // enabled state follow the same flag.
        QCOMPARE(box->isEnabled(), selection);
        // Without a selection the box is already clear and this changes nothing; the row then
        // checks that false is stored as false.
        QCOMPARE(runDialog(*dialog, [&](QWidget *) { box->setChecked(false); }, true), int(QDialog::Accepted));
        QVERIFY(!record.soloSelezione);
    }

    // The page size shown and stored: a key outside the list shows and
    // stores the first entry; an empty list stores an empty key.
    void pdfPageSize_data()
    {
        QTest::addColumn<QStringList>("sizes");
        // "stored" is the key in the record before the dialog opens, "shown" the text in the box,
        // and "result" the key in the record after OK.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("result");
        const QStringList table{"A4", "letter"};
        QTest::newRow("A4") << table << "A4" << "A4" << "A4";
        QTest::newRow("letter") << table << "letter" << "letter" << "letter";
        QTest::newRow("unknown") << table << "Legal" << "A4" << "A4";
        // Keys are compared with regard to case: "Letter" does not find "letter" and falls back to
        // the first entry, "A4".
        QTest::newRow("case differs") << table << "Letter" << "A4" << "A4";
        QTest::newRow("empty key") << table << "" << "A4" << "A4";
        // With nothing to select the box has no current text, and OK replaces the stored "A4" by
        // an empty key.
        QTest::newRow("empty list") << QStringList() << "A4" << "" << "";
    }
    void pdfPageSize()
    {
        QFETCH(QStringList, sizes);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, result);
        ConvertTo_Parametri record(ConvertTo_Parametri::Pdf);
        record.formatoPagina = stored;
        const ConvertTo_Parametri before = record;
        DlgConvertToPdfBase dialog(nullptr, record, pageSizes(sizes));
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("pageSizeComboBox"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), sizes.size());
        // Checked before the dialog runs, since the fallback to the first entry happens on
        // filling, not on OK.
        QCOMPARE(combo->currentText(), shown);
        QCOMPARE(runDialog(dialog, nullptr, true), int(QDialog::Accepted));
        QCOMPARE(record.formatoPagina, result);
        // Follows from the two columns: "Legal" becomes "A4", so the page size is reported as
        // changed, while "letter" stays "letter" and the list is empty. No other field may differ
        // in either case.
        QCOMPARE(differences(record, before), result == stored ? QStringList() : QStringList{"formatoPagina"});
    }

    void pdfPageSizeChosen()
    {
        ConvertTo_Parametri record(ConvertTo_Parametri::Pdf);
        // Built by hand because pageSizes uses one string for both fields, and then a page that
        // stored the shown text would pass unnoticed.
        ListaContCampo sizes;
        ContCampo a4;
        a4.CampoDatiSet(1, QStringLiteral("A4"));
        a4.CampoDatiSet(3, QStringLiteral("A4 (210 x 297 mm)"));
        sizes.AddContCampo(a4);
        ContCampo letter;
        letter.CampoDatiSet(1, QStringLiteral("letter"));
        letter.CampoDatiSet(3, QStringLiteral("Letter (8.5 x 11 in)"));
        sizes.AddContCampo(letter);
        DlgConvertToPdfBase dialog(nullptr, record, sizes);
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("pageSizeComboBox"));
        // The default record selects its entry by the key, yet the box displays the longer text of
        // field 3.
        QCOMPARE(combo->currentText(), QStringLiteral("A4 (210 x 297 mm)"));
        QCOMPARE(runDialog(dialog, [&](QWidget *) { combo->setCurrentIndex(1); }, true), int(QDialog::Accepted));
        // The key is stored, not the text shown.
        QCOMPARE(record.formatoPagina, QStringLiteral("letter"));
    }

    // The PDF dialog hides the headings and the restart box; they still
    // write back what they were filled with.
    void pdfHiddenWidgetsKeepValues()
    {
        ConvertTo_Parametri record = unusualRecord(ConvertTo_Parametri::Pdf);
        const ConvertTo_Parametri before = record;
        DlgConvertToPdfBase dialog(nullptr, record, tablePageSizes());
        // A widget in a window that is not shown reports itself as not visible, so without this
        // the two checks for hidden widgets would succeed for the wrong reason.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *headers = dialog.findChild<QWidget *>(QStringLiteral("fileCreationGroupBox"));
        auto *restart = dialog.findChild<QCheckBox *>(QStringLiteral("restartNumberingCheckBox"));
        QVERIFY(headers && restart);
        QVERIFY(!headers->isVisible());
        QVERIFY(!restart->isVisible());
        // The counterpart to the hidden widgets: these must be visible, which also proves that the
        // page itself is on the screen.
        for (const char *name : {"fileNameLineEdit", "displayFileCheckBox", "pageNumbersCheckBox",
                                 "includeDateCheckBox", "pageSizeComboBox", "exportSelectionOnlyCheckBox"})
            QVERIFY2(dialog.findChild<QWidget *>(QString::fromLatin1(name))->isVisible(), name);
        // The field is filled although nobody sees it. This matters because OK reads it back, and
        // an empty one would erase the heading in the record.
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("header2LineEdit"))->text(),
                 QStringLiteral("Heading two"));
        // Called directly, since the dialog was opened with show and not with exec, so there is no
        // modal loop to leave.
        dialog.accept();
        QCOMPARE(differences(record, before), QStringList());
    }

    // "&Restart numbering for each section" shows the inverse of the
    // progressive numbering and is usable only with page numbers.
    void pdfRestartNumbering_data()
    {
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<bool>("progressive");
        // The four rows combine both flags, because the checked state depends on one of them and
        // the enabled state on the other.
        QTest::newRow("numbers, progressive") << true << true;
        QTest::newRow("numbers, restart") << true << false;
        QTest::newRow("no numbers, progressive") << false << true;
        QTest::newRow("no numbers, restart") << false << false;
    }
    void pdfRestartNumbering()
    {
        QFETCH(bool, numbers);
        QFETCH(bool, progressive);
        ConvertTo_Parametri record(ConvertTo_Parametri::Pdf);
        record.conNumeroPagina = numbers;
        record.numerazionePagineProgressiva = progressive;
        // Declared before the page, so the page is destroyed first and takes itself out of its
        // parent. In the opposite order the parent would delete a child that lives on the stack.
        QWidget parent;
        TabConvertToPdfBase page(nullptr, record, tablePageSizes(), &parent);
        QCOMPARE(page.restartNumberingCheckBox->text(), QStringLiteral("&Restart numbering for each section"));
        // Progressive numbering means no restart, so the box is clear when the flag is true and
        // checked when it is false, even while it is disabled.
        QCOMPARE(page.restartNumberingCheckBox->isChecked(), !progressive);
        QCOMPARE(page.restartNumberingCheckBox->isEnabled(), numbers);
        // The box has to follow at once, without a refill. Starting with numbers, the first toggle
        // disables it and the second enables it again; starting without them, the order is
        // reversed.
        page.pageNumbersCheckBox->toggle();
        QCOMPARE(page.restartNumberingCheckBox->isEnabled(), !numbers);
        page.pageNumbersCheckBox->toggle();
        QCOMPARE(page.restartNumberingCheckBox->isEnabled(), numbers);

        // Refilled from a record that turned the numbers off: disabled too.
        record.conNumeroPagina = false;
        // The page works on the record it was given, so a change made to it from outside is picked
        // up by this refill.
        page.AggiornaDatiDialog();
        QVERIFY(!page.restartNumberingCheckBox->isEnabled());

        record.conNumeroPagina = true;
        page.AggiornaDatiDialog();
        // The box is set to the opposite of what it showed at first. With progressive true it
        // becomes checked, and reading back stores false; with progressive false it is cleared,
        // and true is stored.
        page.restartNumberingCheckBox->setChecked(progressive);
        // Reading back reports success as a bool, so it has to be checked before the field is
        // looked at.
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(record.numerazionePagineProgressiva, !progressive);
    }

    // The accounting dialogs hide the selection box on the PDF page.
    void pdfSelectionBoxCanBeHidden()
    {
        ConvertTo_Parametri record(ConvertTo_Parametri::Pdf);
        // Starts as true so that the hidden box is filled as checked; with false the last check
        // could not tell a kept value from a lost one.
        record.soloSelezione = true;
        QWidget parent;
        TabConvertToPdfBase page(nullptr, record, tablePageSizes(), &parent);
        page.NascondiCheckBoxSelezione();
        // The page is shown through its parent, since visibility can be judged only in a window on
        // the screen.
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QVERIFY(!page.exportSelectionOnlyCheckBox->isVisible());
        QVERIFY(page.LeggiDatiDialog());
        // The hidden box keeps its state and still writes it back, so hiding it does not turn the
        // selection off.
        QVERIFY(record.soloSelezione);
    }

    // Browse: the dialog opens on the name made absolute against the
    // document's folder, with the filter of its kind; the chosen name
    // comes back relative when it lies inside that folder.
    void browse_data()
    {
        // A row names the page, the button and the field, because one dialog can hold several
        // browse buttons, each with its own filter list.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("chosen");   // relative to the temporary folder
        QTest::addColumn<QString>("expected"); // "<abs>/" stands for the temporary folder
        const QString all = QStringLiteral("All files (*.* )");
        const QStringList excel{"Excel (*.xls )", all};
        QTest::newRow("excel in folder") << int(Excel) << "TabConvertToExcelBase" << "browseButton" << "fileNameLineEdit" << excel << true
                                         << "Docs/x.xls" << "x.xls";
        QTest::newRow("excel below folder") << int(Excel) << "TabConvertToExcelBase" << "browseButton" << "fileNameLineEdit" << excel << true
                                            << "Docs/sub/x.xls" << "sub/x.xls";
        // "Docs2" begins with the letters of "Docs", so a plain comparison of the beginnings would
        // take the file for one inside the folder. It has to stay absolute.
        QTest::newRow("excel sibling folder") << int(Excel) << "TabConvertToExcelBase" << "browseButton" << "fileNameLineEdit" << excel << true
                                              << "Docs2/x.xls" << "<abs>/Docs2/x.xls";
        // Folders that differ only in case count as different, so the name is not shortened here
        // either.
        QTest::newRow("excel other case") << int(Excel) << "TabConvertToExcelBase" << "browseButton" << "fileNameLineEdit" << excel << true
                                          << "docs/x.xls" << "<abs>/docs/x.xls";
        // The file lies in the parent of the document's folder; such a name is kept absolute and
        // is not written with "..".
        QTest::newRow("excel elsewhere") << int(Excel) << "TabConvertToExcelBase" << "browseButton" << "fileNameLineEdit" << excel << true
                                         << "x.xls" << "<abs>/x.xls";
        QTest::newRow("html") << int(Html) << "TabConvertToHtmlBase" << "browseButton" << "fileNameLineEdit"
                              << QStringList{"Html (*.html )", all} << true << "Docs/sub/p.html" << "sub/p.html";
        QTest::newRow("html style sheet") << int(Html) << "TabConvertToHtmlOptions" << "browseButton" << "styleSheetLineEdit"
                                          << QStringList{"Css (*.css )", all} << true << "Docs/s.css" << "s.css";
        QTest::newRow("pdf") << int(Pdf) << "TabConvertToPdfBase" << "browseButton" << "fileNameLineEdit" << QStringList{"Pdf (*.pdf )", all}
                             << true << "Docs/p.pdf" << "p.pdf";
        QTest::newRow("xml") << int(Xml) << "TabConvertToXmlBase" << "browseButton" << "fileNameLineEdit" << QStringList{"Xml (*.xml )", all}
                             << true << "Docs/d.xml" << "d.xml";
        // The only row that opens an existing file instead of choosing where to save, because the
        // style sheet is read here and not written.
        QTest::newRow("xml style sheet") << int(Xml) << "TabConvertToXmlBase" << "styleSheetBrowseButton" << "styleSheetLineEdit"
                                         << QStringList{"Xslt (*.xslt *.xsl )", all} << false << "Docs/sub/t.xsl"
                                         << "sub/t.xsl";
    }
    void browse()
    {
        QFETCH(int, kind);
        QFETCH(QString, pageClass);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QStringList, filters);
        QFETCH(bool, save);
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The folders must exist for the file dialog to enter them and select a name there.
        for (const char *folder : {"Docs/sub", "Docs2", "docs"})
            QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        const QString chosenPath = dir.filePath(chosen);
        // A dialog for opening accepts existing files, so the chosen one is created first; a
        // dialog for saving takes a new name.
        if (!save) {
            QFile existing(chosenPath);
            QVERIFY(existing.open(QIODevice::WriteOnly));
        }
        ZelCartella doc{OpzioniCreaCartella()};
        // The file itself is never written. The name alone gives the document its folder, "Docs",
        // against which names are resolved.
        doc.SetNomeFile(dir.filePath(QStringLiteral("Docs/books.qv3")));
        ConvertTo_Parametri record(recordKind(Kind(kind)));
        // Both file fields get the same starting name, so the expected proposal is the same
        // whether the row browses for the output or for the style sheet.
        record.csFileName = QStringLiteral("start.out");
        record.csFileNameStyleSheet = QStringLiteral("start.out");
        auto dialog = makeDialog(Kind(kind), &doc, record);
        QWidget *page = nullptr;
        // Two pages of the Html dialog have a button called "browseButton", so the page is found
        // by its class first and the button is then looked up inside it.
        for (QWidget *w : dialog->findChildren<TabWidgetBase *>())
            if (QLatin1String(w->metaObject()->className()) == pageClass)
                page = w;
        QVERIFY2(page, qPrintable(pageClass));
        auto *browseButton = page->findChild<QPushButton *>(button);
        auto *edit = page->findChild<QLineEdit *>(field);
        QVERIFY(browseButton && edit);

        QStringList seenFilters;
        QString proposal;
        // Neither accept mode has this value, so a handler that never saw a file dialog is
        // noticed.
        int mode = -1;
        whenModal([&](QWidget *w) {
            auto *fd = qobject_cast<QFileDialog *>(w);
            if (!fd) {
                // Another window, such as a message, is closed so that the click below can return;
                // the comparisons then fail instead of the test hanging.
                w->close();
                return;
            }
            seenFilters = fd->nameFilters();
            // value(0) gives an empty string for an empty list, where an index access would stop
            // the program.
            proposal = fd->selectedFiles().value(0);
            mode = fd->acceptMode();
            fd->selectFile(chosenPath);
            // accept is protected in QFileDialog but is a slot, so it can be invoked by name.
            QMetaObject::invokeMethod(fd, "accept");
        });
        // Returns only when the file dialog is closed, so the variables filled by the handler can
        // be read right after it.
        browseButton->click();
        QCOMPARE(seenFilters, filters);
        QCOMPARE(mode, int(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen));
        // "start.out" became an absolute path in the document's folder, so the dialog does not
        // open in the current directory of the process.
        QCOMPARE(proposal, dir.filePath(QStringLiteral("Docs/start.out")));
        QString want = expected;
        // The temporary folder may be reached through a symbolic link, and a name outside the
        // document's folder is expected with the link resolved. "<abs>/x.xls" becomes the real
        // folder followed by "/x.xls".
        want.replace(QStringLiteral("<abs>"), QDir(dir.path()).canonicalPath());
        QCOMPARE(edit->text(), want);
    }

    // A name typed without an extension is written with the format's, as
    // the save dialog completes it, when the person presses Return in the
    // field; one with an extension of its own, in a folder with a point,
    // or no name at all stays as typed.
    void typedNameTakesTheFormatsExtension_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("excel") << int(Excel) << "es26" << "es26.xls";
        QTest::newRow("html") << int(Html) << "es26" << "es26.html";
        QTest::newRow("xml") << int(Xml) << "es26" << "es26.xml";
        QTest::newRow("pdf") << int(Pdf) << "es26" << "es26.pdf";
        // The point belongs to the folder, so the last part, "es26", still counts as having no
        // extension and gets ".pdf".
        QTest::newRow("pdf in a folder with a point") << int(Pdf) << "out.2026/es26" << "out.2026/es26.pdf";
        QTest::newRow("pdf with an extension of its own") << int(Pdf) << "es26.txt" << "es26.txt";
        // An empty name must not become ".pdf", which would look like a file name.
        QTest::newRow("pdf without a name") << int(Pdf) << "" << "";
    }
    void typedNameTakesTheFormatsExtension()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        ConvertTo_Parametri record(recordKind(Kind(kind)));
        // Gives the field a text to type over; if the typing failed to replace it, "proposed.out"
        // would remain and the comparison would show it.
        record.csFileName = QStringLiteral("proposed.out");
        auto dialog = makeDialog(Kind(kind), nullptr, record);
        // runDialog is not used here because it clicks a button, and the point of this test is the
        // Return key in the field.
        whenModal([&](QWidget *w) {
            auto *edit = w->findChild<QLineEdit *>(QStringLiteral("fileNameLineEdit"));
            QVERIFY(edit);
            ZelTestUi::typeOverAndReturn(edit, typed, static_cast<QDialog *>(w));
        });
        QCOMPARE(dialog->exec(), int(QDialog::Accepted));
        // The completed name is checked in the record, where the export takes it from, and not in
        // the line edit.
        QCOMPARE(record.csFileName, written);
    }

    // A document without a file resolves names against its default folder;
    // without one the name is used as it stands.
    void browseWithoutDocumentFile_data()
    {
        QTest::addColumn<bool>("defaultFolder");
        QTest::newRow("default folder") << true;
        QTest::newRow("no folder") << false;
    }
    void browseWithoutDocumentFile()
    {
        QFETCH(bool, defaultFolder);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The canonical form is used throughout, so that proposal, choice and result can be
        // compared as plain strings even if the temporary folder is behind a link.
        const QString folder = QDir(dir.path()).canonicalPath();
        ZelCartella doc{OpzioniCreaCartella()};
        if (defaultFolder)
            QVERIFY(doc.PathCartella_SetDefault(folder));
        ConvertTo_Parametri record(ConvertTo_Parametri::Excel);
        // The two rows start from different texts but must propose the same path: "start.xls" is
        // completed with the default folder, while the other name is already absolute.
        record.csFileName = defaultFolder ? QStringLiteral("start.xls") : folder + QStringLiteral("/start.xls");
        DlgConvertToExcelBase dialog(&doc, record);
        QString proposal;
        whenModal([&](QWidget *w) {
            auto *fd = qobject_cast<QFileDialog *>(w);
            QVERIFY(fd);
            proposal = fd->selectedFiles().value(0);
            fd->selectFile(folder + QStringLiteral("/chosen.xls"));
            QMetaObject::invokeMethod(fd, "accept");
        });
        dialog.pageBase->browseButton->click();
        QCOMPARE(proposal, folder + QStringLiteral("/start.xls"));
        // With a default folder the choice is shortened to "chosen.xls", as it would be for a
        // saved document. Without one there is nothing to be relative to, so the full path stays.
        QCOMPARE(dialog.pageBase->fileNameLineEdit->text(),
                 defaultFolder ? QStringLiteral("chosen.xls") : folder + QStringLiteral("/chosen.xls"));
    }

    // A cancelled browse keeps the field; a browse followed by Cancel of the
    // dialog keeps the record's file name.
    void browseThenCancel()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ZelCartella doc{OpzioniCreaCartella()};
        // Puts the document into the temporary folder, which is why the file chosen later comes
        // back as plain "new.pdf".
        doc.SetNomeFile(dir.filePath(QStringLiteral("books.qv3")));
        ConvertTo_Parametri record(ConvertTo_Parametri::Pdf);
        record.csFileName = QStringLiteral("rows.pdf");
        DlgConvertToPdfBase dialog(&doc, record, tablePageSizes());
        QLineEdit *edit = dialog.pageBase->fileNameLineEdit;

        // Dismisses the file dialog; the next click opens a fresh one with its own handler.
        whenModal([](QWidget *w) { QMetaObject::invokeMethod(w, "reject"); });
        dialog.pageBase->browseButton->click();
        QCOMPARE(edit->text(), QStringLiteral("rows.pdf"));

        QString afterBrowse;
        QCOMPARE(runDialog(dialog,
                           [&](QWidget *w) {
                               // Nested, because this runs while the export dialog is itself
                               // modal: w is that dialog, and the handler is meant for the file
                               // dialog opened on top of it.
                               whenModal(
                                   [&](QWidget *fd) {
                                       qobject_cast<QFileDialog *>(fd)->selectFile(dir.filePath("new.pdf"));
                                       QMetaObject::invokeMethod(fd, "accept");
                                   },
                                   w);
                               dialog.pageBase->browseButton->click();
                               // Taken before runDialog clicks Cancel, to show that the browse did
                               // reach the field and that the record was spared by the Cancel
                               // alone.
                               afterBrowse = edit->text();
                           },
                           false),
                 int(QDialog::Rejected));
        QCOMPARE(afterBrowse, QStringLiteral("new.pdf"));
        // Browsing changes the line edit and nothing else, so the name from before the dialog is
        // still there.
        QCOMPARE(record.csFileName, QStringLiteral("rows.pdf"));
    }

    // Labels reach their fields by their mnemonics.
    void labelsHaveBuddies()
    {
        ConvertTo_Parametri record(ConvertTo_Parametri::Pdf);
        DlgConvertToPdfBase dialog(nullptr, record, tablePageSizes());
        auto *size = dialog.findChild<QLabel *>(QStringLiteral("pageSizeLabel"));
        QVERIFY(size);
        QCOMPARE(size->text(), QStringLiteral("Page &size"));
        // The buddy is what lets the letter after "&" move the focus to the box. A label without
        // one returns null here, and the comparison fails.
        QCOMPARE(size->buddy(), dialog.findChild<QWidget *>(QStringLiteral("pageSizeComboBox")));
        auto *file = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
        QCOMPARE(file->buddy(), static_cast<QWidget *>(dialog.pageBase->fileNameLineEdit));
    }
};

} // namespace zt_converttodialogs

using zt_converttodialogs::TestConvertToDialogs;
ZEL_TEST(TestConvertToDialogs)
#include "tst_converttodialogs.moc"
