// The accounting object: what the two accounting types set when they are
// built, the creation options and rounding, the tables a file read must
// hold, the report records in the system keys and how rows of another
// document are merged in.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_contbase {

// Both decimal counts and the rounding type go into what creationOptionsAndRounding expects:
// currency decimals 3 with type 2 give CArrotonda(3, 2), and amount decimals 2 come back through
// the document. The two counts differ so that a mix-up shows. Change a value here and those
// expectations must change too.
OpzioniCreaCartella opzioni(const QString &type)
{
    OpzioniCreaCartella o;
    o.appDes = CartellaAppDes(type);
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    o.decimaliImporto = 2;
    o.decimaliImportoValuta = 3;
    o.tipoArrotondamento = 2;
    o.conIndirizziInTabConti = true;
    return o;
}

// A document of the type with its system-key table and the accounting
// object the catalogue gives it, but none of the type's own tables: each
// test adds the tables it needs.
std::unique_ptr<ZelCartella> newDocument(const OpzioniCreaCartella &o)
{
    // The document has to exist first because CreaZelAction takes its pointer. The same options go
    // to both, so the document and its accounting object start from one set of values.
    std::unique_ptr<ZelCartella> doc(new ZelCartella(o));
    doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
    doc->SysKey_CreateUnit();
    return doc;
}

// Gives null when the document's action is not an accounting object. typeFacts checks this, and
// every type string the other tests use is also one of its rows.
ContBase *conta(ZelCartella &doc)
{
    return dynamic_cast<ContBase *>(doc.GetZelAction());
}

// Builds a table with a single view and hands it to the document. The returned pointer is for
// filling or inspecting the table; callers do not delete it. With no columns given the view stays
// empty, which is enough for tests that only ask whether a table exists or that put cells straight
// into rows.
ZDTabDati *addTable(ZelCartella &doc, quint32 type, const QList<qint32> &columns = {})
{
    auto *t = new ZDTabDati(&doc, type);
    t->SetName(QStringLiteral("T%1").arg(type));
    t->SetSaveData(true);
    t->SetSaveStructure(true);
    ColonnaList base;
    base.nrVista = 1;
    base.SetNomeVista(QStringLiteral("Base"), true);
    // Inserting at base.count() appends, so the view keeps the order of the list. Column 1131, for
    // example, is named "C1131".
    for (qint32 ncd : columns)
        base.ColonnaInsertAt(TipoColonna(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_Testo), 100),
                             base.count());
    // The default view number must be the nrVista given to the base view above, here 1.
    TipoVisteList views;
    views.ColonnaListSet(base);
    views.SetDefaultNrVista(1);
    t->SetVisteList(views);
    doc.AddZelDataUnit(t);
    return t;
}

// Every cell is given as text, numbers too, so a rate of "8.0" goes in as exactly those
// characters. Cells not listed stay unset.
TipoRiga riga(std::initializer_list<std::pair<qint32, const char *>> cells)
{
    TipoRiga r;
    for (const auto &c : cells)
        r.CampoDatiSet(c.first, QString::fromUtf8(c.second));
    return r;
}

// Returns one entry per row, in row order. A row without the cell gives an empty string and is not
// skipped, so the length equals the row count; mergeVatCodes relies on this for its row without a
// code.
QStringList column(const ZDTabDati &table, qint32 ncd)
{
    QStringList out;
    for (qint64 i = 0; i < table.count(); ++i)
        out << table.GetRigaList()->at(i).CampoDatiGet(ncd);
    return out;
}

// Turns "100 103 120" into {100, 103, 120}. Empty parts are skipped, so extra spaces do no harm,
// but a part that is not a number becomes 0 because the result of the conversion is not checked.
QList<quint32> listaTabelle(const QString &text)
{
    QList<quint32> out;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << part.toUInt();
    return out;
}

// Each test builds its own documents, so the tests share only the temporary directory and the
// global message list. Qt Test runs the private slots as tests, and a slot whose name ends in
// _data supplies the rows for the slot of the same name.
class TestContBase : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests. A failed check here stops the remaining tests, so none runs
    // without a usable directory for its files.
    void initTestCase()
    {
        avviaTestConta();
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase()
    {
        chiudiTestConta();
    }
    // Qt Test calls this before every test and before every data row. The VAT merge tests expect
    // exactly one message, so a message left by an earlier row would make them fail.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // The rows follow a pattern. First group 100 gives kind 1, the others kind 2. Second group
    // 110, 130 or 150 turns VAT on, and 120 to 150 turn multi-currency on. Only first group 110 is
    // simple, and the cost centre sign goes with kind 2.
    void typeFacts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<bool>("multiCurrency");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<bool>("addresses");
        QTest::addColumn<bool>("costCentreSign");
        QTest::newRow("100.100") << "100.100.100" << 1 << false << false << false << true << false;
        QTest::newRow("100.110") << "100.110.100" << 1 << true << false << false << true << false;
        QTest::newRow("100.120") << "100.120.100" << 1 << false << true << false << true << false;
        QTest::newRow("100.130") << "100.130.100" << 1 << true << true << false << true << false;
        QTest::newRow("100.140") << "100.140.100" << 1 << false << true << false << true << false;
        QTest::newRow("100.150") << "100.150.100" << 1 << true << true << false << true << false;
        QTest::newRow("110.100") << "110.100.100" << 2 << false << false << true << true << true;
        QTest::newRow("110.110") << "110.110.100" << 2 << true << false << true << true << true;
        QTest::newRow("110.140") << "110.140.100" << 2 << false << true << true << true << true;
        QTest::newRow("110.150") << "110.150.100" << 2 << true << true << true << true << true;
        QTest::newRow("130.100") << "130.100.100" << 2 << false << false << false << false << true;
        QTest::newRow("130.110") << "130.110.100" << 2 << true << false << false << false << true;
        QTest::newRow("130.140") << "130.140.100" << 2 << false << true << false << false << true;
        QTest::newRow("130.150") << "130.150.100" << 2 << true << true << false << false << true;
        // An exception to the pattern: VAT is on although the second group is 100.
        QTest::newRow("old VAT report") << "135.100.100" << 2 << true << false << false << false << true;
    }
    void typeFacts()
    {
        QFETCH(QString, type);
        QFETCH(int, kind);
        QFETCH(bool, vat);
        QFETCH(bool, multiCurrency);
        QFETCH(bool, simple);
        QFETCH(bool, addresses);
        QFETCH(bool, costCentreSign);
        auto doc = newDocument(opzioni(type));
        ContBase *c = conta(*doc);
        QVERIFY(c);
        const DatiBaseConta &d = c->GetDatiBaseConta();
        QCOMPARE(d.TipoContabilita, kind);
        QCOMPARE(d.ConIva, vat);
        QCOMPARE(d.MultiDivisa, multiCurrency);
        QCOMPARE(d.ContaSemplice, simple);
        // opzioni() asks for addresses for every type, so the false expected for first groups 130
        // and 135 shows that the type overrides the option.
        QCOMPARE(d.ConIndirizziInTabConti, addresses);
        QCOMPARE(d.segnoCCisSegnoImporto, costCentreSign);
        QVERIFY(!d.DeveRicalcolareTotali);
        // The four questions must agree with the two stored values: IsSemplice and IsCassa split
        // kind 2 between them. 135.100.100, which is kind 2 and not simple, therefore counts as
        // cash.
        QCOMPARE(c->IsDoppia(), kind == 1);
        QCOMPARE(c->IsCassaOSemplice(), kind == 2);
        QCOMPARE(c->IsSemplice(), kind == 2 && simple);
        QCOMPARE(c->IsCassa(), kind == 2 && !simple);
        // The kind also decides the class: simple books and cash books share ContCassa, so the
        // class alone cannot tell them apart.
        QCOMPARE(bool(dynamic_cast<ContDoppia *>(c)), kind == 1);
        QCOMPARE(bool(dynamic_cast<ContCassa *>(c)), kind == 2);
        // Every accounting document opens on its transactions.
        QCOMPARE(doc->GetStartTable(), 103);
        // Expected false on a newly built object for each double-entry type, the multi-currency
        // ones included.
        if (auto *doppia = dynamic_cast<ContDoppia *>(c))
            QVERIFY(!doppia->IsCambioDivisa2Pronto());
    }

    void creationOptionsAndRounding()
    {
        OpzioniCreaCartella o = opzioni(QStringLiteral("100.110.100"));
        o.conCentriCosto = true;
        o.conBudget = true;
        auto doc = newDocument(o);
        ContBase *c = conta(*doc);
        // The arguments are decimals, then rounding type. Both currencies start from
        // decimaliImportoValuta, which is 3, and not from decimaliImporto, which is 2.
        QCOMPARE(c->GetDatiBaseConta().ArrotondaDivisaBase, CArrotonda(3, 2));
        QCOMPARE(c->GetDatiBaseConta().ArrotondaDivisa2, CArrotonda(3, 2));

        // Only the base currency moves to 5 decimals while the second stays at 3, so the 5 read
        // back below can only come from the base currency's rounding.
        c->GetDatiBaseConta().ArrotondaDivisaBase.SetDecimals(5);
        c->GetDatiBaseConta().ConDivisa2 = true;
        OpzioniCreaCartella back;
        // The 7 is a marker: the accounting object must leave the amount decimals alone, since the
        // document supplies them.
        back.decimaliImporto = 7;
        c->GetOpzioniCreazione(back);
        QCOMPARE(back.decimaliImportoValuta, 5);
        QCOMPARE(back.decimaliImporto, 7);
        QVERIFY(back.conIndirizziInTabConti);
        QVERIFY(back.conCentriCosto);
        QVERIFY(!back.conColonneDatev);
        // This follows ConDivisa2 as it was set a few lines above, so the options reflect the
        // present state and not just those used at creation.
        QVERIFY(back.conValuta2);
        QVERIFY(back.conBudget);
        // Through the document: its own decimals, the accounting's currency ones.
        OpzioniCreaCartella fromDocument;
        doc->GetOpzioniCreazione(fromDocument);
        QCOMPARE(fromDocument.decimaliImporto, 2);
        QCOMPARE(fromDocument.decimaliImportoValuta, 5);

        // Changes the type in all three roundings and leaves their decimals alone: (5, 2) becomes
        // (5, 0), (3, 2) becomes (3, 0), and the document keeps its 2 decimals.
        c->SetRoundingType(0);
        QCOMPARE(c->GetDatiBaseConta().ArrotondaDivisaBase, CArrotonda(5, 0));
        QCOMPARE(c->GetDatiBaseConta().ArrotondaDivisa2, CArrotonda(3, 0));
        QCOMPARE(doc->GetArrotonda().GetRoundingType(), 0);
        QCOMPARE(doc->GetArrotonda().GetDecimals(), 2);
    }

    // Rows expected to fail lack exactly one table of a complete set, so each shows that this
    // table is required. All types need 100, 103 and 120. Double-entry adds 150, the other types
    // add 101, VAT adds both 110 and 111, and the budget option adds 106.
    void tablesNeeded_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("budget");
        QTest::addColumn<QString>("tables");
        QTest::addColumn<bool>("complete");
        QTest::newRow("double-entry") << "100.100.100" << false << "100 103 120 150" << true;
        QTest::newRow("double-entry without totals") << "100.100.100" << false << "100 103 120" << false;
        QTest::newRow("without accounts") << "100.100.100" << false << "103 120 150" << false;
        QTest::newRow("without transactions") << "100.100.100" << false << "100 120 150" << false;
        QTest::newRow("without account card") << "100.100.100" << false << "100 103 150" << false;
        QTest::newRow("multi-currency without rates") << "100.120.100" << false << "100 103 120 150" << false;
        QTest::newRow("multi-currency") << "100.120.100" << false << "100 103 120 150 105" << true;
        QTest::newRow("vat without summary") << "100.110.100" << false << "100 103 120 150 110" << false;
        QTest::newRow("vat without codes") << "100.110.100" << false << "100 103 120 150 111" << false;
        QTest::newRow("vat") << "100.110.100" << false << "100 103 120 150 110 111" << true;
        QTest::newRow("budget option, no budget") << "100.100.100" << true << "100 103 120 150" << false;
        QTest::newRow("budget option") << "100.100.100" << true << "100 103 120 150 106" << true;
        QTest::newRow("income-expense without categories") << "110.100.100" << false << "100 103 120" << false;
        QTest::newRow("income-expense") << "110.100.100" << false << "100 101 103 120" << true;
        // A multi-currency type of kind 2 is complete without table 105, whereas the double-entry
        // row for 100.120.100 fails without it.
        QTest::newRow("income-expense second currency") << "110.140.100" << false << "100 101 103 120" << true;
        QTest::newRow("cash book vat second currency") << "130.150.100" << false << "100 101 103 120 110 111"
                                                        << true;
        QTest::newRow("cash book vat without summary") << "130.110.100" << false << "100 101 103 120 110"
                                                        << false;
    }
    void tablesNeeded()
    {
        QFETCH(QString, type);
        QFETCH(bool, budget);
        QFETCH(QString, tables);
        QFETCH(bool, complete);
        OpzioniCreaCartella o = opzioni(type);
        o.conBudget = budget;
        // The list deleted below covers every table number that tablesNeeded_data uses. A new
        // number there belongs in this list as well, or a table made along with the document could
        // hide that it is missing from the row.
        auto doc = newDocument(o);
        // Only the listed tables: those a type makes for a new document go.
        for (quint32 t : {100u, 101u, 103u, 105u, 106u, 110u, 111u, 120u, 150u})
            doc->DeleteZelDataUnit(t);
        const QList<quint32> types = listaTabelle(tables);
        for (quint32 t : types)
            addTable(*doc, t);
        // Besides giving the verdict, this call sets the table pointers compared below, so it has
        // to come first.
        QCOMPARE(doc->VerifyLettoTuttoDaFile(), complete);
        // The pointers follow the document's tables either way.
        ContBase *c = conta(*doc);
        // In a row without the table both sides are null, so the comparison also proves that no
        // old pointer is left behind.
        QCOMPARE(c->GetTabConti(), doc->GetTabDati(100));
        QCOMPARE(c->GetTabMov(), doc->GetTabDati(103));
        QCOMPARE(c->GetTabCambi(), doc->GetTabDati(105));
        QCOMPARE(bool(c->GetTabTotali()), types.contains(150));
        QCOMPARE(bool(c->GetTabRiassuntoIva()), types.contains(111));
        // The check sets 1010 as the second key of accounts and categories. mergeAccounts depends
        // on it to recognise groups.
        if (ZDTabDati *accounts = c->GetTabConti())
            QCOMPARE(accounts->GetNrCampoChiave2(), 1010);
        if (ZDTabDati *categories = c->GetTabCategorie())
            QCOMPARE(categories->GetNrCampoChiave2(), 1010);
    }

    // Through the file: an income-expense book with a second currency has no
    // exchange-rate table and opens again; a double-entry file without its
    // totals table is refused. The accounting properties and the report
    // records travel in the system keys.
    void saveAndReopen()
    {
        auto books = newDocument(opzioni(QStringLiteral("110.140.100")));
        for (quint32 t : {100u, 101u, 103u, 120u})
            addTable(*books, t);
        ContBase *c = conta(*books);
        // Set directly on the live properties, without marking or writing anything: saving has to
        // carry them into the system keys by itself.
        c->GetDatiBaseConta().DataInizio = QStringLiteral("20260101");
        c->GetDatiBaseConta().csAddressCity = QStringLiteral("Lugano");
        ContCampo margins;
        margins.CampoDatiSet(3, QStringLiteral("15"));
        c->SetReportMargini(margins);
        const QString path = m_dir.filePath("books.qv3");
        QVERIFY(books->SalvaInFile(path, false, false));

        // The caller owns the document that is returned, hence the unique_ptr.
        std::unique_ptr<ZelCartella> read(StorageType::LeggiCartella(path, QString()));
        QVERIFY(read);
        ContBase *r = conta(*read);
        QVERIFY(r && r->IsSemplice());
        QCOMPARE(QString(r->GetDatiBaseConta().DataInizio), QStringLiteral("20260101"));
        QCOMPARE(r->GetDatiBaseConta().csAddressCity, QStringLiteral("Lugano"));
        QVERIFY(r->GetDatiBaseConta().MultiDivisa);
        QCOMPARE(r->GetReportMargini().CampoDatiGet(3), QStringLiteral("15"));
        // The test makes no separate check after reading, so this shows that opening the file
        // already connects the tables.
        QCOMPARE(r->GetTabCategorie(), read->GetTabDati(101));
        // Looks at the stored entry itself, beside the property read back above, to pin down the
        // three keys under which the start date is kept in the file.
        QString stored;
        QVERIFY(read->SysKey_GetValue(stored, QStringLiteral("CONTADATIBASE"), QStringLiteral("PERIODOCONTA"),
                                      QStringLiteral("DataInizio")));
        QCOMPARE(stored, QStringLiteral("20260101"));

        // The loop below leaves out 150, the totals table that a double-entry type needs.
        auto doppia = newDocument(opzioni(QStringLiteral("100.100.100")));
        for (quint32 t : {100u, 103u, 120u})
            addTable(*doppia, t);
        const QString incomplete = m_dir.filePath("incomplete.qv3");
        // Books without a table their type needs would not open again:
        // they are not saved.
        QVERIFY(!doppia->SalvaInFile(incomplete, false, false));
        // Refusing to save must also leave no file at the path, not even a partial one.
        QVERIFY(!QFileInfo::exists(incomplete));
        QVERIFY(!StorageType::LeggiCartella(incomplete, QString(), false));
        // Adding this one table makes the same document savable, which proves that its absence was
        // the only reason for the refusal.
        addTable(*doppia, 150);
        const QString whole = m_dir.filePath("whole.qv3");
        QVERIFY(doppia->SalvaInFile(whole, false, false));
        std::unique_ptr<ZelCartella> reopened(StorageType::LeggiCartella(whole, QString(), false));
        QVERIFY(reopened);
    }

    void vatAmountTypeNeedsItsColumn_data()
    {
        QTest::addColumn<bool>("column");
        QTest::newRow("column present") << true;
        QTest::newRow("column missing") << false;
    }
    // The setting utenteModificaIvaImportoBaseIs may stay on only if the transactions table has
    // column 1131. Otherwise the update after reading switches it off.
    void vatAmountTypeNeedsItsColumn()
    {
        QFETCH(bool, column);
        auto doc = newDocument(opzioni(QStringLiteral("100.110.100")));
        for (quint32 t : {100u, 120u, 150u, 110u, 111u})
            addTable(*doc, t);
        // Both variants have two columns and differ only in the second, so the result can depend
        // only on 1131 being there.
        addTable(*doc, 103, column ? QList<qint32>{1010, 1131} : QList<qint32>{1010, 1111});
        ContBase *c = conta(*doc);
        // Succeeds in both variants: the missing column does not make the document incomplete. It
        // also sets the pointer to the transactions table before the update runs.
        QVERIFY(doc->VerifyLettoTuttoDaFile());
        // Switched on only now, so that the update below is what keeps or clears it.
        c->GetDatiBaseConta().utenteModificaIvaImportoBaseIs = true;
        doc->VerifyLettoTutto_AggiornaValori();
        QCOMPARE(c->GetDatiBaseConta().utenteModificaIvaImportoBaseIs, column);
    }

    // The report records: read by exact keys, written as one row each.
    void reportRecords()
    {
        auto doc = newDocument(opzioni(QStringLiteral("100.100.100")));
        // A reference to the live rows: what is added here goes round the accounting object, and
        // its later writes show up in the same list.
        RigaList &rows = *doc->GetSysKeyTable()->GetRigaList();
        ContBase *c = conta(*doc);
        // Rows that differ from the record's keys in case or in the fourth key.
        ContCampo lower;
        lower.CampoDatiSet(5, QStringLiteral("lower"));
        rows.SysKey_ContCampoSet(lower, QStringLiteral("contbase"), QStringLiteral("Report1"),
                                 QStringLiteral("Testi"));
        ContCampo fourth;
        // Here the keys travel as cells of the record, which allows a fourth key to be set.
        // Without that "x" the row would be the Stile record itself.
        fourth.CampoDatiSet(RigaList::NCD_SYSKEY_KEY1, QStringLiteral("CONTBASE"));
        fourth.CampoDatiSet(RigaList::NCD_SYSKEY_KEY2, QStringLiteral("REPORT1"));
        fourth.CampoDatiSet(RigaList::NCD_SYSKEY_KEY3, QStringLiteral("Stile"));
        fourth.CampoDatiSet(RigaList::NCD_SYSKEY_KEY4, QStringLiteral("x"));
        fourth.CampoDatiSet(7, QStringLiteral("fourth"));
        rows.SysKey_ContCampoSet(fourth);
        ContCampo variables;
        variables.CampoDatiSet(2, QStringLiteral("Year 2026"));
        // A text in the value column shows that reading removes the four key cells and nothing
        // else.
        variables.CampoDatiSet(RigaList::NCD_SYSKEY_VALUE, QStringLiteral("own value"));
        rows.SysKey_ContCampoSet(variables, QStringLiteral("CONTBASE"), QStringLiteral("REPORT1"),
                                 QStringLiteral("Variabili"));

        c->SysKey_SetVaribiliConValoriSysKey();
        // Testi is empty because the only similar row has lower-case keys, Stile because its row
        // has a fourth key, and Margini because there is no row at all.
        QVERIFY(c->GetReportTesti().IsEmpty());
        QVERIFY(c->GetReportStile().IsEmpty());
        QVERIFY(c->GetReportMargini().IsEmpty());
        QCOMPARE(c->GetReportVariabili().CampoDatiGet(2), QStringLiteral("Year 2026"));
        QCOMPARE(c->GetReportVariabili().CampoDatiGet(RigaList::NCD_SYSKEY_VALUE), QStringLiteral("own value"));
        // Relies on the four key column numbers being consecutive.
        for (int ncd = RigaList::NCD_SYSKEY_KEY1; ncd <= RigaList::NCD_SYSKEY_KEY4; ++ncd)
            QVERIFY(!c->GetReportVariabili().IsCampoDatiUsed(ncd));

        // Rows from this index on are the ones the write appends. The Variabili row lies before
        // it, which is why three own rows are expected below and not four.
        const qint64 before = rows.count();
        c->SysKey_SetSysKeyConValoriVariabili();
        // The two foreign rows stay as they were; Testi, Stile and Margini
        // get rows of their own (keys only); Variabili keeps its row.
        ContCampo keptLower;
        QVERIFY(rows.SysKey_ContCampoGet(keptLower, QStringLiteral("contbase"), QStringLiteral("Report1"),
                                         QStringLiteral("Testi")));
        QCOMPARE(keptLower.CampoDatiGet(5), QStringLiteral("lower"));
        QVERIFY(rows.SysKey_IsKeySet(QStringLiteral("CONTBASE"), QStringLiteral("REPORT1"), QStringLiteral("Stile"),
                                     QStringLiteral("x")));
        int own = 0;
        for (qint64 i = before; i < rows.count(); ++i) {
            const ContCampo &f = rows.at(i).ccValori;
            // Writing may also append rows under other keys, such as the base properties; these
            // are not counted.
            if (f.CampoDatiGet(RigaList::NCD_SYSKEY_KEY1) != QStringLiteral("CONTBASE"))
                continue;
            ++own;
            // Exactly the three keys: an empty record gets neither a fourth key nor a value cell.
            QCOMPARE(f.CountNcdUsed(), 3);
        }
        QCOMPARE(own, 3);

        // Reading and writing without a change leaves the rows as they were.
        const RigaList snapshot = rows;
        c->SysKey_SetVaribiliConValoriSysKey();
        c->SysKey_SetSysKeyConValoriVariabili();
        // Equal counts come first because the loop uses one index for both lists. Comparing by
        // position also proves that the order has not changed.
        QCOMPARE(rows.count(), snapshot.count());
        for (qint64 i = 0; i < rows.count(); ++i)
            QVERIFY(rows.at(i).ccValori.ContentIsSame(snapshot.at(i).ccValori));
    }

    // A file without report rows reads four empty records; the first write
    // appends four rows of keys only.
    void reportRecordsOfNewFile()
    {
        auto doc = newDocument(opzioni(QStringLiteral("110.100.100")));
        ContBase *c = conta(*doc);
        ContCampo texts;
        // Set before reading, so the test fails if a missing row leaves the old record in place
        // instead of emptying it.
        texts.CampoDatiSet(1, QStringLiteral("stale"));
        c->SetReportTesti(texts);
        c->SysKey_SetVaribiliConValoriSysKey();
        QVERIFY(c->GetReportTesti().IsEmpty());
        c->SysKey_SetSysKeyConValoriVariabili();
        const RigaList &rows = *doc->GetSysKeyTable()->GetRigaList();
        QStringList names;
        for (qint64 i = 0; i < rows.count(); ++i) {
            const ContCampo &f = rows.at(i).ccValori;
            if (f.CampoDatiGet(RigaList::NCD_SYSKEY_KEY1) == QStringLiteral("CONTBASE")) {
                names << f.CampoDatiGet(RigaList::NCD_SYSKEY_KEY3);
                QCOMPARE(f.CountNcdUsed(), 3);
            }
        }
        // Pins the order in which the records are written as well as their names.
        QCOMPARE(names, QStringList({"Margini", "Testi", "Variabili", "Stile"}));
    }

    void mergeTransactions()
    {
        auto target = newDocument(opzioni(QStringLiteral("100.100.100")));
        auto source = newDocument(opzioni(QStringLiteral("100.100.100")));
        ZDTabDati *mine = addTable(*target, 103);
        ZDTabDati *theirs = addTable(*source, 103);
        mine->GetRigaList()->AddRiga(riga({{1012, "existing"}}), true);
        // Protection 2 is the case that gets changed: the merged copy must have protection 0 and
        // lose cells 1050 to 1053. The next row, with protection 1, has the same cells filled and
        // must keep them.
        TipoRiga locked = riga({{1012, "locked"}, {1050, "4"}, {1051, "abc"}, {1052, "100"}, {1053, "def"}});
        locked.protezione = 2;
        TipoRiga protectedRow = riga({{1012, "protected"}, {1050, "5"}, {1051, "x"}, {1052, "1"}, {1053, "y"}});
        protectedRow.protezione = 1;
        theirs->GetRigaList()->AddRiga(locked, true);
        theirs->GetRigaList()->AddRiga(protectedRow, true);

        QVERIFY(mine->MergeDati(theirs, false));
        // Transactions are all appended behind the existing row in source order, so the two merged
        // rows are at index 1 and 2.
        QCOMPARE(column(*mine, 1012), QStringList({"existing", "locked", "protected"}));
        const TipoRiga &unlocked = mine->GetRigaList()->at(1);
        QCOMPARE(unlocked.protezione, 0);
        // Asks whether the cell is used, because reading its text gives an empty string for an
        // unset cell too.
        for (qint32 ncd : {1050, 1051, 1052, 1053})
            QVERIFY(!unlocked.IsCampoDatiUsed(ncd, 0, 0));
        const TipoRiga &kept = mine->GetRigaList()->at(2);
        QCOMPARE(kept.protezione, 1);
        QCOMPARE(kept.CampoDatiGet(1050), QStringLiteral("5"));
        QCOMPARE(kept.CampoDatiGet(1053), QStringLiteral("y"));
        // The other document is not changed.
        QCOMPARE(theirs->GetRigaList()->at(0).protezione, 2);
    }

    void mergeAccounts_data()
    {
        QTest::addColumn<int>("table");
        QTest::newRow("accounts") << 100;
        QTest::newRow("categories") << 101;
    }
    void mergeAccounts()
    {
        QFETCH(int, table);
        auto target = newDocument(opzioni(QStringLiteral("110.100.100")));
        auto source = newDocument(opzioni(QStringLiteral("110.100.100")));
        ZDTabDati *mine = addTable(*target, quint32(table));
        ZDTabDati *theirs = addTable(*source, quint32(table));
        // Adds the tables the type still needs and skips the one under test, which is already in
        // the document.
        for (quint32 t : {100u, 101u, 103u, 120u})
            if (!target->GetTabDati(t))
                addTable(*target, t);
        // Must run before the merge, because it sets the second key 1010 on the table.
        QVERIFY(target->VerifyLettoTuttoDaFile());
        mine->GetRigaList()->AddRiga(riga({{1011, "1000"}, {1012, "Cash"}}), true);
        mine->GetRigaList()->AddRiga(riga({{1010, "1"}, {1012, "Assets"}}), true);
        RigaList &in = *theirs->GetRigaList();
        in.AddRiga(riga({{1011, "1000"}, {1012, "Cash again"}}), true);        // account exists
        in.AddRiga(riga({{1011, "1020"}, {1012, "Bank"}}), true);              // new
        in.AddRiga(riga({{1010, "1"}, {1012, "Assets again"}}), true);         // group exists
        // Account 1030 is new, but the match on group 1 is enough to leave the row out.
        in.AddRiga(riga({{1011, "1030"}, {1010, "1"}, {1012, "New, group"}}), true); // new account, group exists
        in.AddRiga(riga({{1010, "2"}, {1012, "Liabilities"}}), true);         // new group
        in.AddRiga(riga({{1012, "Heading"}}), true);                           // neither: appended

        QVERIFY(mine->MergeDati(theirs, false));
        // Six rows come in: 1000, group 1 and 1030 are dropped, while 1020, group 2 and the
        // heading are appended. That makes 2 + 3 = 5 rows, and the existing texts are not
        // overwritten.
        QCOMPARE(column(*mine, 1012), QStringList({"Cash", "Assets", "Bank", "Liabilities", "Heading"}));
        qint64 row = -1;
        // The merged account must be found through its key column as well, at zero-based row 2,
        // right behind the two rows that were there.
        QVERIFY(mine->GetNrRiga(1011, QStringLiteral("1020"), row));
        QCOMPARE(row, qint64(2));
    }

    void mergeVatCodes()
    {
        auto target = newDocument(opzioni(QStringLiteral("100.110.100")));
        auto source = newDocument(opzioni(QStringLiteral("100.110.100")));
        ZDTabDati *mine = addTable(*target, 110);
        ZDTabDati *theirs = addTable(*source, 110);
        // Sets the key column by hand, as no file check runs here. mergeVatCodeDifferences leaves
        // this out and expects the same comparison.
        mine->NrCampoChiaveSet(1011);
        mine->GetRigaList()->AddRiga(riga({{1011, "V80"}, {1016, "8.0"}, {1017, "2200"}, {1015, "1"}}), true);
        mine->GetRigaList()->AddRiga(riga({{1011, "V25"}, {1016, "2.5"}, {1017, "2200"}}), true);
        RigaList &in = *theirs->GetRigaList();
        // Only the description differs, so this row is dropped without a message. The next has
        // rate 2.6 against 2.5: it is appended as a second V25 and reported.
        in.AddRiga(riga({{1011, "V80"}, {1016, "8.0"}, {1017, "2200"}, {1015, "1"}, {1012, "same"}}), true);
        in.AddRiga(riga({{1011, "V25"}, {1016, "2.6"}, {1017, "2200"}, {1012, "other rate"}}), true);
        in.AddRiga(riga({{1011, "V00"}, {1016, "0"}, {1012, "new"}}), true);
        in.AddRiga(riga({{1016, "1"}, {1012, "no code"}}), true);

        QVERIFY(mine->MergeDati(theirs, false));
        // Two rows were there and three are added. The row without a code comes last, is kept and
        // causes no warning.
        QCOMPARE(column(*mine, 1011), QStringList({"V80", "V25", "V25", "V00", ""}));
        MsgMgr *messages = ToolMgr::msgMgr;
        QCOMPARE(messages->GetCount(), 1);
        const TipoMessaggio warning = messages->GetMessaggio(messages->GetListaMessaggi().first());
        QCOMPARE(warning.level, TipoMessaggio::Avviso);
        QCOMPARE(warning.testo, ContaMsg(ContaMsg::MERGE_CODIVAUGUALEVALORIDIVERSI).translate());
        QCOMPARE(warning.id, QStringLiteral("ContaMsg::MERGE_CODIVAUGUALEVALORIDIVERSI"));
        QCOMPARE(warning.testoAggiuntivo, QStringLiteral("V25"));
        // The warning points to the added row in the target table, the second V25 at zero-based
        // index 2, and not to its place in the source, which is 1.
        QCOMPARE(warning.nrRiga, qint64(2));
        QCOMPARE(warning.ncd, 0);
        QVERIFY(warning.IsDataUnit(mine));
    }

    // These three columns make two rows with the same code count as different. The description,
    // 1012, does not.
    void mergeVatCodeDifferences_data()
    {
        QTest::addColumn<int>("ncd");
        QTest::newRow("rate") << 1016;
        QTest::newRow("vat account") << 1017;
        QTest::newRow("due flag") << 1015;
    }
    void mergeVatCodeDifferences()
    {
        QFETCH(int, ncd);
        auto target = newDocument(opzioni(QStringLiteral("100.110.100")));
        auto source = newDocument(opzioni(QStringLiteral("100.110.100")));
        ZDTabDati *mine = addTable(*target, 110);
        ZDTabDati *theirs = addTable(*source, 110);
        const TipoRiga code = riga({{1011, "V1"}, {1016, "8.0"}, {1017, "2200"}, {1015, "1"}, {1012, "x"}});
        mine->GetRigaList()->AddRiga(code, true);
        TipoRiga changed = code;
        // "9" differs from all three original values, "8.0", "2200" and "1", so one text serves
        // each data row.
        changed.CampoDatiSet(ncd, QStringLiteral("9"));
        TipoRiga description = code;
        description.CampoDatiSet(1012, QStringLiteral("another description"));
        // The row with only a new description goes in first and must vanish silently. Just the
        // changed row is added, which gives two rows and one warning.
        theirs->GetRigaList()->AddRiga(description, true);
        theirs->GetRigaList()->AddRiga(changed, true);
        QVERIFY(mine->MergeDati(theirs, false));
        QCOMPARE(mine->count(), qint64(2));
        QCOMPARE(mine->GetRigaList()->at(1).CampoDatiGet(ncd), QStringLiteral("9"));
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 1);
    }

private:
    // The directory and the files saved in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

} // namespace zt_contbase

using zt_contbase::TestContBase;

// The moc file has to be included after this because the Q_OBJECT class is defined in a .cpp file;
// without it the class would lack its meta-object code.
ZEL_TEST_GUILESS(TestContBase)
#include "tst_contbase.moc"
