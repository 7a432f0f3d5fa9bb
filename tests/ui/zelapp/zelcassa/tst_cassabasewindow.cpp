// The window of income-expense books and cash books, on a real window: the
// routing of its compositions, the period check of the three reports, the
// statements straight to a recording preview, the accounting report's
// table, the composition editor's renames, the statement with groups that
// prints without recomputing after a margins-only change, the category
// cards chosen in the cards dialog, the conversion types and the help
// topic.
#include "common/modalanswers.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/data/rigalist.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/common/domandautente.h"
#include "base/common/listacontcampo.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/contcampo.h"
#include "ui/cards/dlgschedaconto.h"
#include "ui/cards/tabschedacontobase.h"
#include "ui/compositions/tabpreferito.h"
#include "ui/printing/tabtesti.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/reportpages/tabmargini.h"
#include "ui/zelapp/zelcassa/tabcontcassastampacolonnecategorie.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/zelapp/zelcassa/cassabasewindow.h"
#include "ui/zelapp/zelcassa/contcassaprospettoeditor.h"
#include "ui/zelapp/zelcassa/dlgcontcassaprospetto.h"
#include "ui/zelapp/zelcassa/dlgreportsemplice.h"
#include "ui/zelapp/zelcassa/dlgreportsemplicegruppi.h"
#include "ui/zelapp/zelcassa/reportsemplicecreatordlg.h"
#include "ui/zelapp/zelcassa/tabcontcassaprospetto.h"
#include "ui/docwindow/zeltabwidget.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"
#include "zelapp/zelcassa/reportsezionisemplicegruppi.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_cassabasewindow {

// A small cash book with a period (2026 when not given), its balance
// recalculated.
LibroConta libroCassa(const QString &opening = QStringLiteral("20260101"),
                      const QString &closing = QStringLiteral("20261231"))
{
    // The amounts here come back in later checks: SAL earns 1200.00 and FOOD costs 35.40, so the
    // category balances are 1200.00 and -35.40. Both entries go through account 1000, the one the
    // card rows name. Changing a figure, an id or a date means changing the expected strings in
    // the tests too.
    LibroConta libro =
        LibriEsempio::condivisi(110, 100)
            .periodo(opening, closing)
            .conti({rigaConta({{4, "1"}, {1011, "1000"}, {1012, "Cash"}, {1024, "100.00"}})})
            .righe(ContBase::TAB_CATEGORIE, {rigaConta({{4, "3"}, {1011, "FOOD"}, {1012, "Food"}}),
                                             rigaConta({{4, "4"}, {1011, "SAL"}, {1012, "Salary"}})})
            .registrazioni({rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "SAL"}, {1351, "1200.00"}}),
                            rigaConta({{1010, "20260210"}, {1357, "1000"}, {1350, "FOOD"}, {1352, "35.40"}})})
            .libro();
    // The card test compares the balances in column 1025 of the categories table and does no
    // recalculation itself, so the book must leave here already computed.
    libro.conta->RicalcolaTutto();
    return libro;
}

QString cella(const ZDTabDati *table, const QString &id, qint32 ncd)
{
    for (qint64 r = 0; r < table->count(); ++r) {
        QString key;
        table->CampoDatiGet(r, 1011, key);
        if (key == id) {
            QString out;
            table->CampoDatiGet(r, ncd, out);
            return out;
        }
    }
    return QStringLiteral("<none>");
}

// Counts and closes every modal window that opens until it goes away.
class ChiudiDialoghi
{
public:
    // Polling starts with construction, so the object has to exist before the call that might open
    // a dialog.
    ChiudiDialoghi() : m_stato(std::make_shared<Stato>()) { poll(m_stato); }
    // One timer callback may still be pending at this point. It is not cancelled: it fires later,
    // finds the flag set and ends the chain, reading a state that its own shared pointer has kept
    // alive.
    ~ChiudiDialoghi() { m_stato->fermo = true; }
    int aperti() const { return m_stato->aperti; }

private:
    // Held apart from the object and shared with the pending callback, since that callback can run
    // after the object is gone.
    struct Stato
    {
        bool fermo = false;
        int aperti = 0;
    };
    // Queues one callback on the event loop, which queues the next in turn. The function is static
    // and the lambda captures the state rather than this, so nothing points back to the object. A
    // dialog's own event loop runs the callbacks too, and that is how a window blocking the test
    // gets closed.
    static void poll(std::shared_ptr<Stato> stato)
    {
        QTimer::singleShot(0, [stato] {
            // Tested before anything else, so that after destruction no window is touched and no
            // further callback is queued.
            if (stato->fermo)
                return;
            // One window is handled per turn. With two nested dialogs the inner one is closed
            // first and the outer one on a later turn, giving a count of 2; a window that refuses
            // to close is counted again on the next turn.
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++stato->aperti;
                modal->close();
            }
            // Queued again whether or not a window was found, because a dialog may open much later
            // or follow another.
            poll(stato);
        });
    }
    std::shared_ptr<Stato> m_stato;
};

// A window whose preview records and builds once, whose help is recorded.
class Finestra : public CassaBaseWindow
{
public:
    using CassaBaseWindow::CassaBaseWindow;
    // Stands in for the preview window: it notes what the creator and the list report at the
    // moment of the call, then has the creator build a document. The fields keep the values of the
    // last call, while anteprime counts the calls, so a test can tell one preview from two.
    void EseguiAnteprima(IReportCreator &creator, IPreferiti &list) override
    {
        ++anteprime;
        titolo = creator.TitoloReport();
        preferitoInUso = list.GetPreferitoInUso();
        orientamento = creator.OrientamentoPagina();
        Report::DocumentNode doc(titolo);
        Report::CssStyleSheet sheet;
        // The document and style sheet are locals and vanish on return; just the success of the
        // build is kept.
        costruito = creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF());
    }
    // Keeps the topic for the test to compare instead of opening the help.
    void MostraAiuto(const QString &topic) override { aiuto = topic; }
    int anteprime = 0;
    QString titolo;
    QString preferitoInUso;
    Qt::Orientation orientamento = Qt::Vertical;
    bool costruito = false;
    QString aiuto;
};

// The editor with its dialog answered by the test: the composition name to
// end with (empty: cancel) and the page to end on.
class EditorRisposto : public ContCassaProspettoEditor
{
public:
    using ContCassaProspettoEditor::ContCassaProspettoEditor;
    QString risposta;
    // compositionRenames expects this same 2 back as the last page index, on a cancel as well as
    // on an accept.
    int paginaFinale = 2;

protected:
    // Replaces the modal dialog, so ModificaPreferito runs to its end without an event loop. An
    // empty risposta returns false, which is the cancel case.
    bool EseguiDialogo(ProspettoParam &record, IPreferiti *, const QString &, QString &newName, int &page,
                       QWidget *) override
    {
        page = paginaFinale;
        // Set even when the answer will be a cancel. The test can then see that a cancelled edit
        // is dropped: the option must read false afterwards in both the stored composition and the
        // editor.
        record.opzioneSaldoZero = true;
        newName = risposta;
        return !risposta.isEmpty();
    }
};

// Tests that use a book build their own, and declare the window after it, so the window is
// destroyed first while the document is still there. Answers to a dialog are registered with
// whenModal ahead of the call that opens it, because that call does not return until the dialog is
// closed.
class TestCassaBaseWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // Qt Test runs this before each test function and each of its data rows. Messages and queued
    // answers are shared state, so an answer left unused by one row would otherwise be taken by
    // the next.
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::msgMgr->ClearList(true);
        DomandaUtente::VuotaRisposte();
    }

    // "Account/Category cards..." with the categories chosen in the real
    // dialog: one card per category, each transaction on its category's
    // card with the account it was paid through, the running balance
    // ending on the category's Balance; no card of an account.
    void categoryCardsThroughTheDialog()
    {
        LibroConta libro = libroCassa();
        Finestra w(libro.doc.get());
        QString title;
        // Registered before SchedaContoVisualizza, which blocks while the dialog is open. The
        // title is copied out here because the dialog is not at hand once the call has returned.
        ZelTestUi::whenModal([&title](QWidget *d) {
            title = d->windowTitle();
            auto *dialog = qobject_cast<DlgSchedaConto *>(d);
            QVERIFY(dialog);
            // The order matters: clearing first removes whatever the dialog had preselected, then
            // the categories are added. Any account left selected would bring a card of its own
            // and upset the exact row list below.
            dialog->tabConti->deselectAllButton->click();
            dialog->tabConti->selectCatButton->click();
            dialog->accept();
        });
        QVERIFY(w.SchedaContoVisualizza(ContaBaseWindow::VisualizzaFlags(1)));
        QCOMPARE(title, QStringLiteral("Account/Category cards"));
        TabDatiView *view = w.CurrentZelDataView();
        QVERIFY(view);
        const ZDTabDati *card = view->GetTabDati();
        QCOMPARE(card->GetTipoDataUnit(), quint32(ContBase::TAB_SCHEDACONTO));
        QStringList rows;
        // Turns each row into one string of seven cells, so that a whole card can be compared at
        // once. An empty cell still leaves its separator: the FOOD expense has nothing in columns
        // 2 and 1351 and becomes "|20260210|1000|FOOD||35.40|-35.40".
        for (qint64 r = 0; r < card->count(); ++r) {
            QStringList cells;
            for (qint32 ncd : {2, 1010, 1357, 1350, 1351, 1352, 1353}) {
                QString text;
                card->CampoDatiGet(r, ncd, text);
                cells << text;
            }
            // The rows that open and part the cards carry none of these.
            if (!cells.join(QString()).isEmpty())
                rows << cells.join(QLatin1Char('|'));
        }
        // SysCod|Date|Account|Category|Income|Expenses|Balance: an expense
        // lowers its category's balance, income raises it.
        QCOMPARE(rows, (QStringList{"|20260210|1000|FOOD||35.40|-35.40", "Totals|||||35.40|-35.40",
                                    "|20260105|1000|SAL|1200.00||1200.00", "Totals||||1200.00||1200.00"}));
        // Ties the cards to the table they come from: the last running balance of each card,
        // -35.40 and 1200.00, must equal the Balance stored for that category.
        const ZDTabDati *categories = libro.doc->GetTabDati(ContBase::TAB_CATEGORIE);
        QCOMPARE(cella(categories, QStringLiteral("FOOD"), 1025), QStringLiteral("-35.40"));
        QCOMPARE(cella(categories, QStringLiteral("SAL"), 1025), QStringLiteral("1200.00"));
    }

    // Looks for the texts among all the actions below the window, ampersands included, so moving a
    // mnemonic breaks the test. Further actions are allowed, since the check is for presence and
    // not for the full list.
    void menuTexts()
    {
        LibroConta libro(110, 100);
        Finestra w(libro.doc.get());
        QStringList texts;
        for (QAction *a : w.findChildren<QAction *>())
            texts << a->text();
        QVERIFY(texts.contains(QStringLiteral("&Enhanced statement...")));
        QVERIFY(texts.contains(QStringLiteral("E&nhanced statement with groups...")));
        QVERIFY(texts.contains(QStringLiteral("&Accounting reports...")));
        QVERIFY(texts.contains(QStringLiteral("Create &New Year...")));
        QVERIFY(texts.contains(QStringLiteral("Updat&e opening balances...")));
    }

    // An empty kind means that none of this window's own editors may be returned. The double-entry
    // id is close in name to the one for groups, which guards against matching by a part of the
    // id.
    void editors_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::newRow("accounting report") << "AccountingReport" << "prospetto";
        QTest::newRow("statement") << "ReportEnhancedSemplice" << "semplice";
        QTest::newRow("groups") << "ReportEnhancedSempliceGruppiJC" << "gruppi";
        QTest::newRow("double-entry groups") << "ReportEnhancedGruppiJC" << "";
        QTest::newRow("unknown") << "Nothing" << "";
    }
    void editors()
    {
        QFETCH(QString, id);
        QFETCH(QString, kind);
        LibroConta libro(110, 100);
        Finestra w(libro.doc.get());
        // The caller owns the editor returned. A null pointer also satisfies the last branch,
        // because dynamic_cast of null gives null.
        std::unique_ptr<IParametriEditor> e(w.PreferitiGetEditor(id));
        if (kind == QLatin1String("prospetto"))
            QVERIFY(dynamic_cast<ContCassaProspettoEditor *>(e.get()));
        else if (kind == QLatin1String("semplice"))
            QVERIFY(dynamic_cast<ReportSempliceCreatorDlg *>(e.get()));
        else if (kind == QLatin1String("gruppi"))
            QVERIFY(dynamic_cast<ReportSempliceGruppiCreatorDlg *>(e.get()));
        else
            QVERIFY(!dynamic_cast<ContCassaProspettoEditor *>(e.get())
                    && !dynamic_cast<ReportSempliceCreator *>(e.get())
                    && !dynamic_cast<ReportSempliceGruppiCreator *>(e.get()));
    }

    // Three report ids, each once without the opening date and once without the closing date, make
    // six rows; one missing date must be enough to refuse the report.
    void reportsNeedThePeriod_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        for (const char *id : {"ReportEnhancedSemplice", "ReportEnhancedSempliceGruppiJC", "AccountingReport"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(id) + " no opening")) << id << "" << "20261231";
            QTest::newRow(qPrintable(QString::fromLatin1(id) + " no closing")) << id << "20260101" << "";
        }
    }
    void reportsNeedThePeriod()
    {
        QFETCH(QString, id);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        LibroConta libro = libroCassa(opening, closing);
        Finestra w(libro.doc.get());
        // Taken before the call, so that the later comparison shows that no tab was added.
        const int tabs = w.tabWidget->count();
        // Test mode is switched off so that the message appears as a real box, which ModalAnswers
        // answers and records.
        ToolMgr::msgMgr->SetTestMode(false);
        ZelTestUi::ModalAnswers answers;
        // The result is kept in a variable and checked after test mode is back on: a failing
        // QVERIFY leaves the function at once and would skip the lines that restore it.
        const bool shown = w.PreferitiVisualizza(id, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 3);
        answers.stop();
        ToolMgr::msgMgr->SetTestMode(true);
        QVERIFY(!shown);
        QCOMPARE(w.anteprime, 0);
        QCOMPARE(w.tabWidget->count(), tabs);
        // Comparing the whole list also proves that a single box was shown and that no settings
        // dialog came before or after it.
        QCOMPARE(answers.seen(), QStringList{"box:Opening date and/or closing date not valid or missing (file and "
                                             "accounting properties)"});
    }

    // A composition whose settings dialog is off goes straight to the
    // preview; the composition becomes the one in use.
    void straightToThePreview_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("statement") << "ReportEnhancedSemplice";
        QTest::newRow("groups") << "ReportEnhancedSempliceGruppiJC";
    }
    void straightToThePreview()
    {
        QFETCH(QString, id);
        LibroConta libro = libroCassa();
        // Queued before the window is built, so it is ready for a question asked from then on;
        // init() empties the queue again before the next row.
        DomandaUtente::AccodaRisposta(true);
        Finestra w(libro.doc.get());
        {
            // The inner scope ends the editor and the list before the preview is requested, so the
            // window has to work from the composition as saved under "Year".
            std::unique_ptr<IParametriEditor> editor(w.PreferitiGetEditor(id));
            IPreferiti list = libro.conta->PreferitiGetParam(id);
            // The parameters are taken from the editor for this id, so they are of the right type
            // for either report without the test naming it.
            editor->paramDlgXml()->apriDialogoImpostazioni = false;
            list.SetParametriPreferito(QStringLiteral("Year"), *editor->paramDlgXml());
            list.Salva(false);
        }
        // Created after the set-up, so it counts just the windows opened by the call below. Should
        // a dialog appear, it is closed and counted, and the test fails on the count instead of
        // hanging.
        ChiudiDialoghi dialogs;
        QVERIFY(w.PreferitiVisualizza(id, QStringLiteral("Year"), 2));
        QCOMPARE(dialogs.aperti(), 0);
        QCOMPARE(w.anteprime, 1);
        QVERIFY(w.costruito);
        QCOMPARE(w.preferitoInUso, QStringLiteral("Year"));
    }

    // The accounting report of a composition that shows the categories:
    // the categories period table, protected, every row, with the ids.
    void accountingReportTable_data()
    {
        // The pair gives the table to show and an id that must be in it: 101 goes with category
        // SAL, 100 with account 1000.
        QTest::addColumn<int>("visible");
        QTest::addColumn<QString>("id");
        QTest::newRow("categories") << 101 << "SAL";
        QTest::newRow("accounts") << 100 << "1000";
    }
    void accountingReportTable()
    {
        QFETCH(int, visible);
        QFETCH(QString, id);
        LibroConta libro = libroCassa();
        ProspettoParam param;
        param.tabIdVisibile = visible;
        // With the dialog on, the call below would wait for an answer that nobody gives here.
        param.apriDialogoImpostazioni = false;
        IPreferiti list = libro.conta->Resoconto_Preferiti();
        list.SetParametriPreferito(QStringLiteral("Cat"), param);
        list.Salva(false);
        Finestra w(libro.doc.get());
        QVERIFY(w.PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("Cat"), 2));
        TabDatiView *view = w.CurrentZelDataView();
        QVERIFY(view);
        ZDTabDati *table = view->GetTabDati();
        QVERIFY(table);
        QVERIFY(table->IsTabProtetta());
        QVERIFY(table->count() > 0);
        // The table's protection and that of its rows are separate flags, so the rows are checked
        // one by one as well.
        for (qint64 r = 0; r < table->count(); ++r)
            QVERIFY(table->GetRigaList()->IsRigaProtetta(r));
        QCOMPARE(table->GetPreferitiClassId(), QStringLiteral("AccountingReport"));
        QCOMPARE(table->GetPreferitiParamId(), QStringLiteral("Cat"));
        QVERIFY(cella(table, id, 1012) != QLatin1String("<none>"));
        // Checks the opposite table too: for 101 the account 1000 must be missing, for 100 the
        // category SAL. A report listing both tables would pass the check above and fail here.
        const QString other = visible == 101 ? QStringLiteral("1000") : QStringLiteral("SAL");
        QCOMPARE(cella(table, other, 1012), QStringLiteral("<none>"));
    }

    // Neither table: a beep and nothing shown.
    void accountingReportOtherTable()
    {
        LibroConta libro = libroCassa();
        ProspettoParam param;
        // Neither 100 nor 101, the two values that the previous test shows to give a table.
        param.tabIdVisibile = 103;
        IPreferiti list = libro.conta->Resoconto_Preferiti();
        list.SetParametriPreferito(QStringLiteral("X"), param);
        list.Salva(false);
        Finestra w(libro.doc.get());
        const int tabs = w.tabWidget->count();
        QVERIFY(!w.PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("X"), 2));
        QCOMPARE(w.tabWidget->count(), tabs);
    }

    // The dialog of the accounting report: its pages, and a click on
    // "Categories" then OK gives the categories table.
    void accountingReportDialog()
    {
        LibroConta libro = libroCassa();
        Finestra w(libro.doc.get());
        QString title;
        QStringList pages;
        // An unexpected window is closed so that the blocked call can return; title and pages then
        // stay empty and the comparisons below report the failure.
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<DlgContCassaProspetto *>(modal);
            if (!dlg) {
                modal->close();
                return;
            }
            // Read before the name is changed, hence "[Default]" in the expected title although
            // the composition ends up as "Food and salary".
            title = dlg->windowTitle();
            for (int i = 0; i < dlg->tabWidget->count(); ++i)
                pages << dlg->tabWidget->tabText(i);
            dlg->tabProspetto->reportCategoriesRadioButton->click();
            // The new name is what makes the default composition be saved as a separate one; the
            // last two checks look for it on the table and in the stored list.
            dlg->GetTabPreferito()->nameLineEdit->setText(QStringLiteral("Food and salary"));
            dlg->accept();
        });
        QVERIFY(w.PreferitiVisualizza(QStringLiteral("AccountingReport"),
                                      QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 3));
        QCOMPARE(title, QStringLiteral("Accounting report [Default]"));
        // Just the first three pages are fixed here; pages after them can change without touching
        // this test.
        QCOMPARE(pages.mid(0, 3), (QStringList{"Report", "Period", "Subdivision"}));
        ZDTabDati *table = w.CurrentZelDataView()->GetTabDati();
        QVERIFY(cella(table, QStringLiteral("FOOD"), 1012) != QLatin1String("<none>"));
        // The tab carries the composition under the name it was saved with.
        QCOMPARE(table->GetPreferitiParamId(), QStringLiteral("Food and salary"));
        QVERIFY(libro.conta->Resoconto_Preferiti().EsistePreferito(QStringLiteral("Food and salary")));
    }

    // Saving under another name deletes the old composition, except the
    // default one; a cancel changes only the page remembered.
    void compositionRenames_data()
    {
        // The names are listed in sorted order, as the test sorts what it reads: "New" comes
        // before "__default__" because capital letters precede the underscore.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("renamed") << "Old" << "New" << QStringList{"New"} << true;
        QTest::newRow("default kept") << "__default__" << "New" << QStringList{"New", "__default__"} << true;
        QTest::newRow("same name") << "Old" << "Old" << QStringList{"Old"} << true;
        QTest::newRow("cancel") << "Old" << "" << QStringList{"Old"} << false;
    }
    void compositionRenames()
    {
        QFETCH(QString, start);
        QFETCH(QString, answer);
        QFETCH(QStringList, names);
        QFETCH(bool, accepted);
        LibroConta libro(110, 100);
        IPreferiti list = libro.conta->Resoconto_Preferiti();
        ProspettoParam param;
        list.SetParametriPreferito(start, param);
        EditorRisposto editor(libro.conta);
        editor.risposta = answer;
        QString name = start;
        // name goes in as the composition to edit and comes out as the one in use: "Old" becomes
        // "New" on an accept and stays "Old" on a cancel.
        QCOMPARE(editor.ModificaPreferito(list, name, nullptr), accepted);
        QCOMPARE(name, accepted ? answer : start);
        QStringList stored = list.GetNomiPreferiti();
        stored.sort();
        QCOMPARE(stored, names);
        // Holds for the cancel row too, as the page is remembered whatever the answer.
        QCOMPARE(list.GetLastPageIndex(), 2);
        ProspettoParam back;
        // Reads under the name that came back, so on a rename this is the new composition. Its
        // option is true if the dialog's change was stored and false if it was dropped.
        list.GetParametriPreferito(name, back);
        QCOMPARE(back.opzioneSaldoZero, accepted);
        QCOMPARE(editor.Parametri().opzioneSaldoZero, accepted);
    }

    // The statement with groups: accepting after a change of margins only
    // prints the statement computed for the dialog; a period change
    // computes it again.
    void groupsRecomputeOnlyWhenNeeded_data()
    {
        // same says whether the statement computed while the dialog was open may still be used for
        // the first build after it.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("same");
        QTest::newRow("margins") << "margins" << true;
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("period") << "period" << false;
        QTest::newRow("texts") << "texts" << false;
        QTest::newRow("columns") << "columns" << false;
    }
    // Tells a reused statement from a recomputed one by the address of the report object: the same
    // address means that nothing was computed again. One creator must serve both the dialog and
    // the build, since it is the one that holds the report.
    void groupsRecomputeOnlyWhenNeeded()
    {
        QFETCH(QString, change);
        QFETCH(bool, same);
        LibroConta libro = libroCassa();
        auto *conta = dynamic_cast<ContCassa *>(libro.conta);
        IPreferiti list = conta->EnhancedReportGruppi_Preferiti();
        ReportSempliceGruppiCreatorDlg creator(conta);
        QStringList pages;
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<DlgReportSempliceGruppi *>(modal);
            if (!dlg) {
                modal->close();
                return;
            }
            // Margins and columns are changed through their widgets, while period and texts just
            // emit the signal, so those two rows test the reaction to the signal without a real
            // change of value. An empty change matches no branch and accepts the dialog untouched.
            if (change == QLatin1String("margins"))
                dlg->tabMargini->topDoubleSpinBox->setValue(dlg->tabMargini->topDoubleSpinBox->value() + 1);
            else if (change == QLatin1String("period"))
                emit dlg->tabPeriodo->periodoChanged();
            else if (change == QLatin1String("columns"))
                dlg->tabColonneCategorie->casella(21)->setChecked(true);
            else if (change == QLatin1String("texts"))
                emit dlg->tabTesti->testoChanged();
            dlg->accept();
        });
        QString name = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
        QVERIFY(creator.ModificaPreferito(list, name, nullptr));
        // Taken after the dialog and before the first build, so it refers to the statement left by
        // the dialog.
        const ReportSezioniSempliceGruppi *before = &creator.Report();
        QCOMPARE(creator.SerieValide(), same);
        Report::DocumentNode doc(QStringLiteral("t"));
        Report::CssStyleSheet sheet;
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF()));
        QCOMPARE(&creator.Report() == before, same);
        // The next build always computes anew.
        const ReportSezioniSempliceGruppi *second = &creator.Report();
        // The saved computation is good for one build. Even in the margins row, where the first
        // build kept the object, this one must replace it.
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF()));
        QVERIFY(&creator.Report() != second);
    }

    // The groups dialog: its tree and title.
    void groupsDialogPages()
    {
        LibroConta libro = libroCassa();
        auto *conta = dynamic_cast<ContCassa *>(libro.conta);
        IPreferiti list = conta->EnhancedReportGruppi_Preferiti();
        ReportSempliceGruppiCreatorDlg creator(conta);
        QString title;
        QStringList pages;
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<DlgReportSempliceGruppi *>(modal);
            if (!dlg) {
                modal->close();
                return;
            }
            title = dlg->windowTitle();
            const QStandardItemModel *model = dlg->treeModel;
            // Writes the tree as one string per top entry, children after '>' and separated by
            // commas: "Style>General,Number Formats", or just "Period" for an entry without
            // children. Deeper levels would not show.
            for (int r = 0; r < model->rowCount(); ++r) {
                const QStandardItem *item = model->item(r);
                QStringList children;
                for (int c = 0; c < item->rowCount(); ++c)
                    children << item->child(c)->text();
                pages << (children.isEmpty() ? item->text() : item->text() + '>' + children.join(','));
            }
            // Rejecting makes ModificaPreferito return false, which is checked below; the title
            // and pages were copied before that.
            dlg->reject();
        });
        QString name = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
        QVERIFY(!creator.ModificaPreferito(list, name, nullptr));
        QCOMPARE(title, QStringLiteral("Enhanced statement with groups [Default]"));
        QCOMPARE(pages, (QStringList{"Page>Header And Footer,Layout,Margins", "Accounts>Sections,Rows,Columns",
                                     "Categories>Sections,Rows,Columns", "Subdivision", "Period",
                                     "Style>General,Number Formats", "Texts", "Composition"}));
    }

    // In the two fixed rows the automatic value is the opposite of the chosen one, so a creator
    // that looked at the wrong field would fail.
    void orientation_data()
    {
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QString>("automatic");
        QTest::addColumn<int>("expected");
        QTest::newRow("auto landscape") << "auto" << "landscape" << int(Qt::Horizontal);
        QTest::newRow("auto portrait") << "auto" << "portrait" << int(Qt::Vertical);
        QTest::newRow("landscape") << "landscape" << "portrait" << int(Qt::Horizontal);
        QTest::newRow("portrait") << "portrait" << "landscape" << int(Qt::Vertical);
    }
    void orientation()
    {
        QFETCH(QString, orientation);
        QFETCH(QString, automatic);
        QFETCH(int, expected);
        LibroConta libro(110, 100);
        ReportSempliceGruppiCreator creator(dynamic_cast<ContCassa *>(libro.conta));
        // Written straight into the creator's own parameters; no dialog or stored composition
        // takes part.
        creator.Parametri().parametriStile.csOrientamento = orientation;
        creator.Parametri().parametriStile.csOrientamentoAuto = automatic;
        QCOMPARE(int(creator.OrientamentoPagina()), expected);
        // The statement without groups is given no orientation at all and must answer vertical in
        // all four rows.
        ReportSempliceCreator simple(dynamic_cast<ContCassa *>(libro.conta), libro.doc.get());
        QCOMPARE(simple.OrientamentoPagina(), Qt::Vertical);
    }

    // Compares the complete list of keys, so order counts as well as content: the types starting
    // with 130, the book's own, come first, then those with 110, then those with 100.
    void conversionTypes()
    {
        LibroConta libro(130, 100);
        Finestra w(libro.doc.get());
        ListaContCampo list;
        w.ConvertiFile_Tipi(list);
        QStringList keys;
        for (const ContCampo &entry : list) {
            QString key;
            entry.CampoDatiGet(1, key);
            keys << key;
        }
        QCOMPARE(keys, (QStringList{"130.100.100", "130.110.100", "110.100.100", "110.110.100", "100.100.100",
                                    "100.110.100", "100.120.100", "100.130.100"}));
    }

    void helpTopic()
    {
        LibroConta libro(110, 100);
        Finestra w(libro.doc.get());
        // The table has to be shown first, because the expected topic ends with the XML name of
        // the table on display. OpenHelp then reaches the overridden MostraAiuto, which leaves the
        // topic in aiuto.
        w.ShowZelDataUnit(libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI), -1, 0);
        QVERIFY(w.OpenHelp());
        QCOMPARE(w.aiuto, QStringLiteral("incomeexpense::") + libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->GetNameXML());
    }
};

} // namespace zt_cassabasewindow

using zt_cassabasewindow::TestCassaBaseWindow;
// Takes the bare class name, which the using-declaration brings out of its namespace. The moc
// include after it is needed because a Q_OBJECT class is defined in this source file and not in a
// header.
ZEL_TEST(TestCassaBaseWindow)
#include "tst_cassabasewindow.moc"
