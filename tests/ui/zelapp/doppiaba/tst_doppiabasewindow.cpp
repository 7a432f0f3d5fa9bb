// The accounting windows on real documents: the two accounting menus by
// kind of accounting, their enabling during a long task, the composition
// editors, "Add new functionality", the help topics, and the road of the
// enhanced balance sheet from its composition to the print preview, which
// a recording window takes the place of.
#include "common/filedialogcolumns.h"
#include "common/modalanswers.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/waittool.h"
#include "base/document/ipreferiti.h"
#include "base/document/storiaundo.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/compositions/menupreferiti.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/accexports/contbaseeditori.h"
#include "ui/zelapp/doppiaba/doppiabasestampacreator.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "ui/docwindow/zeltabwidget.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"

#include <QVBoxLayout>
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/doppiabasestampa2jccreator.h"
#include "zelapp/doppiaba/reportbilancio.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_doppiabasewindow {

// The entries of a menu, separators as "-" and submenus as "title>".
QStringList voci(const QMenu *menu)
{
    // Submenus are listed by recursion and joined with commas, which gives for example
    // "&Links>&Add link...,&Open link,&Remove link". A composition menu appears by its title
    // alone, since its entries are the compositions stored in the books.
    QStringList out;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->menu() && !qobject_cast<IMenuPreferiti *>(a->menu()))
            out << a->text() + QStringLiteral(">") + voci(a->menu()).join(QLatin1Char(','));
        else
            out << a->text();
    }
    return out;
}

// A double-entry window whose preview and help only record.
class FinestraProva : public DoppiaBaseWindow
{
public:
    using DoppiaBaseWindow::DoppiaBaseWindow;
    // Takes the place of the preview at the end of PreferitiVisualizza. The results are copied
    // into plain fields because creator, document and style sheet are not to be relied on once the
    // call is over; the tests read the fields afterwards.
    void EseguiAnteprima(IReportCreator &creator, IPreferiti &list) override
    {
        ++anteprime;
        titolo = creator.TitoloReport();
        orientamento = creator.OrientamentoPagina();
        preferitoInUso = list.GetPreferitoInUso();
        Report::DocumentNode doc(titolo);
        Report::CssStyleSheet sheet;
        // The report is really built, so a test that reaches the preview also proves that the
        // composition gives a document.
        costruito = creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF());
        figli = doc.GetChilds().size();
        intestazione.clear();
        for (const Report::INode *node : doc.GetHeader()->GetChilds())
            intestazione << node->GetText();
    }
    void MostraAiuto(const QString &topic) override { aiuti << topic; }
    // Notes the choices offered and answers with rispostaFunzione. That field is empty unless a
    // test sets it, which stands for choosing nothing.
    QString ChiediFunzione(const QList<QPair<QString, QString>> &choices) override
    {
        scelte = choices;
        return rispostaFunzione;
    }

    int anteprime = 0;
    QString titolo;
    // Starts as horizontal, so the vertical value expected by the tests can come only from the
    // creator.
    Qt::Orientation orientamento = Qt::Horizontal;
    QString preferitoInUso;
    bool costruito = false;
    int figli = 0;
    QStringList intestazione; // the page header's lines
    QStringList aiuti;
    QList<QPair<QString, QString>> scelte;
    QString rispostaFunzione;
};

// Adds no behaviour to ContaBaseWindow beyond making PreferitiGetEditor callable, so the journal
// test runs the real actions of the window.
class ContaProva : public ContaBaseWindow
{
public:
    using ContaBaseWindow::ContaBaseWindow;
    using ContaBaseWindow::PreferitiGetEditor;
};

// A small double-entry book with the period of 2026 and a balanced year.
LibroConta libroPiccolo()
{
    // The two 1024 amounts, 1000.00 and -1000.00, cancel out, and both transactions are dated
    // inside the period. Statements built on these books therefore have figures to show and no
    // undated row.
    LibroConta libro =
        LibriEsempio::condivisi(100, 100)
            .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
            .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1024, "1000.00"}}),
                    rigaConta({{1011, "2800"}, {1012, "Equity"}, {1013, "2"}, {1024, "-1000.00"}}),
                    rigaConta({{1011, "3000"}, {1012, "Rent"}, {1013, "3"}}),
                    rigaConta({{1011, "4000"}, {1012, "Sales"}, {1013, "4"}})})
            .registrazioni({rigaConta({{1010, "20260110"}, {1350, "1000"}, {1351, "4000"}, {1352, "500.00"}}),
                            rigaConta({{1010, "20260120"}, {1350, "3000"}, {1351, "1000"}, {1352, "200.00"}})})
            .libro();
    // The totals are brought up to date here, so that the tests start from calculated books.
    libro.conta->RicalcolaTutto();
    return libro;
}

// The tests open real windows on sample books. Where a dialog is expected, the code that answers
// it is registered first, because the call that opens a modal dialog does not return until it is
// closed.
class TestDoppiaBaseWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    void init()
    {
        // Set again before every test because balanceSheetNeedsThePeriod switches it off for a
        // while.
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::msgMgr->ClearList(true);
    }

    void menus_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The expected menus are put together from pieces in the form that voci() gives: "|"
        // between entries, "-" for a separator and commas inside a submenu.
        const QString base1 = "Account &cards...|&Journal by period...|-|Recalculate &group totals|&Recheck accounting|"
                              "Search for transaction &difference|-|&Enhanced balance sheet...|"
                              "En&hanced balance sheet with groups...|&Accounting reports...";
        const QString vat = "|-|&VAT/Sales tax report...|&Swiss VAT reports>Effective method...,Flat tax rate method...";
        // The customers and suppliers of the double-entry books.
        const QString clienti = "|-|C&ustomers>&Open invoices,Open invoices by &due date,&Statement...,"
                                "&Payment reminders...,-,Se&ttings..."
                                "|Su&ppliers>&Open invoices,Open invoices by &due date,&Statement...,-,Se&ttings...";
        const QString import = "|-|&Import to accounting...";
        const QString base2 = "&Sort transactions by date|S&how expiry dates|Re&curring transactions|"
                              "&Links>&Add link...,&Open link,&Remove link|-|"
                              "L&ock transactions>&Lock transactions...,&Unlock transactions...,S&how lock info";
        const QString exchange = "|-|Create &transaction for exchange rate variation...";
        const QString year = "|-|Create &New Year...|Updat&e opening balances...";
        QString cash1 = base1;
        // Books other than double-entry differ in the wording of the first entry, so their text is
        // derived from base1 instead of being written out twice. They also go without the
        // customers and suppliers part.
        cash1.replace("Account &cards...", "Account/Category &cards...");
        QTest::newRow("double entry") << 100 << 100 << base1 + clienti + import << base2 + year;
        QTest::newRow("with VAT") << 100 << 110 << base1 + vat + clienti + import << base2 + year;
        // The entry for the exchange rate variation comes before the new year entries, so the
        // order of the pieces matters.
        QTest::newRow("multi-currency") << 100 << 120 << base1 + clienti + import << base2 + exchange + year;
        QTest::newRow("income-expense") << 110 << 100 << cash1 + import << base2 + year;
        QTest::newRow("cash book VAT") << 130 << 110 << cash1 + vat + import << base2 + year;
    }
    void menus()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        QFETCH(QString, first);
        QFETCH(QString, second);
        LibroConta libro(group, subType);
        ContaBaseWindow w(libro.doc.get());
        const QList<QMenu *> menus = w.GetApplicationMenus();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->title(), QStringLiteral("Account&1"));
        QCOMPARE(menus[1]->title(), QStringLiteral("Account&2"));
        QCOMPARE(voci(menus[0]).join('|'), first);
        QCOMPARE(voci(menus[1]).join('|'), second);
        // The composition menus by kind of accounting.
        const QString groups = group == 100 ? "ReportEnhancedGruppiJC" : "ReportEnhancedSempliceGruppiJC";
        // The composition with groups has a different id for double-entry books than for the other
        // kinds, while the three ids below exist for both.
        QVERIFY(w.menuPreferiti(groups));
        for (const char *id : {"ReportEnhancedSemplice", "AccountingReport", "RiassuntoIva"})
            QVERIFY2(w.menuPreferiti(QLatin1String(id)), id);
    }

    void doubleEntryGetsItsWindowClass()
    {
        LibroConta libro(100, 100);
        DoppiaBaseWindow w(libro.doc.get());
        QVERIFY(w.GetContDoppia());
        // Counting separators, position 7 is "&Enhanced balance sheet...": two entries, a
        // separator, three entries and another separator come before it. The action has to open
        // the very menu that is found by its composition id.
        QCOMPARE(w.menuConta1()->actions().at(7)->menu(), static_cast<QMenu *>(w.menuPreferiti("ReportEnhancedSemplice")));
    }

    void vatTurnedOnLaterAddsNothing()
    {
        LibroConta libro(100, 100);
        ContaBaseWindow w(libro.doc.get());
        const QStringList before = voci(w.menuConta1());
        // VAT is switched on while the window is already open. Neither translating the texts again
        // nor refreshing the actions may add the VAT entries: the menu keeps the set it had
        // before.
        libro.conta->GetDatiBaseConta().ConIva = true;
        w.retranslateUi();
        w.AggiornaActions();
        QCOMPARE(voci(w.menuConta1()), before);
    }

    void shortcutsAndProgressTexts()
    {
        LibroConta libro(100, 100);
        ContaBaseWindow w(libro.doc.get());
        QAction *recalc = w.findChild<QAction *>("actRicalcolaTotali");
        QAction *recheck = w.findChild<QAction *>("actRicontrolla");
        QCOMPARE(recalc->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_9));
        QCOMPARE(recheck->shortcut(), QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_9));
        // The progress text is the menu text without its mnemonic "&" and its trailing dots, so
        // "&Enhanced balance sheet..." gives "Enhanced balance sheet".
        QCOMPARE(ContaBaseWindow::testoProgresso(recalc), QStringLiteral("Recalculate group totals"));
        QCOMPARE(ContaBaseWindow::testoProgresso(w.findChild<QAction *>("actBilancio")),
                 QStringLiteral("Enhanced balance sheet"));
    }

    void disabledDuringALongTask()
    {
        // Multi-currency books are used so that the entry for the exchange rate variation is
        // checked as well.
        LibroConta libro(100, 120);
        ContaBaseWindow w(libro.doc.get());
        // Returns the name of the first entry that is not in the wanted state, or an empty string
        // when they agree. A failing comparison thus names the culprit.
        auto allEnabled = [&w](bool on) {
            for (QMenu *menu : {w.menuConta1(), w.menuConta2()})
                for (QAction *a : menu->actions()) {
                    // Separators have no state worth checking, and entries with a submenu are
                    // passed over here; the composition menus are checked below by their id.
                    if (a->isSeparator() || a->menu())
                        continue;
                    if (a->isEnabled() != on)
                        return a->text();
                }
            for (const char *id : {"ReportEnhancedSemplice", "ReportEnhancedGruppiJC", "AccountingReport", "RiassuntoIva"})
                if (w.menuPreferiti(QLatin1String(id))->isEnabled() != on)
                    return QString::fromLatin1(id);
            for (QMenu *menu : w.GetExportMenu())
                if (menu->isEnabled() != on)
                    return menu->objectName();
            return QString();
        };
        w.AggiornaActions();
        QCOMPARE(allEnabled(true), QString());
        {
            // The long task lasts as long as this object lives. The braces end it, and the refresh
            // after them must find the entries enabled again.
            WaitToolAccess step(QStringLiteral("long"), 1);
            w.AggiornaActions();
            QCOMPARE(allEnabled(false), QString());
            // The lambda skips submenus, so one link entry is checked by name. It is not checked
            // in the enabled state, where it depends on the current row.
            QVERIFY(!w.findChild<QAction *>("actLinkAdd")->isEnabled());
        }
        w.AggiornaActions();
        QCOMPARE(allEnabled(true), QString());
    }

    // The link entries follow the current row of the current tab: add on a
    // transaction row, open and remove only where the row has a link, none
    // on another table or a tab that is not a table.
    void linksFollowTheCurrentRow()
    {
        // The first transaction has no link and the second has one in 1027, so moving between the
        // two rows changes what the link entries offer.
        LibroConta libro = LibriEsempio::condivisi(100, 100)
                               .registrazioni({rigaConta({{1010, "20260105"}, {1015, "Sale"}}),
                                               rigaConta({{1010, "20260106"}, {1027, "https://example.test/r"}})})
                               .libro();
        ContaBaseWindow w(libro.doc.get());
        // Gives the state of add, open and remove as three digits: "100" means that a link can be
        // added but there is none to open or remove.
        auto stato = [&w] {
            QString out;
            for (const char *name : {"actLinkAdd", "actLinkOpen", "actLinkRemove"})
                out += w.findChild<QAction *>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return out;
        };
        TabDatiView *accounts = w.ShowZelDataUnit(ContBase::TAB_CONTI, 0, 1011);
        QVERIFY(accounts);
        w.AggiornaViewActions();
        QCOMPARE(stato(), QStringLiteral("000"));
        TabDatiView *mov = w.ShowZelDataUnit(ContBase::TAB_MOVIMENTI, 0, 1010);
        QVERIFY(mov);
        w.AggiornaViewActions();
        QCOMPARE(stato(), QStringLiteral("100"));
        // Moves to the second transaction, the one with a link, so all three entries become
        // available.
        mov->SetCurrentPosition(1, 1010);
        w.AggiornaViewActions();
        QCOMPARE(stato(), QStringLiteral("111"));
        auto *page = new QWidget;
        // addTab() returns the index of the new page and makes the tab widget its owner, so the
        // page needs no deletion here.
        w.tabWidget->setCurrentIndex(w.tabWidget->addTab(page, QStringLiteral("not a table")));
        w.AggiornaViewActions();
        QCOMPARE(stato(), QStringLiteral("000"));
    }

    // Adding a link to the current row offers to open and remove it at
    // once, and removing it takes the offer back, without leaving the row.
    void linkEntriesFollowTheRowsLink()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString receipt = dir.filePath(QStringLiteral("receipt.pdf"));
        {
            // The block closes the file before the dialog uses it, leaving an empty receipt on
            // disk until the temporary folder goes.
            QFile f(receipt);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        LibroConta libro =
            LibriEsempio::condivisi(100, 100).registrazioni({rigaConta({{1010, "20260105"}, {1015, "Sale"}})}).libro();
        ContaBaseWindow w(libro.doc.get());
        auto stato = [&w] {
            QString out;
            for (const char *name : {"actLinkAdd", "actLinkOpen", "actLinkRemove"})
                out += w.findChild<QAction *>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return out;
        };
        TabDatiView *mov = w.ShowZelDataUnit(ContBase::TAB_MOVIMENTI, 0, 1010);
        QVERIFY(mov);
        w.AggiornaViewActions();
        QCOMPARE(stato(), QStringLiteral("100"));
        // Registered before the trigger, since the action stays inside the dialog until it is
        // closed. The path is captured by value.
        ZelTestUi::whenModal([receipt](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            dialog->selectFile(receipt);
            // QFileDialog makes done() protected while QDialog has it public, hence the cast. The
            // method is virtual, so the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
        });
        w.findChild<QAction *>("actLinkAdd")->trigger();
        QVERIFY(!libro.cella(ContBase::TAB_MOVIMENTI, 0, 1027).isEmpty());
        // AggiornaViewActions is not called by the test this time: adding the link must itself
        // refresh the entries, and so must removing it below.
        QCOMPARE(stato(), QStringLiteral("111"));
        w.findChild<QAction *>("actLinkRemove")->trigger();
        QCOMPARE(libro.cella(ContBase::TAB_MOVIMENTI, 0, 1027), QString());
        QCOMPARE(stato(), QStringLiteral("100"));
    }

    // The link's file dialog shows its sizes and dates whole.
    void linkFileDialogShowsItsColumns()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(ZelTestUi::fillWideEntries(dir.path(), QStringLiteral("pdf")));
        LibroConta libro =
            LibriEsempio::condivisi(100, 100).registrazioni({rigaConta({{1010, "20260105"}, {1015, "Sale"}})}).libro();
        // The folder of the last link added is where the dialog starts.
        QVERIFY(libro.doc->SysKey_SetValue(dir.path(), "CONTA", "LINKDOC_LASTDIR", QString()));
        ContaBaseWindow w(libro.doc.get());
        QVERIFY(w.ShowZelDataUnit(ContBase::TAB_MOVIMENTI, 0, 1010));
        w.AggiornaViewActions();
        // Starts with a text, so the test fails if no file dialog ever comes up; an empty list can
        // come only from a real look at the columns.
        QStringList cut{QStringLiteral("no file dialog")};
        ZelTestUi::whenModal([&cut](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                cut = ZelTestUi::cutColumns(dialog, ZelTestUi::kWideEntries);
            // Any modal is rejected, whether a file dialog or not, so the test cannot hang. The
            // last check confirms that a cancelled dialog adds no link.
            static_cast<QDialog *>(modal)->reject();
        });
        w.findChild<QAction *>("actLinkAdd")->trigger();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
        QCOMPARE(libro.cella(ContBase::TAB_MOVIMENTI, 0, 1027), QString());
    }

    void editorsByCompositionId_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("editor");
        QTest::newRow("balance sheet") << 100 << "ReportEnhancedSemplice" << true;
        QTest::newRow("groups") << 100 << "ReportEnhancedGruppiJC" << true;
        QTest::newRow("export") << 100 << "ArchiviaPdf" << true;
        QTest::newRow("VAT report") << 110 << "RiassuntoIva" << true;
        QTest::newRow("unknown") << 100 << "Nothing" << false;
        // The same id that has an editor in double-entry books has none here, since the plain
        // accounting window does not offer this balance sheet.
        QTest::newRow("income-expense") << 110 << "ReportEnhancedSemplice" << false;
    }
    void editorsByCompositionId()
    {
        QFETCH(int, group);
        QFETCH(QString, id);
        QFETCH(bool, editor);
        LibroConta libro(group, 100);
        // The kind of books decides the window class, as the balance sheet editors need
        // DoppiaBaseWindow. The pointers are declared in the order books, window, editor, so they
        // are destroyed the other way round and the editor never outlives its window.
        std::unique_ptr<ContaBaseWindow> w(group == 100 ? new DoppiaBaseWindow(libro.doc.get())
                                                        : new ContaBaseWindow(libro.doc.get()));
        // The caller owns the editor it gets, and an unknown id gives null.
        std::unique_ptr<IParametriEditor> e(w->PreferitiGetEditor(id));
        QCOMPARE(e != nullptr, editor);
        // The type is checked as well as the presence. For the rows without an editor none of the
        // branches applies, because their ids match no name and editor is false.
        if (id == QLatin1String("ArchiviaPdf"))
            QVERIFY(dynamic_cast<CovertToPdfEditor *>(e.get()));
        else if (id == QLatin1String("RiassuntoIva"))
            QVERIFY(dynamic_cast<ContaBaseRiassuntoIvaEditor *>(e.get()));
        else if (id == QLatin1String("ReportEnhancedGruppiJC"))
            QVERIFY(dynamic_cast<DoppiaBaseStampa2JCCreator *>(e.get()));
        else if (editor)
            QVERIFY(dynamic_cast<DoppiaBaseStampaCreator *>(e.get()));
    }

    void addFunctionality_data()
    {
        QTest::addColumn<bool>("withAddresses");
        QTest::addColumn<int>("choices");
        QTest::newRow("no address columns yet") << false << 1;
        QTest::newRow("address columns there") << true << 0;
    }
    void addFunctionality()
    {
        QFETCH(bool, withAddresses);
        QFETCH(int, choices);
        LibroConta libro(100, 100);
        // This flag in the books' data decides whether the columns are still offered.
        libro.conta->GetDatiBaseConta().ConIndirizziInTabConti = withAddresses;
        FinestraProva w(libro.doc.get());
        // rispostaFunzione is left empty, so nothing gets added and only the list of choices is
        // looked at.
        w.AggiungiFunzioni();
        QCOMPARE(w.scelte.size(), choices);
        if (choices) {
            QCOMPARE(w.scelte[0].first, QStringLiteral("1"));
            QCOMPARE(w.scelte[0].second, QStringLiteral("Add addresses columns in the Accounts table"));
        }
    }

    // Choosing the address columns adds them to the Accounts table, marks
    // the books as having them and is undone in one step.
    void addFunctionalityAddsTheAddressColumns()
    {
        LibroConta libro(100, 100);
        ZDTabDati *accounts = libro.doc->GetTabDati(ContBase::TAB_CONTI);
        QVERIFY(accounts);
        // The number of column definitions is taken before the window acts, because the test
        // checks that it grew rather than expecting a fixed count.
        const int before = accounts->VisteList().GetDefinizioneColonne().count();
        FinestraProva w(libro.doc.get());
        w.rispostaFunzione = QStringLiteral("1");
        w.AggiungiFunzioni();
        QVERIFY(libro.conta->GetDatiBaseConta().ConIndirizziInTabConti);
        QVERIFY(accounts->VisteList().GetDefinizioneColonne().count() > before);
        // Offered no more once they are there.
        w.AggiungiFunzioni();
        // The first call left one choice in scelte. It can be empty now only if the second call
        // asked again with an empty list.
        QVERIFY(w.scelte.isEmpty());
    }

    void helpTopics_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<bool>("tableTab");
        QTest::addColumn<QString>("topic");
        // The topic starts with the kind of accounting. The table name follows after "::" only
        // when the current tab is a table.
        QTest::newRow("accounts") << 100 << true << "doubleentry::Accounts";
        QTest::newRow("multi-currency") << 120 << true << "multicurrency::Accounts";
        QTest::newRow("no table tab") << 100 << false << "doubleentry";
        QTest::newRow("no table tab, multi-currency") << 120 << false << "multicurrency";
    }
    void helpTopics()
    {
        QFETCH(int, subType);
        QFETCH(bool, tableTab);
        QFETCH(QString, topic);
        LibroConta libro(100, subType);
        FinestraProva w(libro.doc.get());
        w.ShowZelDataUnit(ContBase::TAB_CONTI, -1, 0);
        if (!tableTab)
            w.tabWidget->setCurrentIndex(w.tabWidget->addTab(new QWidget, QStringLiteral("page")));
        QVERIFY(w.OpenHelp());
        // Comparing the whole list also proves that help was asked for exactly once.
        QCOMPARE(w.aiuti, QStringList{topic});
    }

    void balanceSheetNeedsThePeriod_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        // One date is missing in each row, which shows that a single gap is enough to refuse the
        // statement.
        QTest::newRow("no opening") << "" << "20261231";
        QTest::newRow("no closing") << "20260101" << "";
    }
    void balanceSheetNeedsThePeriod()
    {
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        LibroConta libro = LibriEsempio::condivisi(100, 100).periodo(opening, closing).libro();
        FinestraProva w(libro.doc.get());
        // Test mode is switched off so that the message really comes up as a box, which
        // ModalAnswers answers and records.
        ToolMgr::msgMgr->SetTestMode(false);
        ZelTestUi::ModalAnswers answers;
        const bool shown = w.PreferitiVisualizza(QStringLiteral("ReportEnhancedSemplice"),
                                                 QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 3);
        answers.stop();
        // Restored before the checks, because a failing QVERIFY leaves the function at once and
        // would skip it.
        ToolMgr::msgMgr->SetTestMode(true);
        QVERIFY(!shown);
        QCOMPARE(w.anteprime, 0);
        // The message is the only thing seen, so the settings dialog was not opened before the
        // period was found to be missing.
        QCOMPARE(answers.seen(), QStringList{"box:Opening date and/or closing date not valid or missing (file and "
                                             "accounting properties)"});
    }

    void valueBeingTypedCountsInTheStatement()
    {
        LibroConta libro = libroPiccolo();
        // The edit bar lies outside the accounting window, so both need a common parent. The host
        // owns them and, being declared after the books, is destroyed before them.
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *editBar = new ZelLineEdit(&host);
        editBar->setResetValue(QString());
        layout->addWidget(editBar);
        auto *w = new FinestraProva(libro.doc.get(), &host);
        layout->addWidget(w);
        host.resize(900, 500);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        // Keyboard focus is given only in an active window, so typing has to wait for both
        // exposure and activation.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        TabDatiView *view = w->ShowZelDataUnit(ContBase::TAB_CONTI, 0, 0);
        QVERIFY(view);
        w->setEditBarElements(editBar);
        QAbstractItemModel *model = view->GetTableView()->model();
        // The column is looked up by its heading, so the test does not depend on the order of
        // columns in the view.
        int column = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String("Description"))
                column = c;
        QVERIFY(column >= 0);
        view->GetTableView()->setCurrentIndex(model->index(0, column));
        QTest::mouseClick(editBar, Qt::LeftButton);
        QTRY_VERIFY(editBar->hasFocus());
        editBar->selectAll();
        // No Enter follows, so the new text is still pending in the edit bar when the statement is
        // asked for.
        QTest::keyClicks(editBar, QStringLiteral("Petty cash"));
        // The statement must first take over the pending text. No answer to a dialog is
        // registered, so this call also has to reach the preview without opening one.
        QVERIFY(w->PreferitiVisualizza(QStringLiteral("ReportEnhancedSemplice"),
                                       QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 2));
        QCOMPARE(w->anteprime, 1);
        // The first account was "Cash" in the small book; finding "Petty cash" in the books
        // themselves proves that the value was stored and not merely displayed.
        QCOMPARE(libro.cella(ContBase::TAB_CONTI, 0, 1012), QStringLiteral("Petty cash"));
    }

    void balanceSheetFromTheDefaultComposition()
    {
        LibroConta libro = libroPiccolo();
        libro.doc->SetNomeFile(QStringLiteral("/tmp/books/Firm 2026.qv3"));
        FinestraProva w(libro.doc.get());
        QString title;
        QStringList pages;
        // The lambda runs while PreferitiVisualizza is waiting for the dialog, so capturing the
        // local variables by reference is sound.
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<DlgTabBase *>(modal);
            // An unexpected modal is closed instead of being left open. The title then stays empty
            // and the comparison below fails, where otherwise the test would hang.
            if (!dlg) {
                modal->close();
                return;
            }
            title = dlg->windowTitle();
            for (int i = 0; i < dlg->tabWidget->count(); ++i)
                pages << dlg->tabWidget->tabText(i);
            dlg->accept();
        });
        QVERIFY(w.PreferitiVisualizza(QStringLiteral("ReportEnhancedSemplice"),
                                      QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 3));
        QCOMPARE(title, QStringLiteral("Enhanced balance sheet [Default]"));
        // Just the first five pages and their order are fixed; further pages may follow them.
        QCOMPARE(pages.mid(0, 5), (QStringList{"Base", "Period", "Style", "Texts", "Margins"}));
        QCOMPARE(w.anteprime, 1);
        // The default composition has no description, so the title is the file name without folder
        // and extension.
        QCOMPARE(w.titolo, QStringLiteral("Firm 2026"));
        QCOMPARE(w.orientamento, Qt::Vertical);
        QVERIFY(w.costruito);
        QVERIFY(w.figli > 0);
        // Accepting the dialog is a change to the books with an undo step of its own, and it
        // stores the default composition, which the list is then asked for.
        QCOMPARE(libro.doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Edit parameters Enhanced Report"));
        const IPreferiti list = static_cast<ContDoppia *>(libro.conta)->BilReport1_Preferiti();
        QVERIFY(list.EsistePreferito(QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT)));
    }

    // "Print period and/or subdivision" ticked in the groups statement's
    // dialog: a chosen period is the page header's last line; the whole
    // year of the books is no chosen period and prints no such line.
    void groupsStatementPrintsItsPeriod_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("printPeriod");
        QTest::addColumn<bool>("line");
        QTest::newRow("period chosen") << true << true << true;
        QTest::newRow("period chosen, not asked") << true << false << false;
        // The period printing is asked for here and still gives no line, which separates this case
        // from the one where it is switched off.
        QTest::newRow("whole year") << false << true << false;
    }
    void groupsStatementPrintsItsPeriod()
    {
        QFETCH(bool, chosen);
        QFETCH(bool, printPeriod);
        QFETCH(bool, line);
        LibroConta libro = libroPiccolo();
        FinestraProva w(libro.doc.get());
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<QDialog *>(modal);
            if (!dlg) {
                modal->close();
                return;
            }
            if (chosen)
                dlg->findChild<QRadioButton *>(QStringLiteral("periodSelectionRadioButton"))->setChecked(true);
            // Set in both directions, so the result does not depend on the default state of the
            // check box.
            dlg->findChild<QCheckBox *>(QStringLiteral("headerPeriodCheckBox"))->setChecked(printPeriod);
            dlg->accept();
        });
        QVERIFY(w.PreferitiVisualizza(QStringLiteral("ReportEnhancedGruppiJC"),
                                      QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 3));
        QVERIFY(w.costruito);
        // With an empty header the index is -1, for which value() returns an empty string where
        // at() would fail.
        const QString last = w.intestazione.value(w.intestazione.size() - 1);
        // The period line is recognised by its year. In the other rows the last header line is
        // something else, or missing, and must not contain it.
        QCOMPARE(last.contains(QLatin1String("2026")), line);
    }

    // The journal's period is kept in the books: choosing another marks
    // them modified, showing the journal for the stored period does not.
    void journalMarksOnlyAChangedPeriod_data()
    {
        QTest::addColumn<bool>("otherPeriod");
        QTest::newRow("same period") << false;
        QTest::newRow("period chosen") << true;
    }
    void journalMarksOnlyAChangedPeriod()
    {
        QFETCH(bool, otherPeriod);
        LibroConta libro = libroPiccolo();
        // Building and recalculating the books may leave them marked as modified, so the mark is
        // cleared before the journal is asked for.
        libro.doc->SetModified(false);
        ContaProva w(libro.doc.get());
        ZelTestUi::whenModal([&](QWidget *modal) {
            // In the first row the dialog is accepted as it opens, which must count as no change.
            if (otherPeriod)
                modal->findChild<QRadioButton *>(QStringLiteral("periodSelectionRadioButton"))->setChecked(true);
            static_cast<QDialog *>(modal)->accept();
        });
        w.findChild<QAction *>("actGiornale")->trigger();
        QCOMPARE(libro.doc->IsModified(), otherPeriod);
        // The chosen period must also reach the journal settings kept in the books, so the
        // modified mark stands for a real change.
        QCOMPARE(static_cast<ContBase *>(libro.conta)->GetDatiBaseConta().Giornale.periodoSpecificato, otherPeriod);
    }

    void cancelChangesNothing()
    {
        LibroConta libro = libroPiccolo();
        FinestraProva w(libro.doc.get());
        // Undo text, preview count and stored compositions together show that a rejected dialog
        // leaves no trace. The default composition, which accepting would store, must not appear
        // in the list.
        const QString undoBefore = libro.doc->GetStoriaUndo()->GetStringUndo();
        ZelTestUi::whenModal([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        QVERIFY(!w.PreferitiVisualizza(QStringLiteral("ReportEnhancedSemplice"),
                                       QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 3));
        QCOMPARE(w.anteprime, 0);
        QCOMPARE(libro.doc->GetStoriaUndo()->GetStringUndo(), undoBefore);
        QCOMPARE(static_cast<ContDoppia *>(libro.conta)->BilReport1_Preferiti().GetNomiPreferiti(), QStringList());
    }

    void compositionWithoutDialogGoesStraightToThePreview()
    {
        LibroConta libro = libroPiccolo();
        IPreferiti list = static_cast<ContDoppia *>(libro.conta)->BilReport1_Preferiti();
        ReportBilancioOpzioni stored(libro.doc.get());
        stored.csDescrizioneParametri = QStringLiteral("Year end");
        // This setting, kept with the composition, makes the call below skip the dialog.
        stored.apriDialogoImpostazioni = false;
        list.SetParametriPreferito(QStringLiteral("Year end"), stored);
        // The list is filled here apart from the window, so it has to be saved for the window to
        // find "Year end" in the books.
        list.Salva(false);
        FinestraProva w(libro.doc.get());
        // No answer to a dialog is registered, so the preview must be reached directly.
        QVERIFY(w.PreferitiVisualizza(QStringLiteral("ReportEnhancedSemplice"), QStringLiteral("Year end")));
        QCOMPARE(w.anteprime, 1);
        // The books have no file name, so the title consists of the description alone.
        QCOMPARE(w.titolo, QStringLiteral("Year end"));
        // The list handed to the preview must name the composition that was asked for as the one
        // in use.
        QCOMPARE(w.preferitoInUso, QStringLiteral("Year end"));
    }
};

} // namespace zt_doppiabasewindow

using zt_doppiabasewindow::TestDoppiaBaseWindow;
// The macro gets the plain class name through the using declaration above, and the .moc include
// must stay after the class because Q_OBJECT is used in a .cpp.
ZEL_TEST(TestDoppiaBaseWindow)
#include "tst_doppiabasewindow.moc"
