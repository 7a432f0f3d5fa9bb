// The report columns of the statements by groups (the catalogue of column
// identifiers) and the period-series calculator: registration of series,
// the two period tables, the value columns of a series and the posting of
// journal lines into opening, debit, credit, balance and movement.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "system/languagedll.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"
#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/registratipiapplicazione.h"

#include <QTranslator>
#include <QtTest/QtTest>

namespace zt_calcolaserieperiodi {

using JB = JournalBase;

// Translates every text of the context "ColonnaReport" into "[text]".
class CspTraduttore : public QTranslator
{
public:
    // A QTranslator with no loaded catalogue reports itself as empty. This one makes its texts in
    // translate(), so it has to say that it has content.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt that this translator has no text, so the lookup goes on to the
        // next translator or to the source text. An empty but non-null string would count as a
        // translation.
        if (qstrcmp(context, "ColonnaReport") != 0)
            return QString();
        // The brackets show which strings passed through a translator: "Current" comes back as
        // "[Current]", while a string that was never looked up stays bare.
        return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
    }
};

// Checks ColonnaReport alone: one identifier and one block go into CreaColonna, and the fields of
// the returned column are compared. It opens no books and writes no journal, so it needs no
// initTestCase.
class TestColonnaReport : public QObject
{
    Q_OBJECT

private slots:
    void creaColonna_data()
    {
        // The expected increment is the place of the cell inside the block of columns of a series.
        // In the order read by CspLibro::valori, 0 is the opening, 3 the balance and 4 the
        // movement; -1 means that the column points to no cell of a series.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("gr");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("gr2");
        QTest::addColumn<QStringList>("intestazioni");
        QTest::addColumn<QStringList>("classi");
        QTest::addColumn<int>("incr");
        QTest::addColumn<bool>("testoPeriodo");

        // These are markers and not texts to show, so they are compared as they stand. The two
        // lists differ only in the third heading, which either leaves room for the period or does
        // not.
        const QStringList periodo{"<none>", "<none>", "<period>"};
        const QStringList senzaPeriodo{"<none>", "<none>", "<none>"};
        // The same identifier reads another cell according to the block: PL takes the movement (4)
        // and is classed "duration", while BALANCE takes the balance (3) and is classed "instant".
        QTest::newRow("actual PL") << "ACTUAL" << "PL" << "Current" << "ACTUAL" << periodo
                                   << QStringList{"ACTUAL", "duration", "actual-amount"} << 4 << true;
        QTest::newRow("actual BALANCE") << "ACTUAL" << "BALANCE" << "Current" << "ACTUAL" << periodo
                                        << QStringList{"ACTUAL", "instant", "actual-amount"} << 3 << true;
        // NOTES reads the movement like PL but gets neither "instant" nor "duration", so its list
        // of classes is one shorter.
        QTest::newRow("actual NOTES") << "ACTUAL" << "NOTES" << "Current" << "ACTUAL" << periodo
                                      << QStringList{"ACTUAL", "actual-amount"} << 4 << true;
        // An opening is the same cell in the three blocks, so the increment stays 0 (5 for the
        // percentage) and only the time class changes. For NOTES no time class is added.
        for (const char *gr : {"BALANCE", "PL", "NOTES"}) {
            const QString block = QString::fromLatin1(gr);
            QStringList classes{"ACTUAL_OPENING"};
            if (block == "BALANCE")
                classes << "instant";
            else if (block == "PL")
                classes << "duration";
            QTest::addRow("opening %s", gr) << "ACTUAL_OPENING" << block << "Opening" << "ACTUAL" << periodo
                                            << (classes + QStringList{"actual-amount", "opening"}) << 0 << true;
            // The first class is the identifier of the column itself, so only that entry changes
            // for the percentage; the time class added above stays in second place.
            classes[0] = "ACTUAL_OPENING_ROWPERCENTAGE";
            QTest::addRow("opening %% %s", gr)
                << "ACTUAL_OPENING_ROWPERCENTAGE" << block << "% Opening" << "ACTUAL"
                << QStringList{"%", "<none>", "<none>"} << (classes + QStringList{"actual-perc", "opening"}) << 5
                << false;
        }
        // For this column the increment depends on the block, 1 for BALANCE and 3 for PL, so both
        // blocks are needed to cover the choice.
        QTest::newRow("diff perc previous year BALANCE")
            << "ACTUAL_DIFFPERC_PREVYEAR" << "BALANCE" << "±% Current - Previous Year" << "ACTUAL"
            << QStringList{"%±", "<none>", "<none>"}
            << QStringList{"ACTUAL_DIFFPERC_PREVYEAR", "instant", "actual-perc", "previous-year", "difference"} << 1
            << false;
        QTest::newRow("diff perc previous year PL")
            << "ACTUAL_DIFFPERC_PREVYEAR" << "PL" << "±% Current - Previous Year" << "ACTUAL"
            << QStringList{"%±", "<none>", "<none>"}
            << QStringList{"ACTUAL_DIFFPERC_PREVYEAR", "duration", "actual-perc", "previous-year", "difference"} << 3
            << false;
        QTest::newRow("budget diff perc previous year")
            << "BUDGET_DIFFPERC_PREVYEAR" << "PL" << "%± Previous Year - Budget Prev.Year" << "BUDGET"
            << QStringList{"% Budget", "<none>", "<none>"}
            << QStringList{"BUDGET_DIFFPERC_PREVYEAR", "duration", "budget-perc", "previous-year", "difference"} << 3
            << false;
        QTest::newRow("foreign currency") << "ACTUAL_FOREIGNCURRENCY" << "BALANCE" << "Amount in account currency"
                                          << "ACTUAL" << QStringList{"Acc. CY", "<none>", "<period>"}
                                          << QStringList{"ACTUAL_FOREIGNCURRENCY", "instant", "actual-amount",
                                                         "foreign"}
                                          << 3 << true;
        QTest::newRow("virtual description")
            << "VIRTUAL_DESCRIPTION" << "BALANCE" << "Description" << "COLVIRTUAL" << senzaPeriodo
            << QStringList{"VIRTUAL_DESCRIPTION", "instant", "description"} << -1 << false;
        // The name is what follows "::", here "Notes", while the identifier and the first class
        // keep the whole string.
        QTest::newRow("text column") << "TEXT_COLUMN::Notes" << "BALANCE" << "Notes" << "COLTEXT"
                                     << QStringList{"<columnname>", "<none>", "<none>"}
                                     << QStringList{"TEXT_COLUMN::Notes", "instant"} << -1 << false;
        // With nothing after the prefix there is no name to take, so the whole identifier serves
        // as the name instead of an empty text.
        QTest::newRow("text prefix alone") << "TEXT_COLUMN::" << "PL" << "TEXT_COLUMN::" << "COLTEXT"
                                           << QStringList{"<columnname>", "<none>", "<none>"}
                                           << QStringList{"TEXT_COLUMN::", "duration"} << -1 << false;
        // Identifiers compare with case: "actual" is not in the catalogue.
        QTest::newRow("unknown") << "actual" << "PL" << "" << ""
                                 << QStringList{"<columnname>", "<none>", "<period>"}
                                 << QStringList{"actual", "duration"} << -1 << true;
    }
    void creaColonna()
    {
        QFETCH(QString, id);
        QFETCH(QString, gr);
        QFETCH(QString, nome);
        QFETCH(QString, gr2);
        QFETCH(QStringList, intestazioni);
        QFETCH(QStringList, classi);
        QFETCH(int, incr);
        QFETCH(bool, testoPeriodo);
        // With this default module the texts come back as they are in the source, which is what
        // the expected names are written in.
        LangModule sourceModule;
        const ColonnaReport c = ColonnaReport::CreaColonna(id, gr, &sourceModule, false);
        QCOMPARE(c.idColonna, id);
        QCOMPARE(c.grColonna, gr);
        QCOMPARE(c.nomeColonna, nome);
        QCOMPARE(c.gr2Colonna, gr2);
        QCOMPARE((QStringList{c.intestazione1, c.intestazione2, c.intestazione3}), intestazioni);
        QCOMPARE(c.listaClassi, classi);
        QCOMPARE(c.ncdIncrPeriodo, incr);
        QCOMPARE(c.visualizzaTestoPeriodo, testoPeriodo);
        QCOMPARE(c.visibile, false);
        QCOMPARE(c.stampaSoloTotale, false);
        // -1 marks a value not yet set: CreaColonna describes the column but ties it neither to a
        // series nor to a column number.
        QCOMPARE(c.idSerie, -1);
        QCOMPARE(c.ncd, -1);
    }

    // Names and short headings go through the language given, or the
    // application's translator; markers and classes never.
    void translatedTexts()
    {
        auto *own = new CspTraduttore;
        LangModule module(own, QStringLiteral("test"));
        // The module has its own translator, so the brackets must appear although nothing is
        // installed in the application. "<period>" and the classes stay bare because they are
        // compared as markers elsewhere.
        ColonnaReport c = ColonnaReport::CreaColonna("BUDGET", "PL", &module, true);
        QCOMPARE(c.nomeColonna, QStringLiteral("[Budget (Current Period)]"));
        QCOMPARE(c.intestazione1, QStringLiteral("[Budget]"));
        QCOMPARE(c.intestazione3, QStringLiteral("<period>"));
        QCOMPARE(c.listaClassi, (QStringList{"BUDGET", "duration", "budget-amount"}));

        // With neither a module nor an installed translator the source text itself comes back.
        QCOMPARE(ColonnaReport::GetTranslation("Current", nullptr), QStringLiteral("Current"));
        CspTraduttore installed;
        // A null module makes CreaColonna use the translators of the application. This one is
        // installed around that single call, so the check just before it and the tests after it
        // see the application without it.
        QCoreApplication::installTranslator(&installed);
        c = ColonnaReport::CreaColonna("ACTUAL", "PL", nullptr, true);
        QCoreApplication::removeTranslator(&installed);
        QCOMPARE(c.nomeColonna, QStringLiteral("[Current]"));
        QCOMPARE(c.intestazione1, QStringLiteral("<none>"));
    }

    void constructorsAndCopies()
    {
        // The two constructors fill different halves of the column: this one takes a finished
        // column number and leaves series and increment at -1, the other takes series and
        // increment and leaves the number at -1.
        const ColonnaReport byNcd(16004, false);
        QCOMPARE(byNcd.ncd, 16004);
        QCOMPARE(byNcd.visibile, false);
        QCOMPARE(byNcd.idSerie, -1);
        QCOMPARE(byNcd.ncdIncrPeriodo, -1);
        const ColonnaReport bySeries(2, 3, true);
        QCOMPARE(bySeries.idSerie, 2);
        QCOMPARE(bySeries.ncdIncrPeriodo, 3);
        QCOMPARE(bySeries.ncd, -1);
        QCOMPARE(bySeries.visualizzaTestoPeriodo, true);

        ColonnaReport c = ColonnaReport::CreaColonna("ACTUAL_YTD", "BALANCE", nullptr, true);
        c.coloreSfondo = QStringLiteral("#ffeecc");
        c.intestazioneSegmentoCodice = QStringLiteral("A");
        // The list holds its own copy, so clearing the classes of c afterwards must not reach it.
        // The values are then read from a second copy, and a field left out when copying would
        // show up here.
        QList<ColonnaReport> list{c};
        c.listaClassi.clear();
        const ColonnaReport copy = list.at(0);
        QCOMPARE(copy.listaClassi, (QStringList{"ACTUAL_YTD", "instant", "actual-amount", "ytd"}));
        QCOMPARE(copy.coloreSfondo, QStringLiteral("#ffeecc"));
        QCOMPARE(copy.intestazioneSegmentoCodice, QStringLiteral("A"));
        QCOMPARE(copy.intestazione1, QStringLiteral("YTD"));
    }
};

// An accounting document, the calculator on it and helpers that write
// journal lines directly.
struct CspLibro
{
    // The accounts are written twice: into the document, and into the copies held by the journal,
    // from which the period tables are made. The tests write journal lines by hand and do not run
    // the journal builder, so nothing else would fill those copies.
    CspLibro(qint32 group, const QList<TipoRiga> &accounts, const QList<TipoRiga> &categories = {})
        : libro(group, 100), calc(libro.conta)
    {
        libro.conta->GetDatiBaseConta().DivisaBase = QStringLiteral("EUR");
        libro.set(ContBase::TAB_CONTI, accounts);
        for (const TipoRiga &r : accounts)
            calc.GetJournal().GetContiCopia().AddRiga(r, true);
        // Only some books have a table of categories (group 110 does, group 100 does not). Without
        // it the categories passed are ignored.
        if (libro.conta->GetTabCategorie()) {
            libro.set(ContBase::TAB_CATEGORIE, categories);
            for (const TipoRiga &r : categories)
                calc.GetJournal().GetCategorieCopia().AddRiga(r, true);
        }
    }
    struct Linea
    {
        // The defaults describe a plain line: an actual amount of the current file, dated 15
        // January 2026, without segment. An account and an amount are therefore enough, as in
        // {"1000", "10.00"}.
        const char *conto;
        const char *importo;
        const char *data = "20260115";
        int operazione = 0;
        int origine = 0;
        const char *file = "C";
        const char *segmento1 = "";
        const char *importoDivisa = "";
    };
    void linee(const QList<Linea> &lines)
    {
        // Lines are added to those already in the journal, so a test can call this again between
        // two runs to extend its data.
        for (const Linea &l : lines) {
            TipoRiga r;
            r.CampoDatiSet(JB::JCAccountID, QString::fromUtf8(l.conto));
            r.CampoDatiSet(JB::JCAmount, QString::fromUtf8(l.importo));
            r.CampoDatiSet(JB::JCAmountCurrency, QString::fromUtf8(l.importoDivisa));
            r.CampoDatiSet(JB::JCTransactionDate, QString::fromUtf8(l.data));
            // A zero operation or origin leaves the field unset, so these lines also check that an
            // unset field counts as a normal operation with an actual amount. The other fields are
            // written even when they are empty.
            if (l.operazione)
                r.CampoDatiSet(JB::JCOperationType, QString::number(l.operazione));
            if (l.origine)
                r.CampoDatiSet(JB::JCValueOrigin, QString::number(l.origine));
            r.CampoDatiSet(JB::JCFileOrigin, QString::fromUtf8(l.file));
            r.CampoDatiSet(JB::JCSegment1, QString::fromUtf8(l.segmento1));
            calc.GetJournal().GetRighe().AddRiga(r, true);
        }
    }
    // A series over the period (both dates empty: none).
    int serie(const char *start = "", const char *end = "", int origine = 0, int divisa = 0)
    {
        ParametriCalcoloSerie s;
        s.origineValori = origine;
        s.inDivisaConto = divisa;
        // This must equal the default file of Linea: a series takes only lines with its own file
        // mark, and with another one every cell would stay empty.
        s.siglaFile = QStringLiteral("C");
        // With both dates empty the period is not touched, which means no limit at all. A single
        // empty date is passed on and leaves that side open.
        if (*start || *end)
            s.periodo.SetPeriodo(QString::fromLatin1(start), QString::fromLatin1(end));
        // Registration gives the identifiers from 1 upwards, which is why valori() reads series 1
        // unless told otherwise.
        return calc.AggiungiSerie(s);
    }
    // Opening, debit, credit, balance and movement of a series on the row
    // of an account of a period table.
    QStringList valori(const QString &conto, int idSerie = 1)
    {
        long riga = -1;
        ZDTabDati *t = calc.TrovaTabConti(conto, riga);
        // The answer has one element instead of five, so a comparison with expected cells fails
        // with a readable text and no row is read at index -1.
        if (!t)
            return {QStringLiteral("missing")};
        // The cells are found through the first column number of the series: series 2 starts at
        // 16010, so its five values are read from 16010 to 16014.
        const qint32 base = calc.GetSerie().value(idSerie).ncdIniziale;
        QStringList out;
        for (int i = 0; i < 5; ++i)
            out << t->GetRigaList()->at(riga).CampoDatiGet(base + i);
        return out;
    }
    int messaggiNonTrovato(const QString &conto) const
    {
        int n = 0;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
            const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
            // Both the text and the account must match, so messages about other accounts are not
            // counted. The text is compared in the source language.
            if (m.testo == QLatin1String("Account not found") && m.testoAggiuntivo == conto)
                ++n;
        }
        return n;
    }

    // The order of these two members matters: calc is built on libro.conta, so libro has to be
    // constructed first, and it is then destroyed last.
    LibroConta libro;
    CalcolaSeriePeriodi calc;
};

// Makes a row for accounts and categories alike. An id starting with a colon makes a segment row,
// such as ":A", or ":*" for the lines without segment.
TipoRiga cspConto(const char *id, const char *gr = "")
{
    return rigaConta({{1011, id}, {1012, "Account"}, {1014, gr}});
}

// Each test builds its own books with CspLibro, writes journal lines, registers series, calls
// Esegui and reads the cells. Series must be registered before the run, because the run makes
// their columns. Amounts are expected as text with two decimals, and a zero as an empty cell.
class TestCalcolaSeriePeriodi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        avviaTestConta();
    }
    void cleanupTestCase()
    {
        chiudiTestConta();
    }
    // The message list is shared by the whole program and several tests count its entries. Qt Test
    // calls init before each test function and each data row, so every count starts from zero.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    void registrationGivesIdsAndColumnBlocks()
    {
        CspLibro b(100, {cspConto("1000")});
        b.linee({{"1000", "10.00"}});
        ParametriCalcoloSerie s;
        // The series is passed by reference and filled in: it comes back with its identifier and
        // first column. A block is ten numbers wide, so series n starts at 16000 + 10 * (n - 1),
        // and after two series the next free number is 16020.
        QCOMPARE(b.calc.AggiungiSerie(s), 1);
        QCOMPARE(s.idSerie, 1);
        QCOMPARE(s.ncdIniziale, 16000);
        QCOMPARE(b.calc.AggiungiSerie(s), 2);
        QCOMPARE(s.ncdIniziale, 16010);
        // The calculator keeps its own copy: s was registered again and now says 16010, while the
        // stored first series still says 16000.
        QCOMPARE(b.calc.GetSerie().value(1).ncdIniziale, 16000);
        QCOMPARE(b.calc.GetProssimoNcd(), 16020);

        s.siglaFile = QStringLiteral("C");
        // Clear restarts both the identifiers and the column numbers, so the same s gets back 1
        // and 16000 over its old values.
        b.calc.Clear();
        QCOMPARE(b.calc.AggiungiSerie(s), 1);
        QCOMPARE(s.ncdIniziale, 16000);
        b.calc.Esegui();
        ZDTabDati *table = b.calc.GetTabContiPeriodo();
        QVERIFY(table);
        // Puts something in the list of balance columns, so that finding it empty after Clear
        // proves something.
        b.calc.ColonneBalance() << ColonnaReport(16003, true);
        b.calc.Clear();
        // The journal and the tables stay; series, maps and lists go.
        QCOMPARE(b.calc.GetJournal().GetRighe().count(), qint64(1));
        QCOMPARE(b.calc.GetTabContiPeriodo(), table);
        QVERIFY(b.calc.GetSerie().isEmpty());
        QVERIFY(b.calc.GetArrotondaContiPeriodo().isEmpty());
        QVERIFY(b.calc.ColonneBalance().isEmpty());
        QCOMPARE(b.calc.GetProssimoNcd(), 16000);
    }

    void tablesMadeFromTheJournalCopies()
    {
        CspLibro b(110, {cspConto("1000"), cspConto("1010")}, {cspConto("3000"), cspConto("4000")});
        b.linee({{"1000", "10.00"}, {"4000", "-10.00"}});
        b.serie();
        b.serie();
        b.calc.Esegui();
        ZelCartella *doc = b.libro.doc.get();
        ZDTabDati *conti = doc->GetTabDati(151);
        ZDTabDati *cat = doc->GetTabDati(152);
        QVERIFY(conti && cat);
        QCOMPARE(b.calc.GetTabContiPeriodo(), conti);
        QCOMPARE(b.calc.GetTabCatPeriodo(), cat);
        QCOMPARE(conti->GetNameXML(), QStringLiteral("AccountsReport"));
        QCOMPARE(cat->GetNameXML(), QStringLiteral("CategoriesReport"));
        QCOMPARE(conti->GetCopiaDi(), 100);
        QCOMPARE(cat->GetCopiaDi(), 101);
        QCOMPARE(conti->GetOrdine(), 98);
        QCOMPARE(cat->GetOrdine(), 99);
        QCOMPARE(conti->GetNrCampoChiave(), b.libro.conta->GetTabConti()->GetNrCampoChiave());
        QCOMPARE(conti->GetNrCampoChiave2(), b.libro.conta->GetTabConti()->GetNrCampoChiave2());
        QCOMPARE(conti->count(), qint64(2));
        QCOMPARE(cat->count(), qint64(2));
        // A negative amount goes into the credit cell without its sign: -10.00 gives credit 10.00,
        // with balance and movement -10.00. Series 2 has the same filter as series 1, so this also
        // shows that its own block is filled.
        QCOMPARE(b.valori("4000", 2), (QStringList{"", "", "10.00", "-10.00", "-10.00"}));
        QVERIFY(conti->GetColonnaList().NcdColExist(16014));

        // A second run after Clear keeps no column, cell or attribute of the
        // first run, and makes no second table.
        conti->SetAttribute(4, QStringLiteral("20260101"));
        // Counting the tables of the document before the second run shows that this run reuses the
        // two period tables and adds none.
        const int units = doc->GetZelDataUnitCount();
        b.calc.Clear();
        b.serie();
        b.calc.Esegui();
        QCOMPARE(doc->GetZelDataUnitCount(), units);
        QCOMPARE(doc->GetTabDati(151), conti);
        // Only one series is registered now, so the block from 16010 on must be gone, while 16004,
        // the last column of the first block, is there again.
        QVERIFY(!conti->GetColonnaList().NcdColExist(16010));
        QVERIFY(conti->GetColonnaList().NcdColExist(16004));
        QCOMPARE(conti->GetAttribute(4), QString());
        QCOMPARE(cat->GetRigaList()->at(1).CampoDatiGet(16003), QStringLiteral("-10.00"));
        QCOMPARE(cat->GetRigaList()->at(1).CampoDatiGet(16013), QString());

        // Running twice without Clear builds the same columns again.
        const int columns = conti->GetColonnaList().count();
        b.calc.Esegui();
        QCOMPARE(conti->GetColonnaList().count(), columns);
        // The amount is still 10.00 and not 20.00: a run makes the tables afresh before posting,
        // so repeating it does not add up.
        QCOMPARE(b.valori("1000"), (QStringList{"", "10.00", "", "10.00", "10.00"}));
    }

    void withoutCategoriesOnlyAccountsReport()
    {
        CspLibro b(100, {cspConto("1000")});
        QVERIFY(!b.libro.conta->GetTabCategorie());
        b.serie();
        b.calc.Esegui();
        QVERIFY(b.libro.doc->GetTabDati(151));
        QVERIFY(!b.libro.doc->GetTabDati(152));
        QVERIFY(!b.calc.GetTabCatPeriodo());
        QVERIFY(b.calc.GetArrotondaCatPeriodo().isEmpty());
    }

    void withoutTablesNothingHappens()
    {
        // A document object with its options but without a table of accounts: Prepara_CreaTabelle
        // answers false, and Esegui then ends without making a period table.
        OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
        ZelCartella doc(o);
        ContBase conta(&doc, o);
        CalcolaSeriePeriodi calc(&conta);
        ParametriCalcoloSerie s;
        calc.AggiungiSerie(s);
        QVERIFY(!calc.Prepara_CreaTabelle());
        calc.Esegui();
        QVERIFY(!doc.GetTabDati(151));
        QVERIFY(!calc.GetTabContiPeriodo());
        QVERIFY(calc.GetArrotondaContiPeriodo().isEmpty());

        // The calculator also accepts a null accounting object: registering and running must not
        // fail, and the rounding of percentages has its two decimals without any document.
        CalcolaSeriePeriodi senza(nullptr);
        senza.AggiungiSerie(s);
        senza.Esegui();
        QVERIFY(!senza.GetTabContiPeriodo());
        QCOMPARE(senza.GetArrotondaPerc().GetDecimals(), 2);
    }

    void valueColumns()
    {
        CspLibro b(100, {cspConto("1000")});
        // The three series differ in one respect each: the first is plain, the second is in
        // account currency, the third takes the budget and has a period. Their blocks start at
        // 16000, 16010 and 16020.
        b.serie();
        b.serie("", "", 0, 1);
        b.serie("20260101", "20260331", JB::Budget);
        b.calc.Esegui();
        const ColonnaList &def = b.calc.GetTabContiPeriodo()->GetColonnaList();
        TipoColonna c;
        // 16024 is the fifth column of series 3, its movement. The number at the end of the field
        // name is the identifier of the series, which keeps names unique across blocks.
        QVERIFY(def.NcdGetColonna(16024, c));
        QCOMPARE(c.GetNomeCampoXML(), QStringLiteral("Movement_3"));
        QCOMPARE(c.GetNomeCampo(), QStringLiteral("Movement_3"));
        QCOMPARE(c.intestazione1, QStringLiteral("Budget Movement EUR"));
        DatiSelezionaPeriodo p;
        // The expected heading is made with the same class that formats the period, so the test
        // does not depend on how dates are written.
        p.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
        QVERIFY(!p.CreaString_Periodo().isEmpty());
        // The views name a movement column's period exactly; the balance
        // column, outside the last view built, keeps the text it was made
        // with.
        TipoColonna saldo;
        QVERIFY(def.NcdGetColonna(16023, saldo));
        QCOMPARE(saldo.intestazione2, p.CreaString_Periodo());
        QCOMPARE(c.GetAttribute(210), QStringLiteral("1034"));
        QCOMPARE(c.defCampo.tipoValore, qint32(TVC_Importo));
        QCOMPARE(c.defCampo.arrotonda, b.libro.doc->GetArrotonda());
        QCOMPARE(c.largUnit, qint64(280));
        QVERIFY(c.colonnaSistema);
        QVERIFY(c.protezioneSistema);

        const QStringList xml{"Opening_1", "PeriodDebit_1", "PeriodCredit_1", "Balance_1", "Movement_1"};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(def.NcdGetColonna(16000 + i, c));
            QCOMPARE(c.GetNomeCampoXML(), xml.at(i));
            // Attribute 210 tells the kind of value whatever the series: 1030 for the opening up
            // to 1034 for the movement, the same order as the columns in the block.
            QCOMPARE(c.GetAttribute(210), QString::number(1030 + i));
            QCOMPARE(c.intestazione2, QString());
        }
        QVERIFY(def.NcdGetColonna(16003, c));
        QCOMPARE(c.intestazione1, QStringLiteral("Balance EUR"));
        QVERIFY(def.NcdGetColonna(16013, c));
        QCOMPARE(c.intestazione1, QStringLiteral("Balance Currency"));
        // The block reserves ten numbers but only the first five become columns, so 16005 must not
        // exist.
        QVERIFY(!def.NcdColExist(16005));
        // Columns in account currency are left out of the group totals.
        const QList<qint32> rounded = b.calc.GetArrotondaContiPeriodo().keys();
        QCOMPARE(rounded, (QList<qint32>{16000, 16001, 16002, 16003, 16004, 16020, 16021, 16022, 16023, 16024}));
    }

    // Books without a basic currency: the value columns are headed by
    // their texts alone, with no blank where the currency would stand, so
    // the header shown with the period has single blanks ("Opening
    // 1/1/2026 - 3/31/2026").
    void headersWithoutBasicCurrency()
    {
        CspLibro b(100, {cspConto("1000")});
        // CspLibro sets EUR in its constructor, so the currency has to be emptied afterwards and
        // before the run, which writes the headings.
        b.libro.conta->GetDatiBaseConta().DivisaBase.clear();
        b.serie("20260101", "20260331");
        b.serie("", "", JB::Budget);
        b.calc.Esegui();
        const ColonnaList &def = b.calc.GetTabContiPeriodo()->GetColonnaList();
        TipoColonna c;
        QVERIFY(def.NcdGetColonna(16000, c));
        QCOMPARE(c.intestazione1, QStringLiteral("Opening"));
        QVERIFY(def.NcdGetColonna(16013, c));
        QCOMPARE(c.intestazione1, QStringLiteral("Budget Balance"));
        for (qint32 ncd = 16000; ncd <= 16004; ++ncd) {
            QVERIFY(def.NcdGetColonna(ncd, c));
            QVERIFY(!c.intestazione2.isEmpty());
            const QString shown = c.intestazione1 + QLatin1Char(' ') + c.intestazione2;
            QVERIFY2(!shown.contains(QLatin1String("  ")), qPrintable(shown));
        }
    }

    void tipoRegistra_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("expected");
        // Expected values: 3 posts the line as a movement of the period, 2 adds it to the opening,
        // 0 leaves it out. Both limits belong to the period, so the first and the last day give 3.
        QTest::newRow("first day") << "20260101" << 0 << "20260101" << "20260331" << 3;
        QTest::newRow("last day") << "20260331" << 0 << "20260101" << "20260331" << 3;
        QTest::newRow("day before") << "20251231" << 0 << "20260101" << "20260331" << 2;
        QTest::newRow("day after") << "20260401" << 0 << "20260101" << "20260331" << 0;
        // A line without date counts as earlier than the start and goes into the opening, so its
        // amount is not lost.
        QTest::newRow("no date") << "" << 0 << "20260101" << "20260331" << 2;
        QTest::newRow("opening inside") << "20260215" << 1 << "20260101" << "20260331" << 2;
        // The opening operation decides before the date does: even after the end of the period the
        // result is 2, where a normal line would give 0.
        QTest::newRow("opening after") << "20260415" << 1 << "20260101" << "20260331" << 2;
        QTest::newRow("open start") << "20200101" << 0 << "" << "20260331" << 3;
        QTest::newRow("open end") << "20300101" << 0 << "20260101" << "" << 3;
        QTest::newRow("no period") << "20300101" << 0 << "" << "" << 3;
        QTest::newRow("no period, opening") << "20300101" << 1 << "" << "" << 2;
        // Operation 20 has no rule of its own here: it is judged by its date like a normal line.
        QTest::newRow("closing entry") << "20260215" << 20 << "20260101" << "20260331" << 3;
    }
    void tipoRegistra()
    {
        QFETCH(QString, date);
        QFETCH(int, operation);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, expected);
        DatiSelezionaPeriodo p;
        if (!start.isEmpty() || !end.isEmpty())
            p.SetPeriodo(start, end);
        QCOMPARE(int(CalcolaSeriePeriodi::GetTipoRegistra(date, JB::OperationType(operation), p)), expected);
    }

    void postingOpeningAndMovements()
    {
        CspLibro b(100, {cspConto("2000"), cspConto("3000"), cspConto("4000")});
        b.linee({{"2000", "-1000.00", "20260101", JB::Opening},
                 {"2000", "-200.00", "20260110"},
                 {"2000", "50.00", "20260120"},
                 {"2000", "999.00", "20260401"},
                 {"3000", "100.00"},
                 {"3000", "-100.00"},
                 {"3000", "20.00", "20251231"},
                 {"4000", "100.00"},
                 {"4000", "-30.00"},
                 {"4000", "50.00", "20260115", JB::Opening}});
        b.serie("20260101", "20260331");
        b.serie();
        b.calc.Esegui();
        // The line of 1 April is after the period and left out. Opening -1000.00, debit 50.00 and
        // credit 200.00 give the movement 50 - 200 = -150.00 and the balance -1000 - 150 =
        // -1150.00.
        QCOMPARE(b.valori("2000"), (QStringList{"-1000.00", "50.00", "200.00", "-1150.00", "-150.00"}));
        // Movements that cancel leave the movement empty and the balance
        // equal to the opening.
        QCOMPARE(b.valori("3000"), (QStringList{"20.00", "100.00", "100.00", "20.00", ""}));
        // The opening line is dated inside the period and still counts as opening: 50.00 + 100.00
        // - 30.00 = 120.00, of which 70.00 is movement.
        QCOMPARE(b.valori("4000"), (QStringList{"50.00", "100.00", "30.00", "120.00", "70.00"}));
        // Without period every dated line is a movement.
        QCOMPARE(b.valori("2000", 2), (QStringList{"-1000.00", "1049.00", "200.00", "-151.00", "849.00"}));
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
    }

    void postingRoundsEveryAddition()
    {
        CspLibro b(100, {cspConto("1000")});
        // Added up first, the three amounts would make 0.012 and show 0.01. Empty cells therefore
        // prove that rounding takes place at each addition and not at the end.
        b.linee({{"1000", "0.004"}, {"1000", "0.004"}, {"1000", "0.004"}});
        b.serie();
        b.calc.Esegui();
        // Each 0.004 rounds away on its own cell addition.
        QCOMPARE(b.valori("1000"), (QStringList{"", "", "", "", ""}));
    }

    void filters_data()
    {
        // The amounts are powers of two, so each balance can come from one set of lines only. 7.00
        // is 1 + 2 + 4, the actual lines of the current file, and 6.00 is 2 + 4.
        QTest::addColumn<int>("origin");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("segments");
        QTest::addColumn<QString>("balance");
        // Lines: actual A 1, actual without segment 2, actual B 4, budget A
        // 8, previous year A 16.
        QTest::newRow("actual") << 0 << "C" << 0 << QStringList() << "7.00";
        QTest::newRow("budget") << 1 << "C" << 0 << QStringList() << "8.00";
        QTest::newRow("previous year") << 0 << "P1" << 0 << QStringList() << "16.00";
        QTest::newRow("segment A") << 0 << "C" << 1 << QStringList{"A"} << "1.00";
        // "*" stands for the lines without a segment at that level, and it can be listed together
        // with real segments, as in the next row.
        QTest::newRow("not assigned") << 0 << "C" << 1 << QStringList{"*"} << "2.00";
        QTest::newRow("B and not assigned") << 0 << "C" << 1 << QStringList{"B", "*"} << "6.00";
        QTest::newRow("budget segment A") << 1 << "C" << 1 << QStringList{"A"} << "8.00";
        // The lines have a segment at level 1 only, so at level 2 all three actual lines count as
        // not assigned: 1 + 2 + 4.
        QTest::newRow("level 2") << 0 << "C" << 2 << QStringList{"*"} << "7.00";
        // The journal has ten segment levels: above them no line has one.
        QTest::newRow("level 11, not assigned") << 0 << "C" << 11 << QStringList{"*"} << "7.00";
        QTest::newRow("level 11, A") << 0 << "C" << 11 << QStringList{"A"} << "";
    }
    void filters()
    {
        QFETCH(int, origin);
        QFETCH(QString, file);
        QFETCH(int, level);
        QFETCH(QStringList, segments);
        QFETCH(QString, balance);
        CspLibro b(100, {cspConto("1000")});
        b.linee({{"1000", "1.00", "20260115", 0, 0, "C", "A"},
                 {"1000", "2.00"},
                 {"1000", "4.00", "20260115", 0, 0, "C", "B"},
                 {"1000", "8.00", "20260115", 0, 1, "C", "A"},
                 {"1000", "16.00", "20250115", 0, 0, "P1", "A"}});
        // The series is filled in by hand because the helper serie() fixes the file and takes no
        // segments.
        ParametriCalcoloSerie s;
        s.origineValori = origin;
        s.siglaFile = file;
        s.nrLivelloSegmento = level;
        s.listaSegmenti = segments;
        b.calc.AggiungiSerie(s);
        b.calc.Esegui();
        QCOMPARE(b.valori("1000").value(3), balance);
    }

    void segmentRows_data()
    {
        QTest::addColumn<bool>("notAssignedRow");
        QTest::newRow("with :*") << true;
        QTest::newRow("without :*") << false;
    }
    void segmentRows()
    {
        QFETCH(bool, notAssignedRow);
        QList<TipoRiga> rows{cspConto("1000"), cspConto(":A")};
        if (notAssignedRow)
            rows << cspConto(":*");
        CspLibro b(100, rows);
        // Posting to segment rows needs both the option and the highest segment level in use. The
        // lines are written by hand here, so the test sets both itself.
        b.calc.GetJournal().GetParam().addSegmenti = true;
        b.calc.GetJournal().AggiornaLivelloSegmentoMax(1);
        b.linee({{"1000", "5.00", "20260115", 0, 0, "C", "A"},
                 {"1000", "3.00"},
                 {"1000", "-1.00", "20260115", 0, 0, "C", "A"}});
        b.serie();
        b.calc.Esegui();
        QCOMPARE(b.valori("1000"), (QStringList{"", "8.00", "1.00", "7.00", "7.00"}));
        // Each line is posted to its account and once more to the row of its segment: A gets 5.00
        // and -1.00, and the line without segment goes to ":*". The balances 4.00 and 3.00 add up
        // to the 7.00 of the account.
        QCOMPARE(b.valori(":A"), (QStringList{"", "5.00", "1.00", "4.00", "4.00"}));
        if (notAssignedRow)
            QCOMPARE(b.valori(":*"), (QStringList{"", "3.00", "", "3.00", "3.00"}));
        // This holds in both data rows: when ":*" is not in the accounts, a line without segment
        // is passed over without a message.
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);

        // A segment without its row is an account not found.
        b.linee({{"1000", "2.00", "20260115", 0, 0, "C", "B"}});
        b.calc.Esegui();
        QCOMPARE(b.messaggiNonTrovato(":B"), 1);
        // The new line is missing only on its segment row; the account still receives it. The run
        // starts from empty cells, so the balance is 7.00 + 2.00 = 9.00.
        QCOMPARE(b.valori("1000").value(3), QStringLiteral("9.00"));

        // Without the option the segment rows receive nothing.
        b.calc.GetJournal().GetParam().addSegmenti = false;
        b.calc.Esegui();
        QCOMPARE(b.valori(":A"), (QStringList{"", "", "", "", ""}));
    }

    // The single steps work on their own: a posting outside a run writes
    // its cells at once, a pass reads the journal itself.
    void singleSteps()
    {
        CspLibro b(100, {cspConto("1000")});
        b.linee({{"1000", "40.00"}, {"1000", "-15.00", "20251231"}});
        b.serie("20260101", "20261231");
        b.calc.Esegui();
        QCOMPARE(b.valori("1000"), (QStringList{"-15.00", "40.00", "", "25.00", "40.00"}));
        // The stored series is needed here, because only that one has the identifier and first
        // column that tell the posting where to write.
        ParametriCalcoloSerie s = b.calc.GetSerie().value(1);
        // This amount rounds to zero, so the posting must leave every cell as it was; the credit
        // in the next comparison is still empty.
        b.calc.CalcolaSerieValori_PassaMovimenti_RegistraMov(s, QStringLiteral("1000"), CStringW("-0.004"),
                                                             ContBase::REGISTRA_PERIODO);
        b.calc.CalcolaSerieValori_PassaMovimenti_RegistraMov(s, QStringLiteral("1000"), CStringW("10"),
                                                             ContBase::REGISTRA_INIZIOPERIODO);
        // A posting to the opening changes two cells: the opening goes from -15.00 to -5.00 and
        // the balance from 25.00 to 35.00. Debit and movement belong to the period and stay.
        QCOMPARE(b.valori("1000"), (QStringList{"-5.00", "40.00", "", "35.00", "40.00"}));
        // A pass empties nothing, it adds the journal to what the cells hold: opening -5 - 15 =
        // -20.00, debit 40 + 40 = 80.00, balance 35 + 25 = 60.00.
        b.calc.CalcolaSerieValori_PassaMovimenti(s);
        QCOMPARE(b.valori("1000"), (QStringList{"-20.00", "80.00", "", "60.00", "80.00"}));
        b.calc.CalcolaSerieValori_PassaMovimenti_RegistraMov(s, QStringLiteral("7777"), CStringW("1.00"),
                                                             ContBase::REGISTRA_PERIODO);
        QCOMPARE(b.messaggiNonTrovato("7777"), 1);
    }

    void accountNotFound()
    {
        CspLibro b(100, {cspConto("1000")});
        b.linee({{"9999", "5.00"}, {"9999", "6.00"}, {"", "7.00"}, {"1000", ""}, {"8888", ""}});
        b.serie();
        b.serie();
        b.serie("", "", JB::Budget);
        b.calc.Esegui();
        // Once per line and value series; empty accounts and amounts are
        // skipped silently.
        QCOMPARE(b.messaggiNonTrovato("9999"), 4);
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 4);
        QCOMPARE(b.valori("1000"), (QStringList{"", "", "", "", ""}));
    }

    void categoriesAndAccountCurrency()
    {
        CspLibro b(110, {cspConto("1000")}, {cspConto("3000"), cspConto("1000")});
        b.linee({{"3000", "-10.00", "20260115", 0, 0, "C", "", "-12.50"},
                 {"1000", "10.00", "20260115", 0, 0, "C", "", "12.50"}});
        b.serie();
        b.serie("", "", 0, 1);
        b.calc.Esegui();
        long riga = -1;
        QCOMPARE(b.calc.TrovaTabConti("3000", riga), b.calc.GetTabCatPeriodo());
        QCOMPARE(riga, 0L);
        // An id in both tables is found in the accounts first.
        QCOMPARE(b.calc.TrovaTabConti("1000", riga), b.calc.GetTabContiPeriodo());
        QCOMPARE(b.calc.TrovaTabConti("7000", riga), static_cast<ZDTabDati *>(nullptr));
        QCOMPARE(riga, -1L);
        QCOMPARE(b.valori("3000"), (QStringList{"", "", "10.00", "-10.00", "-10.00"}));
        // A series in account currency reads the other amount of the same line, -12.50 instead of
        // -10.00, and splits it into debit and credit by the same rule.
        QCOMPARE(b.valori("3000", 2), (QStringList{"", "", "12.50", "-12.50", "-12.50"}));
        QCOMPARE(b.valori("1000", 2), (QStringList{"", "12.50", "", "12.50", "12.50"}));
        // The row 1000 of the categories stays empty: the amount went to the account with the same
        // id, and it is not posted a second time.
        QCOMPARE(b.calc.GetTabCatPeriodo()->GetRigaList()->at(1).CampoDatiGet(16003), QString());
    }
};

} // namespace zt_calcolaserieperiodi

using zt_calcolaserieperiodi::TestCalcolaSeriePeriodi;
using zt_calcolaserieperiodi::TestColonnaReport;
ZEL_TEST_GUILESS(TestColonnaReport)
ZEL_TEST_GUILESS(TestCalcolaSeriePeriodi)
#include "tst_calcolaserieperiodi.moc"
