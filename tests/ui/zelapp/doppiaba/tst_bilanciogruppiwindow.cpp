// The enhanced balance sheet with groups from the double-entry window, on
// a real window whose print preview only records: the routing of the
// compositions, the period check, the Section column filled on first use,
// the options dialog's tree of pages and its links, the per-row options
// kept in the composition, and a statement with findings still built.
#include "common/modalanswers.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/domandautente.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/messages/msgmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "ui/compositions/tabpreferito.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/reportpages/tabselezionasuddivisioneperiodo.h"
#include "ui/zelapp/doppiaba/dlgdoppiabasestampa_2jc.h"
#include "ui/zelapp/doppiaba/doppiabaseprospettoeditor.h"
#include "ui/zelapp/doppiaba/doppiabasestampa2jccreatordlg.h"
#include "ui/zelapp/doppiaba/doppiabasestampacreator.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "ui/reportpages/tabdoppiabasestampasezionijc.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampacolonnedefault.h"
#include "ui/reportpages/tabdoppiabasestampaincludi.h"
#include "ui/docwindow/zeltabwidget.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/journal/singleentryjournal.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/reportsezionimodelindex.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_bilanciogruppiwindow {

// A chart row from "S=1;A=1000;G=10;D=Cash;C=1;R=01;O=100.00": S Section,
// G group, A account, D description, C BClass, R Gr, O opening.
TipoRiga bgRiga(const QString &rowText)
{
    TipoRiga row;
    // Empty parts are skipped, so a stray or trailing semicolon adds no cell. Columns that the
    // text doesn't name are left unset, and some tests rely on that for the Section column.
    for (const QString &cell : rowText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first equals sign splits the cell, so a value may contain further ones.
        // "O=100.00" gives eq 1, key "O" and value "100.00", which goes to column 1024.
        const int eq = cell.indexOf(QLatin1Char('='));
        const QString key = cell.left(eq);
        // The last branch takes "O" and also every key not listed above it, so a new letter needs
        // its own branch or its value ends up in the opening column.
        const qint32 ncd = key == QLatin1String("S")   ? 4
                           : key == QLatin1String("G") ? 1010
                           : key == QLatin1String("A") ? 1011
                           : key == QLatin1String("D") ? 1012
                           : key == QLatin1String("C") ? 1013
                           : key == QLatin1String("R") ? 1014
                                                       : 1024;
        row.CampoDatiSet(ncd, cell.mid(eq + 1));
    }
    return row;
}

// The R code of a row names the G code of a later total row: Cash has R=1, which leads to Total
// Assets, then 01, then 00, the Difference. Codes are text, so "1" and "01" are two different
// groups and the leading zero must stay. The openings, 1000.00 and -1000.00, cancel out.
const QStringList kConSezioni = {
    QStringLiteral("S=*;D=Balance Sheet"),
    QStringLiteral("S=1;D=Assets"),
    QStringLiteral("A=1000;D=Cash;C=1;R=1;O=1000.00"),
    QStringLiteral("G=1;D=Total Assets;R=01"),
    QStringLiteral("S=2;D=Liabilities"),
    QStringLiteral("A=2000;D=Capital;C=2;R=2;O=-1000.00"),
    QStringLiteral("G=2;D=Total Liabilities;R=01"),
    QStringLiteral("G=01;D=Result of the balance sheet;R=00"),
    QStringLiteral("S=*;D=Profit and Loss Statement"),
    QStringLiteral("S=3;D=Expenses"),
    QStringLiteral("A=3000;D=Rent;C=3;R=3"),
    QStringLiteral("G=3;D=Total Expenses;R=02"),
    QStringLiteral("S=4;D=Revenue"),
    QStringLiteral("A=4000;D=Sales;C=4;R=4"),
    QStringLiteral("G=4;D=Total Revenue;R=02"),
    QStringLiteral("G=02;D=Result of profit and loss;R=00"),
    QStringLiteral("G=00;D=Difference"),
};

// No row has an S cell, so the Section column starts unused. The tests that expect the question
// about filling the sections depend on this; a single S here would change their starting point.
const QStringList kSenzaSezioni = {
    QStringLiteral("D=Assets"),
    QStringLiteral("A=1000;D=Cash;C=1;R=1;O=1000.00"),
    QStringLiteral("G=1;D=Total assets;R=00"),
    QStringLiteral("D=Liabilities"),
    QStringLiteral("A=2000;D=Equity;C=2;R=2;O=-1000.00"),
    QStringLiteral("G=2;D=Total liabilities;R=00"),
    QStringLiteral("G=00;D=Difference"),
};

// Double-entry books with the chart given, two transactions and a period
// (2026 when not given), recalculated.
LibroConta libroGruppi(const QStringList &piano, const QString &opening = QStringLiteral("20260101"),
                       const QString &closing = QStringLiteral("20261231"))
{
    QList<TipoRiga> rows;
    for (const QString &r : piano)
        rows << bgRiga(r);
    LibroConta libro =
        LibriEsempio::condivisi(100, 100)
            .periodo(opening, closing)
            .conti(rows)
            .registrazioni({rigaConta({{1010, "20260110"}, {1350, "1000"}, {1351, "4000"}, {1352, "500.00"}}),
                            rigaConta({{1010, "20260120"}, {1350, "3000"}, {1351, "1000"}, {1352, "200.00"}})})
            .libro();
    // Runs once the period, the accounts and the transactions are all in, so that the tests read
    // balances that include both transactions.
    libro.conta->RicalcolaTutto();
    return libro;
}

// A double-entry window whose preview only records and builds once.
class Finestra : public DoppiaBaseWindow
{
public:
    using DoppiaBaseWindow::DoppiaBaseWindow;
    // Takes the place of the real preview, so PreferitiVisualizza can run to its end without a
    // preview window that somebody must close. The counter adds up over calls, while the other
    // fields keep the values of the last one.
    void EseguiAnteprima(IReportCreator &creator, IPreferiti &list) override
    {
        ++anteprime;
        titolo = creator.TitoloReport();
        preferitoInUso = list.GetPreferitoInUso();
        // The document and the style sheet live only for this call, so just the result of the
        // build and the number of top-level nodes are kept for the checks.
        Report::DocumentNode doc(titolo);
        Report::CssStyleSheet sheet;
        costruito = creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF());
        figli = doc.GetChilds().size();
    }
    // Zero means that no preview was asked for; in that case the fields below still have their
    // initial values and say nothing about a statement.
    int anteprime = 0;
    QString titolo;
    QString preferitoInUso;
    bool costruito = false;
    int figli = 0;
};

// The titles of the dialog's tree: groups as "Group>child,child".
QStringList alberoPagine(const QStandardItemModel *model)
{
    // Looks at two levels only, enough for pages and groups of pages. A group "Page" with three
    // children becomes "Page>Header And Footer,Layout,Margins", and a row without children is just
    // its title.
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QStandardItem *item = model->item(r);
        if (!item->hasChildren()) {
            out << item->text();
            continue;
        }
        QStringList children;
        for (int c = 0; c < item->rowCount(); ++c)
            children << item->child(c)->text();
        out << item->text() + QLatin1Char('>') + children.join(QLatin1Char(','));
    }
    return out;
}

// The index of the tree row whose item has this table description.
QModelIndex trovaItem(const QAbstractItemModel *model, const QString &description, const QModelIndex &parent = {})
{
    // The cast is unchecked: the model must be the ReportSezioniModelIndex itself, not a proxy
    // around it, or the call to reportItem is undefined.
    const auto *m = static_cast<const ReportSezioniModelIndex *>(model);
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (const IReportItem *item = m->reportItem(index))
            if (item->DescrizioneOriginale() == description)
                return index;
        // The search goes depth first and tests a row before its children, so the first match from
        // the top wins if a description occurs twice. A row without a report item is still
        // searched below.
        const QModelIndex inside = trovaItem(model, description, index);
        if (inside.isValid())
            return inside;
    }
    // An invalid index means no match in this branch; the recursive caller then goes on with its
    // next row.
    return {};
}

// Each test builds its own books, so the tests don't depend on one another's data. What they share
// is the message manager and the queue of prepared answers, which init resets. The reply to a
// modal dialog has to be armed before the call that opens it, because that call returns only after
// the dialog is closed.
class TestBilancioGruppiWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // Qt Test calls this before every test function and again before every data row. Messages or
    // unused answers left by a failed test would otherwise be counted or consumed by the next one.
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::msgMgr->ClearList(true);
        DomandaUtente::VuotaRisposte();
    }

    // An empty kind stands for an identifier that must give no editor at all.
    void editors_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::newRow("accounting report") << "AccountingReport" << "prospetto";
        QTest::newRow("groups") << "ReportEnhancedGruppiJC" << "gruppi";
        QTest::newRow("by class") << "ReportEnhancedSemplice" << "classi";
        QTest::newRow("single-entry journal") << "SingleEntryJournal" << "journal";
        QTest::newRow("unknown") << "Nothing" << "";
    }
    void editors()
    {
        QFETCH(QString, id);
        QFETCH(QString, kind);
        LibroConta libro(100, 100);
        Finestra w(libro.doc.get());
        // The caller owns the editor returned, hence the unique_ptr; being declared after the
        // window, it is destroyed before it.
        std::unique_ptr<IParametriEditor> e(w.PreferitiGetEditor(id));
        // Comparing against null first settles the unknown identifier, for which none of the
        // branches below applies. For the others the dynamic casts then check the concrete class
        // of the editor.
        QCOMPARE(e != nullptr, !kind.isEmpty());
        if (kind == QLatin1String("prospetto"))
            QVERIFY(dynamic_cast<DoppiaBaseProspettoEditor *>(e.get()));
        else if (kind == QLatin1String("gruppi"))
            QVERIFY(dynamic_cast<DoppiaBaseStampa2JCCreatorDlg *>(e.get()));
        else if (kind == QLatin1String("classi"))
            QVERIFY(dynamic_cast<DoppiaBaseStampaCreator *>(e.get()));
        else if (kind == QLatin1String("journal"))
            QVERIFY(dynamic_cast<SingleEntryJournalEditor *>(e.get()));
    }

    // The single-entry journal has nothing to show from here.
    void singleEntryJournalShowsNothing()
    {
        LibroConta libro = libroGruppi(kConSezioni);
        Finestra w(libro.doc.get());
        const int tabs = w.tabWidget->count();
        // The call reports success although no composition "x" was ever stored, and it must
        // neither ask for a preview nor open a tab.
        QVERIFY(w.PreferitiVisualizza(QStringLiteral("SingleEntryJournal"), QStringLiteral("x"), 3));
        QCOMPARE(w.anteprime, 0);
        QCOMPARE(w.tabWidget->count(), tabs);
    }

    // Each row leaves out one end of the period, so a check that looked at only one of the two
    // dates would fail here, for either kind of report.
    void reportsNeedThePeriod_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::newRow("groups, no opening") << "ReportEnhancedGruppiJC" << "" << "20261231";
        QTest::newRow("groups, no closing") << "ReportEnhancedGruppiJC" << "20260101" << "";
        QTest::newRow("report, no opening") << "AccountingReport" << "" << "20261231";
        QTest::newRow("report, no closing") << "AccountingReport" << "20260101" << "";
    }
    void reportsNeedThePeriod()
    {
        QFETCH(QString, id);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        LibroConta libro = libroGruppi(kConSezioni, opening, closing);
        Finestra w(libro.doc.get());
        const int tabs = w.tabWidget->count();
        // With test mode on, the message would not come up as a box for ModalAnswers to see. It is
        // switched back on before the first check, because a failing QVERIFY leaves the function
        // at once and would skip the restore.
        ToolMgr::msgMgr->SetTestMode(false);
        ZelTestUi::ModalAnswers answers;
        const bool shown = w.PreferitiVisualizza(id, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 3);
        answers.stop();
        ToolMgr::msgMgr->SetTestMode(true);
        QVERIFY(!shown);
        QCOMPARE(w.anteprime, 0);
        QCOMPARE(w.tabWidget->count(), tabs);
        // The whole list is compared, so exactly one box is allowed: the period is refused before
        // any other dialog comes up.
        QCOMPARE(answers.seen(), QStringList{"box:Opening date and/or closing date not valid or missing (file and "
                                             "accounting properties)"});
    }

    // A chart without Section codes gets them on first use (the user says
    // yes), which marks the document modified even when the options dialog
    // is then cancelled (nothing else is stored); the list is the one of
    // the statement per groups.
    void sectionsFilledMarkTheDocumentModified_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("modified");
        QTest::newRow("yes") << int(DomandaUtente::Yes) << true;
        QTest::newRow("no") << int(DomandaUtente::No) << false;
    }
    void sectionsFilledMarkTheDocumentModified()
    {
        QFETCH(int, answer);
        QFETCH(bool, modified);
        LibroConta libro = libroGruppi(kSenzaSezioni);
        // Clears whatever building the books left in the flag, so that its value after the call
        // comes from the call alone.
        libro.doc->SetModified(false);
        Finestra w(libro.doc.get());
        // Two replies are prepared: the queued button answers the question about the sections, and
        // the reject cancels the options dialog that follows. The cancel is why the call returns
        // false for both answers.
        DomandaUtente::AccodaBottone(answer);
        ZelTestUi::whenModal([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        QVERIFY(!w.PreferitiVisualizza(QStringLiteral("ReportEnhancedGruppiJC"),
                                       QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 3));
        QCOMPARE(DomandaUtente::DomandeFatte(), 1);
        QCOMPARE(libro.doc->IsModified(), modified);
        // Column 4 is the one bgRiga fills from S. This chart has no S cell, so the column can be
        // in use only if the call filled it, which is expected after yes and not after no.
        QCOMPARE(libro.doc->GetTabDati(ContBase::TAB_CONTI)->GetRigaList()->IsCampoDatiUsed(4, 0, 0), modified);
        QCOMPARE(w.anteprime, 0);
        const IPreferiti list = static_cast<ContDoppia *>(libro.conta)->BilReportSezioniDoppiaJC_Preferiti();
        QCOMPARE(list.Descrizione(), QStringLiteral("Enhanced balance sheet per groups"));
        QCOMPARE(list.Id(), QStringLiteral("ReportEnhancedGruppiJC"));
    }

    // A statement whose checks fail still shows its pages; its findings
    // go to the message pane.
    void findingsStillShowThePages()
    {
        LibroConta libro = libroGruppi(kSenzaSezioni);
        Finestra w(libro.doc.get());
        // Answering no keeps the chart without sections, which is what produces the finding
        // checked below.
        DomandaUtente::AccodaBottone(DomandaUtente::No);
        // Turned off first, so that finding it on afterwards proves that the run itself asked for
        // the message pane to be shown.
        ToolMgr::msgMgr->SetMsgDisplay(false);
        QVERIFY(w.PreferitiVisualizza(QStringLiteral("ReportEnhancedGruppiJC"),
                                      QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 2));
        QVERIFY(w.costruito);
        QVERIFY(w.figli > 0);
        QVERIFY(ToolMgr::msgMgr->IsMsgDisplay());
        QStringList texts;
        // The texts are searched for one finding instead of being compared as a whole, so further
        // findings don't break the test; if it is absent, all of them are printed, separated by
        // bars.
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi(libro.doc.get()))
            texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
        QVERIFY2(texts.contains(QStringLiteral("The chart of accounts doesn't have any section")),
                 qPrintable(texts.join(QLatin1Char('|'))));
    }

    // Looking at a statement is no change: its options accepted again as
    // they stand leave the books unmodified (nothing to save on exit);
    // the first run stores the composition it made.
    void optionsAcceptedUnchangedLeaveTheBooksUnmodified_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("by groups") << "ReportEnhancedGruppiJC";
        QTest::newRow("by class") << "ReportEnhancedSemplice";
    }
    void optionsAcceptedUnchangedLeaveTheBooksUnmodified()
    {
        QFETCH(QString, id);
        LibroConta libro = libroGruppi(kConSezioni);
        Finestra w(libro.doc.get());
        const QString name = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
        // Arms the acceptance of one dialog only, so it is called again before each of the two
        // runs.
        auto accetta = [] {
            ZelTestUi::whenModal([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
        };
        libro.doc->SetModified(false);
        accetta();
        QVERIFY(w.PreferitiVisualizza(id, name, 3));
        QCOMPARE(w.anteprime, 1);
        QVERIFY(libro.doc->IsModified());

        // From here on only the second run can set the flag. The stored text of the compositions
        // is read before and after it, so the test compares both the content and the modified
        // state.
        libro.doc->SetModified(false);
        QString before;
        libro.doc->SysKey_GetValue(before, QStringLiteral("PREFERITI"), id, QString());
        accetta();
        QVERIFY(w.PreferitiVisualizza(id, name, 3));
        QString after;
        libro.doc->SysKey_GetValue(after, QStringLiteral("PREFERITI"), id, QString());
        QCOMPARE(after, before);
        QCOMPARE(w.anteprime, 2);
        QVERIFY(!libro.doc->IsModified());
    }

    // The tree of pages; a change of period reaches the subdivision's
    // whole-year box without leaving the period page.
    void dialogTreeAndPeriodLink()
    {
        LibroConta libro = libroGruppi(kConSezioni);
        {
            // The cast relies on libroGruppi making double-entry books. The composition is saved
            // into the document before the window exists, so the window finds "Months" by name.
            IPreferiti list = static_cast<ContDoppia *>(libro.conta)->BilReportSezioniDoppiaJC_Preferiti();
            ReportBilancioPerGruppi_Parametri stored(libro.conta, 15000);
            // Subdividing by periods over the whole accounting period is the state in which the
            // whole-year box is offered; choosing a specific period in the dialog must then hide
            // it.
            stored.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
            stored.paramContiPeriodo.periodo.periodoSpecificato = false;
            list.SetParametriPreferito(QStringLiteral("Months"), stored);
            list.Salva(false);
        }
        Finestra w(libro.doc.get());
        QString title;
        QStringList tree;
        // These start with the opposite of the expected values, so the test fails if the handler
        // never reaches the options dialog.
        bool wholeYearBefore = false;
        bool wholeYearAfter = true;
        QWidget *pageBefore = nullptr;
        QString treeCurrent;
        QWidget *pageAfter = nullptr;
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<DlgDoppiabaseStampa_2JC *>(modal);
            // Some other modal window is closed, not ignored, since the call under test would
            // otherwise wait on it for ever.
            if (!dlg) {
                modal->close();
                return;
            }
            title = dlg->windowTitle();
            tree = alberoPagine(dlg->treeModel);
            dlg->setCurrentTabWidget(dlg->tabPeriodo);
            treeCurrent = dlg->treeView->currentIndex().data().toString();
            pageBefore = dlg->pageArea->currentWidget();
            // The check uses isHidden because the subdivision page isn't the current one:
            // isVisible would be false both before and after, whatever the state of the box
            // itself.
            wholeYearBefore = !dlg->tabSuddivisione->periodoAnnoCompletocheckBox->isHidden();
            dlg->tabPeriodo->periodSelectionRadioButton->click();
            wholeYearAfter = !dlg->tabSuddivisione->periodoAnnoCompletocheckBox->isHidden();
            pageAfter = dlg->pageArea->currentWidget();
            dlg->reject();
        });
        QVERIFY(!w.PreferitiVisualizza(QStringLiteral("ReportEnhancedGruppiJC"), QStringLiteral("Months"), 3));
        QCOMPARE(title, QStringLiteral("Enhanced balance sheet per groups [Months]"));
        // The eighth title is compared with itself, so it may be any text but must exist: with
        // only seven entries, mid would return a shorter list and the comparison would fail.
        QCOMPARE(tree.mid(0, 8), (QStringList{"Page>Header And Footer,Layout,Margins", "Chart of accounts>Sections,Rows",
                                               "Columns", "Subdivision", "Period", "Style>General,Number Formats",
                                               "Texts", tree.value(7)}));
        QVERIFY(wholeYearBefore);
        QVERIFY(!wholeYearAfter);
        // Without this check, two null pointers would pass as the same page. The dialog may be
        // gone by now, so the pointers are compared and never dereferenced.
        QVERIFY(pageBefore);
        QCOMPARE(treeCurrent, QStringLiteral("Period"));
        QCOMPARE(pageAfter, pageBefore);
        QCOMPARE(w.anteprime, 0);
    }

    // Accepting keeps the options the user set on single rows in the
    // composition and leaves the options column of the rows empty; the
    // preview then builds with them, titled by file and description.
    void rowOptionsKeptInTheComposition()
    {
        LibroConta libro = libroGruppi(kConSezioni);
        // The preview title is made of the file name without folder and extension, "Firm 2026",
        // followed by the description of the composition, "Year end".
        libro.doc->SetNomeFile(QStringLiteral("/tmp/books/Firm 2026.qv3"));
        {
            IPreferiti list = static_cast<ContDoppia *>(libro.conta)->BilReportSezioniDoppiaJC_Preferiti();
            ReportBilancioPerGruppi_Parametri stored(libro.conta, 15000);
            stored.csDescrizioneParametri = QStringLiteral("Year end");
            list.SetParametriPreferito(QStringLiteral("Year end"), stored);
            list.Salva(false);
        }
        Finestra w(libro.doc.get());
        bool found = false;
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<DlgDoppiabaseStampa_2JC *>(modal);
            if (!dlg) {
                modal->close();
                return;
            }
            TabDoppiabaseStampaSezioniJC *page = dlg->tabSezioni;
            const QModelIndex group = trovaItem(page->sectionListtreeView->model(), QStringLiteral("1 Total Assets"));
            // The result is carried out of the handler in a variable because a QVERIFY in the
            // lambda would only leave the lambda, with the dialog still open.
            found = group.isValid();
            // The option boxes act on the current row of the tree, so the row has to be selected
            // before the click.
            page->sectionListtreeView->setCurrentIndex(group);
            page->hideRowCheckBox->click();
            dlg->accept();
        });
        QVERIFY(w.PreferitiVisualizza(QStringLiteral("ReportEnhancedGruppiJC"), QStringLiteral("Year end"), 3));
        QVERIFY(found);
        QCOMPARE(w.anteprime, 1);
        QCOMPARE(w.titolo, QStringLiteral("Firm 2026 Year end"));
        QCOMPARE(w.preferitoInUso, QStringLiteral("Year end"));
        QVERIFY(w.costruito);

        // The list is fetched again from the books, so the checks below see what the window stored
        // and not the copy prepared at the start.
        const IPreferiti list = static_cast<ContDoppia *>(libro.conta)->BilReportSezioniDoppiaJC_Preferiti();
        ReportBilancioPerGruppi_Parametri stored(libro.conta, 15000);
        QVERIFY(list.GetParametriPreferito(QStringLiteral("Year end"), stored));
        const QDomElement entries = stored.CustomRigaList().documentElement();
        QCOMPARE(entries.tagName(), QStringLiteral("customRigaList"));
        const QString xml = stored.CustomRigaList().toString();
        QVERIFY2(xml.contains(QStringLiteral("Total Assets")) && xml.contains(QStringLiteral("XL")), qPrintable(xml));
        ZDTabDati *period = libro.doc->GetTabDati(151);
        QVERIFY(period);
        // Column 15000 is the one given to the parameters above. The options pass through it, and
        // every row must have it empty once the composition holds them.
        for (qint64 r = 0; r < period->count(); ++r) {
            QString options;
            period->CampoDatiGet(r, 15000, options);
            QVERIFY2(options.isEmpty(), qPrintable(options));
        }
    }

    // The editor alone: on OK the options set in the dialog are in the
    // record and the rows' options column is empty again.
    void acceptLeavesTheOptionsColumnEmpty()
    {
        LibroConta libro = libroGruppi(kConSezioni);
        auto *conta = static_cast<ContDoppia *>(libro.conta);
        IPreferiti list = conta->BilReportSezioniDoppiaJC_Preferiti();
        // No window is involved: the creator opens the dialog itself and works on the list passed
        // to it.
        DoppiaBaseStampa2JCCreatorDlg creator(conta);
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<DlgDoppiabaseStampa_2JC *>(modal);
            if (!dlg) {
                modal->close();
                return;
            }
            TabDoppiabaseStampaSezioniJC *page = dlg->tabSezioni;
            page->sectionListtreeView->setCurrentIndex(
                trovaItem(page->sectionListtreeView->model(), QStringLiteral("2 Total Liabilities")));
            page->newPageCheckBox->click();
            // This box belongs to another page and sets a report-wide option, so it is looked for
            // in the report's parameters, while the new page option is looked for in the list of
            // rows.
            dlg->tabIncludi->accountsCheckBox->click();
            dlg->accept();
        });
        QString name = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
        QVERIFY(creator.ModificaPreferito(list, name, nullptr));
        const QString xml = creator.Parametri().CustomRigaList().toString();
        QVERIFY2(xml.contains(QStringLiteral("Total Liabilities")) && xml.contains(QStringLiteral("PB")),
                 qPrintable(xml));
        // The rows page edits the root's options: the report-wide ones.
        QVERIFY2(creator.Parametri().GetParametriReport().contains(QStringLiteral("XA")),
                 qPrintable(creator.Parametri().GetParametriReport()));
        ZDTabDati *period = libro.doc->GetTabDati(151);
        QVERIFY(period);
        for (qint64 r = 0; r < period->count(); ++r) {
            QString options;
            period->CampoDatiGet(r, 15000, options);
            QVERIFY2(options.isEmpty(), qPrintable(options));
        }
        // Reads the composition back from the list that was passed in, to show that it holds the
        // same row options as the creator's own record.
        ReportBilancioPerGruppi_Parametri stored(libro.conta, 15000);
        QVERIFY(list.GetParametriPreferito(name, stored));
        QCOMPARE(stored.CustomRigaList().toString(), xml);
    }

    // Renaming on the compositions page deletes the old composition; the
    // default one is kept. Cancel only remembers the page shown.
    void compositionNames_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("oldKept");
        QTest::newRow("renamed") << "Draft" << false;
        QTest::newRow("default kept") << QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT) << true;
    }
    void compositionNames()
    {
        QFETCH(QString, from);
        QFETCH(bool, oldKept);
        LibroConta libro = libroGruppi(kConSezioni);
        auto *conta = static_cast<ContDoppia *>(libro.conta);
        IPreferiti list = conta->BilReportSezioniDoppiaJC_Preferiti();
        ReportBilancioPerGruppi_Parametri stored(libro.conta, 15000);
        // No Salva is needed, because the creator below receives this same list object.
        list.SetParametriPreferito(from, stored);
        DoppiaBaseStampa2JCCreatorDlg creator(conta);
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<DlgDoppiabaseStampa_2JC *>(modal);
            if (!dlg) {
                modal->close();
                return;
            }
            dlg->GetTabPreferito()->nameLineEdit->setText(QStringLiteral("Final"));
            dlg->accept();
        });
        QString name = from;
        QVERIFY(creator.ModificaPreferito(list, name, nullptr));
        // The name is also an output: after a rename it holds the new one, which the second run
        // below uses to open "Final".
        QCOMPARE(name, QStringLiteral("Final"));
        QVERIFY(list.EsistePreferito(QStringLiteral("Final")));
        QCOMPARE(list.EsistePreferito(from), oldKept);

        // Set to 0 so that the 5 checked below can only come from the cancelled dialog.
        list.SetLastPageIndex(0);
        ZelTestUi::whenModal([](QWidget *modal) {
            auto *dlg = qobject_cast<DlgDoppiabaseStampa_2JC *>(modal);
            if (dlg)
                dlg->setCurrentTabWidget(dlg->tabColonne);
            static_cast<QDialog *>(modal)->reject();
        });
        const QStringList before = list.GetNomiPreferiti();
        QVERIFY(!creator.ModificaPreferito(list, name, nullptr));
        // Counting the single pages from 0, without their groups: Header And Footer 0, Layout 1,
        // Margins 2, Sections 3, Rows 4, Columns 5. Inserting a page before Columns changes this
        // number.
        QCOMPARE(list.GetLastPageIndex(), 5);
        QCOMPARE(list.GetNomiPreferiti(), before);
    }
};

} // namespace zt_bilanciogruppiwindow

using zt_bilanciogruppiwindow::TestBilancioGruppiWindow;
// The macro takes the unqualified class name, which the using line above provides. The moc file
// has to be included after the class because its Q_OBJECT is in a source file and not in a header.
ZEL_TEST(TestBilancioGruppiWindow)
#include "tst_bilanciogruppiwindow.moc"
