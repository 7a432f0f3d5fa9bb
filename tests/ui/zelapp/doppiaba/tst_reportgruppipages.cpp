// The option pages of the statement per groups and of the accounting
// report of double-entry books: the report kind and grouping page, the
// rows page, the sections page over a computed statement, the header and
// developer pages, and the accounting report's composition editor.
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/data/rigalist.h"
#include "ui/compositions/tabpreferito.h"
#include "ui/zelapp/doppiaba/dlgdoppiabaseprospetto.h"
#include "ui/zelapp/doppiaba/doppiabaseprospettoeditor.h"
#include "ui/zelapp/doppiaba/tabdoppiabaseprospetto.h"
#include "ui/reportpages/tabdoppiabasestampaincludi.h"
#include "ui/reportpages/tabdoppiabasestampapagina.h"
#include "ui/reportpages/tabselezionasuddivisioneperiodo.h"
#include "ui/reportpages/tabdoppiabasestampasezionijc.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/parametrireportsezionidoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/doppiaba/reportsezionidoppiagruppi.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/parametrireport.h"
#include "zelapp/reportlayout/reportsezionimodelindex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_reportgruppipages {

// Turns a compact "key=value" list into a table row, so the chart below stays readable.
// "A=1000;D=Cash;C=1;R=10;O=1000.00" sets column 1011 to 1000, 1012 to Cash, 1013 to 1, 1014 to 10
// and 1024 to 1000.00. Empty parts are skipped, so an empty text gives a row with no cells set.
TipoRiga rgpRiga(const QString &rowText)
{
    TipoRiga row;
    for (const QString &cell : rowText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first equals sign separates key and value, so a value may contain further ones
        // but never a semicolon, which ends the cell.
        const int eq = cell.indexOf(QLatin1Char('='));
        const QString key = cell.left(eq);
        // The key O has no branch of its own: it reaches 1024 through the final fallback, as would
        // any key not listed here. A new key therefore needs its own branch before that fallback.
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

// R names the group that a row adds up into: Cash goes to 10, 10 to 1, 1 to 01 and 01 to 00, which
// has no R and ends the chain. The two O amounts, 1000.00 and -1000.00, cancel out. The section
// tests look up these descriptions and depend on which groups follow each section row, so moving
// or renaming a row changes their expected values.
const QStringList kPiano = {
    QStringLiteral("S=*;D=Balance Sheet"),
    QStringLiteral("S=1;D=Assets"),
    QStringLiteral("A=1000;D=Cash;C=1;R=10;O=1000.00"),
    QStringLiteral("G=10;D=Liquidity;R=1"),
    QStringLiteral("A=1100;D=Debtors;C=1;R=1"),
    QStringLiteral("G=1;D=Total Assets;R=01"),
    QStringLiteral("S=2;D=Liabilities"),
    QStringLiteral("A=2000;D=Capital;C=2;R=2;O=-1000.00"),
    QStringLiteral("G=2;D=Total Liabilities;R=01"),
    QStringLiteral("G=01;D=Result of the balance sheet;R=00"),
    QStringLiteral("S=*;D=Profit and Loss Statement"),
    QStringLiteral("S=3;D=Expenses"),
    QStringLiteral("A=3000;D=Rent;C=3;R=3"),
    QStringLiteral("G=3;D=Total Expenses;R=02"),
    QStringLiteral(""),
    QStringLiteral("S=4;D=Revenue"),
    QStringLiteral("A=4000;D=Sales;C=4;R=4"),
    QStringLiteral("G=4;D=Total Revenue;R=02"),
    QStringLiteral("G=02;D=Result of profit and loss;R=00"),
    QStringLiteral("G=00;D=Difference"),
};

// Books for one test: the chart above, the year 2026 and a single entry of 500.00 on accounts 1000
// and 4000. Members are destroyed in reverse order, so the report goes first, then the parameters,
// and the books they were built from last. Keep that order when adding fields.
struct Libro
{
    Libro()
        : libro(LibriEsempio::condivisi(100, 100)
                    .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                    .conti(piano())
                    .registrazioni({rigaConta({{1010, "20260110"}, {1350, "1000"}, {1351, "4000"}, {1352, "500.00"}})}))
    {
        // The accounts are recalculated after chart and entry are in place, before any parameters,
        // report or page is built on them.
        libro.conta->RicalcolaTutto();
        // The same object as libro.conta, seen through its double-entry type, which the report and
        // several pages are given. This struct does not delete it.
        conta = dynamic_cast<ContDoppia *>(libro.conta);
        parametri.reset(new ReportBilancioPerGruppi_Parametri(libro.conta, 15000));
    }
    static QList<TipoRiga> piano()
    {
        QList<TipoRiga> rows;
        for (const QString &r : kPiano)
            rows << rgpRiga(r);
        return rows;
    }
    // Builds and computes a fresh report from the parameters and keeps it in this struct. The
    // returned reference, and any page built on its root, is good only until the next call or the
    // end of the Libro, because reset deletes the previous report.
    ReportSezioniDoppiaGruppi &calcola()
    {
        report.reset(new ReportSezioniDoppiaGruppi(conta, *parametri, 15000));
        report->AggiornaDatiReport_Normale();
        return *report;
    }
    LibroConta libro;
    ContDoppia *conta = nullptr;
    std::unique_ptr<ReportBilancioPerGruppi_Parametri> parametri;
    std::unique_ptr<ReportSezioniDoppiaGruppi> report;
};

// Searches depth first, testing a row before its children, and returns the first item whose
// original description matches exactly, or an invalid index. The exact match matters: "Assets"
// finds the section and not the group "1 Total Assets". The cast is unchecked, so the model passed
// in must really be a ReportSezioniModelIndex, not a proxy around one.
QModelIndex trovaItem(const QAbstractItemModel *model, const QString &description, const QModelIndex &parent = {})
{
    const auto *m = static_cast<const ReportSezioniModelIndex *>(model);
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        // A row without a report item is not a match, but its children are still searched below.
        if (const IReportItem *item = m->reportItem(index))
            if (item->DescrizioneOriginale() == description)
                return index;
        const QModelIndex inside = trovaItem(model, description, index);
        if (inside.isValid())
            return inside;
    }
    return {};
}

// The report page with a scripted file chooser.
class PaginaProspetto : public TabDoppiabaseProspetto
{
public:
    using TabDoppiabaseProspetto::TabDoppiabaseProspetto;
    // What the scripted chooser answers. Left empty, it plays the part of a cancelled dialog.
    QString risposta;
    // The start path the page last asked for, kept so that a test can check where the chooser
    // would have opened.
    QString partenza;

protected:
    // Replaces the real file dialog, which would block the test waiting for a user. Title and
    // filter are ignored.
    QString ChiediFile(const QString &, const QString &start, const QString &) override
    {
        partenza = start;
        return risposta;
    }
};

// Collects the texts of the first column in row order, so a list can be compared in one check that
// also shows the differing entry.
QStringList voci(const QStandardItemModel *model)
{
    QStringList out;
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->item(i)->text();
    return out;
}

// Each test builds its own Libro and parameter records, so changes made through a page do not
// reach the next test. The temporary folder is the only member they share. Most tests work on
// widgets that are never shown, which is why they check isEnabled and isHidden and not isVisible.
class TestReportGruppiPages : public QObject
{
    Q_OBJECT

    // A report definition document with these rows in its table.
    QString salvaDefinizione(const QString &name, const QList<TipoRiga> &rows)
    {
        OpzioniCreaCartella o(CartellaAppDes(100, 500, 0));
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        // The document belongs to the manager that creates it and is handed back to it after
        // saving. Callers get only the path, which is empty if creating or saving failed.
        ZelCartella *def = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(o);
        if (!def)
            return QString();
        RigaList list;
        for (const TipoRiga &r : rows)
            list.AddRiga(r, true);
        def->GetTabDati(100)->SetRighe(list);
        const QString path = m_dir.filePath(name);
        // The result is kept in a variable because the document must be released whether or not
        // saving worked, and must not be used afterwards.
        const bool ok = def->SalvaInFile(path, false, false);
        ToolMgr::cartMgr->RilasciaZelCartella(def, false);
        return ok ? path : QString();
    }
    // Holds the saved definitions and removes them with the test object.
    QTemporaryDir m_dir;

private slots:
    // Qt Test runs this once before the other slots, and a failed check here stops them from
    // running.
    void initTestCase()
    {
        avviaTestContaCondiviso();
        // A manager that is already present is kept, since the global pointer is shared; one is
        // created only when there is none. The helper that saves definitions works through it.
        if (!ToolMgr::cartMgr)
            ToolMgr::cartMgr = new ZelCartMgr;
        QVERIFY(m_dir.isValid());
    }

    // ---- the accounting report's first page

    // Kinds 0 and 1 need neither a file nor a grouping column: those
    // controls are off, and a file name typed there is not stored.
    void reportKindControls_data()
    {
        // The external column is the expected state of all the file and grouping controls, and it
        // also decides which file name must be stored.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("external");
        QTest::addColumn<QString>("radio");
        QTest::newRow("as the accounts table") << 0 << false << "reportAccountsRadioButton";
        QTest::newRow("by class") << 1 << false << "reportByClassRadioButton";
        QTest::newRow("external") << 2 << true << "reportExternalRadioButton";
    }
    void reportKindControls()
    {
        QFETCH(int, kind);
        QFETCH(bool, external);
        QFETCH(QString, radio);
        Libro b;
        ProspettoParam p;
        // The page writes into this record, so the record is declared first and outlives the page.
        // The same order is kept wherever a page gets its own parameters.
        p.tipoProspetto = kind;
        p.csFileProsp = QStringLiteral("stored.ac2");
        TabDoppiabaseProspetto page(b.conta, p);
        QVERIFY(page.findChild<QRadioButton *>(radio)->isChecked());
        QCOMPARE(page.fileProspettoLineEdit->isEnabled(), external);
        QCOMPARE(page.fileProspettoButton->isEnabled(), external);
        QCOMPARE(page.mancaRagrCheckBox->isEnabled(), external);
        // A file that cannot be read lists no accounts: the combo is on.
        QCOMPARE(page.ncdContiComboBox->isEnabled(), external);
        // The stored name is shown even while its box is off, so switching kinds does not lose it
        // from view.
        QCOMPARE(page.fileProspettoLineEdit->text(), QStringLiteral("stored.ac2"));
        page.fileProspettoLineEdit->setText(QStringLiteral("typed.ac2"));
        QVERIFY(page.LeggiDatiDialog());
        // With kinds 0 and 1 the box holds typed.ac2 but is disabled, so the record keeps
        // stored.ac2. With kind 2 the typed name replaces it.
        QCOMPARE(p.csFileProsp, external ? QStringLiteral("typed.ac2") : QStringLiteral("stored.ac2"));
    }

    // The kind is written the moment it is clicked.
    void kindWrittenAtOnce()
    {
        Libro b;
        ProspettoParam p;
        TabDoppiabaseProspetto page(b.conta, p);
        page.reportExternalRadioButton->click();
        // LeggiDatiDialog has not been called, so this value can only come from the click itself.
        // The second click goes back to a kind without a file, to show that the controls are
        // switched off again as well as on.
        QCOMPARE(p.tipoProspetto, 2);
        QVERIFY(page.fileProspettoLineEdit->isEnabled());
        page.reportByClassRadioButton->click();
        QCOMPARE(p.tipoProspetto, 1);
        QVERIFY(!page.fileProspettoLineEdit->isEnabled());
        QVERIFY(!page.ncdContiComboBox->isEnabled());
    }

    // "Totals only" turns the two include boxes off, keeping their marks,
    // which are stored.
    void totalsOnlyKeepsTheIncludeMarks()
    {
        Libro b;
        ProspettoParam p;
        p.opzioneConMovimento = true;
        p.opzioneSaldoZero = false;
        TabDoppiabaseProspetto page(b.conta, p);
        QVERIFY(page.conMovCheckBox->isEnabled());
        page.SoloTotCheckBox->click();
        QVERIFY(p.opzioneSoloTotali);
        QVERIFY(!page.conMovCheckBox->isEnabled());
        QVERIFY(!page.saldoZeroCheckBox->isEnabled());
        QVERIFY(page.conMovCheckBox->isChecked());
        QVERIFY(!page.saldoZeroCheckBox->isChecked());
        // The record is changed behind the page's back. LeggiDatiDialog must then set it to true
        // again from the disabled box; without this line the initial value alone would satisfy the
        // check.
        p.opzioneConMovimento = false;
        QVERIFY(page.LeggiDatiDialog());
        QVERIFY(p.opzioneConMovimento);
        QVERIFY(!p.opzioneSaldoZero);
        page.SoloTotCheckBox->click();
        QVERIFY(!p.opzioneSoloTotali);
        QVERIFY(page.conMovCheckBox->isEnabled());
        QVERIFY(page.saldoZeroCheckBox->isEnabled());
    }

    // The grouping list offers the group columns; an unknown stored column
    // shows and stores the first one; a text naming no column stores 1015.
    void groupingColumn_data()
    {
        // Stored is the column in the record before the page opens, accepted the one after reading
        // it back. The row with 9999 falls to the first entry, BClass, and so comes back as 1013.
        // Table 101 gives an empty list and an empty text, and so 1015.
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("accepted");
        QTest::newRow("Gr") << 100 << 1014 << "Gr" << 1014;
        QTest::newRow("Gr2") << 100 << 1016 << "Gr2" << 1016;
        QTest::newRow("unknown column") << 100 << 9999 << "BClass" << 1013;
        QTest::newRow("no categories table") << 101 << 1014 << "" << 1015;
    }
    void groupingColumn()
    {
        QFETCH(int, table);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, accepted);
        Libro b;
        ProspettoParam p;
        p.tabIdVisibile = table;
        p.ncdGRConti = stored;
        p.tipoProspetto = 2;
        TabDoppiabaseProspetto page(b.conta, p);
        // Only the first four entries are compared, which leaves room for further columns after
        // them.
        if (table == 100)
            QCOMPARE(voci(page.modelNcd()).mid(0, 4), (QStringList{"BClass", "Gr", "Gr1", "Gr2"}));
        else
            QCOMPARE(page.modelNcd()->rowCount(), 0);
        QCOMPARE(page.ncdContiComboBox->currentText(), shown);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(p.ncdGRConti, accepted);
    }

    // A definition that lists accounts needs no grouping column: the combo
    // is off for it, on for one that lists groups only. Typing a name does
    // not ask again; choosing it with the browse button does.
    void groupingForDefinitions_data()
    {
        QTest::addColumn<bool>("accounts");
        QTest::newRow("groups only") << false;
        QTest::newRow("accounts") << true;
    }
    void groupingForDefinitions()
    {
        QFETCH(bool, accounts);
        // The basic definition has one group row with a code in 1010. The accounts case adds a row
        // with an account in 1011, and that row alone makes the expected state of the combo
        // change.
        QList<TipoRiga> rows = {rigaConta({{1010, "A"}, {1012, "Assets"}})};
        if (accounts)
            rows << rigaConta({{1011, "1000"}, {1014, "A"}});
        // Both data rows save under the same file name, so the second run writes over the first.
        const QString path = salvaDefinizione(QStringLiteral("def72.ac2"), rows);
        QVERIFY(!path.isEmpty());
        Libro b;
        ProspettoParam p;
        p.tipoProspetto = 2;
        p.csFileProsp = path;
        {
            // First case: the name is already in the record, so the definition is examined while
            // the page is being built. The block ends this page before the record is emptied for
            // the second case.
            TabDoppiabaseProspetto page(b.conta, p);
            QCOMPARE(page.ncdContiComboBox->isEnabled(), !accounts);
        }
        p.csFileProsp.clear();
        // Second case: the page starts with no file and a combo that is on, so a later change can
        // only come from typing or browsing.
        PaginaProspetto page(b.conta, p);
        QVERIFY(page.ncdContiComboBox->isEnabled());
        page.fileProspettoLineEdit->setText(path);
        QVERIFY(page.ncdContiComboBox->isEnabled());
        page.risposta = path;
        page.fileProspettoButton->click();
        QCOMPARE(page.ncdContiComboBox->isEnabled(), !accounts);
    }

    // A chosen file inside the books' folder is kept relative to it; one
    // outside with its full path; cancelling keeps the name.
    void browse_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::newRow("inside") << "/data/firm/defs/report.ac2" << "defs/report.ac2";
        QTest::newRow("outside") << "/elsewhere/report.ac2" << "/elsewhere/report.ac2";
        QTest::newRow("cancelled") << "" << "old.ac2";
    }
    void browse()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        Libro b;
        // Only the name matters here, as it supplies the folder that relative names are resolved
        // against. The test creates no file at this path.
        b.libro.doc->SetNomeFile(QStringLiteral("/data/firm/books.ac2"));
        ProspettoParam p;
        p.tipoProspetto = 2;
        p.csFileProsp = QStringLiteral("old.ac2");
        PaginaProspetto page(b.conta, p);
        page.risposta = chosen;
        page.fileProspettoButton->click();
        // The stored old.ac2 is relative, so the chooser opens at the books' folder plus that
        // name, whatever is chosen afterwards.
        QCOMPARE(page.partenza, QStringLiteral("/data/firm/old.ac2"));
        // For the first row the prefix /data/firm/ is removed and defs/report.ac2 remains. The
        // record is already up to date after the click, without LeggiDatiDialog.
        QCOMPARE(p.csFileProsp, stored);
        QCOMPARE(page.fileProspettoLineEdit->text(), stored);
    }

    // ---- rows page

    void rowsPageAccountsBox()
    {
        // The page writes each click straight into these options, so they are checked without
        // reading the dialog back.
        ParametriReportSezioniDoppia options;
        Libro b;
        TabDoppiabaseStampaIncludi page(*b.parametri, &options);
        page.accountsZeroCheckBox->click();
        QVERIFY(options.IncludiContiSaldoZero().Value());
        QVERIFY(page.accountsCheckBox->isChecked());
        // The option is the reverse of the box: unticking accounts sets EscludiConti. The two
        // dependent boxes are switched off but keep their marks, so ticking accounts again brings
        // back the earlier choice.
        page.accountsCheckBox->click();
        QVERIFY(options.EscludiConti().Value());
        QVERIFY(!page.accountsZeroCheckBox->isEnabled());
        QVERIFY(!page.accountsWithTransCheckBox->isEnabled());
        QVERIFY(page.accountsZeroCheckBox->isChecked());
        page.accountsCheckBox->click();
        QVERIFY(!options.EscludiConti().Value());
        QVERIFY(page.accountsZeroCheckBox->isEnabled());
        page.emptyRowsCheckBox->click();
        // Compared with the box and not with a fixed value, so the check holds whichever state the
        // box started in. This option too is the reverse of its box, while the transactions option
        // further down has the same sense.
        QCOMPARE(options.EscludiRigheVuote().Value(), !page.emptyRowsCheckBox->isChecked());
        page.groupsZeroCheckBox->click();
        QVERIFY(options.IncludiGruppiSaldoZero().Value());
        page.accountsWithTransCheckBox->click();
        QCOMPARE(options.IncludiContiConMovimenti().Value(), page.accountsWithTransCheckBox->isChecked());
    }

    // With a null options pointer the page still has to work: all boxes start unticked, the two
    // that depend on accounts are off, and a click changes the controls with no record to write
    // to.
    void rowsPageWithoutOptions()
    {
        Libro b;
        TabDoppiabaseStampaIncludi page(*b.parametri, nullptr);
        for (QCheckBox *box : page.findChildren<QCheckBox *>())
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        QVERIFY(!page.accountsZeroCheckBox->isEnabled());
        QVERIFY(!page.accountsWithTransCheckBox->isEnabled());
        page.accountsCheckBox->click();
        QVERIFY(page.accountsCheckBox->isChecked());
        QVERIFY(page.accountsZeroCheckBox->isEnabled());
        QVERIFY(page.LeggiDatiDialog());
    }

    // ---- sections page

    void sectionsCaptionsAndControls_data()
    {
        // Shown lists the object names of the controls that must be visible for the item; all
        // others in the full list must be hidden.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("shown");
        const QStringList title = {"hideSectionCheckBox", "hideRowCheckBox", "newPageCheckBox", "altTextLineEdit"};
        QTest::newRow("title") << "Balance Sheet" << "Section*: Balance Sheet" << title;
        // A numbered section has the controls of a title plus the percentage reference. Its code
        // appears only in the caption, whereas the descriptions of groups and accounts already
        // begin with theirs, as in "1 Total Assets".
        QTest::newRow("section") << "Assets" << "Section1: Assets"
                                 << (title + QStringList{"sectionPercRefComboBox"});
        QTest::newRow("group") << "1 Total Assets" << "Group:1 Total Assets"
                               << QStringList{"hideChildsCheckBox", "hideRowCheckBox", "rowShowAsAccountCheckBox",
                                              "newPageCheckBox", "altTextLineEdit"};
        QTest::newRow("account") << "1000 Cash" << "Row:1000 Cash"
                                 << QStringList{"hideRowCheckBox", "newPageCheckBox", "altTextLineEdit"};
    }
    void sectionsCaptionsAndControls()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QStringList, shown);
        Libro b;
        ReportSezioniDoppiaGruppi &r = b.calcola();
        TabDoppiabaseStampaSezioniJC page(b.conta, *b.parametri, r.Root());
        const QModelIndex index = trovaItem(page.sectionListtreeView->model(), item);
        QVERIFY(index.isValid());
        // Selecting the row is what makes the page load the item, so caption and controls are
        // checked only after this.
        page.sectionListtreeView->setCurrentIndex(index);
        QCOMPARE(page.itemGroupBox->title(), caption);
        const QStringList all = {"hideSectionCheckBox", "hideChildsCheckBox", "hideRowCheckBox",
                                 "rowShowAsAccountCheckBox", "newPageCheckBox", "altTextLineEdit",
                                 "sectionPercRefComboBox"};
        // Hidden and expected must be opposites for every name, which catches both a missing
        // control and a surplus one. The page is not shown, so isVisible would be false throughout
        // and tell nothing.
        for (const QString &name : all)
            QVERIFY2(page.findChild<QWidget *>(name)->isHidden() != shown.contains(name), qPrintable(name));
        // These controls exist on the page but stay hidden for every kind of item. The casts give
        // the list a single pointer type.
        for (QWidget *w : {static_cast<QWidget *>(page.fileProspettoLineEdit),
                           static_cast<QWidget *>(page.ncdContiComboBox),
                           static_cast<QWidget *>(page.reportExternalRadioButton),
                           static_cast<QWidget *>(page.sectionHideLevelSlider)})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        QVERIFY(!page.sectionListtreeView->isHidden());
    }

    // A hidden section's row cannot be hidden on its own; rows that an
    // ancestor leaves out are hidden in the tree while it does.
    void hideSection()
    {
        Libro b;
        ReportSezioniDoppiaGruppi &r = b.calcola();
        TabDoppiabaseStampaSezioniJC page(b.conta, *b.parametri, r.Root());
        QAbstractItemModel *model = page.sectionListtreeView->model();
        const QModelIndex title = trovaItem(model, QStringLiteral("Balance Sheet"));
        page.sectionListtreeView->setCurrentIndex(title);
        QVERIFY(page.hideRowCheckBox->isEnabled());
        // Assets lies below the title, so hiding the title's section must hide this row. The index
        // is used again after both clicks, which requires the tree to hide rows in the view and
        // leave the model's structure alone.
        const QModelIndex assets = trovaItem(model, QStringLiteral("Assets"));
        QVERIFY(!page.sectionListtreeView->isRowHidden(assets.row(), assets.parent()));
        page.hideSectionCheckBox->click();
        QVERIFY(page.CurrentItem()->Parametri()->EscludiSezione().Value());
        QVERIFY(!page.hideRowCheckBox->isEnabled());
        QVERIFY(page.sectionListtreeView->isRowHidden(assets.row(), assets.parent()));
        page.hideSectionCheckBox->click();
        QVERIFY(page.hideRowCheckBox->isEnabled());
        QVERIFY(!page.sectionListtreeView->isRowHidden(assets.row(), assets.parent()));
    }

    // A section offers "Determined by software" and its own groups only; a
    // choice is written at once; a stored group not offered shows the first.
    void percentageReference()
    {
        Libro b;
        ReportSezioniDoppiaGruppi &r = b.calcola();
        TabDoppiabaseStampaSezioniJC page(b.conta, *b.parametri, r.Root());
        // Counts the column change signal: the user's choice must send it once, and moving between
        // items must not send it.
        QSignalSpy columns(&page, &TabDoppiabaseStampaSezioniJC::listaColonneChanged);
        QAbstractItemModel *model = page.sectionListtreeView->model();
        page.sectionListtreeView->setCurrentIndex(trovaItem(model, QStringLiteral("Assets")));
        // The keys follow the chart: between the Assets row and the Liabilities row stand groups
        // 10 and 1, while after Revenue come 4, 02 and 00. The empty key in front belongs to the
        // "Determined by software" entry.
        QStringList keys;
        for (const ContCampo &c : page.ListaGruppi())
            keys << c.CampoDatiGet(1);
        QCOMPARE(keys, (QStringList{"", "10", "1"}));
        QCOMPARE(page.sectionPercRefComboBox->itemText(0), QStringLiteral("Determined by software"));
        // Entry 2 is group 1, after the empty entry and group 10.
        page.sectionPercRefComboBox->setCurrentIndex(2);
        QCOMPARE(page.CurrentItem()->Parametri()->RiferimentoPercSezione().Value(), QStringLiteral("1"));
        QCOMPARE(columns.count(), 1);
        page.sectionListtreeView->setCurrentIndex(trovaItem(model, QStringLiteral("Revenue")));
        QCOMPARE(page.sectionPercRefComboBox->currentIndex(), 0);
        keys.clear();
        for (const ContCampo &c : page.ListaGruppi())
            keys << c.CampoDatiGet(1);
        QCOMPARE(keys, (QStringList{"", "4", "02", "00"}));
        page.sectionListtreeView->setCurrentIndex(trovaItem(model, QStringLiteral("Assets")));
        // Returning to Assets selects the stored group again. The signal count is still 1, so
        // refilling the combo is not mistaken for a choice.
        QCOMPARE(page.sectionPercRefComboBox->currentIndex(), 2);
        QCOMPARE(columns.count(), 1);
    }

    // The alternative text is written as typed, keeps the cursor, and an
    // empty text removes it.
    void alternativeText()
    {
        Libro b;
        ReportSezioniDoppiaGruppi &r = b.calcola();
        TabDoppiabaseStampaSezioniJC page(b.conta, *b.parametri, r.Root());
        // Keyboard focus needs a window on screen, so this page is really shown and waited for.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.sectionListtreeView->setCurrentIndex(
            trovaItem(page.sectionListtreeView->model(), QStringLiteral("1 Total Assets")));
        page.altTextLineEdit->setFocus();
        QTest::keyClicks(page.altTextLineEdit, QStringLiteral("Assets"));
        QCOMPARE(page.altTextLineEdit->text(), QStringLiteral("Assets"));
        QCOMPARE(page.CurrentItem()->Parametri()->Descrizione().Value(), QStringLiteral("Assets"));
        // Typing at the front reveals a cursor that moves when the page writes the text back. If
        // it jumped to the end after the first key, the result would be "AAssetsll " and not "All
        // Assets".
        page.altTextLineEdit->setCursorPosition(0);
        QTest::keyClicks(page.altTextLineEdit, QStringLiteral("All "));
        QCOMPARE(page.altTextLineEdit->text(), QStringLiteral("All Assets"));
        page.altTextLineEdit->selectAll();
        QTest::keyClick(page.altTextLineEdit, Qt::Key_Delete);
        // The entry itself must be gone from the item's stored text, not merely left with an empty
        // value.
        QVERIFY(!page.CurrentItem()->Parametri()->GetVariabile().contains(QStringLiteral("DES")));
    }

    // The external report is not offered on this page: a record that asks
    // for it is brought back, and "show as account" clears it too.
    void externalReportCleared()
    {
        Libro b;
        ReportSezioniDoppiaGruppi &r = b.calcola();
        b.parametri->usaReportContabile = true;
        // Kind 2 is reset, together with its flag, by building the page alone. Kind 1 below passes
        // through the constructor unchanged and is cleared only by the click.
        b.parametri->tipoReportContabile = 2;
        {
            TabDoppiabaseStampaSezioniJC page(b.conta, *b.parametri, r.Root());
            QCOMPARE(b.parametri->tipoReportContabile, 0);
            QVERIFY(!b.parametri->usaReportContabile);
        }
        b.parametri->usaReportContabile = true;
        b.parametri->tipoReportContabile = 1;
        TabDoppiabaseStampaSezioniJC page(b.conta, *b.parametri, r.Root());
        QCOMPARE(b.parametri->tipoReportContabile, 1);
        page.sectionListtreeView->setCurrentIndex(
            trovaItem(page.sectionListtreeView->model(), QStringLiteral("10 Liquidity")));
        page.rowShowAsAccountCheckBox->click();
        QVERIFY(!b.parametri->usaReportContabile);
        QCOMPARE(b.parametri->tipoReportContabile, 0);
        QVERIFY(page.CurrentItem()->Parametri()->GruppoParificatoAConto().Value());
    }

    // ---- header and developer pages

    void headerPage()
    {
        Libro b;
        ReportBilancioPerGruppi_Parametri &p = *b.parametri;
        p.csIntestazione2 = QStringLiteral("Second");
        p.conNumeriPagina = true;
        TabDoppiabaseStampaPagina page(p);
        QCOMPARE(page.intest2LineEdit->text(), QStringLiteral("Second"));
        QVERIFY(page.pageNumberCheckBox->isChecked());
        // The spaces around the text must survive both the period refresh and the reading back, so
        // nothing may trim it. The refresh must also not reload the stored heading over what was
        // typed.
        page.intest4LineEdit->setText(QStringLiteral("  Fourth "));
        page.coverPageCheckBox->setChecked(true);
        page.pageNumberCheckBox->setChecked(false);
        page.AggiornaDatiPeriodo();
        QCOMPARE(page.intest4LineEdit->text(), QStringLiteral("  Fourth "));
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(p.csIntestazione4, QStringLiteral("  Fourth "));
        QVERIFY(p.conPaginaIniziale);
        QVERIFY(!p.conNumeriPagina);
    }

    void developerPage()
    {
        Libro b;
        ReportBilancioPerGruppi_Parametri &p = *b.parametri;
        // The developer flags live in two places, some in the style parameters and some directly
        // in the report parameters, and the test covers both. The period table box is never
        // touched and must stay false.
        p.parametriStile.stampaMessaggiErrore = true;
        TabDoppiabaseStampaDevelopers page(p);
        QVERIFY(page.stampaErroriCheckBox->isChecked());
        QCOMPARE(page.tabPeriodCheckBox->text(), QStringLiteral("S&how tabPeriod"));
        page.noEsclusioneRigheCheckBox->setChecked(true);
        page.tabJournalCalcCheckBox->setChecked(true);
        QVERIFY(page.LeggiDatiDialog());
        QVERIFY(p.parametriStile.rimuoviEsclusioneRighe);
        QVERIFY(p.visualizzaTabellaJournalCalc);
        QVERIFY(!p.visualizzaTabellaPeriodo);
    }

    // ---- the accounting report's composition editor

    void editorStoresUnderTheDialogsName_data()
    {
        // Saving under a new name removes the old entry, except for the default one, which must
        // remain beside the new entry.
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("oldKept");
        QTest::newRow("renamed") << "Draft" << false;
        QTest::newRow("default kept") << QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT) << true;
    }
    void editorStoresUnderTheDialogsName()
    {
        QFETCH(QString, from);
        QFETCH(bool, oldKept);
        Libro b;
        IPreferiti list = b.conta->Resoconto_Preferiti();
        ProspettoParam stored;
        // A setting the dialog script never touches. Finding it under the new name shows that the
        // editor started from the stored record and not from an empty one.
        stored.opzioneSaldoZero = true;
        list.SetParametriPreferito(from, stored);
        DoppiaBaseProspettoEditor editor(b.conta);
        // The handler is set up before ModificaPreferito because that call stays inside the modal
        // dialog until it is closed.
        ZelTestUi::whenModal([](QWidget *modal) {
            auto *dlg = qobject_cast<DlgDoppiabaseProspetto *>(modal);
            // An unexpected dialog is closed at once so the test can go on to its checks and not
            // hang.
            if (!dlg) {
                modal->close();
                return;
            }
            dlg->GetTabPreferito()->nameLineEdit->setText(QStringLiteral("Final"));
            dlg->tabProspetto->reportByClassRadioButton->click();
            dlg->accept();
        });
        // The name is passed in and out: it selects the entry to edit and comes back as the name
        // it was saved under.
        QString name = from;
        QVERIFY(editor.ModificaPreferito(list, name, nullptr));
        QCOMPARE(name, QStringLiteral("Final"));
        QCOMPARE(list.EsistePreferito(from), oldKept);
        ProspettoParam back;
        QVERIFY(list.GetParametriPreferito(QStringLiteral("Final"), back));
        QCOMPARE(back.tipoProspetto, 1);
        QVERIFY(back.opzioneSaldoZero);
        QCOMPARE(editor.Parametri().tipoProspetto, 1);
        QVERIFY(editor.CreaTabDati());
    }

    void editorCancelledKeepsOnlyThePage()
    {
        Libro b;
        IPreferiti list = b.conta->Resoconto_Preferiti();
        ProspettoParam stored;
        list.SetParametriPreferito(QStringLiteral("Draft"), stored);
        // Starts from page 0 so that the 2 found after cancelling can only come from the tab
        // chosen in the dialog.
        list.SetLastPageIndex(0);
        DoppiaBaseProspettoEditor editor(b.conta);
        ZelTestUi::whenModal([](QWidget *modal) {
            auto *dlg = qobject_cast<DlgDoppiabaseProspetto *>(modal);
            if (dlg) {
                // This click changes the dialog's working parameters, yet after the rejection both
                // the stored entry and the editor must still have kind 0.
                dlg->tabProspetto->reportExternalRadioButton->click();
                dlg->setCurrentTabWidget(dlg->tabSuddivisione);
            }
            static_cast<QDialog *>(modal)->reject();
        });
        QString name = QStringLiteral("Draft");
        QVERIFY(!editor.ModificaPreferito(list, name, nullptr));
        QCOMPARE(name, QStringLiteral("Draft"));
        QCOMPARE(list.GetLastPageIndex(), 2);
        ProspettoParam back;
        QVERIFY(list.GetParametriPreferito(QStringLiteral("Draft"), back));
        QCOMPARE(back.tipoProspetto, 0);
        QCOMPARE(editor.Parametri().tipoProspetto, 0);
    }
};

} // namespace zt_reportgruppipages

using zt_reportgruppipages::TestReportGruppiPages;
// The macro takes the plain class name, which the using declaration brings out of the namespace.
// The moc file is included at the end because the Q_OBJECT class is defined in this source file
// and the generated code needs its full definition.
ZEL_TEST(TestReportGruppiPages)
#include "tst_reportgruppipages.moc"
