// The archive of a whole accounting document: the option record (items,
// defaults, XML and command forms), the driver's run on double-entry books
// (tables in order and in their chosen views, the transactions' extra
// columns only while written, refusal and cancellation), and the command
// entry with its stored composition.
#include "common/zeltest.h"

#include "base/common/domandautente.h"
#include "common/libriesempio.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/converters/convtopdf.h"
#include "base/converters/convtoxml.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/ipreferiti.h"
#include "base/messages/msgmgr.h"
#include "system/zelclock.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/archive/cb_archiviato.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/accountingreport.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "common/pdfclient.h"
#include "zelapp/registratipiapplicazione.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_cb_archiviato {

using Param = CB_ArchiviaTo_parametri;

// Double-entry books with VAT: three accounts, two transactions.
struct Libri : LibroConta
{
    // Delegates to the recipe constructor, so the standard books and books built from an adjusted
    // recipe take the same path. accountsByPeriod uses the other constructor, adding a period to
    // libri() before building.
    Libri()
        : Libri(libri())
    {
    }
    explicit Libri(const LibriEsempio &ricetta)
        : LibroConta(ricetta)
    {
    }
    // Static, because the default constructor calls it before the base object exists, and because
    // tests can extend the recipe it returns before any books are built. The two transactions
    // leave Cash at 100.00 + 250.00 = 350.00, Sales at -100.00 and Debts at -250.00. Those totals
    // are expected again in accountsByPeriod and reportWithComposition, so changing an amount or
    // account here breaks them.
    static LibriEsempio libri()
    {
        return LibriEsempio::condivisi(100, 110)
            .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}}),
                    rigaConta({{1011, "2000"}, {1012, "Debts"}, {1013, "2"}}),
                    rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}})})
            .registrazioni({rigaConta({{1010, "20240105"}, {1012, "Opening sale"}, {1350, "1000"}, {1351, "3000"},
                                       {1352, "100.00"}}),
                            rigaConta({{1010, "20240210"}, {1012, "Loan"}, {1350, "1000"}, {1351, "2000"},
                                       {1352, "250.00"}})});
    }
    // A table of a single column cannot be written as XML: the VAT codes
    // are made so, and the converter refuses them.
    void rifiutaCodiciIva()
    {
        ZDTabDati *codes = doc->GetTabDati(110);
        QVERIFY(codes);
        ColonnaList one = codes->GetVisteList().GetDefinizioneColonne();
        while (one.count() > 1)
            one.colonne.removeLast();
        codes->VisteList().definizioneColonne = one;
    }
    // Lists the ids of the tables these books really have, in the fixed order in which the option
    // record offers them. Tables that are missing are skipped, so expectations built on this list
    // follow the document instead of assuming a given chart.
    QList<int> tabelle() const
    {
        QList<int> ids;
        // The sequence is deliberate and not numeric: defaults() compares it position by position
        // with the items, and refusedTableFailsAndRestores needs 110 to come after 103.
        for (int id : {100, 101, 103, 150, 110, 105, 106})
            if (doc->GetTabDati(quint32(id)))
                ids << id;
        return ids;
    }
};

// An XML converter that refuses one table and notes the tables it wrote.
class XmlCheRifiuta : public ConvToXml
{
public:
    XmlCheRifiuta(const ConvertTo_Parametri &options, int refused)
        : ConvToXml(options)
        , m_refused(refused)
    {
    }
    // Stands between the driver and the real converter. The refused table is turned away before
    // the base class sees it, so nothing of it is produced and the driver receives the same false
    // as for a real conversion failure. Other tables go through unchanged.
    bool Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista) override
    {
        if (table && int(table->GetTipoDataUnit()) == m_refused)
            return false;
        // The id is noted before the base class runs, so the list tells which tables were handed
        // on, not whether the base class accepted them. A null table is passed on without a note.
        if (table)
            scritte << int(table->GetTipoDataUnit());
        return ConvToXml::Add_Tabella(out, table, nrVista);
    }
    // Lets a test prove how far the run got before the refusal, for instance that the transactions
    // had already been converted.
    QList<int> scritte;

private:
    int m_refused;
};

// A PDF converter that refuses report documents and notes the refusals.
class PdfCheRifiutaReport : public ConvToPdf
{
public:
    using ConvToPdf::ConvToPdf;
    // Turns away report documents only. The handling of tables is inherited, so the archive's
    // ordinary tables still convert and the failure can be tied to the report.
    bool Add_Doc(Report::DocumentNode *, Report::CssStyleSheet *) override
    {
        ++rifiutati;
        return false;
    }
    // Tells a refused report apart from a run that failed earlier for another reason: without the
    // count both would look like the same false.
    int rifiutati = 0;
};

// Double-entry books whose accounting report cannot be computed.
class DoppiaSenzaReport : public ContDoppia
{
public:
    using ContDoppia::ContDoppia;
    // Replaces just the creation of the report. The rest of the double-entry behaviour is
    // inherited, so these books load and archive like normal ones until the accounts by period are
    // asked for.
    AccountingReport *CreaAccountingReport(const ProspettoParam &param) override
    {
        // The base report chooses no layout: its Esegui fails.
        return new AccountingReport(this, param);
    }
};

// Has the form of a creation function, so it can be given to the recipe's azione() and the sample
// books are built around DoppiaSenzaReport instead of the usual accounting class.
ContBase *creaDoppiaSenzaReport(ZelCartella *doc, const OpzioniCreaCartella &o)
{
    return new DoppiaSenzaReport(doc, o);
}

// The archive driver with a converter chosen by the test.
class DriverDiProva : public CB_ArchiviaTo
{
public:
    using CB_ArchiviaTo::CB_ArchiviaTo;
    // Swaps the driver's converter and deletes the one it held. The argument must come from new,
    // since a further call deletes it in turn, and it must be a different object from the one
    // held. The tests build the converter from the driver's own Parametri(), so the driver has to
    // exist first.
    void setConverter(ConvertTabellaTo *converter)
    {
        delete m_converter;
        m_converter = converter;
    }
};

// Ids in list order, whether ticked or not. Comparing the whole list checks the order, missing
// items and surplus items in one go.
QList<int> idsOf(Param &p)
{
    QList<int> ids;
    for (int i = 0; i < p.GetTableCount(); ++i)
        ids << p.GetTabellaByIndex(i)->GetId();
    return ids;
}

// The ticked subset, in the same order as idsOf(). When the two lists are equal, everything is
// ticked; a filtered copy of idsOf() can be compared with it directly.
QList<int> printedOf(Param &p)
{
    QList<int> ids;
    for (int i = 0; i < p.GetTableCount(); ++i)
        if (p.GetTabellaByIndex(i)->GetPrint())
            ids << p.GetTabellaByIndex(i)->GetId();
    return ids;
}

// Archives into memory and returns the result as text, with the driver's verdict in ok. Text is
// meaningful for the XML and HTML forms; for a PDF the caller may test only whether anything was
// written.
QString runArchive(CB_ArchiviaTo &driver, bool &ok)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ok = driver.Archivia(&buffer);
    return QString::fromUtf8(bytes);
}

// The "<Table ID=...>" elements of an XML archive, in file order.
QStringList tablesOf(const QString &xml)
{
    // Works by pattern and not with an XML parser, so it also accepts a fragment cut out of an
    // archive, as cashBooksArchiveCards passes. Repeated names are kept, because several tests
    // count how often the same table appears: four quarters of VAT give four equal names.
    QStringList ids;
    QRegularExpression re(QStringLiteral("<Table ID=\"([^\"]*)\""));
    for (auto it = re.globalMatch(xml); it.hasNext();)
        ids << it.next().captured(1);
    return ids;
}

// Qt Test calls initTestCase once before the tests and cleanupTestCase once after them. Each test
// builds its own books, so documents are not shared. What is shared is the temporary folder, the
// message manager and some global state (the progress tool, its update interval, the queued
// answers), which a test that changes it has to put back.
class TestCBArchiviaTo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Owned by this class and also published as ToolMgr::msgMgr, so a test may read messages
    // through either name. Messages pile up across tests: a test that looks at them clears the
    // list first.
    MsgMgr *m_msg = nullptr;

private slots:
    void initTestCase()
    {
        // The locale and the clock are fixed before any books are made, so that texts and dates in
        // the archives do not depend on the machine or the day of the run.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_dir.isValid());
        m_msg = new MsgMgr;
        m_msg->SetTestMode(true);
        ToolMgr::msgMgr = m_msg;
        ZelClock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9), Qt::UTC));
        RegistraTipiApplicazione();
    }
    void cleanupTestCase()
    {
        // The global pointer is cleared before the object goes, so nothing can reach the deleted
        // message manager through it.
        ToolMgr::msgMgr = nullptr;
        delete m_msg;
    }

    // ---- Options

    void defaults_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("html") << 1;
        QTest::newRow("xml") << 2;
        QTest::newRow("excel") << 3;
        QTest::newRow("pdf") << 5;
    }
    void defaults()
    {
        QFETCH(int, type);
        Libri b;
        // The expected list is derived from the document itself. These books have no categories,
        // so after 10005 it ends with 10001, 10003 and 10000, while 10002 and 10004 do not appear.
        Param p(type, b.doc.get(), nullptr);
        // The tables the document has in the fixed order, the VAT summary
        // of books with VAT and its periods, the accounts (and categories)
        // by period, the account (and category) cards, then the file
        // information, all ticked.
        QVERIFY(b.doc->GetTabDati(111));
        QList<int> expected = b.tabelle() + QList<int>{111, 10005};
        if (b.doc->GetTabDati(100))
            expected << 10001;
        if (b.doc->GetTabDati(101))
            expected << 10002;
        if (b.doc->GetTabDati(100))
            expected << 10003;
        if (b.doc->GetTabDati(101))
            expected << 10004;
        expected << 10000;
        // Since the expectation is built from what the document has, a document without its main
        // tables would match an equally short list. This makes sure that the comparison is about
        // real content.
        QVERIFY(expected.contains(100) && expected.contains(103) && expected.contains(110));
        // A PDF archive of double-entry books offers the enhanced report
        // first, ticked as the rest of the list.
        if (type == 5)
            expected.prepend(10006);
        QCOMPARE(idsOf(p), expected);
        QCOMPARE(printedOf(p), expected);
        QCOMPARE(p.GetTabella(111)->GetDescr(), QStringLiteral("VAT report"));
        QCOMPARE(p.GetTabella(10005)->GetDescr(), QStringLiteral("Vat Report Periods"));
        QCOMPARE(p.GetTabella(10005)->GetView(), p.GetTabella(111)->GetView());
        // The by-period item is named as the part, with no views to choose,
        // and its temporary table is gone.
        QCOMPARE(p.GetTabella(10001)->GetDescr(), QStringLiteral("Accounts Periods"));
        QVERIFY(p.GetTabella(10001)->GetViewList().isEmpty());
        QVERIFY(p.GetTabella(10001)->GetView().isEmpty());
        QVERIFY(!b.doc->GetTabDati(1002));
        // By default the accounts are split by month and the VAT by quarter. A full year therefore
        // gives twelve account periods and four VAT summaries, the numbers the run tests count on.
        QCOMPARE(p.contiPeriodiNrMesi, 1);
        QCOMPARE(p.ivaPeriodiNrMesi, 3);
        QVERIFY(p.periodiAnnoCompleto);
        QCOMPARE(p.formatoPagina, QStringLiteral("A4"));
        QVERIFY(p.numerazionePagineProgressiva);
        // The VAT defaults depend on the target format. HTML and PDF (1 and 5) have both flags on,
        // XML (2) keeps includiMov and drops includiPerc, and Excel (3) has both off.
        QCOMPARE(p.parametriIva.includiMov, type != 3);
        QCOMPARE(p.parametriIva.includiPerc, type != 3 && type != 2);
        // The document built its file-information table for the item.
        ZDTabDati *info = b.doc->GetTabDati(1000);
        QVERIFY(info);
        QCOMPARE(p.GetTabella(10000)->GetDescr(), info->GetHeader());
    }

    // The enhanced report per groups: items 10006 and 10007 of a PDF
    // archive only, 10007 from two stored compositions on; the choices are
    // the default and the stored names.
    void reportItems_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<int>("group");
        QTest::newRow("pdf, empty store") << 5 << QStringList() << QList<int>{10006} << 100;
        QTest::newRow("pdf, one") << 5 << QStringList{"Year"} << QList<int>{10006} << 100;
        QTest::newRow("pdf, two") << 5 << QStringList{"Year", "Half"} << QList<int>{10006, 10007} << 100;
        QTest::newRow("xhtml, two") << 1 << QStringList{"Year", "Half"} << QList<int>() << 100;
        QTest::newRow("xml, two") << 2 << QStringList{"Year", "Half"} << QList<int>() << 100;
        QTest::newRow("excel, two") << 3 << QStringList{"Year", "Half"} << QList<int>() << 100;
        // Income-expense books and cash books: the income and expense
        // statement's own store.
        QTest::newRow("income-expense pdf, default") << 5 << QStringList() << QList<int>{10006} << 110;
        QTest::newRow("income-expense pdf, two") << 5 << QStringList{"Year", "Half"} << QList<int>{10006, 10007}
                                                 << 110;
        QTest::newRow("cash book pdf, one") << 5 << QStringList{"Year"} << QList<int>{10006} << 130;
        QTest::newRow("cash book xhtml, two") << 1 << QStringList{"Year", "Half"} << QList<int>() << 130;
    }
    void reportItems()
    {
        QFETCH(int, type);
        QFETCH(QStringList, stored);
        QFETCH(QList<int>, items);
        QFETCH(int, group);
        // Exactly one of the two pointers is filled: group 100 uses the double-entry sample, other
        // groups start from empty books of their kind. Both are declared at function level, so the
        // reference b stays valid to the end of the test.
        std::unique_ptr<Libri> doppia(group == 100 ? new Libri : nullptr);
        std::unique_ptr<LibroConta> altra(group == 100 ? nullptr : new LibroConta(group, 100));
        LibroConta &b = doppia ? *doppia : *altra;
        const QString storeId =
            group == 100 ? QStringLiteral("ReportEnhancedGruppiJC") : QStringLiteral("ReportEnhancedSemplice");
        // The store is filled and saved before the option record is made. The record's constructor
        // already decides which report items exist, so compositions added later would come too
        // late for the list checked here.
        IPreferiti store = b.conta->PreferitiGetParam(storeId);
        QCOMPARE(store.Id(), storeId);
        for (const QString &name : stored) {
            ParametriDlgXML record;
            QVERIFY(store.SetParametriPreferito(name, record));
        }
        QVERIFY(store.Salva(false));
        Param p(type, b.doc.get(), nullptr);
        // Only the two report items are picked out, keeping their order. The rest of the list
        // differs between kinds of books and is checked in defaults().
        QList<int> reports;
        for (int id : idsOf(p))
            if (id == 10006 || id == 10007)
                reports << id;
        QCOMPARE(reports, items);
        for (int id : items) {
            const Param::Item *item = p.GetTabella(id);
            QCOMPARE(item->GetDescr(), QStringLiteral("Enhanced balance sheet"));
            QVERIFY(item->GetPrint());
            // The default composition is a choice of its own next to the stored ones: an empty
            // store gives one choice, two stored names give three.
            QCOMPARE(item->GetViewList().count(), stored.size() + 1);
        }
        // On the command line they are off unless their letters tick them.
        QMap<QString, QString> options;
        // Letters that do not concern the report items leave them unticked, although a fresh
        // record has them ticked. The second conversion on the same record shows that they can be
        // switched on again. For formats without these items both loops have nothing to do.
        options.insert(QStringLiteral("export_include"), QStringLiteral("B"));
        p.ConvertFrom_Map(options);
        for (int id : items)
            QVERIFY(!p.GetTabella(id)->GetPrint());
        options.insert(QStringLiteral("export_include"), QStringLiteral("OP"));
        p.ConvertFrom_Map(options);
        for (int id : items)
            QVERIFY(p.GetTabella(id)->GetPrint());
    }

    void itemFromTable()
    {
        Libri b;
        ZDTabDati *accounts = b.doc->GetTabDati(100);
        TipoVisteList &views = accounts->VisteList();
        // At least two views are needed, because the second one is hidden below and the list must
        // still have something to offer.
        QVERIFY(views.count() >= 2);
        // Hide the second view and make the third (or the first) the default.
        views.viste[1].visibile = false;
        // The default must be a view that is still visible. With three or more views it is the
        // third, which also proves that the default is found by its number and not by taking the
        // first; with two views only the first is left.
        const int defaultIndex = views.count() > 2 ? 2 : 0;
        views.defaultNrVista = views.at(defaultIndex).nrVista;
        Param::Item item(accounts);
        QCOMPARE(item.GetId(), 100);
        QCOMPARE(item.GetDescr(), accounts->GetHeader());
        // Hidden views are not offered, so the list is one shorter than the table's views. In each
        // choice field 1 holds the name used in XML and field 3 the name shown to the user.
        QCOMPARE(item.GetViewList().size(), views.count() - 1);
        QCOMPARE(item.GetViewList().first().CampoDatiGet(1), views.at(0).GetNomeVistaXML());
        QCOMPARE(item.GetViewList().first().CampoDatiGet(3), views.at(0).GetNomeVista());
        QCOMPARE(item.GetView(), views.at(defaultIndex).GetNomeVistaXML());
        // No view has the default number: the first view.
        views.defaultNrVista = 99999;
        // A new item is built here, because the item above read the default when it was made and
        // does not follow later changes of the table.
        QCOMPARE(Param::Item(accounts).GetView(), views.at(0).GetNomeVistaXML());
        QCOMPARE(item.GetType(), 1);
        // An item made on its own starts unticked. The ticks that defaults() finds on every item
        // are therefore the option record's doing, not the item's.
        QVERIFY(!item.GetPrint());
    }

    void itemLookups()
    {
        Libri b;
        Param p(2, b.doc.get(), nullptr);
        // The two ends behave differently: a negative index is taken as the first item, while an
        // index equal to the count or beyond the list gives null. Loops over the items must
        // therefore stop at GetTableCount().
        QCOMPARE(p.GetTabellaByIndex(-5), p.GetTabellaByIndex(0));
        QVERIFY(p.GetTabellaByIndex(p.GetTableCount()) == nullptr);
        QVERIFY(p.GetTabellaByIndex(p.GetTableCount() - 1) != nullptr);
        QVERIFY(p.GetTabella(10007) == nullptr);
        QVERIFY(p.GetTabella(103) != nullptr);
        // Presence only, not the flag.
        p.SetPrintTable(103, false);
        QVERIFY(p.GetPrintTable(103));
        QVERIFY(!p.GetPrintTable(10006));
        QVERIFY(!p.GetTabella(103)->GetPrint());
        p.SetPrintTable(10007, true); // no such item: nothing
        QVERIFY(p.GetTabella(10007) == nullptr);
        p.SetPrintTableAll(false);
        QVERIFY(printedOf(p).isEmpty());
        // The last argument is the value used when the letter is missing. For 100 the upper-case D
        // is in the text, so the item is ticked in spite of the false. For 103 both C and c are
        // there and the lower case prevails, so it stays off in spite of the true. Only 100 is
        // left ticked.
        p.SetPrintTableFromOption(100, QStringLiteral("xDy"), QLatin1Char('D'), false);
        p.SetPrintTableFromOption(103, QStringLiteral("Cc"), QLatin1Char('C'), true);
        QCOMPARE(printedOf(p), QList<int>{100});
        // Compositions as choices: "__default__" first as "Default".
        IPreferiti store;
        store.SetParametriPreferito(QStringLiteral("Year"), ParametriDlgXML());
        store.SetParametriPreferito(QStringLiteral("Quarter"), ParametriDlgXML());
        store.SetPreferitoInUso(QStringLiteral("Year"));
        // The new item goes to the front of the list, which is why it is looked up at index 0
        // below. The composition in use becomes its selected view.
        p.InsertTable(10006, QStringLiteral("Enhanced balance sheet"), store);
        Param::Item *report = p.GetTabellaByIndex(0);
        QCOMPARE(report->GetId(), 10006);
        QCOMPARE(report->GetView(), QStringLiteral("Year"));
        // Two stored compositions and the default make three. Quarter comes before Year in the
        // list, although it was stored after it.
        QCOMPARE(report->GetViewList().size(), 3);
        QCOMPARE(report->GetViewList().at(0).CampoDatiGet(1), QStringLiteral("__default__"));
        QCOMPARE(report->GetViewList().at(0).CampoDatiGet(3), QStringLiteral("Default"));
        QCOMPARE(report->GetViewList().at(1).CampoDatiGet(1), QStringLiteral("Quarter"));
    }

    void xmlForm()
    {
        Libri b;
        Param p(1, b.doc.get(), nullptr);
        // One value of each sort is moved away from its default: a tick, a view, a number, a flag,
        // a VAT option and the period. A field lost on the way through XML would otherwise read
        // back as the default and go unnoticed.
        p.SetPrintTable(103, false);
        p.GetTabella(100)->SetView(QStringLiteral("Other"));
        p.contiPeriodiNrMesi = 2;
        p.periodiAnnoCompleto = false;
        p.parametriIva.includiConti = true;
        p.periodo.SetPeriodo(CStringW(QStringLiteral("20240101")), CStringW(QStringLiteral("20240630")));
        const QDomElement e = p.ToXml().toElement();
        QCOMPARE(e.tagName(), QStringLiteral("ArchiviaOpzioniCB"));
        QStringList children;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            children << c.tagName();
        // The order of the elements is compared too, with the record's own fields first and those
        // of the base options after them.
        QCOMPARE(children, (QStringList{"contiPeriodiNrMesi", "periodiAnnoCompleto", "ivaPeriodiNrMesi",
                                        "exportItemList", "periodo", "parametriIva", "ArchiviaOpzioni",
                                        "ParametriDlgCC_default"}));
        // Each entry is wrapped twice, exportItemList, then exportItem, then ExportItem, and the
        // fields sit in the innermost element.
        const QDomElement first = e.firstChildElement(QStringLiteral("exportItemList"))
                                      .firstChildElement(QStringLiteral("exportItem"))
                                      .firstChildElement(QStringLiteral("ExportItem"));
        QCOMPARE(first.firstChildElement(QStringLiteral("id")).text(), QStringLiteral("100"));
        QCOMPARE(first.firstChildElement(QStringLiteral("viewSelected")).text(), QStringLiteral("Other"));

        // Read into fresh defaults: flags, views and own fields follow.
        Param read(1, b.doc.get(), nullptr);
        read.FromXml(e);
        QCOMPARE(idsOf(read), idsOf(p));
        QCOMPARE(printedOf(read), printedOf(p));
        QCOMPARE(read.GetTabella(100)->GetView(), QStringLiteral("Other"));
        QCOMPARE(read.contiPeriodiNrMesi, 2);
        QCOMPARE(read.periodiAnnoCompleto, false);
        QCOMPARE(read.parametriIva.includiConti, true);
        QVERIFY(read.periodo == p.periodo);

        // The XML never adds or removes items: an id the list lacks is
        // dropped, an item the XML lacks keeps its values.
        QDomDocument doc;
        // The two entries use the two accepted shapes: the fields inside an inner ExportItem, and
        // the fields directly inside exportItem. The empty print element reads as off, so 103
        // loses its tick, while its view becomes V.
        doc.setContent(QStringLiteral("<ArchiviaOpzioniCB><exportItemList>"
                                      "<exportItem><ExportItem><id>10007</id><print>1</print></ExportItem></exportItem>"
                                      "<exportItem><id>103</id><print/><viewSelected>V</viewSelected></exportItem>"
                                      "</exportItemList></ArchiviaOpzioniCB>"));
        Param partial(1, b.doc.get(), nullptr);
        partial.FromXml(doc);
        QCOMPARE(idsOf(partial), idsOf(p));
        QVERIFY(partial.GetTabella(10007) == nullptr);
        // Item 103 changes both its tick and its view, whereas item 100, absent from the XML, is
        // still ticked as in a fresh record.
        QVERIFY(!partial.GetTabella(103)->GetPrint());
        QCOMPARE(partial.GetTabella(103)->GetView(), QStringLiteral("V"));
        QVERIFY(partial.GetTabella(100)->GetPrint());
    }

    void commandForm_data()
    {
        QTest::addColumn<QString>("include"); // "-" for absent
        QTest::addColumn<QList<int>>("absent");
        // Each row lists the ids expected to be off. An id that the books do not offer has no
        // effect, since the expectation starts from the record's own list. 106 is named even where
        // no option is given: on the command line it is not included by default, unlike in a fresh
        // record.
        QTest::newRow("absent") << "-" << QList<int>{106};
        QTest::newRow("dO") << "dO" << QList<int>{100, 106};
        // The text holds both C and c, and the lower case switches 103 off whatever the order of
        // precedence in the text suggests; the b takes out the file information, 10000.
        QTest::newRow("lower wins") << "CcbE" << QList<int>{103, 106, 10000};
        QTest::newRow("H covers VAT codes") << "h" << QList<int>{106, 110, 111};
    }
    void commandForm()
    {
        QFETCH(QString, include);
        QFETCH(QList<int>, absent);
        Libri b;
        Param p(2, b.doc.get(), nullptr);
        QMap<QString, QString> options;
        // A missing option and an empty one are different inputs, so the row marked with a dash
        // inserts no key at all.
        if (include != QLatin1String("-"))
            options.insert(QStringLiteral("export_include"), include);
        p.ConvertFrom_Map(options);
        QList<int> expected;
        for (int id : idsOf(p))
            if (!absent.contains(id))
                expected << id;
        QCOMPARE(printedOf(p), expected);
        QVERIFY(p.GetTabella(10006) == nullptr);
    }

    void commandNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("ma");
        QTest::addColumn<int>("mv");
        QTest::addColumn<int>("mm");
        // A zero or negative number falls back to the default of its field instead of being
        // stored: 1 month for the accounts, 3 for the VAT, 36 for the maximum number of periods.
        // For example mm -4 gives 36, while mm 12 is taken as it is.
        QTest::newRow("ma 0") << "export_include_ma" << "0" << 1 << 3 << 36;
        QTest::newRow("ma 6") << "export_include_ma" << "6" << 6 << 3 << 36;
        QTest::newRow("mv 0") << "export_include_mv" << "0" << 1 << 3 << 36;
        QTest::newRow("mv 1") << "export_include_mv" << "1" << 1 << 1 << 36;
        QTest::newRow("mm 0") << "export_include_mm" << "0" << 1 << 3 << 36;
        QTest::newRow("mm -4") << "export_include_mm" << "-4" << 1 << 3 << 36;
        QTest::newRow("mm 12") << "export_include_mm" << "12" << 1 << 3 << 12;
    }
    void commandNumbers()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, ma);
        QFETCH(int, mv);
        QFETCH(int, mm);
        Libri b;
        Param p(2, b.doc.get(), nullptr);
        // The starting values 5, 7 and 9 differ from the defaults 1, 3 and 36, so a field left
        // alone can be told from a field reset to its default.
        p.contiPeriodiNrMesi = 5;
        p.ivaPeriodiNrMesi = 7;
        p.maxNrPeriodi = 9;
        p.ConvertFrom_Map({{key, value}});
        // Only the field named by the key may change. The row "mv 1" gives 1 for the VAT months,
        // while the accounts stay at 5 and the maximum at 9; the row's other columns are then not
        // looked at.
        QCOMPARE(p.contiPeriodiNrMesi, key.endsWith("_ma") ? ma : 5);
        QCOMPARE(p.ivaPeriodiNrMesi, key.endsWith("_mv") ? mv : 7);
        QCOMPARE(p.maxNrPeriodi, key.endsWith("_mm") ? mm : 9);
    }

    void commandPeriodAndVat()
    {
        Libri b;
        Param p(1, b.doc.get(), nullptr);
        // In vat_op the case of a letter carries the value: the lower-case a switches includiMov
        // off, the upper-case B switches includiConti on. The period arrives with dashes and is
        // kept in compact form, so 2024-06-30 reads back as 20240630.
        p.ConvertFrom_Map({{"export_include", "m"}, {"period_begin", "2024-01-01"}, {"period_end", "2024-06-30"},
                           {"vat_op", "aB"}, {"vat_text", "V81"}});
        QVERIFY(!p.periodiAnnoCompleto);
        QVERIFY(p.periodo.periodoSpecificato);
        QCOMPARE(p.periodo.GetDataFine().toString(), QStringLiteral("20240630"));
        QVERIFY(!p.parametriIva.includiMov);
        QVERIFY(p.parametriIva.includiConti);
        QCOMPARE(p.parametriIva.csSingoloCodice, QStringLiteral("V81"));
        // A second conversion on the same record turns whole years on again, so the flag is not
        // stuck at what the first one set.
        p.ConvertFrom_Map({{"export_include", "M"}});
        QVERIFY(p.periodiAnnoCompleto);
    }

    // ---- Run

    void xmlArchiveHoldsTablesInOrder()
    {
        Libri b;
        CB_ArchiviaTo driver(b.doc.get(), 2);
        QVERIFY(driver.GetParametriCB());
        QCOMPARE(driver.GetContBase(), b.conta);
        ZDTabDati *mov = b.doc->GetTabDati(103);
        // Remembered before the run, because the extra columns are added to the live document.
        // Equal counts afterwards show that the run took them away again.
        const int columnsBefore = mov->GetVisteList().GetDefinizioneColonne().count();
        bool ok = false;
        const QString xml = runArchive(driver, ok);
        QVERIFY2(ok, qPrintable(driver.GetDettaglioErrore()));
        // The ticked tables in document order, then the file information.
        QStringList expected;
        // Walks the document's own units, so the expected order is the document's and not that of
        // the option list. Table 1000 is left out here because the file information is written
        // last and is added to the expectation at the end.
        for (ZelDataUnit *u = b.doc->GetNextZelDataUnit(nullptr); u; u = b.doc->GetNextZelDataUnit(u)) {
            auto *t = qobject_cast<ZDTabDati *>(u);
            if (t && driver.GetParametriCB()->GetTabella(int(t->GetTipoDataUnit()))
                && int(t->GetTipoDataUnit()) != 1000)
                expected << t->GetNameXML();
        }
        // The accounts by month (the books have no categories).
        QVERIFY(!b.doc->GetTabDati(101));
        expected << QStringLiteral("AccountsReport");
        // The VAT summary of each quarter of the books' year.
        for (int i = 0; i < 4; ++i)
            expected << b.doc->GetTabDati(111)->GetNameXML();
        // The card of every account, each a table of its own.
        ClasseListaConti conti;
        // The same list of accounts decides how many cards are due. Each card is a table of type
        // 120, so the same name is expected once for each account.
        conti.AddConti(b.doc->GetTabDati(100), ClasseListaConti::ParamAddConti());
        QVERIFY(conti.GetLista().size() > 0);
        for (int i = 0; i < conti.GetLista().size(); ++i)
            expected << b.doc->GetTabDati(120)->GetNameXML();
        expected << b.doc->GetTabDati(1000)->GetNameXML();
        QCOMPARE(tablesOf(xml), expected);
        QVERIFY(xml.contains(QStringLiteral("Opening sale")));
        // The transactions went out with their computed columns...
        const int movStart = xml.indexOf(QStringLiteral("<Table ID=\"") + mov->GetNameXML());
        // The search is limited to the transactions' own table: the column names must be found
        // there, and a match in another part of the archive must not count.
        const int movEnd = xml.indexOf(QStringLiteral("</Table>"), movStart);
        const QString movXml = xml.mid(movStart, movEnd - movStart);
        for (const char *name : {"ProbableIndexGroup", "VatAccountAmount", "Cc1Amount", "AccountDebitAmount"})
            QVERIFY2(movXml.contains(QStringLiteral("<Field ID=\"%1\"").arg(QLatin1String(name))), name);
        // The definition of the column alone is not enough; this checks that at least one row
        // carries the element as well.
        QVERIFY(movXml.contains(QStringLiteral("<ProbableIndexGroup>")));
        // ...and are as before afterwards.
        QCOMPARE(mov->GetVisteList().GetDefinizioneColonne().count(), columnsBefore);
        QVERIFY(!mov->GetVisteList().GetDefinizioneColonne().NcdColExist(1200));
        // Besides the column definition, the computed values must be gone from the rows, otherwise
        // they would stay in the books after the archive.
        for (qint64 i = 0; i < mov->count(); ++i)
            QCOMPARE(b.cella(103, i, 1200), QString());
        // The progress is sized by the items, the accounts by period, the
        // cards and the VAT periods counting once more.
        QCOMPARE(driver.TabelleCount(), 1 + driver.GetParametriCB()->GetTableCount() + 3);
    }

    // The accounts by period: one column block per period of the chosen
    // length and a total, after the tables; 0 months, no period or
    // unticked items write nothing and the run still succeeds.
    void accountsByPeriod_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("maxPeriods");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("blocks");
        // Twelve months and a total give thirteen blocks, four quarters and a total give five. A
        // single period of twelve months needs no total and gives one, and a limit of two periods
        // gives those two and a total, hence three.
        QTest::newRow("months") << 1 << 36 << true << 13;
        QTest::newRow("quarters") << 3 << 36 << true << 5;
        QTest::newRow("one year: no total") << 12 << 36 << true << 1;
        QTest::newRow("capped") << 1 << 2 << true << 3;
        QTest::newRow("0 months") << 0 << 36 << true << 0;
        QTest::newRow("no periods") << 1 << 0 << true << 0;
        QTest::newRow("unticked") << 1 << 36 << false << 0;
    }
    void accountsByPeriod()
    {
        QFETCH(int, months);
        QFETCH(int, maxPeriods);
        QFETCH(bool, ticked);
        QFETCH(int, blocks);
        // The period is set explicitly to the calendar year 2024, because the number of blocks
        // depends on the length of the books' period.
        Libri b(Libri::libri().periodo(QStringLiteral("20240101"), QStringLiteral("20241231")));
        QCOMPARE(b.ricalcolaTutto(true), 0);
        CB_ArchiviaTo driver(b.doc.get(), 2);
        Param *p = driver.GetParametriCB();
        p->SetPrintTableAll(false);
        // The plain accounts table stays ticked in each row, so the run has something to write
        // even when no report is expected, and an empty archive cannot be taken for success.
        p->SetPrintTable(100, true);
        p->SetPrintTable(10001, ticked);
        p->contiPeriodiNrMesi = months;
        p->maxNrPeriodi = maxPeriods;
        bool ok = false;
        const QString xml = runArchive(driver, ok);
        QVERIFY2(ok, qPrintable(driver.GetDettaglioErrore()));
        QCOMPARE(tablesOf(xml), blocks ? (QStringList{"Accounts", "AccountsReport"}) : QStringList{"Accounts"});
        if (!blocks)
            return;
        const QString report = xml.mid(xml.indexOf(QStringLiteral("<Table ID=\"AccountsReport\"")));
        // Counts the numbered Balance columns in the definitions, one for each block. The last
        // number is therefore also the number of the total block, which the row check below uses.
        QCOMPARE(report.count(QRegularExpression(QStringLiteral("<Field ID=\"Balance_\\d+\""))), blocks);
        // The cash account: 100 in January, 250 in February; the last
        // block holds the balance of the whole span.
        const int cash = report.indexOf(QStringLiteral("<Account>1000</Account>"));
        QVERIFY(cash > 0);
        // Cut down to the single row of the cash account, so the amounts cannot be found in
        // another account's row.
        const QString row = report.mid(cash, report.indexOf(QStringLiteral("</Row>"), cash) - cash);
        QVERIFY2(row.contains(QStringLiteral("<Balance_%1>350.00</Balance_%1>").arg(blocks)), qPrintable(row));
        // With periods of one month, February is block 2, and its debit holds only the 250.00 of
        // the second transaction. The balance of the last block is 100.00 + 250.00 = 350.00, also
        // when the run is capped at two months.
        if (months == 1)
            QVERIFY2(row.contains(QStringLiteral("<PeriodDebit_2>250.00</PeriodDebit_2>")), qPrintable(row));
    }

    // A report that cannot be computed fails the archive with its message:
    // a file without the part asked for would pass for complete.
    void failedAccountsByPeriodFailsTheRun()
    {
        LibroConta b =
            LibriEsempio::condivisi(100, 100)
                .azione(creaDoppiaSenzaReport)
                .periodo(QStringLiteral("20240101"), QStringLiteral("20241231"))
                .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}})})
                .libro();
        ToolMgr::msgMgr->ClearList(true);
        // The same books are first archived without the item and then with it. The first pass has
        // to succeed, which shows that it is the requested report, and not the special accounting
        // class as such, that makes the second one fail.
        for (bool ticked : {false, true}) {
            CB_ArchiviaTo driver(b.doc.get(), 2);
            driver.GetParametriCB()->SetPrintTable(10001, ticked);
            bool ok = false;
            const QString xml = runArchive(driver, ok);
            QCOMPARE(ok, !ticked);
            QCOMPARE(xml.isEmpty(), ticked);
        }
        QStringList texts;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
        QVERIFY2(texts.contains(QStringLiteral("The accounts by period could not be computed")),
                 qPrintable(texts.join('\n')));
    }

    // The VAT report by periods: one VAT summary per period of the chosen
    // length, from the one holding the start of the archived span to the
    // one reaching its end, at most maxNrPeriodi; 0 months writes nothing
    // and still succeeds. The VAT table's attributes are as before.
    void vatPeriods_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("maxPeriods");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("wholeYear");
        QTest::addColumn<int>("tables");
        QTest::newRow("quarters of the year") << 3 << 36 << QString() << QString() << true << 4;
        QTest::newRow("months") << 1 << 36 << QString() << QString() << true << 12;
        QTest::newRow("one year") << 12 << 36 << QString() << QString() << true << 1;
        QTest::newRow("capped") << 3 << 2 << QString() << QString() << true << 2;
        QTest::newRow("none") << 0 << 36 << QString() << QString() << true << 0;
        // The span from 15 February to 10 April touches the first and the second quarter, so two
        // summaries are due. With whole years on, the same span is widened to the year and gives
        // four.
        QTest::newRow("own span, quarters it touches")
            << 3 << 36 << QStringLiteral("20240215") << QStringLiteral("20240410") << false << 2;
        QTest::newRow("own span, whole year") << 3 << 36 << QStringLiteral("20240215")
                                              << QStringLiteral("20240410") << true << 4;
    }
    void vatPeriods()
    {
        QFETCH(int, months);
        QFETCH(int, maxPeriods);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, wholeYear);
        QFETCH(int, tables);
        Libri b;
        ZDTabDati *vat = b.doc->GetTabDati(111);
        QVERIFY(vat);
        // A recognisable old value is put in the table's attribute. The run sets period attributes
        // for each summary, and this value must come back, which neither clearing them nor leaving
        // the last period behind would achieve.
        vat->SetAttribute(4, QStringLiteral("19990101"));
        // Takes a snapshot of the attributes that describe the VAT table's state, so that one
        // comparison before and after the run covers them all.
        auto attributes = [vat] {
            QStringList values;
            for (int n : {1, 4, 5, 6, 8})
                values << vat->GetAttribute(n);
            return values;
        };
        const QStringList before = attributes();
        CB_ArchiviaTo driver(b.doc.get(), 2);
        Param *p = driver.GetParametriCB();
        p->SetPrintTableAll(false);
        p->SetPrintTable(10005, true);
        p->ivaPeriodiNrMesi = months;
        p->maxNrPeriodi = maxPeriods;
        p->periodiAnnoCompleto = wholeYear;
        // Rows without dates leave the record's period alone, so the span is that of the books.
        if (!start.isEmpty())
            p->periodo.SetPeriodo(start, end);
        bool ok = false;
        const QString xml = runArchive(driver, ok);
        QVERIFY2(ok, qPrintable(driver.GetDettaglioErrore()));
        QStringList expected;
        for (int i = 0; i < tables; ++i)
            expected << vat->GetNameXML();
        QCOMPARE(tablesOf(xml), expected);
        // The enclosing element appears exactly once whatever the number of summaries, even for 0
        // months, where it has no table inside.
        QCOMPARE(xml.count(QStringLiteral("<VatReportPeriods>")), 1);
        QCOMPARE(xml.count(QStringLiteral("</VatReportPeriods>")), 1);
        QCOMPARE(attributes(), before);
        QVERIFY(driver.GetConverter());
        // The converter's writing options are shared by the parts of the archive. If this flag
        // stayed on after the summaries, tables written later would lack their definitions.
        QVERIFY(!driver.GetConverter()->ParametriScrittura().senzaDefinizioni);
    }

    void progressNamesEachTable()
    {
        Libri b;
        WaitTool tool;
        tool.SetShowStatusDetails(true);
        // The interval is shared by all progress tools, so the old value is kept and put back. At
        // 0 no state is held back for coming too soon after the previous one, and each table's
        // name can be collected.
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        WaitTool *before = ToolMgr::waitTool;
        ToolMgr::waitTool = &tool;
        QStringList states;
        connect(&tool, &WaitTool::stateChanged, this, [&states](const QString &state, int) { states << state; });
        CB_ArchiviaTo driver(b.doc.get(), 2);
        bool ok = false;
        runArchive(driver, ok);
        // The global pointer is put back before the first check. A failing QVERIFY leaves the
        // function at once, and the pointer would then still refer to this local tool.
        ToolMgr::waitTool = before;
        WaitTool::STEP_UPDATE_INTERVAL = interval;
        QVERIFY(ok);
        const QString all = states.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("Data preparation")), qPrintable(all));
        QVERIFY(all.contains(b.doc->GetTabDati(103)->GetHeader()));
        QVERIFY(all.contains(b.doc->GetTabDati(1000)->GetHeader()));
    }

    void chosenViewIsWritten()
    {
        Libri b;
        ZDTabDati *accounts = b.doc->GetTabDati(100);
        const TipoVisteList &views = accounts->GetVisteList();
        QVERIFY(views.count() >= 2);
        CB_ArchiviaTo driver(b.doc.get(), 1);
        Param *p = driver.GetParametriCB();
        const ColonnaList &second = views.at(1);
        p->GetTabella(100)->SetView(second.GetNomeVistaXML());
        // The view is looked up by its XML name and answered as its number. An unknown name, an
        // empty one, or an item whose list offers no views gives 0 instead of an error.
        QCOMPARE(driver.GetVistaTabella(accounts), second.nrVista);
        p->GetTabella(100)->SetView(QStringLiteral("NoSuchView"));
        QCOMPARE(driver.GetVistaTabella(accounts), 0);
        p->GetTabella(100)->SetView(QString());
        QCOMPARE(driver.GetVistaTabella(accounts), 0);
        QCOMPARE(driver.GetVistaTabella(10001, accounts), 0);
        QVERIFY(driver.IsTabellaIncluded(accounts));
        QVERIFY(!driver.IsTabellaIncluded(nullptr));
        QVERIFY(!driver.IsTabellaIncluded(10007));
        // IsTabellaIncluded follows the tick, unlike GetPrintTable of the option record, which
        // answers only whether the item exists. A null table or an id that is not in the list
        // counts as not included.
        p->SetPrintTable(100, false);
        QVERIFY(!driver.IsTabellaIncluded(accounts));
    }

    void htmlArchiveWritesTheChosenView()
    {
        Libri b;
        ZDTabDati *accounts = b.doc->GetTabDati(100);
        TipoVisteList &views = accounts->VisteList();
        QVERIFY(views.count() >= 2);
        // The second view hides the descriptions; the default shows them.
        views.defaultNrVista = views.at(0).nrVista;
        // Both views are set explicitly, so the result does not depend on how the sample's views
        // happen to show column 1012.
        views.viste[0].NcdSetVisibile(1012, true);
        views.viste[1].NcdSetVisibile(1012, false);
        for (bool chosen : {false, true}) {
            CB_ArchiviaTo driver(b.doc.get(), 1);
            // The cards' headers and the accounts by period name the
            // accounts too.
            driver.GetParametriCB()->SetPrintTable(10003, false);
            driver.GetParametriCB()->SetPrintTable(10001, false);
            if (chosen)
                driver.GetParametriCB()->GetTabella(100)->SetView(views.at(1).GetNomeVistaXML());
            bool ok = false;
            const QString html = runArchive(driver, ok);
            QVERIFY(ok);
            // Debts occurs only as an account description, not in the texts of the transactions.
            // Its absence therefore shows that the view without descriptions was used, and the
            // check that follows shows that the rest of the archive is still there.
            QCOMPARE(html.contains(QStringLiteral("Debts")), !chosen);
            QVERIFY(html.contains(QStringLiteral("Opening sale")));
        }
    }

    void refusedTableFailsAndRestores()
    {
        Libri b;
        ZDTabDati *mov = b.doc->GetTabDati(103);
        const int columnsBefore = mov->GetVisteList().GetDefinizioneColonne().count();
        // The VAT codes come after the transactions: the transactions were
        // already written with their extra columns when the run fails.
        QVERIFY(b.tabelle().indexOf(110) > b.tabelle().indexOf(103));
        DriverDiProva driver(b.doc.get(), 2);
        // The driver is made first, because the converter is built from its parameters. From here
        // on the driver holds the converter, and the test keeps the pointer just to read its
        // notes.
        auto *converter = new XmlCheRifiuta(*driver.Parametri(), 110);
        driver.setConverter(converter);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(!driver.FaiTutto(&buffer));
        // Earlier tables were already converted when the refusal came, and still no byte has
        // reached the output: a failed run must not leave a partial archive.
        QVERIFY(bytes.isEmpty());
        // Without this the restoring would not really be tested: had the run stopped before the
        // transactions, their columns would be unchanged anyway.
        QVERIFY(converter->scritte.contains(103));
        QCOMPARE(mov->GetVisteList().GetDefinizioneColonne().count(), columnsBefore);
        for (qint64 i = 0; i < mov->count(); ++i)
            QCOMPARE(b.cella(103, i, 1200), QString());
    }

    // A VAT period the converter refuses fails the run: nothing is
    // written, and the VAT table's period attributes and the converter's
    // options are as before.
    void refusedVatPeriodFailsAndRestores()
    {
        Libri b;
        ZDTabDati *vat = b.doc->GetTabDati(111);
        QVERIFY(vat);
        vat->SetAttribute(4, QStringLiteral("19990101"));
        DriverDiProva driver(b.doc.get(), 2);
        driver.GetParametriCB()->SetPrintTableAll(false);
        // With the single item 10005 ticked, table 111 can be reached only through the periods.
        // Refusing 111 therefore stops the run inside the period loop, after the attributes have
        // been changed for the first period.
        driver.GetParametriCB()->SetPrintTable(10005, true);
        auto *converter = new XmlCheRifiuta(*driver.Parametri(), 111);
        driver.setConverter(converter);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(!driver.FaiTutto(&buffer));
        QVERIFY(bytes.isEmpty());
        // Attribute 4 must return to the value given above, and attribute 5, which was never set,
        // must be empty again and not hold the date of the interrupted period.
        QCOMPARE(vat->GetAttribute(4), QStringLiteral("19990101"));
        QCOMPARE(vat->GetAttribute(5), QString());
        QVERIFY(!converter->ParametriScrittura().senzaDefinizioni);
    }

    // A statement the converter refuses fails the run: nothing is written
    // and the transactions are restored, as for a refused table.
    void refusedReportFailsTheRun()
    {
        Libri b;
        ZDTabDati *mov = b.doc->GetTabDati(103);
        const int columnsBefore = mov->GetVisteList().GetDefinizioneColonne().count();
        DriverDiProva driver(b.doc.get(), 5);
        auto *converter = new PdfCheRifiutaReport(*driver.Parametri());
        driver.setConverter(converter);
        driver.GetParametriCB()->SetPrintTable(10006, true);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(!driver.FaiTutto(&buffer));
        // One refusal exactly: the report was reached, and the run did not go on to try it again.
        QCOMPARE(converter->rifiutati, 1);
        QVERIFY(bytes.isEmpty());
        QCOMPARE(mov->GetVisteList().GetDefinizioneColonne().count(), columnsBefore);
    }

    // The income and expense statement of books whose estate increase
    // differs from the profit: the answer to the question decides whether
    // the archive is written (OK, also when nobody answers) or the run fails
    // with nothing written (Cancel).
    void declinedStatementFailsTheRun_data()
    {
        QTest::addColumn<int>("risposta"); // -1 none queued
        QTest::addColumn<bool>("ok");
        // One queued answer of 1 accepts, 0 declines, and -1 leaves the queue empty. The last case
        // shows that an unattended run goes on as if accepted.
        QTest::newRow("OK") << 1 << true;
        QTest::newRow("nobody answers") << -1 << true;
        QTest::newRow("Cancel") << 0 << false;
    }
    void declinedStatementFailsTheRun()
    {
        QFETCH(int, risposta);
        QFETCH(bool, ok);
        // The second transaction has an account but no category. Cash grows by 100.00 + 40.00 =
        // 140.00 while the categories show a profit of 100.00, and that difference of 40.00 is
        // what brings up the question.
        LibroConta b =
            LibriEsempio::condivisi(110, 100)
                .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}})})
                .righe(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}})})
                .registrazioni({rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "3000"}, {1351, "100.00"}}),
                                rigaConta({{1010, "20260106"}, {1357, "1000"}, {1351, "40.00"}})})
                .libro();
        QCOMPARE(b.ricalcolaTutto(true), 0);
        // The queue of answers is shared, so it is emptied before the test, and again at the end,
        // to keep one row's answers from reaching the next.
        DomandaUtente::VuotaRisposte();
        if (risposta >= 0)
            DomandaUtente::AccodaRisposta(risposta == 1);
        CB_ArchiviaTo driver(b.doc.get(), 5);
        driver.GetParametriCB()->SetPrintTable(10006, true);
        // The inner block ends the life of the buffer before the bytes are examined.
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QCOMPARE(driver.Archivia(&buffer), ok);
        }
        // The question must be asked exactly once in each row. Without this check, the rows that
        // succeed would also pass if the difference had never been noticed.
        QCOMPARE(DomandaUtente::DomandeFatte(), 1);
        QCOMPARE(bytes.isEmpty(), !ok);
        DomandaUtente::VuotaRisposte();
    }

    void cancellationFailsAndRestores()
    {
        Libri b;
        WaitTool tool;
        WaitTool *before = ToolMgr::waitTool;
        ToolMgr::waitTool = &tool;
        // The cancellation is tied to the start signal, so it arrives at the same point in each
        // run and does not depend on timing.
        connect(&tool, &WaitTool::started, &tool, &WaitTool::Cancel);
        ZDTabDati *mov = b.doc->GetTabDati(103);
        const int columnsBefore = mov->GetVisteList().GetDefinizioneColonne().count();
        CB_ArchiviaTo driver(b.doc.get(), 2);
        // Starts as true, so the false expected below has to come from the run.
        bool ok = true;
        const QString xml = runArchive(driver, ok);
        ToolMgr::waitTool = before;
        QVERIFY(!ok);
        QVERIFY(xml.isEmpty());
        QCOMPARE(mov->GetVisteList().GetDefinizioneColonne().count(), columnsBefore);
        for (qint64 i = 0; i < mov->count(); ++i)
            QCOMPARE(b.cella(103, i, 1200), QString());
    }

    // The file information of a cash book's XML archive, read by xmllint:
    // the difference of accounts and categories in display form and the
    // transactions' digest.
    void cashBookFileInformation()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
            QSKIP("xmllint missing");
        // The expense of 1080.25 has no category. The account moves by 1250.00 - 1080.25 = 169.75
        // and the categories by 1250.00, so the difference is 169.75 - 1250.00 = -1080.25, the
        // figure looked for in the file information.
        LibroConta b =
            LibriEsempio::condivisi(130, 100)
                .conti({rigaConta({{2, "ACCOUNT"}, {1011, "1000"}, {1012, "Cash"}, {1024, "100.00"}})})
                .righe(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}})})
                .registrazioni({rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "1250.00"}}),
                                rigaConta({{1010, "20260110"}, {1012, "Unassigned"}, {1352, "1080.25"}})})
                .libro();
        b.ricalcolaTutto(false);
        CB_ArchiviaTo driver(b.doc.get(), 2);
        bool ok = false;
        const QString xml = runArchive(driver, ok);
        QVERIFY(ok);
        const QString path = m_dir.filePath(QStringLiteral("cashbook.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(xml.toUtf8());
        file.close();
        // Runs xmllint on the saved file, without network access, and returns its exit code with
        // both output channels joined, so an error text can be shown when a check fails. The wait
        // has no time limit.
        auto lint = [&](const QStringList &args) {
            QProcess p;
            p.start(QStringLiteral("xmllint"), args + QStringList{QStringLiteral("--nonet"), path});
            p.waitForFinished(-1);
            return qMakePair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
        };
        const auto wellFormed = lint({QStringLiteral("--noout")});
        QVERIFY2(wellFormed.first == 0 && wellFormed.second.isEmpty(), qPrintable(wellFormed.second));
        // Looks up one value by section and id. In XPath string() gives empty text for a missing
        // row as well as for an empty value, so an empty answer does not tell the two apart.
        // Trimming removes the line end that xmllint adds.
        auto value = [&](const QString &section, const QString &id) {
            return lint({QStringLiteral("--xpath"),
                         QStringLiteral("string(//Table[@ID=\"FileInfo\"]//Row[SectionXml=\"%1\" and IdXml=\"%2\"]/Value)")
                             .arg(section, id)})
                .second.trimmed();
        };
        // Display form, with the group separator of the set-up.
        const QString difference = value(QStringLiteral("AccountingDataBase"), QStringLiteral("TransactionsDifference"));
        // One non-digit is accepted between the thousands and the rest, so the check holds for
        // different group separators, while the decimal point and both decimals are fixed.
        QVERIFY2(QRegularExpression(QStringLiteral("^-1[^0-9]080\\.25$")).match(difference).hasMatch(),
                 qPrintable(difference));
        QCOMPARE(value(QStringLiteral("Transactions"), QStringLiteral("HashComplete")).size(), 32);
        QCOMPARE(value(QStringLiteral("AccountingDataBase"), QStringLiteral("Currency2")), QString());
    }

    // Income-expense books and cash books archive the cards of their
    // accounts and categories inside "AccountsCards", before the file
    // information; the cash account's card ends on its Balance.
    void cashBooksArchiveCards_data()
    {
        QTest::addColumn<int>("group");
        QTest::newRow("income and expense") << 110;
        QTest::newRow("cash book") << 130;
    }
    void cashBooksArchiveCards()
    {
        QFETCH(int, group);
        LibroConta b(group, 100);
        // The cash book has its single account in a row marked ACCOUNT, while the income-expense
        // books get two accounts. This is why the number of cards differs below.
        if (group == 130)
            b.set(100, {rigaConta({{2, "ACCOUNT"}, {1011, "1000"}, {1012, "Cash"}, {1024, "100.00"}})});
        else
            b.set(100, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1024, "100.00"}}),
                        rigaConta({{1011, "1010"}, {1012, "Bank"}})});
        b.set(101, {rigaConta({{1011, "3000"}, {1012, "Sales"}}), rigaConta({{1011, "4000"}, {1012, "Rent"}})});
        b.set(103, {rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "3000"}, {1351, "250.00"}}),
                    rigaConta({{1010, "20260110"}, {1357, "1000"}, {1350, "4000"}, {1352, "80.25"}})});
        b.ricalcolaTutto(false);
        CB_ArchiviaTo driver(b.doc.get(), 2);
        QVERIFY(driver.GetParametriCB()->GetTabella(10003));
        QVERIFY(driver.GetParametriCB()->GetTabella(10004));
        bool ok = false;
        const QString xml = runArchive(driver, ok);
        QVERIFY(ok);
        const int start = xml.indexOf(QStringLiteral("<AccountsCards>"));
        const int end = xml.indexOf(QStringLiteral("</AccountsCards>"));
        QVERIFY(start >= 0 && end > start);
        const QStringList cards = tablesOf(xml.mid(start, end - start));
        // One card for each account and category: 1 + 2 = 3 in the cash book and 2 + 2 = 4 in the
        // income-expense books.
        const int ids = group == 130 ? 3 : 4;
        QCOMPARE(cards.size(), ids);
        QCOMPARE(cards.count(QStringLiteral("AccountCard")), ids);
        QVERIFY(xml.indexOf(QStringLiteral("<Table ID=\"FileInfo\""), end) > end);
        // The first card is the cash account's: its totals row ends on the
        // account's Balance.
        QString balance;
        // The balance is computed and not among the values given above: opening 100.00, plus
        // 250.00 received, minus 80.25 spent, gives 269.75. It is read from the accounts table so
        // that card and table are compared with each other and not only with a constant.
        b.doc->GetTabDati(100)->CampoDatiGet(0, 1025, balance);
        QCOMPARE(balance, QStringLiteral("269.75"));
        const QString first = xml.mid(start, xml.indexOf(QStringLiteral("</Table>"), start) - start);
        // The pattern spans lines and its middle part is greedy, so it captures the last Balance
        // after the totals mark. The text is cut at the first closing table tag, which keeps the
        // match inside the first card.
        QRegularExpression totals(QStringLiteral("<SysCod>Totals</SysCod>.*<Balance>([^<]*)</Balance>"),
                                  QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = totals.match(first);
        QVERIFY(m.hasMatch());
        QCOMPARE(m.captured(1), balance);
    }

    // A run cancelled while the account cards are made fails and leaves
    // nothing written; the same run without the cancellation writes them.
    void cancellationDuringCards_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("xml, card by card") << 2;
        QTest::newRow("pdf, all cards at once") << 5;
    }
    void cancellationDuringCards()
    {
        QFETCH(int, type);
        // Every state is told, not only one per interval.
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        // The pass without cancellation comes first and serves as the control: it shows that the
        // cards are written when nobody interferes, so the empty result of the second pass is due
        // to the cancellation.
        for (bool cancel : {false, true}) {
            Libri b;
            WaitTool tool;
            tool.SetShowStatusDetails(true);
            WaitTool *before = ToolMgr::waitTool;
            ToolMgr::waitTool = &tool;
            bool inCards = false;
            // The card progress opens inside the archive's own steps.
            connect(&tool, &WaitTool::stateChanged, &tool, [&] {
                // Either form of the name may show up in the status text, depending on how the
                // cards are produced. Once seen, the flag stays on for the rest of the run.
                const QString text = tool.GetStatusText();
                if (text.contains(QStringLiteral("Account cards")) || text.contains(QStringLiteral("AccountsCards")))
                    inCards = true;
                // A depth of three means that the cards' own progress is open inside the archive's
                // steps. Cancelling at the first mention of the cards could still come before any
                // card is being made.
                if (cancel && inCards && tool.StepCount() >= 3)
                    tool.Cancel();
            });
            CB_ArchiviaTo driver(b.doc.get(), type);
            driver.GetParametriCB()->SetPrintTableAll(false);
            driver.GetParametriCB()->SetPrintTable(10003, true);
            bool ok = !cancel;
            const QString out = runArchive(driver, ok);
            ToolMgr::waitTool = before;
            // Makes sure that the run reached the cards. Otherwise a cancellation at some earlier
            // point would give the same failure and the same empty output.
            QVERIFY(inCards);
            QCOMPARE(ok, !cancel);
            QCOMPARE(out.isEmpty(), cancel);
        }
        WaitTool::STEP_UPDATE_INTERVAL = interval;
    }

    // ---- The command entry and the composition lists

    void compositionLists_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("description");
        QTest::newRow("excel") << "ArchiviaExcel" << "ExportExcel";
        QTest::newRow("html") << "ArchiviaHtml" << "ExportHtml";
        QTest::newRow("pdf") << "ArchiviaPdf" << "ExportPdf";
        QTest::newRow("xml") << "ArchiviaXml" << "ExportXml";
        QTest::newRow("unknown") << "ArchiviaOds" << "";
    }
    void compositionLists()
    {
        QFETCH(QString, id);
        QFETCH(QString, description);
        Libri b;
        const IPreferiti list = b.conta->PreferitiGetParam(id);
        // An unknown id gives a list without description, id or document and not an error. The
        // empty description in the row marks that case for the two checks that follow.
        QCOMPARE(list.Descrizione(), description);
        QCOMPARE(list.Id(), description.isEmpty() ? QString() : id);
        QCOMPARE(list.GetZelCartella(), description.isEmpty() ? nullptr : b.doc.get());
    }

    void commandEntry()
    {
        Libri b;
        b.doc->SetNomeFile(m_dir.filePath(QStringLiteral("books.qv3")));
        // A stored default composition of the XML archive that writes only
        // the visible columns (the command form sets every item again, so
        // the composition shows in the options it leaves alone).
        {
            CB_ArchiviaTo stored(b.doc.get(), 2);
            stored.GetParametriCB()->soloColonneVisibili = true;
            QVERIFY(stored.Parametri_SysKey_SetValue(false));
        }
        const IPreferiti list = b.conta->PreferitiGetParam(QStringLiteral("ArchiviaXml"));
        // Confirms that the options were saved under the default name in this list, and that the
        // books can find them again after the driver that stored them is gone.
        QVERIFY(list.EsistePreferito(QStringLiteral("__default__")));

        // Runs the command as a caller would, with the file in param1 and the format word in
        // param2. The use of the stored composition is asked for by the mere presence of the key,
        // as its value is empty. The outcome is returned with the result code.
        auto run = [&](const QString &word, const QString &file, bool useParam) {
            CmdExecute_param param(b.doc.get(), nullptr);
            param.commandMode = true;
            param.param1 = file;
            param.param2 = word;
            if (useParam)
                param.options.insert(QStringLiteral("export_use_param"), QString());
            const bool ok = b.conta->ArchiviaParam(param);
            return qMakePair(ok, param.resultCode);
        };
        const QString movName = b.doc->GetTabDati(103)->GetNameXML();
        const QString plain = m_dir.filePath(QStringLiteral("plain.xml"));
        // This column is one of those computed for the archive, so its definition appears in a
        // plain run and must be missing when only visible columns are written.
        const QString extra = QStringLiteral("<Field ID=\"ProbableIndexGroup\"");
        QCOMPARE(run(QStringLiteral("xml"), plain, false).first, true);
        QVERIFY(tablesOf(readAll(plain)).contains(movName));
        QVERIFY(readAll(plain).contains(extra));
        const QString stored = m_dir.filePath(QStringLiteral("stored.xml"));
        QCOMPARE(run(QStringLiteral("xml"), stored, true).first, true);
        // readAll() answers empty text for a file it cannot open, and empty text would satisfy the
        // negative check below. Finding the transactions first proves that there is an archive to
        // look at.
        QVERIFY(tablesOf(readAll(stored)).contains(movName));
        QVERIFY(!readAll(stored).contains(extra));

        // A misspelt word touches no file.
        const QString none = m_dir.filePath(QStringLiteral("none.xml"));
        // The format word is matched with regard to case: the same word in lower case was accepted
        // above.
        QCOMPARE(run(QStringLiteral("XML"), none, false).first, false);
        QVERIFY(!QFile::exists(none));
        // An unwritable place: code 11, nothing created.
        const QString bad = m_dir.filePath(QStringLiteral("missing/folder/out.xml"));
        const auto failed = run(QStringLiteral("xml"), bad, false);
        QCOMPARE(failed.first, false);
        QCOMPARE(failed.second, int(CmdExecuteCodici::ERR_WRITE));
    }

    void commandEntryFailureKeepsOldFile()
    {
        Libri b;
        const QString file = m_dir.filePath(QStringLiteral("kept.xml"));
        {
            // The file is written and closed in its own block, so that the old content is on disk
            // before the command runs on the same path.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("yesterday");
        }
        // The run is cancelled as soon as it starts.
        WaitTool tool;
        WaitTool *before = ToolMgr::waitTool;
        ToolMgr::waitTool = &tool;
        connect(&tool, &WaitTool::started, &tool, &WaitTool::Cancel);
        CmdExecute_param param(b.doc.get(), nullptr);
        param.commandMode = true;
        param.param1 = file;
        param.param2 = QStringLiteral("xml");
        // Without the recalculation, which reports its own interruption.
        param.options.insert(QStringLiteral("export_include"), QStringLiteral("a"));
        // Emptied just before the run, so that a count of zero afterwards speaks of this run
        // alone.
        m_msg->ClearList(true);
        const bool ok = b.conta->ArchiviaParam(param);
        ToolMgr::waitTool = before;
        QVERIFY(!ok);
        // A cancellation is not an error to report.
        QVERIFY2(m_msg->GetCount() == 0, qPrintable(m_msg->GetLogMessaggi()));
        // The code differs from the one for an unwritable place: here the target could be written,
        // and it was the export itself that did not finish.
        QCOMPARE(param.resultCode, int(CmdExecuteCodici::ERR_EXPORT));
        QCOMPARE(readAll(file), QStringLiteral("yesterday"));
        // The pattern also covers names that begin with the target's name, so a temporary file
        // left beside it would be found, not just a changed target.
        QCOMPARE(QDir(m_dir.path()).entryList({"kept.xml*"}), QStringList{"kept.xml"});
    }

    // A stored composition selected for item 10006 prints with its options;
    // the statement's findings (this chart has no section) go to the
    // message manager and do not fail the run.
    void reportWithComposition_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }
    void reportWithComposition()
    {
        QFETCH(bool, ticked);
        Libri b;
        // The composition gets a heading that occurs nowhere else and no initial page. The heading
        // shows in the PDF text that these options were used, and the missing page keeps the page
        // count predictable.
        ReportBilancioPerGruppi_Parametri half(b.conta, 15000);
        half.csIntestazione1 = QStringLiteral("Composition Half");
        half.conPaginaIniziale = false;
        IPreferiti store = b.conta->PreferitiGetParam(QStringLiteral("ReportEnhancedGruppiJC"));
        QVERIFY(store.SetParametriPreferito(QStringLiteral("Half"), half));
        // Saved before the driver is made, because the driver's option record takes its choices
        // from the store.
        QVERIFY(store.Salva(false));
        ToolMgr::msgMgr->ClearList(true);
        CB_ArchiviaTo driver(b.doc.get(), 5);
        Param *p = driver.GetParametriCB();
        p->SetPrintTableAll(false);
        p->SetPrintTable(100, true);
        // The composition is selected in both rows, so the row without the tick shows that a
        // selection alone does not print the report.
        p->GetTabella(10006)->SetView(QStringLiteral("Half"));
        p->SetPrintTable(10006, ticked);
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(driver.Archivia(&buffer));
        }
        const QString file = m_dir.filePath(QStringLiteral("composition.pdf"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        // The archive's cover (empty headings here), then the statement
        // with the composition's page header, then the accounts.
        const QString second = ZelTest::PageText(file, 2);
        // One implicit section of plain rows: the balance of each account.
        if (ticked)
            QCOMPARE(second, QStringLiteral("Composition Half 10.02.2024 Cash 350.00 Debts -250.00 Sales -100.00"));
        else
            QVERIFY2(second.startsWith(QLatin1String("Base Accounts")), qPrintable(second));
        const QString info = ZelTest::RunClient(QStringLiteral("pdfinfo"), {file});
        // Cover and accounts make two pages, and the statement adds the third. The count confirms
        // that it took one page and brought no initial page of its own.
        QCOMPARE(ZelTest::InfoLine(info, QStringLiteral("Pages")), ticked ? QStringLiteral("3") : QStringLiteral("2"));
        // The finding must appear when the report is made and must not when it is left out, so the
        // comparison with the tick covers both directions. The list was cleared before the run and
        // holds no older message.
        bool noSection = false;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            noSection = noSection
                || ToolMgr::msgMgr->GetMessaggio(id).testo
                       == QLatin1String("The chart of accounts doesn't have any section");
        QCOMPARE(noSection, ticked);
    }

    void pdfArchiveShowsEveryTable()
    {
        // The check needs an external program to read the PDF back. Without it the test is skipped
        // and not failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Libri b;
        const QString file = m_dir.filePath(QStringLiteral("books.pdf"));
        CmdExecute_param param(b.doc.get(), nullptr);
        param.commandMode = true;
        param.param1 = file;
        param.param2 = QStringLiteral("pdf");
        QVERIFY(b.conta->ArchiviaParam(param));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        p.setProcessChannelMode(QProcess::MergedChannels);
        QVERIFY(p.waitForFinished(-1));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // Looks for each table's heading, with the file information added because tabelle() does
        // not list it. The id is given as the message, so a failure names the missing table.
        for (int id : b.tabelle() + QList<int>{1000})
            QVERIFY2(text.contains(b.doc->GetTabDati(quint32(id))->GetHeader()), qPrintable(QString::number(id)));
        QVERIFY(text.contains(QStringLiteral("Opening sale")));
    }

private:
    // A file that cannot be opened reads as empty text, the same as an empty file. Callers that
    // check for the absence of something must first check for the presence of something else.
    static QString readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

} // namespace zt_cb_archiviato
using zt_cb_archiviato::TestCBArchiviaTo;
// The class lives in a namespace of its own, so the using line above has to come first for the
// macro to find it by its short name.
ZEL_TEST_GUILESS(TestCBArchiviaTo)
#include "tst_cb_archiviato.moc"
