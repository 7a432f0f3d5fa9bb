// Accounting documents of older releases opened by the document manager:
// version-400 files (written here by the test writer) converted to the
// current schema of their type, and version-500 files whose record 2 says
// they were last saved by versions 5, 6 or 7, brought up to date on opening.
#include "common/avviodocumenti.h"
#include "common/messagetexts.h"
#include "common/scrittore400.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"

#include <QtTest/QtTest>

namespace zt_contbase_vecchieversioni {

namespace {

using Col = Scrittore400::Colonna;
using Riga = Scrittore400::Riga;

// Input of scriviConta400. A default instance describes a double-entry file of group 100, subtype
// 100 with two accounts and no other rows, so a test sets only what its conversion depends on.
struct Conta400
{
    qint64 group = 100;
    qint64 subType = 100;
    // Number of rows generated for table 100, not the rows themselves. The conversion treats 200
    // and 201 accounts differently, so the tests choose this value with care.
    int accounts = 2;
    QVector<Riga> transactions;
    QVector<Riga> vatCodes;
    // Rows of the settings table 50. chiave() builds the plain ones; a record with more fields
    // than a value is built by hand in its test.
    QVector<Riga> keys;
};

// A version-400 accounting file: the tables its type needs, in the field
// numbers of that release.
bool scriviConta400(const QString &path, const Conta400 &c)
{
    // The writer is used in a fixed order: document start, base data, tables, then fine(), whose
    // result is the only success value the caller sees.
    Scrittore400 w(path, c.group, c.subType);
    w.inizioDocumento(103);
    w.datiBase({{10, "Old books"}, {20, "2"}});
    QVector<Riga> accounts;
    // Codes run upwards from 1000, so two accounts give 1000 and 1001, and 201 accounts end at
    // 1200. No code repeats.
    for (int i = 0; i < c.accounts; ++i)
        accounts.append(Scrittore400::riga({{11, QString::number(1000 + i)}, {12, "Account"}, {55, "EUR"}}));
    // Fields carry the short numbers of the old release. Once converted, most of them are read
    // 1000 higher, for example 11 as 1011, but the tests also pin exceptions such as 55 ending at
    // 1055 and 600 at 4184.
    w.tabella(100, "Accounts", {Scrittore400::colonna("Account", 11), Scrittore400::colonna("Description", 12),
                                Scrittore400::colonna("Currency", 55)},
              accounts);
    // The columns are the union of what the tests put in their rows; a row may leave any of them
    // out. "Old" (13) and "User" (600) are there to check where their numbers end up.
    w.tabella(103, "Transactions",
              {Scrittore400::colonna("Date", 10), Scrittore400::colonna("Doc", 12), Scrittore400::colonna("Old", 13),
               Scrittore400::colonna("VatCode", 26),
               Scrittore400::colonna("User", 600), Scrittore400::colonna("Amount", 52),
               Scrittore400::colonna("Currency", 70), Scrittore400::colonna("AmountCurrency", 71)},
              c.transactions);
    // This table and others below get one column and no rows: the tests need them present in the
    // file, not filled.
    w.tabella(120, "Card", {Scrittore400::colonna("Date", 10)}, {});
    w.tabella(150, "Totals", {Scrittore400::colonna("Group", 10)}, {});
    w.tabella(110, "VAT codes", {Scrittore400::colonna("Code", 11), Scrittore400::colonna("AmountType", 18)},
              c.vatCodes);
    w.tabella(111, "VAT summary", {Scrittore400::colonna("Date", 10)}, {});
    w.tabella(50, "SysKey",
              {Scrittore400::colonna("Key1", 10), Scrittore400::colonna("Key2", 11), Scrittore400::colonna("Key3", 12),
               Scrittore400::colonna("Key4", 13), Scrittore400::colonna("Value", 20)},
              c.keys);
    return w.fine();
}

// One plain setting for table 50: section, key and subkey go to fields 10, 11 and 12, the value to
// 20. The fourth key column, field 13, is left unset.
Riga chiave(const char *section, const char *key, const char *sub, const char *value)
{
    return Scrittore400::riga({{10, section}, {11, key}, {12, sub}, {20, value}});
}

// Looks at the column definitions, not at the single views. A null table counts as having no
// column, so a negated check also passes when the table is absent.
bool haColonna(const ZDTabDati *t, qint32 ncd)
{
    return t && t->GetVisteList().GetDefinizioneColonne().NcdColExist(ncd);
}

// Removes a column from the definitions and every view of a table.
void togliColonna(ZDTabDati *t, qint32 ncd)
{
    if (!t)
        return;
    // The edit is made on a local copy; it reaches the table only through SetVisteList, so that
    // call must come last.
    TipoVisteList v = t->GetVisteList();
    v.NcdColDelete(ncd);
    t->SetVisteList(v);
}

// Field number of the column defined right after ncd, used to check column order. It gives 0 when
// ncd is not defined or is the last one. Unlike haColonna, it needs a table that is not null.
qint32 dopo(const ZDTabDati *t, qint32 ncd)
{
    const ColonnaList &defs = t->GetVisteList().GetDefinizioneColonne();
    int pos = -1;
    // The test on pos + 1 keeps at() below from reading past the end when ncd is the last column.
    if (!defs.NcdGetNCol(ncd, pos) || pos + 1 >= defs.count())
        return 0;
    return defs.at(pos + 1).nrCampoDati;
}

} // namespace

// Two ways lead to an old document here. The version400 tests write a file with scriviConta400 and
// open it with LeggiDaFile; the others take a new document from m_avvio, change it back towards an
// older state and pass it through salvaERiapri with chosen version numbers. Qt Test runs each
// private slot as a test, feeding it the rows of the slot with the same name plus _data.
class TestContBaseVecchieVersioni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // Qt Test calls this after every test and every data row, also when a failed check has left
    // the test early. State shared between tests is therefore reset here and not at the end of
    // each test.
    void cleanup()
    {
        StorageType::SetVersioniScritteDiProva(QString(), QString());
        m_avvio.rilascia();
        // Clearing the messages keeps a later test from finding texts of an earlier one. As the
        // last step it also drops any message raised while the documents are released.
        ToolMgr::msgMgr->ClearList(true);
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // Follows single fields through the conversion of a double-entry file with VAT: renumbered
    // columns, cut dates, columns added from the template, the amount type taken from a VAT code,
    // and the switch to manual recalculation.
    void version400DoubleEntry()
    {
        Conta400 c;
        c.subType = 110; // with VAT
        // The smallest number of accounts that turns manual recalculation on;
        // version400FewAccountsNoManualRecalc checks the other side with 200.
        c.accounts = 201;
        // The first row carries a value in each field whose move is checked, and a date of 12
        // characters that must come out as 20240101. The second has a date of exactly 8, which
        // must stay whole.
        c.transactions = {Scrittore400::riga({{10, "202401011234"}, {12, "D1"}, {13, "old"}, {600, "mine"},
                                              {26, "V8"}}),
                          Scrittore400::riga({{10, "20240102"}, {12, "D2"}})};
        // Field 18 of code V8 is "1". The first transaction names V8 in field 26, so after loading
        // its field 1131 must hold that "1".
        c.vatCodes = {Scrittore400::riga({{11, "V8"}, {18, "1"}})};
        const QString path = m_avvio.path("double400.ac2");
        QVERIFY(scriviConta400(path, c));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        // A document that does not open gives null; the collected messages are then printed as the
        // reason.
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        // Done before the checks that follow, because a failed QVERIFY returns from the test at
        // once and the document must already be in the hands of m_avvio.
        m_avvio.tieni(doc);
        QVERIFY(messageTexts().contains(QStringLiteral("File conversion from version: 4.00")));
        // The converted document is also marked as modified, since what is in memory no longer
        // matches the file on disk.
        QVERIFY(doc->IsConvertita());
        QVERIFY(doc->IsModified());

        ZDTabDati *conti = doc->GetTabDati(100);
        QVERIFY(haColonna(conti, 1055)); // 55 + 1300, then 1355 → 1055
        QVERIFY(!haColonna(conti, 1355));
        QCOMPARE(conti->GetRigaList()->at(0).CampoDatiGet(1055), QStringLiteral("EUR"));

        ZDTabDati *mov = doc->GetTabDati(103);
        QVERIFY(haColonna(mov, 1050)); // 13 → 1013 → 1050, emptied
        // The column and its text moved away: nothing is left under 1013.
        QVERIFY(!haColonna(mov, 1013));
        QCOMPARE(mov->GetRigaList()->at(0).CampoDatiGet(1013), QString());
        QVERIFY(mov->GetRigaList()->at(0).CampoDatiGet(1050).isEmpty());
        QCOMPARE(mov->GetRigaList()->at(0).CampoDatiGet(1012), QStringLiteral("D1"));
        // A user column does not follow the plain shift by 1000: field 600 is found at 4184, and
        // its text must move with it.
        QCOMPARE(mov->GetRigaList()->at(0).CampoDatiGet(4184), QStringLiteral("mine"));
        // A date of more than 8 characters is cut; one of 8 stays.
        QCOMPARE(mov->GetRigaList()->at(0).CampoDatiGet(1010), QStringLiteral("20240101"));
        QCOMPARE(mov->GetRigaList()->at(1).CampoDatiGet(1010), QStringLiteral("20240102"));
        // Columns of the current schema came from the template.
        for (qint32 n : {1052, 1053, 1015, 1019, 1025, 1027})
            QVERIFY2(haColonna(mov, n), qPrintable(QString::number(n)));
        // The VAT amount type from the VAT code (26 → 1026 → 1111).
        QCOMPARE(mov->GetRigaList()->at(0).CampoDatiGet(1131), QStringLiteral("1"));

        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        // The cast also proves that the converted document got an accounting action; the settings
        // are reached through it.
        QVERIFY(conta);
        QVERIFY(conta->GetDatiBaseConta().RicalcoloManuale); // 201 accounts
        QCOMPARE(doc->GetTabDati(100)->GetOrdine(), 1);
        QCOMPARE(doc->GetTabDati(103)->GetOrdine(), 3);
    }

    // The upper end of the range without manual recalculation: exactly 200 accounts must leave the
    // flag off, so the limit is "more than 200".
    void version400FewAccountsNoManualRecalc()
    {
        Conta400 c;
        c.accounts = 200;
        const QString path = m_avvio.path("few400.ac2");
        QVERIFY(scriviConta400(path, c));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        m_avvio.tieni(doc);
        QVERIFY(!dynamic_cast<ContBase *>(doc->GetZelAction())->GetDatiBaseConta().RicalcoloManuale);
    }

    // The stored records of the account cards and the journal of that
    // release: the cards keep the lines they stored and take a new record's
    // page options, which the old record lacks; the journal sorts by the
    // date column.
    void version400CardAndJournalSettings()
    {
        Conta400 c;
        // These records hold several fields, so chiave() does not fit. Field 1004 gives the 5
        // lines of the cards; in the journal record, 22 set to "1" becomes periodoSpecificato and
        // 23 set to "10" becomes the sort field.
        c.keys = {Scrittore400::riga({{10, "CONTADATIBASE"}, {11, "SCHEDACONTOTUTTE"}, {1004, "5"}}),
                  Scrittore400::riga({{10, "CONTADATIBASE"}, {11, "GIORNALE"}, {22, "1"}, {23, "10"}})};
        const QString path = m_avvio.path("cards400.ac2");
        QVERIFY(scriviConta400(path, c));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        m_avvio.tieni(doc);
        const DatiBaseConta &d = dynamic_cast<ContBase *>(doc->GetZelAction())->GetDatiBaseConta();
        QCOMPARE(d.SchedaContoTutte.righePrimaFinePagina, 5);
        QVERIFY(d.SchedaContoTutte.unContoPerPagina);
        QVERIFY(d.SchedaContoTutte.ripetiIntestazioni);
        QVERIFY(d.Giornale.periodoSpecificato);
        // The stored sort field 10 is a column number, so it must be shifted like the columns
        // themselves. Left at 10 it would no longer name the date column, which is now 1010.
        QCOMPARE(d.Giornale.ncdCampoPerSort, 1010);
        // The settings are written back as the document keeps them.
        SchedaConto_Parametri stored;
        ContCampo cc;
        // The third key is empty because the record was written with fields 10 and 11 only.
        // Reading the key table itself, and not the settings in memory, shows that the converted
        // values were stored.
        QVERIFY(doc->GetSysKeyTable()->GetRigaList()->SysKey_ContCampoGet(cc, QStringLiteral("CONTADATIBASE"),
                                                                          QStringLiteral("SCHEDACONTOTUTTE"), QString()));
        stored.ConvertFrom_ContCampo(cc, 0);
        QVERIFY(stored.unContoPerPagina && stored.ripetiIntestazioni);
    }

    // A file of subtype 150 keeps its second currency as settings. The conversion turns it into
    // subtype 130 with an exchange rate table, moves the rate into a row of that table and
    // completes the currency of the transactions.
    void version400FixedSecondCurrency()
    {
        Conta400 c;
        c.subType = 150;
        // Base currency CHF, second currency EUR, multiplier 1 and rate 1.55. These values must
        // come back as one row of table 105.
        c.keys = {chiave("CONTADATIBASE", "DIVISA", "DivisaBase", "CHF"),
                  chiave("CONTADATIBASE", "DIVISA", "Divisa2", "EUR"),
                  chiave("CONTADATIBASE", "DIVISA", "DecimaliImportiDivisa2", "2"),
                  chiave("CONTADATIBASE", "DIVISA", "Divisa2_Molt", "1"),
                  chiave("CONTADATIBASE", "DIVISA", "Divisa2_Cambio", "1.55"),
                  chiave("CONTADATIBASE", "DIVISA", "DecimaliImportiDivisa", "2")};
        // Amounts in the base currency are rounded and get their currency.
        c.transactions = {Scrittore400::riga({{10, "20240101"}, {52, "10.5"}, {71, "10.50"}}),
                          Scrittore400::riga({{10, "20240102"}, {52, "7"}, {71, "4.52"}, {70, "EUR"}})};
        const QString path = m_avvio.path("fixed400.ac2");
        QVERIFY(scriviConta400(path, c));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        m_avvio.tieni(doc);
        QCOMPARE(doc->GetAppDes().sottoTipo, 130);
        ZDTabDati *cambi = doc->GetTabDati(105);
        QVERIFY(cambi);
        // Exactly one row: the template must not leave rates of its own beside the one made from
        // the settings.
        QCOMPARE(cambi->GetRigaList()->count(), qint64(1));
        const TipoRiga &r = cambi->GetRigaList()->at(0);
        QCOMPARE(r.CampoDatiGet(1010), QStringLiteral("EUR"));
        QCOMPARE(r.CampoDatiGet(1013), QStringLiteral("1"));
        // The single old rate 1.55 is expected in both 1014 and 1015.
        QCOMPARE(r.CampoDatiGet(1014), QStringLiteral("1.55"));
        QCOMPARE(r.CampoDatiGet(1015), QStringLiteral("1.55"));
        QCOMPARE(r.CampoDatiGet(1018), QStringLiteral("CHF"));
        QCOMPARE(r.CampoDatiGet(1022), QStringLiteral("2"));
        QString value;
        // The rate now lives in table 105, so the old setting must give no value any more;
        // otherwise the same rate would be kept in two places.
        doc->SysKey_GetValue(value, "CONTADATIBASE", "DIVISA", "Divisa2_Cambio");
        QVERIFY(value.isEmpty());
        const RigaList &mov = *doc->GetTabDati(103)->GetRigaList();
        // The first row named no currency, so it gets the base currency CHF, and 10.5 becomes
        // 10.50. The second keeps its own EUR, while its amount 7 is still written with two
        // decimals as 7.00.
        QCOMPARE(mov.at(0).CampoDatiGet(1352), QStringLiteral("10.50"));
        QCOMPARE(mov.at(0).CampoDatiGet(1370), QStringLiteral("CHF"));
        QCOMPARE(mov.at(1).CampoDatiGet(1352), QStringLiteral("7.00"));
        QCOMPARE(mov.at(1).CampoDatiGet(1370), QStringLiteral("EUR"));
    }

    void version400VatDeclaration()
    {
        // A VAT declaration of that release: an income-expense document
        // rebuilt as a new one keeping its transactions and VAT codes.
        Conta400 c;
        // Group 135 selects this path. In the result, table 101 must exist and attribute 2000 must
        // be empty.
        c.group = 135;
        c.subType = 100;
        c.transactions = {Scrittore400::riga({{10, "20240105"}, {12, "T1"}}),
                          Scrittore400::riga({{10, "20240106"}, {12, "T2"}})};
        c.vatCodes = {Scrittore400::riga({{11, "V1"}})};
        const QString path = m_avvio.path("dichiva400.ac2");
        QVERIFY(scriviConta400(path, c));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        m_avvio.tieni(doc);
        QVERIFY(doc->GetAttribute(2000).isEmpty());
        // The exact count shows that nothing was lost or added; finding T2 at index 1 shows that
        // the rows kept their order.
        QCOMPARE(doc->GetTabDati(103)->GetRigaList()->count(), qint64(2));
        QCOMPARE(doc->GetTabDati(103)->GetRigaList()->at(1).CampoDatiGet(1012), QStringLiteral("T2"));
        // Only V1 may be there: codes that a new document brings along must not be mixed with
        // those of the file.
        QCOMPARE(doc->GetTabDati(110)->GetRigaList()->count(), qint64(1));
        // The old table 100 held the categories.
        QVERIFY(doc->GetTabDati(101));
        QVERIFY(messageTexts().contains(QStringLiteral("File conversion from version: 4.00")));
    }

    // In this type the rows of the old table 100 are categories. They must arrive in table 101,
    // while table 100 is made anew. Comparing the number of rows with an empty 1011 to the row
    // count works for any number of blank rows, including none.
    void version400IncomeExpense()
    {
        Conta400 c;
        c.group = 110;
        c.subType = 100;
        c.accounts = 3;
        const QString path = m_avvio.path("cassa400.ac2");
        QVERIFY(scriviConta400(path, c));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        m_avvio.tieni(doc);
        QVERIFY(doc->GetTabDati(100));
        // New, as the type makes it: no account in it.
        QCOMPARE(doc->GetTabDati(100)->GetRigaList()->ContaValoriUguali(1011, QString()),
                 doc->GetTabDati(100)->GetRigaList()->count());
        QVERIFY(doc->GetTabDati(101));
        // The three rows that scriviConta400 wrote as accounts.
        QCOMPARE(doc->GetTabDati(101)->GetRigaList()->count(), qint64(3));
    }


    // A document of the type saved as a release of these versions saved it,
    // and opened again; null when it does not open.
    ZelCartella *salvaERiapri(ZelCartella *doc, const QString &lastSaved, const QString &highest)
    {
        // Some tests change the settings only in memory, such as the lock date or the base
        // currency. This has to run before the write so that such values are in the key table that
        // goes into the file.
        doc->SysKey_SetSysKeyConValoriVariabili();
        // The counter gives every call its own file, v1.ac2, v2.ac2 and so on, so data rows of one
        // test never overwrite each other.
        const QString path = m_avvio.path(QStringLiteral("v%1.ac2").arg(++m_nr));
        // The chosen versions must be in force for the write only. They are reset before the
        // result is looked at, so a failed write does not leave them set, and the reading below
        // runs without them.
        StorageType::SetVersioniScritteDiProva(lastSaved, highest);
        const bool written = StorageType::ScriviCartella(*doc, path);
        StorageType::SetVersioniScritteDiProva(QString(), QString());
        if (!written)
            return nullptr;
        // Drops what creating and saving the document reported. Messages found after this call
        // then come from the opening, which exchangeRateCheck relies on when it counts them.
        ToolMgr::msgMgr->ClearList(true);
        ZelCartella *read = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        if (read)
            m_avvio.tieni(read);
        return read;
    }

    // The lower of the two versions decides: with both at 6.0.0 or 7.0.0 the conversion is
    // skipped, but 5.9.0 in either place is enough to run it. The last row saves without any test
    // version.
    void skipRule_data()
    {
        QTest::addColumn<QString>("lastSaved");
        QTest::addColumn<QString>("highest");
        QTest::addColumn<bool>("converted");
        QTest::newRow("both 7.0.0") << "7.0.0" << "7.0.0" << false;
        QTest::newRow("both 6.0.0") << "6.0.0" << "6.0.0" << false;
        QTest::newRow("last 5.9.0, highest 7.0.0") << "5.9.0" << "7.0.0" << true;
        QTest::newRow("last 7.0.0, highest 5.9.0") << "7.0.0" << "5.9.0" << true;
        QTest::newRow("both 5.0.4") << "5.0.4" << "5.0.4" << true;
        QTest::newRow("current") << QString() << QString() << false;
    }
    void skipRule()
    {
        // The Totals column 1350 of version 5 is removed by its conversion
        // whatever the versions, unless the conversion is skipped.
        QFETCH(QString, lastSaved);
        QFETCH(QString, highest);
        QFETCH(bool, converted);
        ZelCartella *doc = m_avvio.nuovo("100.100");
        QVERIFY(doc);
        ZDTabDati *totali = doc->GetTabDati(150);
        TipoVisteList v = totali->GetVisteList();
        // Puts the old column back into a new document, so that its presence after reopening tells
        // whether the conversion ran.
        v.ColonnaInsertAfterNcd(TipoColonna(QStringLiteral("Old"), 1350, TipoDefCampo(TVC_Testo), 100), 0);
        totali->SetVisteList(v);
        ZelCartella *read = salvaERiapri(doc, lastSaved, highest);
        QVERIFY(read);
        // Negated because the conversion removes the column: still there means skipped.
        QCOMPARE(haColonna(read->GetTabDati(150), 1350), !converted);
    }

    // Before 5.0.5 the taxable amount of a code with a leading minus was stored without sign. The
    // rows fix when the minus is added: not for a locked row, an empty amount, an amount already
    // negative or a code without minus.
    void version5NegativeTaxable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("protection");
        QTest::addColumn<QString>("lastSaved");
        QTest::addColumn<QString>("expected");
        QTest::newRow("-V8 100.00") << "-V8" << "100.00" << 0 << "5.0.4" << "-100.00";
        // Zero gets the sign too: "0.00" becomes "-0.00". The text is compared, so a numeric
        // comparison would not notice the difference.
        QTest::newRow("-V8 0.00") << "-V8" << "0.00" << 0 << "5.0.4" << "-0.00";
        QTest::newRow("locked") << "-V8" << "100.00" << 2 << "5.0.4" << "100.00";
        QTest::newRow("empty") << "-V8" << "" << 0 << "5.0.4" << "";
        QTest::newRow("already negative") << "-V8" << "-5.00" << 0 << "5.0.4" << "-5.00";
        QTest::newRow("code without minus") << "V8" << "100.00" << 0 << "5.0.4" << "100.00";
        // The first version whose files are left alone, with the same input as the first row.
        QTest::newRow("saved by 5.0.5") << "-V8" << "100.00" << 0 << "5.0.5" << "100.00";
    }
    void version5NegativeTaxable()
    {
        QFETCH(QString, code);
        QFETCH(QString, amount);
        QFETCH(int, protection);
        QFETCH(QString, lastSaved);
        QFETCH(QString, expected);
        ZelCartella *doc = m_avvio.nuovo("100.110");
        QVERIFY(doc);
        TipoRiga row;
        row.CampoDatiSet(1010, QStringLiteral("20240101"));
        row.CampoDatiSet(1111, code);
        row.CampoDatiSet(1100, amount);
        row.protezione = protection;
        doc->GetTabDati(103)->GetRigaList()->AddRiga(row, true);
        ZelCartella *read = salvaERiapri(doc, lastSaved, lastSaved);
        QVERIFY(read);
        const RigaList &rows = *read->GetTabDati(103)->GetRigaList();
        // The row was added at the end, and a new document may bring rows of its own, so the last
        // one is read and not the first.
        QCOMPARE(rows.at(rows.count() - 1).CampoDatiGet(1100), expected);
    }

    // The two rows stand on either side of the limit: files last saved by 5.0.6 get their profit
    // and loss headings from the balance sheet ones, those of 5.0.7 keep what they have.
    void version5ProfitAndLossHeadings_data()
    {
        QTest::addColumn<QString>("lastSaved");
        QTest::addColumn<bool>("copied");
        QTest::newRow("5.0.6") << "5.0.6" << true;
        QTest::newRow("5.0.7") << "5.0.7" << false;
    }
    void version5ProfitAndLossHeadings()
    {
        QFETCH(QString, lastSaved);
        QFETCH(bool, copied);
        ZelCartella *doc = m_avvio.nuovo("100.100");
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        {
            ReportBilancioOpzioni options(doc);
            // The current record is loaded first so that writing it back changes the three
            // headings below and keeps the other options. The closing order matters too:
            // ConvertTo_ContCampo fills the local record, and SetReportVariabili then stores it.
            options.ConvertFrom_ContCampo(conta->GetReportVariabili(), 0);
            options.csInt_CurrentBil = CStringW(QStringLiteral("Year 2004"));
            options.csInt_PrecBil = CStringW(QStringLiteral("Year 2003"));
            // A value that must be overwritten when the headings are copied. The previous year's
            // heading csInt_PrecCE is left alone, so without the copy it must still be empty.
            options.csInt_CurrentCE = CStringW(QStringLiteral("old"));
            ContCampo record = conta->GetReportVariabili();
            options.ConvertTo_ContCampo(record, 0);
            conta->SetReportVariabili(record);
        }
        ZelCartella *read = salvaERiapri(doc, lastSaved, lastSaved);
        QVERIFY(read);
        ReportBilancioOpzioni options(read);
        options.ConvertFrom_ContCampo(dynamic_cast<ContBase *>(read->GetZelAction())->GetReportVariabili(), 0);
        QCOMPARE(options.csInt_CurrentCE.toString(), copied ? QStringLiteral("Year 2004") : QStringLiteral("old"));
        QCOMPARE(options.csInt_PrecCE.toString(), copied ? QStringLiteral("Year 2003") : QString());
    }

    // The renaming is bound to 6.0.0 alone: "6" counts as the same version, while both the later
    // 6.0.1 and the earlier 5.9 leave the keys as they are.
    void version6KeysRenamed_data()
    {
        QTest::addColumn<QString>("highest");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("6") << "6" << true;
        QTest::newRow("6.0.0") << "6.0.0" << true;
        QTest::newRow("6.0.1") << "6.0.1" << false;
        QTest::newRow("5.9") << "5.9" << false;
    }
    void version6KeysRenamed()
    {
        QFETCH(QString, highest);
        QFETCH(bool, renamed);
        ZelCartella *doc = m_avvio.nuovo("100.100");
        QVERIFY(doc);
        doc->SysKey_SetValue(QStringLiteral("a"), "REPORTAPP", "BilReport1", QString());
        doc->SysKey_SetValue(QStringLiteral("b"), "PREFERITI", "REPORT_CE", QString());
        doc->SysKey_SetValue(QStringLiteral("c"), "PREFERITI", "RESOCONTO1", QString());
        ZelCartella *read = salvaERiapri(doc, highest, highest);
        QVERIFY(read);
        const RigaList &keys = *read->GetSysKeyTable()->GetRigaList();
        QCOMPARE(keys.SysKey_IsKeySet("PREFERITI", "ReportEnhancedSemplice", QString()), renamed);
        QCOMPARE(keys.SysKey_IsKeySet("PREFERITI", "ReportEnhancedGruppi", QString()), renamed);
        QCOMPARE(keys.SysKey_IsKeySet("PREFERITI", "AccountingReport", QString()), renamed);
        // Checks that the key is moved and not copied: once the new names exist, the old one must
        // be gone.
        QCOMPARE(keys.SysKey_IsKeySet("REPORTAPP", "BilReport1", QString()), !renamed);
    }

    void version6SectionShownInBaseView()
    {
        // Files saved before 6.0.0 show the section column in view 1 of
        // the accounts; the table keeps every column it defines.
        ZelCartella *doc = m_avvio.nuovo("100.100");
        QVERIFY(doc);
        ZDTabDati *conti = doc->GetTabDati(100);
        TipoVisteList v = conti->GetVisteList();
        const int defined = v.GetDefinizioneColonne().count();
        ColonnaList base = v.ColonnaListGet(1);
        // Field 4 is the section column. It is hidden here so that finding it visible after
        // reopening can only come from the conversion.
        QVERIFY(base.NcdSetVisibile(4, false));
        base.NcdColDelete(1013);
        // The definitions are kept aside and put back after ColonnaListSet, so that 1013 is
        // missing from view 1 but still defined, whatever that call does to the definitions. This
        // is the state in which the conversion could lose a column.
        const ColonnaList defs = v.definizioneColonne;
        v.ColonnaListSet(base);
        v.definizioneColonne = defs;
        conti->SetVisteList(v);
        ZelCartella *read = salvaERiapri(doc, "5.9.0", "5.9.0");
        QVERIFY(read);
        const TipoVisteList &views = read->GetTabDati(100)->GetVisteList();
        const TipoColonna *section = views.ColonnaListGet(1).NcdFindColonna(4);
        QVERIFY(section && section->visibile);
        // At least as many, not equal, because opening may add columns but must not drop one.
        QVERIFY(views.GetDefinizioneColonne().count() >= defined);
        QVERIFY(views.GetDefinizioneColonne().NcdColExist(1013));
    }

    // The two key names differ only in the case of one letter. The value is copied to the new
    // spelling and the old key stays; a key that was not in the file, as for ArchiviaHtml, is not
    // created.
    void version6ArchiveKeysCopied()
    {
        ZelCartella *doc = m_avvio.nuovo("100.100");
        QVERIFY(doc);
        doc->SysKey_SetValue(QStringLiteral("<x/>"), "PREFERITI", "Archiviaexcel", QString());
        ZelCartella *read = salvaERiapri(doc, "6.0.8", "6.0.8");
        QVERIFY(read);
        QString oldValue, newValue;
        QVERIFY(read->SysKey_GetValue(oldValue, "PREFERITI", "Archiviaexcel", QString()));
        QVERIFY(read->SysKey_GetValue(newValue, "PREFERITI", "ArchiviaExcel", QString()));
        QCOMPARE(oldValue, QStringLiteral("<x/>"));
        QCOMPARE(newValue, oldValue);
        QVERIFY(!read->GetSysKeyTable()->GetRigaList()->SysKey_IsKeySet("PREFERITI", "ArchiviaHtml", QString()));
    }

    void version6LockKeepsVatColumnsOut()
    {
        ZelCartella *doc = m_avvio.nuovo("100.110");
        QVERIFY(doc);
        // Takes out all four columns from the three tables, so that each one found after reopening
        // was added by the opening and was not simply kept.
        for (quint32 t : {103u, 111u, 120u})
            for (qint32 n : {1126, 1110, 1031, 1030})
                togliColonna(doc->GetTabDati(t), n);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        // With a lock date set, opening a 6.0.0 file must not add 1126 and 1110, but it still adds
        // 1030 and 1031.
        conta->GetDatiBaseConta().BloccoRegistrazioni_ActualDate = CStringW(QStringLiteral("20231231"));
        ZelCartella *read = salvaERiapri(doc, "6.0.0", "6.0.0");
        QVERIFY(read);
        for (quint32 t : {103u, 111u, 120u}) {
            const ZDTabDati *table = read->GetTabDati(t);
            QVERIFY(!haColonna(table, 1126));
            QVERIFY(!haColonna(table, 1110));
            // Together with the next check this fixes the order 1019, 1030, 1031 in every one of
            // the three tables.
            QCOMPARE(dopo(table, 1019), 1030);
            QCOMPARE(dopo(table, 1030), 1031);
        }
    }

    // The element appears twice in the stored text to check that every occurrence is renamed, not
    // just the first. The surrounding text must stay as it was.
    void version7Compositions()
    {
        ZelCartella *doc = m_avvio.nuovo("100.100");
        QVERIFY(doc);
        doc->SysKey_SetValue(QStringLiteral("<a><ContiPerPeriodo_Parametri/><ContiPerPeriodo_Parametri/></a>"),
                             "PREFERITI", "ReportEnhancedGruppi", QString());
        ZelCartella *read = salvaERiapri(doc, "7.0.0", "7.0.0");
        QVERIFY(read);
        QString text;
        QVERIFY(read->SysKey_GetValue(text, "PREFERITI", "ReportEnhancedGruppi", QString()));
        QCOMPARE(text, QStringLiteral("<a><SuddivisioneSerie_Parametri/><SuddivisioneSerie_Parametri/></a>"));
        // A missing list is not added.
        QVERIFY(!read->GetSysKeyTable()->GetRigaList()->SysKey_IsKeySet("PREFERITI", "AccountingReport", QString()));
    }

    void version7BalanceSheetPerGroups_data()
    {
        QTest::addColumn<QString>("highest");
        QTest::addColumn<bool>("made");
        QTest::newRow("6.0.5") << "6.0.5" << true;
        QTest::newRow("7.0.0") << "7.0.0" << false;
    }
    void version7BalanceSheetPerGroups()
    {
        // The version-6 settings of the balance sheet per groups become a
        // composition of the current report, named after that version.
        QFETCH(QString, highest);
        QFETCH(bool, made);
        ZelCartella *doc = m_avvio.nuovo("100.100");
        QVERIFY(doc);
        doc->SysKey_SetValue(QStringLiteral("<listaPreferiti/>"), "PREFERITI", "ReportEnhancedGruppi", QString());
        ZelCartella *read = salvaERiapri(doc, highest, highest);
        QVERIFY(read);
        // The composition is looked for in a list with a different key, ReportEnhancedGruppiJC;
        // the list saved above is only the source.
        const ClasseListaPreferiti list(read, QStringLiteral("ReportEnhancedGruppiJC"));
        QCOMPARE(!list.GetPreferito(QStringLiteral("From Zelmar 6")).isNull(), made);
        // The old list keeps its text.
        QString text;
        QVERIFY(read->SysKey_GetValue(text, "PREFERITI", "ReportEnhancedGruppi", QString()));
        QCOMPARE(text, QStringLiteral("<listaPreferiti/>"));
    }

    void version7CreditCardColumns_data()
    {
        QTest::addColumn<bool>("used");
        QTest::newRow("unused: removed") << false;
        QTest::newRow("one card percentage: kept") << true;
    }
    void version7CreditCardColumns()
    {
        QFETCH(bool, used);
        ZelCartella *doc = m_avvio.nuovo("100.110");
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        // A direct call to the compatibility class gives the new document the card columns, so
        // that the opening has something to keep or remove.
        ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovCreaColonneCartaCredito(conta);
        // Without these two checks, the unused case would also pass if the columns had never been
        // there.
        QVERIFY(haColonna(doc->GetTabDati(103), 1113));
        QVERIFY(haColonna(doc->GetTabDati(111), 1142));
        // One percentage in a single transaction is enough: both columns must then stay in all
        // three tables, even though 111 and 120 hold no card value from this test.
        if (used) {
            TipoRiga row;
            row.CampoDatiSet(1113, QStringLiteral("2.50"));
            doc->GetTabDati(103)->GetRigaList()->AddRiga(row, true);
        }
        ZelCartella *read = salvaERiapri(doc, "7.0.0", "7.0.0");
        QVERIFY(read);
        for (quint32 t : {103u, 111u, 120u}) {
            QCOMPARE(haColonna(read->GetTabDati(t), 1113), used);
            QCOMPARE(haColonna(read->GetTabDati(t), 1142), used);
        }
    }

    void version7HistoryView()
    {
        ZelCartella *doc = m_avvio.nuovo("100.120");
        QVERIFY(doc);
        ZDTabDati *cambi = doc->GetTabDati(105);
        QVERIFY(cambi);
        TipoVisteList v = cambi->GetVisteList();
        // The check proves that view 13 existed and is really gone before the file is written.
        QVERIFY(v.ColonneListCancella(13));
        cambi->SetVisteList(v);
        ZelCartella *read = salvaERiapri(doc, "7.0.3", "7.0.3");
        QVERIFY(read);
        const TipoVisteList &views = read->GetTabDati(105)->GetVisteList();
        // Guards at(1) below. The restored view must be the second one in the list and not be
        // appended at its end.
        QVERIFY(views.count() >= 2);
        QCOMPARE(views.at(1).nrVista, 13);
        QCOMPARE(views.at(1).nomeVistaXML, QStringLiteral("History"));
        const TipoColonna *date = views.at(1).NcdFindColonna(1019);
        QVERIFY(date && date->visibile);
    }

    // Files last saved by 7.0.4 get the current heading and XML name of the invoice column,
    // replacing the changed ones. From 7.0.5 on, changed texts are left alone.
    void version7InvoiceColumnTexts_data()
    {
        QTest::addColumn<QString>("lastSaved");
        QTest::addColumn<QString>("header");
        QTest::newRow("7.0.4: current texts") << "7.0.4" << "Invoice";
        QTest::newRow("7.0.5: kept") << "7.0.5" << "Old heading";
    }
    void version7InvoiceColumnTexts()
    {
        QFETCH(QString, lastSaved);
        QFETCH(QString, header);
        ZelCartella *doc = m_avvio.nuovo("100.110");
        QVERIFY(doc);
        for (quint32 t : {103u, 111u, 120u}) {
            TipoVisteList v = doc->GetTabDati(t)->GetVisteList();
            v.SetColonnaParametro(1031, TipoColonna::ColIntestazione1, QStringLiteral("Old heading"));
            v.SetColonnaParametro(1031, TipoColonna::ColNomeCampoXML, QStringLiteral("OldInvoice"));
            doc->GetTabDati(t)->SetVisteList(v);
        }
        ZelCartella *read = salvaERiapri(doc, lastSaved, lastSaved);
        QVERIFY(read);
        for (quint32 t : {103u, 111u, 120u}) {
            const TipoVisteList &views = read->GetTabDati(t)->GetVisteList();
            const TipoColonna *c = views.GetDefinizioneColonne().NcdFindColonna(1031);
            QVERIFY(c);
            QCOMPARE(c->intestazione1, header);
            QCOMPARE(c->nomeCampoXML, header == "Invoice" ? QStringLiteral("DocInvoice") : QStringLiteral("OldInvoice"));
            // Each view keeps its own copy of the column texts, so the heading is checked there
            // too. Views that do not show 1031 are skipped.
            for (const ColonnaList &view : views.viste)
                if (const TipoColonna *vc = view.NcdFindColonna(1031))
                    QCOMPARE(vc->intestazione1, header);
        }
    }

    // With base currency CHF, a rate is suspect when the file is older than 7.0.1, the foreign
    // currency is used in a transaction and the multiplier has the risky form for its direction.
    // For EUR/CHF that is 100 but not 1 or 0; for CHF/EUR it is -100 but not -1, and not 100
    // either.
    void exchangeRateCheck_data()
    {
        QTest::addColumn<QString>("highest");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("used");
        QTest::addColumn<bool>("suspect");
        QTest::newRow("EUR/CHF 100") << "7.0.0" << "EUR" << "CHF" << "100" << "EUR" << true;
        QTest::newRow("not in use") << "7.0.0" << "EUR" << "CHF" << "100" << "USD" << false;
        QTest::newRow("multiplier 1") << "7.0.0" << "EUR" << "CHF" << "1" << "EUR" << false;
        QTest::newRow("multiplier 0") << "7.0.0" << "EUR" << "CHF" << "0" << "EUR" << false;
        QTest::newRow("CHF/EUR -100") << "7.0.0" << "CHF" << "EUR" << "-100" << "EUR" << true;
        QTest::newRow("CHF/EUR -1") << "7.0.0" << "CHF" << "EUR" << "-1" << "EUR" << false;
        QTest::newRow("CHF/EUR 100") << "7.0.0" << "CHF" << "EUR" << "100" << "EUR" << false;
        QTest::newRow("highest 7.0.1") << "7.0.1" << "EUR" << "CHF" << "100" << "EUR" << false;
    }
    void exchangeRateCheck()
    {
        QFETCH(QString, highest);
        QFETCH(QString, currency);
        QFETCH(QString, reference);
        QFETCH(QString, multiplier);
        QFETCH(QString, used);
        QFETCH(bool, suspect);
        ZelCartella *doc = m_avvio.nuovo("100.120");
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        conta->GetDatiBaseConta().DivisaBase = QStringLiteral("CHF");
        RigaList &rates = *doc->GetTabDati(105)->GetRigaList();
        // Removes the rates a new document brings, so the one added below is row 0 and the only
        // one that can raise the message.
        rates.DeleteRighe(0, rates.count());
        TipoRiga rate;
        rate.CampoDatiSet(1010, currency);
        rate.CampoDatiSet(1018, reference);
        rate.CampoDatiSet(1013, multiplier);
        rates.AddRiga(rate, true);
        TipoRiga mov;
        mov.CampoDatiSet(1010, QStringLiteral("20240101"));
        mov.CampoDatiSet(1370, used);
        mov.CampoDatiSet(1371, QStringLiteral("10.00"));
        doc->GetTabDati(103)->GetRigaList()->AddRiga(mov, true);
        ZelCartella *read = salvaERiapri(doc, highest, highest);
        QVERIFY(read);
        const QStringList texts = messageTexts();
        const QString general = QStringLiteral(
            "This file uses incompatible exchange rates.\nSome calculated amounts can differ from previous "
            "versions of the program.\nYou have to correct the exchange rates manually.");
        const QString rowText =
            QStringLiteral("Possible incompatible indirect exchange rate when multiplier is greater than 1.0.");
        // The general text has to be present, whereas the row text is counted: one suspect rate
        // must give exactly one message.
        QCOMPARE(texts.contains(general), suspect);
        QCOMPARE(texts.count(rowText), suspect ? 1 : 0);
        // A document with suspect rates opens read-only and is marked for a full recalculation;
        // one without them shows neither.
        QCOMPARE(read->IsReadOnly(), suspect);
        QString flag;
        // The result is not checked because the key may be missing; the comparison with "1" then
        // simply fails, which is what the cases without a suspect rate expect.
        read->SysKey_GetValue(flag, "CONTADATIBASE", "CONTAVALORI", "DeveRicalcolareTutto");
        QCOMPARE(flag == QLatin1String("1"), suspect);
        if (suspect) {
            bool bound = false;
            for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
                const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
                // The message must point at the multiplier of the offending rate: table 105, row
                // 0, column 1013. The assignment runs once, since the count above allows a single
                // match.
                if (m.testo == rowText)
                    bound = m.GetDataUnit() == read->GetTabDati(105) && m.nrRiga == 0 && m.ncd == 1013;
            }
            QVERIFY(bound);
        }
    }

private:
    AvvioDocumenti m_avvio;
    // Never reset between tests, so file names stay unique for the whole run.
    int m_nr = 0;
};

} // namespace zt_contbase_vecchieversioni

using zt_contbase_vecchieversioni::TestContBaseVecchieVersioni;

// The moc file is included after this line because the Q_OBJECT class is defined in a source file
// and not in a header.
ZEL_TEST_GUILESS(TestContBaseVecchieVersioni)
#include "tst_contbase_vecchieversioni.moc"
