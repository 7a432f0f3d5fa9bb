// Conversions of accounting documents into a new document of another kind:
// double entry gaining or losing foreign currencies or VAT with its
// balances unchanged, income and expense or a cash book turned into double
// entry (debit and credit from income and expenses, classes from the
// balance signs), a cancelled creation that leaves nothing behind, and the
// data a merge brings that the document has no room for.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/inuovacartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cdecimal.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QtTest/QtTest>

namespace zt_contdoppia_converti {

// The creation dialog answered by the test.
class Dialoghi : public INuovaCartella
{
public:
    // Refuses to choose a type. The conversions here name their target type themselves in the
    // call.
    bool ScegliNuovaCartella(const ListaContCampo &, CartellaAppDes &, QString &, QLocale &) override { return false; }
    // Leaves the options as they were proposed, so the new document is made with what the
    // conversion prepared. Returning false stands for the user pressing cancel.
    bool ImpostazioniNuovaCartella(OpzioniCreaCartella &, bool) override
    {
        ++asked;
        return accept;
    }
    // Both fields are set back by init() before each test, so a count of 1 in asked refers to the
    // current test alone.
    bool accept = true;
    int asked = 0;
};

// Reads a cell as text. The table must exist, as the pointer is used without a check, and an empty
// cell gives an empty string.
QString cvCella(ZelCartella *doc, qint32 table, qint64 row, qint32 ncd)
{
    QString out;
    doc->GetTabDati(quint32(table))->CampoDatiGet(row, ncd, out);
    return out;
}

// Looks for the account number in column 1011 of the accounts table. pos starts at -1, which the
// callers take as not found.
qint64 cvRiga(ZelCartella *doc, const QString &account)
{
    qint64 pos = -1;
    ContBase::TrovaPrimaRiga(doc->GetTabDati(ContBase::TAB_CONTI), 1011, account, pos);
    return pos;
}

QString cvConto(ZelCartella *doc, const QString &account, qint32 ncd)
{
    const qint64 row = cvRiga(doc, account);
    return row < 0 ? QStringLiteral("<none>") : cvCella(doc, ContBase::TAB_CONTI, row, ncd);
}

// Compares values and not texts, so "100.00" equals "100". Where the exact text matters the tests
// use QCOMPARE on the strings.
bool cvUguale(const QString &a, const char *b)
{
    return CDecimal(a) == CDecimal(QString::fromLatin1(b));
}

// The tests follow one path: fill a source book, recalculate it, convert it with ConvertiInNuova,
// read the new document through the cv functions, then release it. The document manager, the
// dialog and the message list are shared by the tests, so a document left open would stay in the
// manager's count.
class TestContDoppiaConverti : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and deleted in cleanupTestCase; ToolMgr::cartMgr points to the same
    // object in between.
    ZelCartMgr *m_mgr = nullptr;
    // ZelCartMgr gets the address of this member, so it has to be withdrawn before the test object
    // goes away.
    Dialoghi m_dialoghi;

    // Gives null for a null document and also for one that is not double entry, so it doubles as a
    // check of the kind of document.
    ContDoppia *doppia(ZelCartella *doc) { return doc ? dynamic_cast<ContDoppia *>(doc->GetZelAction()) : nullptr; }

private slots:
    // The manager is published in ToolMgr and the dialog registered before any test runs, since
    // each conversion that creates a document needs an open-document list and an answer to the
    // settings dialog.
    void initTestCase()
    {
        avviaTestContaCondiviso();
        m_mgr = new ZelCartMgr;
        ToolMgr::cartMgr = m_mgr;
        ZelCartMgr::SetDialoghiNuovaCartella(&m_dialoghi);
    }
    // Undone in reverse: the dialog and the global pointer are cleared first, so that nothing can
    // reach the manager once it is deleted.
    void cleanupTestCase()
    {
        ZelCartMgr::SetDialoghiNuovaCartella(nullptr);
        ToolMgr::cartMgr = nullptr;
        delete m_mgr;
    }
    // Qt calls this before each test function. annullata switches accept off, and without the
    // reset a failure there could make the following conversions look cancelled.
    void init()
    {
        m_dialoghi.accept = true;
        m_dialoghi.asked = 0;
        ToolMgr::msgMgr->ClearList(true);
    }

    // Plain books into multi-currency books: every account in the basic
    // currency with its opening, every transaction at rate 1.00; balances
    // as before.
    void inMultidivisa()
    {
        LibroConta b(100, 100);
        // The openings balance (100 - 100), and the 250.00 sale moves the bank to 350.00 and sales
        // to -250.00, so the converted book can be checked for having no differences. TOT is a
        // group row without an account number.
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}, {1024, "100.00"}}),
                                    rigaConta({{1011, "2800"}, {1012, "Equity"}, {1013, "2"}, {1024, "-100.00"}}),
                                    rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}}),
                                    rigaConta({{1010, "TOT"}, {1012, "Total"}})});
        // The second row has text and no amount. It is there to show that such a row gets no
        // currency.
        b.set(ContBase::TAB_MOVIMENTI,
              {rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "3000"}, {1352, "250.00"}}),
               rigaConta({{1010, "20260111"}, {1012, "Text only"}})});
        // The source has to be calculated first, because its balances are compared with those of
        // the new book further down.
        b.ricalcolaTutto(false);
        // Counted before the conversion and compared as a difference, so documents that are
        // already open do not matter.
        const int open = m_mgr->GetZelCartellaCount();
        ZelCartella *doc = b.conta->ConvertiInNuova(CartellaAppDes(100, 120, 100));
        QVERIFY(doc);
        QCOMPARE(m_dialoghi.asked, 1);
        QCOMPARE(m_mgr->GetZelCartellaCount(), open + 1);
        ContDoppia *nuova = doppia(doc);
        QVERIFY(nuova && nuova->GetDatiBaseConta().MultiDivisa);
        // 1050 is the account's currency and 1051 its opening in that currency. Since this is the
        // basic currency, the opening keeps its amount and its sign.
        QCOMPARE(cvConto(doc, QStringLiteral("1020"), 1050), QStringLiteral("CHF"));
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("1020"), 1051), "100.00"));
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("2800"), 1051), "-100.00"));
        QCOMPARE(cvCella(doc, ContBase::TAB_CONTI, cvRiga(doc, QStringLiteral("TOT")), 1050), QString());
        qint64 mov = 0;
        // 1370 is the transaction's currency, 1371 the amount in currency and 1372 the rate. At
        // 1.00 the amount in currency equals the 250.00 of column 1352.
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, mov, 1370), QStringLiteral("CHF"));
        QVERIFY(cvUguale(cvCella(doc, ContBase::TAB_MOVIMENTI, mov, 1372), "1.00"));
        QVERIFY(cvUguale(cvCella(doc, ContBase::TAB_MOVIMENTI, mov, 1371), "250.00"));
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 1, 1370), QString());
        QVERIFY(nuova->GetDatiBaseConta().CambioValidoDivisaBase);
        // 100.00 opening + 250.00 from the transaction, calculated in the new document.
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("1020"), 1025), "350.00"));
        QVERIFY(ContBase::Verifica_SaldiContiUguali(b.conta, nuova, true));
        QVERIFY(!nuova->Verifica_CiSonoSbilanci());
        // The preset totals are not doubled by the source's.
        QCOMPARE(nuova->GetTabTotali()->count(), b.conta->GetTabTotali()->count());
        // The source is untouched.
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1370), QString());
        // The new document stays open in the manager until the caller releases it; after this the
        // count is back where it was.
        m_mgr->RilasciaZelCartella(doc, false);
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
    }

    // Multi-currency books into plain books: the currency columns and the
    // exchange accounts go, the balances stay.
    void senzaMultidivisa()
    {
        LibroConta b(100, 120);
        DatiBaseConta &d = b.conta->GetDatiBaseConta();
        // One account serves for both exchange gains and losses. The conversion must empty the two
        // settings but keep account 6900 itself, whose balance is compared below.
        d.ContoUtiliDiCambio = QStringLiteral("6900");
        d.ContoPerditeDiCambio = QStringLiteral("6900");
        b.set(ContBase::TAB_CAMBI, {rigaConta({{1010, "EUR"}, {1013, "1"}, {1014, "0.95"}, {1015, "0.90"}})});
        b.set(ContBase::TAB_CONTI,
              {rigaConta({{1011, "1020"}, {1013, "1"}, {1050, "CHF"}, {1051, "100.00"}}),
               rigaConta({{1011, "1021"}, {1013, "1"}, {1050, "EUR"}, {1051, "100.00"}}),
               rigaConta({{1011, "2800"}, {1013, "2"}, {1050, "CHF"}, {1051, "-190.00"}}),
               rigaConta({{1011, "3000"}, {1013, "4"}, {1050, "CHF"}}),
               rigaConta({{1011, "6900"}, {1013, "3"}, {1050, "CHF"}})});
        // 50.00 EUR at 0.95 are 47.50 in the basic currency. After the conversion the 50.00 and
        // the rate are gone, and the 47.50 in column 1352 is what the balances rest on.
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260110"}, {1350, "1021"}, {1351, "3000"},
                                                   {1370, "EUR"}, {1371, "50.00"}, {1372, "0.95"}, {1352, "47.50"}})});
        b.ricalcolaTutto(false);
        // Column 1401 is not set above but filled by the recalculation. Checking it here gives
        // meaning to the later test that it is empty in the new book.
        QVERIFY(!b.cella(ContBase::TAB_MOVIMENTI, 0, 1401).isEmpty());
        QStringList before;
        for (const char *a : {"1020", "1021", "2800", "3000", "6900"})
            before << cvConto(b.doc.get(), QLatin1String(a), 1025);
        ZelCartella *doc = b.conta->ConvertiInNuova(CartellaAppDes(100, 100, 100));
        QVERIFY(doc);
        ContDoppia *nuova = doppia(doc);
        QVERIFY(!nuova->GetDatiBaseConta().MultiDivisa);
        QCOMPARE(nuova->GetDatiBaseConta().ContoUtiliDiCambio, QString());
        QCOMPARE(nuova->GetDatiBaseConta().ContoPerditeDiCambio, QString());
        // Account 1021 is the one held in EUR, so it had data in these columns to lose.
        for (qint32 ncd : {1050, 1051, 1052, 1053, 1054, 1058})
            QCOMPARE(cvConto(doc, QStringLiteral("1021"), ncd), QString());
        for (qint32 ncd : {1370, 1371, 1372, 1401, 1403})
            QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 0, ncd), QString());
        QStringList after;
        for (const char *a : {"1020", "1021", "2800", "3000", "6900"})
            after << cvConto(doc, QLatin1String(a), 1025);
        QCOMPARE(after, before);
        m_mgr->RilasciaZelCartella(doc, false);
    }

    // Books with VAT into books without: the VAT data go, the rest stays.
    void senzaIva()
    {
        // The source has a VAT account and a VAT code, V8, on both an account and a transaction;
        // all three must be gone, along with the ConIva flag.
        LibroConta b(100, 110);
        b.conta->GetDatiBaseConta().ContoIva = QStringLiteral("2200");
        b.set(ContBase::TAB_CONTI,
              {rigaConta({{1011, "1020"}, {1013, "1"}, {1040, "CHE-1"}, {1042, "V8"}}),
               rigaConta({{1011, "3000"}, {1013, "4"}}), rigaConta({{1011, "2200"}, {1013, "2"}})});
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "3000"},
                                                   {1352, "108.00"}, {1111, "V8"}, {1012, "Sale"}})});
        b.ricalcolaTutto(false);
        ZelCartella *doc = b.conta->ConvertiInNuova(CartellaAppDes(100, 100, 100));
        QVERIFY(doc);
        ContDoppia *nuova = doppia(doc);
        QVERIFY(!nuova->GetDatiBaseConta().ConIva);
        QCOMPARE(nuova->GetDatiBaseConta().ContoIva, QString());
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 0, 1111), QString());
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 0, 1012), QStringLiteral("Sale"));
        QCOMPARE(cvConto(doc, QStringLiteral("1020"), 1042), QString());
        // Not all columns next to the VAT code are dropped: 1040 is kept while 1042 is emptied.
        QCOMPARE(cvConto(doc, QStringLiteral("1020"), 1040), QStringLiteral("CHE-1"));
        // Without VAT the whole amount goes to sales.
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("3000"), 1025), "-108.00"));
        m_mgr->RilasciaZelCartella(doc, false);
    }

    // A creation the user cancels gives nothing and leaves nothing open.
    void annullata()
    {
        // Two ways to get no document: the user cancels the settings, or the target group is not
        // one the conversion knows. In both the result is null and the number of open documents
        // must not change, so whatever was begun has to be released by the conversion.
        LibroConta b(100, 100);
        const int open = m_mgr->GetZelCartellaCount();
        m_dialoghi.accept = false;
        QVERIFY(!b.conta->ConvertiInNuova(CartellaAppDes(100, 120, 100)));
        QCOMPARE(m_dialoghi.asked, 1);
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
        // A group that is no accounting of these kinds: no document.
        m_dialoghi.accept = true;
        // The dialog would accept now, so this refusal can come from nothing but the group 400.
        QVERIFY(!b.conta->ConvertiInNuova(CartellaAppDes(400, 100, 100)));
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
    }

    // Income and expense into double entry: income is a debit of the
    // account, an expense a debit of the category; categories become
    // classes 3 and 4 with Budget and Prior turned to double-entry signs.
    void daEntrateUscite()
    {
        // The balances chosen cover both signs for accounts and for categories. In the source
        // income is positive and expenses negative; in double entry revenue is negative and costs
        // positive, so the category amounts change sign while the accounts keep theirs.
        LibroConta b(110, 100);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1024, "20.00"}}),
                                    rigaConta({{1011, "1010"}, {1012, "Card debt"}, {1024, "-5.00"}})});
        b.set(ContBase::TAB_CATEGORIE,
              {rigaConta({{1011, "300"}, {1012, "Fees"}, {1035, "1000.00"}, {1037, "900.00"}}),
               rigaConta({{1011, "400"}, {1012, "Rent"}, {1035, "-200.00"}})});
        // The same column numbers mean other things in the two kinds of book. Here 1357 is the
        // account, 1350 the category, 1351 income and 1352 expenses; in double entry 1350 is the
        // debit account, 1351 the credit account and 1352 the amount. The second row is an expense
        // on an income category, which must not be confused with a cost.
        b.set(ContBase::TAB_MOVIMENTI,
              {rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "300"}, {1351, "100.00"}, {1020, ".P1"}}),
               rigaConta({{1010, "20260106"}, {1357, "1000"}, {1350, "300"}, {1352, "40.00"}}),
               rigaConta({{1010, "20260107"}, {1357, "1000"}, {1350, "400"}, {1352, "80.00"}})});
        b.ricalcolaTutto(false);
        const int open = m_mgr->GetZelCartellaCount();
        ZelCartella *doc = b.conta->ConvertiInNuova(CartellaAppDes(100, 100, 100));
        QVERIFY(doc);
        QCOMPARE(m_mgr->GetZelCartellaCount(), open + 1);
        ContDoppia *nuova = doppia(doc);
        QVERIFY(nuova);
        ZDTabDati *mov = nuova->GetTabMov();
        QCOMPARE(mov->count(), qint64(3));
        // Debit account, credit account and amount of one converted row.
        auto riga = [&](qint64 r) {
            return QStringList{cvCella(doc, ContBase::TAB_MOVIMENTI, r, 1350),
                               cvCella(doc, ContBase::TAB_MOVIMENTI, r, 1351),
                               cvCella(doc, ContBase::TAB_MOVIMENTI, r, 1352)};
        };
        // Income of 100.00 on cash: debit 1000, credit 300.
        QCOMPARE(riga(0), (QStringList{"1000", "300", "100.00"}));
        // The expense of 40.00 swaps the sides, debit 300 and credit 1000. The amount stays
        // positive, and the side alone tells income from expense, whatever the class of the
        // category.
        QCOMPARE(riga(1), (QStringList{"300", "1000", "40.00"}));
        QCOMPARE(riga(2), (QStringList{"400", "1000", "80.00"}));
        // The source has ".P1": the leading dot does not reach the new book.
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 0, 1020), QStringLiteral("P1"));
        // Accounts first, then the categories; no empty row left in front.
        QCOMPARE(cvCella(doc, ContBase::TAB_CONTI, 0, 1011), QStringLiteral("1000"));
        // Account 1000 ends at zero and is still placed in class 1, while 1010 with its -5.00 goes
        // to class 2.
        QCOMPARE(cvConto(doc, QStringLiteral("1000"), 1013), QStringLiteral("1"));
        QCOMPARE(cvConto(doc, QStringLiteral("1010"), 1013), QStringLiteral("2"));
        // Category 300 ends with 100 - 40 = 60 of income and gives class 4; category 400 with 80
        // of expenses gives class 3.
        QCOMPARE(cvConto(doc, QStringLiteral("300"), 1013), QStringLiteral("4"));
        QCOMPARE(cvConto(doc, QStringLiteral("400"), 1013), QStringLiteral("3"));
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("300"), 1035), "-1000.00"));
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("300"), 1037), "-900.00"));
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("400"), 1035), "200.00"));
        // 20 + 100 - 40 - 80 on the cash account; the categories' results
        // with double-entry signs. A zero balance is left empty.
        QCOMPARE(cvConto(doc, QStringLiteral("1000"), 1025), QString());
        // The 60 of net income turns into -60.00, and the 80 spent on rent into 80.00 in the next
        // line.
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("300"), 1025), "-60.00"));
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("400"), 1025), "80.00"));
        m_mgr->RilasciaZelCartella(doc, false);
    }

    // A cash book gives one account, the cash account, in class 1; a row
    // without category stays without accounts.
    void daCassa()
    {
        // Unlike the income and expense book, the transactions of a cash book name no account. The
        // conversion has to take 1000 from the accounts table and put it on the side opposite the
        // category.
        LibroConta b(130, 100);
        b.set(ContBase::TAB_CONTI, {rigaConta({{2, "ACCOUNT"}, {1011, "1000"}, {1012, "Petty cash"},
                                               {1024, "50.00"}})});
        // The categories have no Budget or Prior amounts here, so the balances alone lead to the
        // classes: 30.00 of income gives class 4 and 12.00 of expenses class 3.
        b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "300"}, {1012, "Sales"}}),
                                        rigaConta({{1011, "400"}, {1012, "Supplies"}})});
        b.set(ContBase::TAB_MOVIMENTI,
              {rigaConta({{1010, "20260105"}, {1350, "300"}, {1351, "30.00"}}),
               rigaConta({{1010, "20260106"}, {1350, "400"}, {1352, "12.00"}}),
               rigaConta({{1010, "20260107"}, {1012, "Note"}})});
        b.ricalcolaTutto(false);
        ZelCartella *doc = b.conta->ConvertiInNuova(CartellaAppDes(100, 100, 100));
        QVERIFY(doc);
        QCOMPARE(cvCella(doc, ContBase::TAB_CONTI, 0, 1011), QStringLiteral("1000"));
        QCOMPARE(cvConto(doc, QStringLiteral("1000"), 1012), QStringLiteral("Petty cash"));
        QCOMPARE(cvConto(doc, QStringLiteral("1000"), 1013), QStringLiteral("1"));
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("1000"), 1024), "50.00"));
        QCOMPARE(cvConto(doc, QStringLiteral("300"), 1013), QStringLiteral("4"));
        QCOMPARE(cvConto(doc, QStringLiteral("400"), 1013), QStringLiteral("3"));
        // The 30.00 received is a debit of cash; the 12.00 spent, in the next row, is a credit of
        // cash.
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 0, 1350), QStringLiteral("1000"));
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 0, 1351), QStringLiteral("300"));
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 1, 1350), QStringLiteral("400"));
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 1, 1351), QStringLiteral("1000"));
        // The note has neither category nor amount. Putting the cash account in it would leave a
        // transaction with one side.
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 2, 1350), QString());
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 2, 1351), QString());
        // 50.00 opening + 30.00 - 12.00.
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("1000"), 1025), "68.00"));
        m_mgr->RilasciaZelCartella(doc, false);
    }

    // Double entry into income and expense: cost and revenue accounts
    // without opening become categories, each transaction an income or
    // expense; one between two categories two rows.
    void inEntrateUscite()
    {
        // 3900 is the special case: it has class 4 like a category, but its opening of 10.00 would
        // have no place there, so it must remain an account. The openings balance with it: 500 -
        // 510 + 10 = 0.
        LibroConta b(100, 100);
        b.set(ContBase::TAB_CONTI,
              {rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}, {1024, "500.00"}}),
               rigaConta({{1011, "2800"}, {1012, "Equity"}, {1013, "2"}, {1024, "-510.00"}}),
               rigaConta({{1010, "BS"}, {1012, "Balance sheet"}}),
               rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}}),
               rigaConta({{1011, "3900"}, {1012, "Deferred revenue"}, {1013, "4"}, {1024, "10.00"}}),
               rigaConta({{1011, "6000"}, {1012, "Rent"}, {1013, "3"}}),
               rigaConta({{1011, "6500"}, {1012, "Costs"}, {1013, "3"}}),
               rigaConta({{1010, "PL"}, {1012, "Result"}})});
        // The first two rows touch the bank and a category. The third moves 70.00 between two
        // categories with no account, which an income and expense row cannot hold in one piece.
        b.set(ContBase::TAB_MOVIMENTI,
              {rigaConta({{1010, "20260105"}, {1350, "1020"}, {1351, "3000"}, {1352, "100.00"}}),
               rigaConta({{1010, "20260106"}, {1350, "6000"}, {1351, "1020"}, {1352, "50.00"}}),
               rigaConta({{1010, "20260107"}, {1350, "6500"}, {1351, "3000"}, {1352, "70.00"}})});
        b.ricalcolaTutto(false);
        const int open = m_mgr->GetZelCartellaCount();
        ZelCartella *doc = b.conta->ConvertiInNuova(CartellaAppDes(110, 100, 100));
        QVERIFY(doc);
        QCOMPARE(m_mgr->GetZelCartellaCount(), open + 1);
        // The cast is to ContBase because the result is no longer double entry, so doppia() would
        // give null.
        auto *cassa = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(cassa && cassa->IsSemplice());
        // Joins account and group as "account/group", so "1020/" is an account row and "/BS" a
        // group row. One list then checks content and order together.
        auto ids = [&](qint32 table) {
            QStringList out;
            ZDTabDati *t = doc->GetTabDati(quint32(table));
            for (qint64 i = 0; i < t->count(); ++i)
                out << cvCella(doc, table, i, 1011) + QLatin1Char('/') + cvCella(doc, table, i, 1010);
            return out;
        };
        // Group rows are divided too: BS goes to the accounts like the rows above it, PL to the
        // categories.
        QCOMPARE(ids(ContBase::TAB_CONTI), (QStringList{"1020/", "2800/", "/BS", "3900/"}));
        QCOMPARE(ids(ContBase::TAB_CATEGORIE), (QStringList{"3000/", "6000/", "6500/", "/PL"}));
        // The class has no use in the new book and is emptied.
        QCOMPARE(cvCella(doc, ContBase::TAB_CONTI, 0, 1013), QString());
        // Account, category, income and expenses of a row, in the column meaning of the new kind
        // of book.
        auto mov = [&](qint64 r) {
            QStringList out;
            for (qint32 ncd : {1357, 1350, 1351, 1352})
                out << cvCella(doc, ContBase::TAB_MOVIMENTI, r, ncd);
            return out;
        };
        // Three transactions become four, because of the one between two categories.
        QCOMPARE(doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count(), qint64(4));
        // The bank in debit gives income of 100.00; in the next row the bank in credit gives an
        // expense of 50.00.
        QCOMPARE(mov(0), (QStringList{"1020", "3000", "100.00", ""}));
        QCOMPARE(mov(1), (QStringList{"1020", "6000", "", "50.00"}));
        // The transaction between categories: the debit side, 6500, becomes an expense and the
        // credit side, 3000, an income. Both rows have no account, so the bank is not moved and
        // the two amounts cancel out.
        QCOMPARE(mov(2), (QStringList{"", "6500", "", "70.00"}));
        QCOMPARE(mov(3), (QStringList{"", "3000", "70.00", ""}));
        // 500 + 100 - 50 on the bank.
        QVERIFY(cvUguale(cvConto(doc, QStringLiteral("1020"), 1025), "550.00"));
        m_mgr->RilasciaZelCartella(doc, false);
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
    }

    // Between income and expense variants every table is taken over as it
    // is, into a document of the new type.
    void traVariantiEntrateUscite()
    {
        // Source and target have the same group, 110, and differ in the second number, so the
        // meaning of the columns does not change and no sign or side has to be turned.
        LibroConta b(110, 100);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1024, "20.00"}})});
        b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "300"}, {1012, "Fees"}})});
        b.set(ContBase::TAB_MOVIMENTI,
              {rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "300"}, {1351, "100.00"}})});
        b.ricalcolaTutto(false);
        const int open = m_mgr->GetZelCartellaCount();
        ZelCartella *doc = b.conta->ConvertiInNuova(CartellaAppDes(110, 110, 100));
        QVERIFY(doc);
        // The new document has the full type asked for, including the last number, while the check
        // further down shows that the source keeps its own 110.100.0.
        QCOMPARE(doc->GetAppDes().GetSelectionValue(), QStringLiteral("110.110.100"));
        QCOMPARE(cvCella(doc, ContBase::TAB_MOVIMENTI, 0, 1351), QStringLiteral("100.00"));
        QCOMPARE(cvCella(doc, ContBase::TAB_CATEGORIE, 0, 1011), QStringLiteral("300"));
        QCOMPARE(cvConto(doc, QStringLiteral("1000"), 1012), QStringLiteral("Cash"));
        QCOMPARE(b.doc->GetAppDes().GetSelectionValue(), QStringLiteral("110.100.0"));
        m_mgr->RilasciaZelCartella(doc, false);
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
    }

    // Every kind of double-entry target is accepted.
    void verifica()
    {
        // Asks about the target type only, without creating a document: one in the income and
        // expense group, 110, and one that stays in double entry, 100.
        LibroConta b(100, 100);
        ContDoppia *c = dynamic_cast<ContDoppia *>(b.conta);
        QVERIFY(c->ConvertiNuova_Verifica(CartellaAppDes(110, 100, 100)));
        QVERIFY(c->ConvertiNuova_Verifica(CartellaAppDes(100, 130, 100)));
    }

    // A merge into plain books drops the currency and VAT data it brought.
    void dopoUnione()
    {
        // No real merge takes place: the row is written as a merge would leave it and the closing
        // call is made directly. Amount and text must survive. The 5.00 in column 1352 stays as it
        // is and is not worked out again from the 5.20 EUR that goes.
        LibroConta b(100, 100);
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260110"}, {1350, "1020"}, {1352, "5.00"},
                                                   {1370, "EUR"}, {1371, "5.20"}, {1111, "V8"}, {1012, "Kept"}})});
        ContDoppia *c = dynamic_cast<ContDoppia *>(b.conta);
        QVERIFY(c->MergeDatiNotifyEndMerge(nullptr));
        for (qint32 ncd : {1370, 1371, 1111})
            QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, ncd), QString());
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1012), QStringLiteral("Kept"));
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1352), QStringLiteral("5.00"));
    }
};

} // namespace zt_contdoppia_converti

using zt_contdoppia_converti::TestContDoppiaConverti;
// The .moc below belongs to both classes of the meta-object system declared here only through
// Q_OBJECT, so it must stay in this file for the test to link.
ZEL_TEST(TestContDoppiaConverti)
#include "tst_contdoppia_converti.moc"
