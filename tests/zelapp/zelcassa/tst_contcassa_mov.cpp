// Transaction rows of income-expense documents and cash books: the amounts
// a row gives its account and category, what it posts where (transfers
// between two accounts included), and the messages of its checks; and the
// checks of the rows of Accounts and Categories.
#include "common/zeltest.h"

#include "common/libriesempio.h"

#include "base/common/toolmgr.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/rows/tipoconticassa.h"
#include "zelapp/rows/tipomovcassa.h"

#include <QtTest/QtTest>

#include <memory>

#include "common/tiporigametatype.h"

namespace zt_contcassa_mov {

// Feeds single rows, written as column numbers with texts, to ContCassa and follows them through
// three stages: computing amounts, decoding into a TipoMovCassa or TipoContiCassa record, then
// posting or reporting errors. Cassa supplies the document and the first stages; the tests read
// the results from the record, from table cells and from the message list. Amounts must be in the
// row before it is decoded, because the record takes them from there. The message list is shared
// through ToolMgr, so it is cleared at the points where a test begins to count.
TipoRiga rigaCassa(std::initializer_list<std::pair<qint32, const char *>> cells)
{
    TipoRiga r;
    for (const auto &c : cells)
        r.CampoDatiSet(c.first, QString::fromUtf8(c.second));
    return r;
}

QString messaggiCassa()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        // One line per message: text, extra text, column and level. Both texts go in with a single
        // arg call, so a percent mark in the first is not taken as the place for the second.
        out << QStringLiteral("%1|%2|%3|%4").arg(m.testo, m.testoAggiuntivo).arg(m.ncd).arg(int(m.level));
    }
    return out.join(QLatin1Char('\n'));
}

// An income-expense document (group 110) or a cash book (130), with or
// without VAT, in two decimals, with the given accounts and categories.
struct Cassa : LibroConta
{
    // Both tables are filled through set, after the base has built the document, so an empty list
    // leaves a table without rows for the test to fill itself.
    Cassa(qint32 group, qint32 subType, std::initializer_list<TipoRiga> accounts,
          std::initializer_list<TipoRiga> categories)
        : LibroConta(group, subType), cont(dynamic_cast<ContCassa *>(conta))
    {
        set(ContBase::TAB_CONTI, accounts);
        set(ContBase::TAB_CATEGORIE, categories);
        // Drops whatever the set-up has reported, so that the tests see messages from their own
        // calls.
        ToolMgr::msgMgr->ClearList(true);
    }
    // The amounts computed into the row, then the row decoded.
    TipoMovCassa decodifica(TipoRiga row) const
    {
        // The computation writes into the row, which is why the row is taken by value: the
        // caller's copy stays as it was. Decoding comes second because it has to see the computed
        // amounts.
        cont->ChangeNotifyTabMov_CalcolaImportiIva(row, 0);
        TipoMovCassa r;
        cont->TipoMov_RiempiTipoMov(0, row, r);
        return r;
    }
    // Computes no amounts, unlike decodifica: a test that wants a balanced row must fill 1354 and
    // 1355 itself. Clearing between decoding and reporting leaves just the messages of
    // TipoMov_VisualizzaErrori in the list.
    TipoMovCassa verifica(const TipoRiga &row) const
    {
        TipoMovCassa r;
        cont->TipoMov_RiempiTipoMov(0, row, r);
        ToolMgr::msgMgr->ClearList(true);
        cont->TipoMov_VisualizzaErrori(cont->GetTabMov(), r);
        return r;
    }
    ContCassa *cont = nullptr;
};

// A row with nothing but an id in column 1011. Accounts and Categories share that column, so the
// same helper serves both tables.
TipoRiga conto(const char *id)
{
    return rigaCassa({{1011, id}});
}

// Data slots and test slots go in pairs by name. Every test builds its own Cassa; the message list
// and the command mode are shared and must be left as the next test expects them.
class TestContCassaMov : public QObject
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

    // Fields 1359, 1354, 1355 and 1123 of a row without VAT.
    void amountsOfARow_data()
    {
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("expenses");
        QTest::addColumn<QStringList>("expected");
        // The three amount columns carry the same net, income minus expenses: 100.00 - 30.00 =
        // 70.00, and an expense of 20.00 alone gives -20.00. The last value is the category
        // without its segment, so "S-X" gives "S".
        QTest::newRow("both") << "100.00" << "30.00" << QStringList{"70.00", "70.00", "70.00", "S"};
        QTest::newRow("expenses only") << "" << "20.00" << QStringList{"-20.00", "-20.00", "-20.00", "S"};
        QTest::newRow("income only") << "5.00" << "" << QStringList{"5.00", "5.00", "5.00", "S"};
    }
    void amountsOfARow()
    {
        QFETCH(QString, income);
        QFETCH(QString, expenses);
        QFETCH(QStringList, expected);
        Cassa c(110, 100, {conto("1000")}, {conto("S")});
        TipoRiga row = rigaCassa({{1010, "20260105"}, {1357, "1000"}, {1350, "S-X"}});
        row.CampoDatiSet(1351, income);
        row.CampoDatiSet(1352, expenses);
        QVERIFY(c.cont->ChangeNotifyTabMov_CalcolaImportiIva(row, 0));
        QCOMPARE((QStringList{row.CampoDatiGet(1359), row.CampoDatiGet(1354), row.CampoDatiGet(1355),
                              row.CampoDatiGet(1123)}),
                 expected);
        // The second call on the same row finds nothing to change and returns false. The return
        // value therefore means "the row was changed", and the computation has to give the same
        // cells when repeated.
        QVERIFY(!c.cont->ChangeNotifyTabMov_CalcolaImportiIva(row, 0));
    }

    void expensePostsByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("expected"); // 1025 1026 1027 1030 1031 1032, then DifferenzaMovimenti
        // The kind picks the columns an expense of 20.00 reaches. Kind 1 lowers the balance in
        // 1025 and adds a positive 20.00 to 1027, kind 2 writes a signed amount to 1030, kind 3 a
        // positive one to 1032. Kind 1 alone touches DifferenzaMovimenti.
        QTest::newRow("kind 1") << 1 << QStringList{"-20.00", "", "20.00", "", "", "", "-20.00"};
        QTest::newRow("kind 2") << 2 << QStringList{"", "", "", "-20.00", "", "", ""};
        QTest::newRow("kind 3") << 3 << QStringList{"", "", "", "", "", "20.00", ""};
    }
    void expensePostsByKind()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, expected);
        Cassa c(110, 100, {conto("1000")}, {conto("S")});
        const TipoMovCassa r = c.decodifica(rigaCassa({{1010, "20260105"}, {1357, "1000"}, {1352, "20.00"}}));
        QVERIFY(c.cont->TipoMov_RegistraConto(r, true, kind));
        QStringList got;
        for (qint32 ncd : {1025, 1026, 1027, 1030, 1031, 1032})
            got << c.cella(ContBase::TAB_CONTI, 0, ncd);
        got << c.cont->GetDatiBaseConta().DifferenzaMovimenti.toString();
        QCOMPARE(got, expected);
        // The same call with false takes the posting back. The cells must return to empty and not
        // to "0.00", and the difference must be empty again as well.
        QVERIFY(c.cont->TipoMov_RegistraConto(r, false, kind));
        for (qint32 ncd : {1025, 1026, 1027, 1030, 1031, 1032})
            QCOMPARE(c.cella(ContBase::TAB_CONTI, 0, ncd), QString());
        QVERIFY(c.cont->GetDatiBaseConta().DifferenzaMovimenti.isEmpty());
        // Nothing to post: no category on the row.
        QVERIFY(!c.cont->TipoMov_RegistraCategoria(r, true, kind));
        QVERIFY(!c.cont->RegistraMovPositivoNegativo(CStringW(QStringLiteral("1.00")), 105, 0, true, kind));
    }

    void incomeAndCategoryBalance()
    {
        Cassa c(110, 100, {conto("1000")}, {conto("S")});
        const TipoMovCassa r =
            c.decodifica(rigaCassa({{1010, "20260105"}, {1357, "1000"}, {1350, "S"}, {1351, "80.00"}}));
        QVERIFY(r.CategoriaTrovata);
        // Account and category take the same 80.00, so the row itself shows no difference. Posting
        // follows the same rule: the account raises DifferenzaMovimenti by 80.00 and the category
        // brings it back to empty.
        QVERIFY(r.ImportoDifferenza.isEmpty());
        QVERIFY(c.cont->TipoMov_RegistraConto(r, true, 1));
        QVERIFY(c.cont->TipoMov_RegistraCategoria(r, true, 1));
        QCOMPARE(c.cella(ContBase::TAB_CONTI, 0, 1026), QStringLiteral("80.00"));
        QCOMPARE(c.cella(ContBase::TAB_CATEGORIE, 0, 1026), QStringLiteral("80.00"));
        // The category gets the amount with the sign of the row: 80.00 of income gives a balance
        // of 80.00, not -80.00. The transfer below is the case where the sign turns.
        QCOMPARE(c.cella(ContBase::TAB_CATEGORIE, 0, 1025), QStringLiteral("80.00"));
        QVERIFY(c.cont->GetDatiBaseConta().DifferenzaMovimenti.isEmpty());
    }

    void transferBetweenAccounts()
    {
        // The category column will name 1010, which exists in Accounts and not in Categories. The
        // lookup then ends in Accounts and the row becomes a transfer.
        Cassa c(110, 100, {conto("1000"), conto("1010")}, {conto("S")});
        const TipoMovCassa r =
            c.decodifica(rigaCassa({{1010, "20260105"}, {1357, "1000"}, {1350, "1010"}, {1351, "50.00"}}));
        QCOMPARE(r.TabCategoria, qint32(ContBase::TAB_CONTI));
        // What one account receives the other gives, so the category side is negated: 1000 goes to
        // 50.00 and 1010 to -50.00. In 1027 the same outflow stands as a positive 50.00.
        QVERIFY(r.ImportoCategoriaNegativo);
        QVERIFY(r.ImportoDifferenza.isEmpty());
        QVERIFY(c.cont->TipoMov_RegistraConto(r, true, 1));
        QVERIFY(c.cont->TipoMov_RegistraCategoria(r, true, 1));
        QCOMPARE(c.cella(ContBase::TAB_CONTI, 0, 1025), QStringLiteral("50.00"));
        QCOMPARE(c.cella(ContBase::TAB_CONTI, 1, 1025), QStringLiteral("-50.00"));
        QCOMPARE(c.cella(ContBase::TAB_CONTI, 1, 1027), QStringLiteral("50.00"));
        QVERIFY(c.cont->GetDatiBaseConta().DifferenzaMovimenti.isEmpty());
    }

    void cashBookRows()
    {
        // Just the first account carries the "ACCOUNT" mark. The second, 1010, is there to be
        // named as a category further down.
        Cassa c(130, 100, {rigaCassa({{2, "ACCOUNT"}, {1011, "1000"}}), conto("1010")}, {conto("S")});
        // An empty row has no account and so no "Account not found".
        TipoMovCassa r = c.verifica(TipoRiga());
        QVERIFY(r.Conto.isEmpty());
        QCOMPARE(messaggiCassa(), QString());
        // Any other row posts on the cash account.
        r = c.decodifica(rigaCassa({{1010, "20260105"}, {1350, "S"}, {1352, "12.00"}}));
        QCOMPARE(r.Conto, QStringLiteral("1000"));
        QVERIFY(c.cont->TipoMov_RegistraConto(r, true, 1));
        QCOMPARE(c.cella(ContBase::TAB_CONTI, 0, 1027), QStringLiteral("12.00"));
        // A category found only in Accounts is not a category of a cash book.
        r = c.verifica(rigaCassa({{1010, "20260105"}, {1350, "1010"}, {1352, "12.00"}, {1354, "-12.00"},
                                  {1355, "-12.00"}}));
        // In an income-expense document this would be a transfer to account 1010. Here the lookup
        // must fail, leave row -1 and raise the error level to 2.
        QVERIFY(r.CategoriaNonTrovata);
        QCOMPARE(r.NrRigaCategoria, qint64(-1));
        QCOMPARE(messaggiCassa(), QStringLiteral("Category not found|1010|0|2"));
        QCOMPARE(r.livelloErrore, 2);
        // A commented-out category is no category.
        r = c.verifica(rigaCassa({{1010, "20260105"}, {1350, "[x"}, {1352, "12.00"}}));
        // The leading bracket empties the category while the row is decoded, so the check has
        // nothing to look up and reports nothing.
        QVERIFY(r.Categoria.isEmpty());
        QCOMPARE(messaggiCassa(), QString());
    }

    void messagesInOrder()
    {
        Cassa c(110, 100, {conto("1000")}, {conto("S")});
        // "9999-A" is split at the minus into account 9999 and segment ":A", and both are unknown.
        // In "S-B" the category exists, so only its segment is reported. 1354 and 1355 are given
        // so that the amounts agree.
        c.verifica(rigaCassa({{1010, "20260105"}, {1357, "9999-A"}, {1350, "S-B"}, {1351, "5.00"},
                              {1354, "5.00"}, {1355, "5.00"}}));
        QCOMPARE(messaggiCassa(), QStringLiteral("Account not found|9999|0|2\n"
                                                 "Account Segment not found|:A|0|2\n"
                                                 "Category Segment not found|:B|0|2"));
    }

    void cashBookBalanceNotZero()
    {
        Cassa c(130, 110, {rigaCassa({{2, "ACCOUNT"}, {1011, "1000"}})}, {conto("S"), conto("2200")});
        // 110 on the cash account and 10 of VAT without a category that
        // takes them: the row does not balance.
        const TipoMovCassa r = c.verifica(rigaCassa({{1010, "20260105"}, {1350, "XX"}, {1351, "110.00"},
                                                     {1354, "110.00"}, {1114, "2200"}, {1117, "10.00"}}));
        // 110.00 on the cash account and 10.00 of VAT add up to 120.00 with nothing against them.
        // The balance message carries that sum and comes before the one about the category.
        QVERIFY(r.SaldoNonZero);
        QCOMPARE(messaggiCassa(), QStringLiteral("Transaction balance not at zero|120.00|0|2\n"
                                                 "Category not found|XX|0|2"));
    }

    void cashBookWithVatBalances()
    {
        Cassa c(130, 110, {rigaCassa({{2, "ACCOUNT"}, {1011, "1000"}})}, {conto("S"), conto("2200")});
        // The VAT code names 2200, which is set up as a category in this cash book. It must be in
        // place before the row is decoded, since the computation of the amounts uses it.
        c.set(ContBase::TAB_IVACOD, {rigaCassa({{1011, "V10"}, {1016, "10"}, {1017, "2200"}})});
        const TipoMovCassa r = c.decodifica(
            rigaCassa({{1010, "20260105"}, {1350, "S"}, {1352, "110.00"}, {1111, "V10"}}));
        QVERIFY(r.registraContoIva);
        // With a known category and VAT code the cash account, the category and the VAT posting
        // cancel out. This is the counterpart of the unbalanced row in cashBookBalanceNotZero.
        QVERIFY2(r.ImportoDifferenza.isEmpty(), qPrintable(r.ImportoDifferenza.toString()));
        QVERIFY(!r.SaldoNonZero);
    }

    // Rows of Accounts and Categories decoded through the record the type
    // makes, and their messages (text|extra|column|level).
    void accountRows_data()
    {
        QTest::addColumn<QList<TipoRiga>>("accounts");
        QTest::addColumn<QList<TipoRiga>>("categories");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("minusSeparates");
        QTest::addColumn<QString>("messages");
        const QList<TipoRiga> none;
        // The same text serves three cases, because a duplicate is reported alike whether the
        // other row is in the same table or in the other one.
        const QString exists = QStringLiteral("This account/category already exists|1000|1011|2");
        QTest::newRow("account also a category") << QList<TipoRiga>{conto("1000")} << QList<TipoRiga>{conto("1000")}
                                                 << 100 << 0 << false << exists;
        QTest::newRow("category also an account")
            << QList<TipoRiga>{conto("1000")} << QList<TipoRiga>{conto("4000"), conto("1000")} << 101 << 1 << false
            << exists;
        QTest::newRow("twice in one table") << QList<TipoRiga>{conto("1000"), conto("1000")} << none << 100 << 1
                                            << false << exists;
        QTest::newRow("ids of their own") << QList<TipoRiga>{conto("1000")} << QList<TipoRiga>{conto("4000")} << 100
                                          << 0 << false << QString();
        QTest::newRow("same group twice")
            << QList<TipoRiga>{rigaCassa({{1010, "G1"}}), rigaCassa({{1010, "G1"}})} << none << 100 << 1 << false
            << QStringLiteral("This group already exists|G1|1010|2");
        // Groups are compared within their own table: G1 may exist in both Accounts and
        // Categories, whereas an id may not.
        QTest::newRow("group also a category's group")
            << QList<TipoRiga>{rigaCassa({{1010, "G1"}})} << QList<TipoRiga>{rigaCassa({{1010, "G1"}})} << 100 << 0
            << false << QString();
        QTest::newRow("group and account")
            << QList<TipoRiga>{rigaCassa({{1010, "G1"}, {1011, "1000"}})} << none << 100 << 0 << false
            << QStringLiteral("If there's a group there cannot be an account||1011|2");
        QTest::newRow("gr is the own group")
            << none << QList<TipoRiga>{rigaCassa({{1010, "G1"}, {1014, "G1"}})} << 101 << 0 << false
            << QStringLiteral("Group and Gr cannot be the same|G1|1010|2");
        QTest::newRow("gr not found") << QList<TipoRiga>{rigaCassa({{1011, "1000"}, {1014, "GX"}})} << none << 100
                                      << 0 << false << QStringLiteral("Group not found|GX|1014|2");
        QTest::newRow("opening without account")
            << QList<TipoRiga>{rigaCassa({{1024, "100.00"}})} << none << 100 << 0 << false
            << QStringLiteral("There is an opening balance but no account||1024|2");
        // This and the next case use the same id and differ only in the flag: a minus is an error
        // as long as it would separate a segment.
        QTest::newRow("minus in the id") << QList<TipoRiga>{conto("10-1")} << none << 100 << 0 << true
                                         << QStringLiteral("Account number cannot contain a minus sign (-)||1011|2");
        QTest::newRow("minus kept when it separates nothing")
            << QList<TipoRiga>{conto("10-1")} << none << 100 << 0 << false << QString();
        // Row 0 repeats its account in row 2 and again in Categories, its group in row 1, and
        // names itself in Gr. The account is found twice but reported once, so five messages are
        // expected.
        QTest::newRow("every error in order")
            << QList<TipoRiga>{rigaCassa({{1010, "G1"}, {1011, "1-0"}, {1014, "G1"}}),
                               rigaCassa({{1010, "G1"}}), conto("1-0")}
            << QList<TipoRiga>{conto("1-0")} << 100 << 0 << true
            << QStringLiteral("This account/category already exists|1-0|1011|2\n"
                              "This group already exists|G1|1010|2\n"
                              "If there's a group there cannot be an account||1011|2\n"
                              "Group and Gr cannot be the same|G1|1010|2\n"
                              "Account number cannot contain a minus sign (-)||1011|2");
    }
    void accountRows()
    {
        QFETCH(QList<TipoRiga>, accounts);
        QFETCH(QList<TipoRiga>, categories);
        QFETCH(int, table);
        QFETCH(int, row);
        QFETCH(bool, minusSeparates);
        QFETCH(QString, messages);
        Cassa c(110, 100, {}, {});
        // Outside command mode, where a row's new messages replace its old.
        ToolMgr::msgMgr->SetCmdMode(false);
        // A failing QVERIFY or QCOMPARE returns from the function at once. The destructor runs on
        // that path too, so command mode is back on for the tests that follow.
        struct Restore
        {
            ~Restore() { ToolMgr::msgMgr->SetCmdMode(true); }
        } restore;
        c.cont->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = minusSeparates;
        // Used in place of set because the rows arrive as a QList from the data table.
        // ChiaviDaRicostruire follows SetRighe, so that it concerns the new rows and not the ones
        // just replaced.
        auto fill = [&](qint32 id, const QList<TipoRiga> &rows) {
            RigaList list;
            for (const TipoRiga &r : rows)
                list.AddRiga(r, true);
            c.doc->GetTabDati(quint32(id))->SetRighe(list);
            c.doc->GetTabDati(quint32(id))->ChiaviDaRicostruire();
        };
        fill(ContBase::TAB_CONTI, accounts);
        fill(ContBase::TAB_CATEGORIE, categories);
        ZDTabDati *t = c.doc->GetTabDati(quint32(table));
        TipoRiga riga;
        QVERIFY(t->GetRigaList()->RigaGet(row, riga));
        // The record is made and filled through the base class, to show that the virtual calls
        // lead to the cash types. The unique_ptr owns the record that CreaTipoConti returns.
        ContBase *base = c.cont;
        std::unique_ptr<TipoContiBase> record(base->CreaTipoConti());
        QVERIFY(dynamic_cast<TipoContiCassa *>(record.get()));
        // Decoding must reset the record before filling it. If this text survived in a row without
        // Gr, it would be reported as a group that was not found.
        record->gr = QStringLiteral("stale");
        QVERIFY(base->TipoContiBase_RiempiTipoConti(t, row, riga, record.get()));
        QCOMPARE(record->riga, qint64(row));
        // A row with messages has state 2, the same number as the level at the end of each
        // expected message; a row without any has 0.
        QCOMPARE(record->stato, messages.isEmpty() ? 0 : 2);
        QVERIFY(c.cont->TipoConti_VisualizzaErrori(t, *record));
        QCOMPARE(messaggiCassa(), messages);
        // Reported again, the row's messages are replaced, not added to.
        QVERIFY(c.cont->TipoConti_VisualizzaErrori(t, *record));
        QCOMPARE(messaggiCassa(), messages);
        // Once the row is right, its messages go.
        TipoContiCassa clean;
        // An empty row has no errors, but table and row number are those of the faulty row, so
        // reporting it replaces that row's messages with none.
        QVERIFY(c.cont->TipoConti_RiempiTipoConti(t, row, TipoRiga(), clean));
        QCOMPARE(clean.stato, 0);
        QVERIFY(c.cont->TipoConti_VisualizzaErrori(t, clean));
        QCOMPARE(messaggiCassa(), QString());
    }

    // Only Accounts and Categories are compared with each other: another
    // table's row is not a duplicate of an account.
    void accountRowOfAnotherTable()
    {
        Cassa c(110, 100, {conto("1000")}, {conto("4000")});
        TipoContiCassa r;
        // Row 0 of Accounts does hold 1000, but the table passed here is Transactions, so no
        // comparison takes place. The id is still decoded.
        QVERIFY(c.cont->TipoConti_RiempiTipoConti(c.cont->GetTabMov(), 0, conto("1000"), r));
        QVERIFY(!r.contoDoppio);
        QCOMPARE(r.conto, QStringLiteral("1000"));
        // The same record is filled again, now as a row of Categories, and the account 1000 counts
        // as a duplicate. The row passed in is what is compared, not the 4000 stored at that
        // position.
        QVERIFY(c.cont->TipoConti_RiempiTipoConti(c.cont->GetTabCategorie(), 0, conto("1000"), r));
        QVERIFY(r.contoDoppio);
    }

    void accountBalanceAndMovement_data()
    {
        QTest::addColumn<TipoRiga>("row");
        QTest::addColumn<bool>("balance");
        QTest::addColumn<bool>("movement");
        QTest::newRow("nothing") << conto("1000") << false << false;
        // An opening without income or expenses already counts as movement. The next case is the
        // reverse for the balance: income in 1026 with an empty 1025 is movement without balance.
        QTest::newRow("opening") << rigaCassa({{1011, "1000"}, {1024, "5.00"}, {1025, "5.00"}}) << true << true;
        QTest::newRow("income") << rigaCassa({{1011, "1000"}, {1026, "5.00"}}) << false << true;
        QTest::newRow("expenses") << rigaCassa({{1011, "1000"}, {1027, "5.00"}, {1025, "-5.00"}}) << true << true;
    }
    void accountBalanceAndMovement()
    {
        QFETCH(TipoRiga, row);
        QFETCH(bool, balance);
        QFETCH(bool, movement);
        Cassa c(110, 100, {}, {});
        TipoContiCassa r;
        QVERIFY(c.cont->TipoConti_RiempiTipoConti(c.cont->GetTabConti(), 0, row, r));
        // The balance is asked of the decoded record alone, while the movement test also needs the
        // row, so both must come from the same data.
        QCOMPARE(r.IsConSaldo(), balance);
        QCOMPARE(r.IsConMovimento(row), movement);
    }
};

} // namespace zt_contcassa_mov

using zt_contcassa_mov::TestContCassaMov;

// As the class is defined in this .cpp file, its .moc file is included below it, after the
// definition that the generated code refers to.
ZEL_TEST(TestContCassaMov)
#include "tst_contcassa_mov.moc"
