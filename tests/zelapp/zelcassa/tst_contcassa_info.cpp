// Income-expense and cash-book books while they are edited: the lines of
// the information pane of a cell, the completion lists and fields made of
// parts, the sign-inversion key on Income and Expenses, the file
// statistics and the clean-up after a merge.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/common/zelpairmodel.h"
#include "base/document/structfaistatistica.h"
#include "base/document/zelaction.h"
#include "base/messages/infomessages.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QtTest/QtTest>

namespace zt_contcassa_info {

// Drives ContCassa on small books held in memory and compares what it hands back: pane texts,
// completion keys, macro results, statistics and merged cells. Libro fills Accounts and Categories
// as it is built. A test may then replace tables with set, call ricalcolaTutto when balances are
// to be read, and ask through info, fill or cont. Rows are addressed by their position in the list
// given to set, so the order of those lists matters. Messages and models are flattened to string
// lists, which lets a test check order as well as presence.
constexpr qint32 MOV = 103;
constexpr qint32 DATE = 1010;
constexpr qint32 DES = 1012;
constexpr qint32 CATEGORY = 1350;
constexpr qint32 INCOME = 1351;
constexpr qint32 EXPENSES = 1352;
constexpr qint32 ACCOUNT = 1357;

// Keeps one entry per message, in message order and with empty texts included, so that first(),
// last() and mid(1) in the tests speak of positions in the pane.
QStringList testi(const InfoMessages &info)
{
    QStringList out;
    for (const InfoMessage *m : info.GetMessages())
        out << m->text;
    return out;
}

// label|text|amount1|amount2 of the value lines.
QStringList valori(const InfoMessages &info)
{
    QStringList out;
    // Messages without a label are plain sentences and are skipped. Empty parts keep their bar, so
    // a group line without amounts reads "1|Liquidity||".
    for (const InfoMessage *m : info.GetMessages())
        if (!m->label.isEmpty())
            out << QStringList{m->label, m->text, m->amount1, m->amount2}.join(QLatin1Char('|'));
    return out;
}

// Returns the keys in the order of the model, because the tests compare the ranking of the
// proposals and not just their presence.
QStringList chiavi(const ZelPairModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.zelGetKey(i);
    return out;
}

// An income-expense accounting (group 110) or a cash book (130): accounts
// 1000 Bank and 1010 Post in group 1 (Liquidity), categories S Sales and
// R Rent with the segment ":A".
struct Libro : LibroConta
{
    // The base is built before the members, so conta can already be cast here. Any group other
    // than 110 gets the cash book's single account row, the one marked "ACCOUNT" in column 2.
    explicit Libro(qint32 group = 110, qint32 subType = 100, bool budget = false)
        : LibroConta(group, subType, budget), cont(dynamic_cast<ContCassa *>(conta))
    {
        // In group 110 the accounts are rows 0 and 1 and their group is row 2. Balances expected
        // further down start from these openings: 100.00 on Bank here, 50.00 on Cash in the other
        // branch.
        if (group == 110)
            set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Bank"}, {1014, "1"}, {1024, "100.00"}}),
                                      rigaConta({{1011, "1010"}, {1012, "Post"}, {1014, "1"}}),
                                      rigaConta({{1010, "1"}, {1012, "Liquidity"}})});
        else
            set(ContBase::TAB_CONTI, {rigaConta({{2, "ACCOUNT"}, {1011, "1000"}, {1012, "Cash"}, {1024, "50.00"}})});
        set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "S"}, {1012, "Sales"}}),
                                      rigaConta({{1011, "R"}, {1012, "Rent"}}),
                                      rigaConta({{1011, ":A"}, {1012, "Area A"}})});
    }
    QStringList info(qint32 table, qint64 row, InfoMessages *out = nullptr)
    {
        // The collected messages die with this call. A caller that needs labels and amounts as
        // well passes out, which receives a copy of every message, plain sentences included;
        // valori filters those afterwards.
        InfoMessages messages;
        cont->RecuperaInfo(messages, table, row, 0);
        const QStringList t = testi(messages);
        if (out)
            for (const InfoMessage *m : messages.GetMessages())
                out->AddValueInfo(m->label, m->text, m->amount1, m->amount2);
        return t;
    }
    // Asks for row 0 and passes the length of the typed text along with the text. The result is
    // the list of proposed keys, so a match found through a description still shows up as its
    // account or category id.
    QStringList fill(qint32 table, qint32 column, const QString &typed, bool filter = true)
    {
        ZelPairModel model;
        cont->GetSmartFills(table, 0, column, typed, uint(typed.size()), filter, model);
        return chiavi(model);
    }
    ContCassa *cont = nullptr;
};

QString recheck()
{
    return QStringLiteral("Due to some changes it's necessary to recheck the accounting");
}

bool inizia(const QStringList &lines, const QString &start)
{
    // An empty list answers false; first() must not be called on one, and a table that gives no
    // lines is an expected case in dispatch.
    return !lines.isEmpty() && lines.first().startsWith(start);
}

// id -> value of one section of the file information.
QMap<QString, QString> sezione(ZelCartella *doc, const QString &section)
{
    // Statistics rows are filtered by their section id and turned into a map. A section that does
    // not occur gives an empty map, and if an id came twice in a section the later value would
    // replace the earlier one.
    StructFaiStatistica stat(doc);
    doc->FaiStatistica(stat);
    QMap<QString, QString> out;
    for (qint64 i = 0; i < stat.righe.count(); ++i) {
        const TipoRiga &r = stat.righe.at(i);
        if (r.CampoDatiGet(StructFaiStatistica::NcdSectionXml) == section)
            out.insert(r.CampoDatiGet(StructFaiStatistica::NcdIdXml), r.CampoDatiGet(StructFaiStatistica::NcdValue));
    }
    return out;
}

// The calling view of a macro, showing the columns a function says.
class VistaMacro : public IVistaMacro
{
public:
    // The function is kept for the life of the view. The tests pass lambdas, one of which refers
    // to local variables, so the view must not outlive the test that made it.
    explicit VistaMacro(std::function<bool(qint32)> visibile) : m_visibile(std::move(visibile)) {}
    bool CampoVisibile(qint32 ncd) const override { return m_visibile(ncd); }

private:
    std::function<bool(qint32)> m_visibile;
};

// Slots ending in _data supply the rows for the slot of the same name, which Qt Test then runs
// once per row. Each run builds its own Libro, so changes to a book do not carry over.
class TestContCassaInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // Qt Test calls this before every test function and every data row. The message list belongs
    // to ToolMgr and not to a book, so without this the messages of one test would still be there
    // in the next.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // Which tables answer, and as what.
    void dispatch_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<bool>("answers");
        QTest::newRow("transactions") << 103 << true;
        QTest::newRow("accounts") << 100 << true;
        QTest::newRow("categories") << 101 << true;
        QTest::newRow("budget") << 106 << false;
        QTest::newRow("unknown table") << 999 << false;
    }
    void dispatch()
    {
        QFETCH(int, table);
        QFETCH(bool, answers);
        // The budget argument is set because table 106 is filled below. Both tables get the same
        // row, so a different answer can come only from the table number.
        Libro b(110, 100, true);
        b.set(MOV, {rigaConta({{DATE, "20260105"}, {ACCOUNT, "1000"}, {CATEGORY, "S"}, {INCOME, "10.00"}})});
        b.set(106, {rigaConta({{DATE, "20260105"}, {ACCOUNT, "1000"}, {CATEGORY, "S"}, {INCOME, "10.00"}})});
        b.ricalcolaTutto(false);
        // Raised after the recalculation, so that the state of the flag does not depend on what
        // ricalcolaTutto does with it. The recheck sentence then serves as the sign that a table
        // answers at all.
        b.cont->GetDatiBaseConta().DeveRicalcolareTutto = true;
        QCOMPARE(inizia(b.info(table, 0), recheck()), answers);
    }

    // A row in a group of an existing group: the group's description, then
    // the sentence; a group whose Gr is itself is found in its own row.
    void accountRowsExplained()
    {
        Libro b;
        // Row 1 is the group, and its Gr column names the group itself. Row 0 is an ordinary
        // account in that group.
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Bank"}, {1014, "1"}}),
                                    rigaConta({{1010, "1"}, {1012, "Liquidity"}, {1014, "1"}})});
        b.ricalcolaTutto(false);
        InfoMessages lines;
        QStringList texts = b.info(100, 0, &lines);
        // Comparing the whole list proves that the group gives one value line and that the account
        // adds none of its own.
        QCOMPARE(valori(lines), QStringList{"1|Liquidity||"});
        QCOMPARE(texts.last(), QStringLiteral("This is the '1000' account that will be added to the '1' group"));

        InfoMessages group;
        texts = b.info(100, 1, &group);
        // The mistake in Gr does not suppress the rest: the same request still gives the group's
        // value line and, at the end, the closing sentence.
        QVERIFY2(texts.contains(QStringLiteral("Group and Gr cannot be the same")), qPrintable(texts.join('\n')));
        QVERIFY(valori(group).contains(QStringLiteral("1|Liquidity||")));
        QCOMPARE(texts.last(), QStringLiteral("This is the '1' group that will be added to the '1' group"));
    }

    // The row's own errors in their order, after the state of the books.
    void accountRowErrorsInOrder()
    {
        Libro b;
        // Row 0 collects several errors at once: its account is repeated in row 1, its group in
        // row 2, and no row defines group X. Row 3 has an opening amount and nothing else.
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1010, "G"}, {1014, "X"}, {1024, "1.00"}}),
                                    rigaConta({{1011, "1000"}}), rigaConta({{1010, "G"}}),
                                    rigaConta({{1024, "5.00"}})});
        b.ricalcolaTutto(false);
        // With the flag down, the first line is the one about errors within the rows and not the
        // request to recheck, which other tests look for.
        b.cont->GetDatiBaseConta().DeveRicalcolareTutto = false;
        QStringList lines = b.info(100, 0);
        QVERIFY2(lines.first().startsWith(QStringLiteral("Errors within the rows: recheck the accounting (")),
                 qPrintable(lines.join('\n')));
        // The first line is compared by its beginning only, so it is taken off before the exact
        // comparison. Row 0 also has a group and an account together, and the list shows that the
        // pane adds no line for that.
        lines.removeFirst();
        QCOMPARE(lines, (QStringList{"This account/category already exists", "This group already exists",
                                     "Group not found"}));
        lines = b.info(100, 3);
        QCOMPARE(lines.last(), QStringLiteral("There is an opening balance but no account"));
    }

    // Pending totals are shown while a table has groups; without any, the
    // request adds nothing and leaves the flag for the recalculation.
    void pendingTotalsLeftAlone_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::newRow("groups in accounts") << true;
        QTest::newRow("no groups") << false;
    }
    void pendingTotalsLeftAlone()
    {
        QFETCH(bool, groups);
        Libro b;
        // Replaces the accounts from the constructor, whose third row is the one group of the
        // book. Categories have no group in either case.
        if (!groups)
            b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Bank"}})});
        b.ricalcolaTutto(false);
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        d.DeveRicalcolareTotali = true;
        // The question is put to Categories while the group stands in Accounts, so a group in one
        // table is enough for the line to appear in the other.
        const QStringList lines = b.info(101, 0);
        QCOMPARE(inizia(lines, QStringLiteral("Totals not updated: Recalculate")), groups);
        QVERIFY(d.DeveRicalcolareTotali);
    }

    // The difference of accounts and categories, only when a transaction
    // has a category; on accounts and transactions alike.
    void differenceOfAccountsAndCategories()
    {
        Libro b;
        // The account side gets 10.00 and no category takes it. The difference is therefore 10.00,
        // yet the pane stays silent because no transaction uses a category.
        b.set(MOV, {rigaConta({{DATE, "20260105"}, {ACCOUNT, "1000"}, {INCOME, "10.00"}})});
        b.ricalcolaTutto(false);
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        QCOMPARE(d.DifferenzaMovimenti.toString(), QStringLiteral("10.00"));
        const QString diff = QStringLiteral("Difference between accounts and categories");
        QVERIFY(!b.info(100, 0).contains(diff));
        // Now one row posts 10.00 to the account and another 3.00 to category S. That leaves 10.00
        // - 3.00 = 7.00, and since a category is in use the line is shown.
        b.set(MOV, {rigaConta({{DATE, "20260105"}, {ACCOUNT, "1000"}, {INCOME, "10.00"}}),
                    rigaConta({{DATE, "20260105"}, {CATEGORY, "S"}, {INCOME, "3.00"}})});
        b.ricalcolaTutto(false);
        InfoMessages info;
        // The message is read directly because its amount is compared too, and because the
        // difference has to be the first line of the pane.
        b.cont->RecuperaInfo(info, 100, 0, 0);
        QCOMPARE(info.GetMessages().first()->text, diff);
        QCOMPARE(info.GetMessages().first()->amount1, QStringLiteral("7.00"));
        QVERIFY(b.info(MOV, 0).contains(diff));
    }

    // What a transaction posts: the account and the category with the
    // amount and their balances.
    void transactionValueLines()
    {
        Libro b;
        b.set(MOV, {rigaConta({{DATE, "20260105"}, {ACCOUNT, "1000"}, {CATEGORY, "R"}, {EXPENSES, "30.00"}})});
        b.ricalcolaTutto(false);
        InfoMessages info;
        const QStringList lines = b.info(MOV, 0, &info);
        // The third part is the amount posted and the fourth the balance after it. Bank opens at
        // 100.00 and ends at 100.00 - 30.00 = 70.00; Rent has no opening, so its balance equals
        // the amount, -30.00.
        QCOMPARE(valori(info), (QStringList{"1000|Bank|-30.00|70.00", "R|Rent|-30.00|-30.00"}));
    }

    // The row names no account, and the posting still goes to the account marked "ACCOUNT". Its
    // opening of 50.00 plus the income of 20.00 gives 70.00, while Sales starts from nothing and
    // shows 20.00 twice.
    void cashBookShowsTheCashAccount()
    {
        Libro b(130, 100);
        b.set(MOV, {rigaConta({{DATE, "20260105"}, {CATEGORY, "S"}, {INCOME, "20.00"}})});
        b.ricalcolaTutto(false);
        InfoMessages info;
        b.info(MOV, 0, &info);
        QCOMPARE(valori(info), (QStringList{"1000|Cash|20.00|70.00", "S|Sales|20.00|20.00"}));
    }

    void transactionErrorsInOrder()
    {
        Libro b;
        b.set(MOV, {rigaConta({{DATE, "20260105"}, {ACCOUNT, "9999"}, {CATEGORY, "XX"}, {INCOME, "5.00"}})});
        b.ricalcolaTutto(false);
        // The flag puts the recheck request at the head of the pane, which shows that the state of
        // the book comes before the errors of the row.
        b.cont->GetDatiBaseConta().DeveRicalcolareTutto = true;
        QStringList lines = b.info(MOV, 0);
        QVERIFY2(lines.first().startsWith(recheck()), qPrintable(lines.join('\n')));
        QCOMPARE(lines.mid(1), (QStringList{"Account not found", "Category not found"}));
    }

    void cashBookBalanceNotZero()
    {
        Libro b(130, 110);
        // 110 on the cash account and 10 of VAT, and no category takes
        // them: the row does not balance.
        b.set(MOV, {rigaConta({{DATE, "20260105"}, {CATEGORY, "XX"}, {INCOME, "110.00"}, {1354, "110.00"},
                               {1114, "S"}, {1117, "10.00"}})});
        const QStringList lines = b.info(MOV, 0);
        const int balance = lines.indexOf(QStringLiteral("Transaction balance not at zero"));
        QVERIFY2(balance >= 0, qPrintable(lines.join('\n')));
        // indexOf gives -1 for a missing text. The check above rules that out for the balance
        // line; here a missing category line would give -1 and fail, so both lines must exist and
        // stand in this order.
        QVERIFY(balance < lines.indexOf(QStringLiteral("Category not found")));
    }

    // A recurring transaction has no date yet.
    void recurringRowWithoutDate()
    {
        Libro b;
        // With the entry date made obligatory, the same undated row is asked about twice: in
        // Transactions, where the message must come, and in table 1001, where it must not.
        b.cont->GetDatiBaseConta().DataRegistrazioneObbligatoria = true;
        b.set(MOV, {rigaConta({{ACCOUNT, "1000"}, {CATEGORY, "S"}, {INCOME, "5.00"}})});
        // Table 1001 has to be created from Transactions before rows can be put into it. Its row
        // gets the amounts 1354 and 1355 by hand.
        QVERIFY(b.doc->CreateTabDatiEsempi(MOV));
        b.set(1001, {rigaConta({{ACCOUNT, "1000"}, {CATEGORY, "S"}, {INCOME, "5.00"}, {1354, "5.00"}, {1355, "5.00"}})});
        auto noDate = [](const QStringList &lines) {
            for (const QString &l : lines)
                if (l.endsWith(QStringLiteral("no entry date")))
                    return true;
            return false;
        };
        QVERIFY(noDate(b.info(MOV, 0)));
        InfoMessages info;
        const QStringList lines = b.info(1001, 0, &info);
        QVERIFY2(!noDate(lines), qPrintable(lines.join('\n')));
        // value(0) gives an empty string when there are no value lines, so the check then fails
        // with its message instead of reading past the end of the list.
        QVERIFY2(valori(info).value(0).startsWith(QStringLiteral("1000|Bank|")), qPrintable(valori(info).join(' ')));
    }

    void smartFillAndParts()
    {
        Libro b(110, 100, true);
        // Turned off first, so that '-' is an ordinary character in an account id; further down
        // the same question is repeated with the flag on and the answer changes.
        b.cont->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = false;
        QVERIFY(b.cont->HasSmartFill(MOV, 0, CATEGORY));
        QVERIFY(b.cont->HasSmartFill(106, 0, ACCOUNT));
        QVERIFY(!b.cont->HasSmartFill(MOV, 0, INCOME));
        // Categories and accounts for the category; the typed text counts
        // in capitals.
        const QStringList r = b.fill(MOV, CATEGORY, QStringLiteral("r"));
        QVERIFY2(r.contains(QStringLiteral("R")), qPrintable(r.join(' ')));
        QCOMPARE(r, b.fill(MOV, CATEGORY, QStringLiteral("R")));
        // Matching entries first, then the rest of both tables.
        QCOMPARE(b.fill(MOV, CATEGORY, QStringLiteral("10")), (QStringList{"1000", "1010", "R", "S"}));
        // Accounts only for the account part, segments after the separator.
        // "Post" holds an s; the category S is no account.
        QCOMPARE(b.fill(MOV, ACCOUNT, QStringLiteral("s")), QStringList{"1010"});
        // Once the separator has been typed the proposals switch from accounts to segments, and
        // the account before it no longer takes part in the result.
        QCOMPARE(b.fill(MOV, ACCOUNT, QStringLiteral("1000:")), QStringList{":A"});
        QVERIFY(b.cont->IsCampoConParti(MOV, ACCOUNT));
        QVERIFY(b.cont->IsCampoConParti(110, 1017));
        QVERIFY(!b.cont->IsCampoConParti(MOV, DES));
        QVERIFY(b.cont->IsTextSeparatorChar(MOV, 0, ACCOUNT, QLatin1Char(':')));
        QVERIFY(!b.cont->IsTextSeparatorChar(MOV, 0, DES, QLatin1Char(':')));
        QVERIFY(!b.cont->IsTextSeparatorChar(MOV, 0, ACCOUNT, QLatin1Char('-')));
        b.cont->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = true;
        QVERIFY(b.cont->IsTextSeparatorChar(MOV, 0, ACCOUNT, QLatin1Char('-')));
        // The statement sections in the Section column.
        QVERIFY(!b.fill(101, 4, QString()).isEmpty());
    }

    // The hint is an output of the call. It must carry the key's text on both amount columns with
    // its "%1" already filled in, and it must be emptied for a table that is not handled.
    void macroHint()
    {
        Libro b(110, 100, true);
        QString hint;
        QVERIFY(b.cont->EseguiMacroEnabled(hint, MOV, 0, INCOME));
        QVERIFY2(hint.endsWith(QStringLiteral("Key = Invert sign (+/-)")), qPrintable(hint));
        QVERIFY(!hint.contains(QLatin1String("%1")));
        QVERIFY(b.cont->EseguiMacroEnabled(hint, MOV, 0, EXPENSES));
        // The budget's hint does not announce the key, although macroInvertsTheSign shows that
        // EseguiMacro inverts a budget row as well. The return value is left out of the check.
        hint = QStringLiteral("old");
        b.cont->EseguiMacroEnabled(hint, 106, 0, INCOME);
        QVERIFY(!hint.contains(QLatin1String("Invert sign")));
        QVERIFY(!b.cont->EseguiMacroEnabled(hint, 999, 0, INCOME));
        QVERIFY(hint.isEmpty());
    }

    // The new net is expenses minus income. A positive net goes to Income and a negative one,
    // without its sign, to Expenses: 30.00 and 50.00 give 20.00 in Income, 120.00 in Income alone
    // moves to Expenses. With Expenses hidden, 50.00 stays in Income as -50.00.
    void macroInvertsTheSign_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("expenses");
        QTest::addColumn<bool>("expensesVisible");
        QTest::addColumn<QString>("newIncome");
        QTest::addColumn<QString>("newExpenses");
        QTest::newRow("income to expenses") << 103 << "120.00" << "" << true << "" << "120.00";
        QTest::newRow("expenses to income") << 103 << "" << "120.00" << true << "120.00" << "";
        QTest::newRow("net of both") << 103 << "30.00" << "50.00" << true << "20.00" << "";
        QTest::newRow("only income shown") << 103 << "50.00" << "" << false << "-50.00" << "";
        QTest::newRow("budget row") << 106 << "40.00" << "" << true << "" << "40.00";
    }
    void macroInvertsTheSign()
    {
        QFETCH(int, table);
        QFETCH(QString, income);
        QFETCH(QString, expenses);
        QFETCH(bool, expensesVisible);
        QFETCH(QString, newIncome);
        QFETCH(QString, newExpenses);
        Libro b(110, 100, true);
        TipoRiga row = rigaConta({{DATE, "20260105"}, {ACCOUNT, "1000"}, {CATEGORY, "S"}});
        row.CampoDatiSet(INCOME, income);
        row.CampoDatiSet(EXPENSES, expenses);
        // The row to invert is the second one. The row before it must come out unchanged, which
        // catches a handler that works on the wrong row.
        b.set(table, {rigaConta({{DES, "other"}}), row});
        StruEseguiMacro macro;
        macro.tipo = 1;
        macro.tabDati = table;
        macro.riga = 1;
        macro.ncd = INCOME;
        VistaMacro view([&](qint32 ncd) { return ncd == INCOME || (ncd == EXPENSES && expensesVisible); });
        // The macro holds a bare pointer to this local view, so the view has to stay alive until
        // EseguiMacro has returned.
        macro.view = &view;
        QVERIFY(b.cont->EseguiMacro(macro));
        QCOMPARE(b.cella(table, 1, INCOME), newIncome);
        QCOMPARE(b.cella(table, 1, EXPENSES), newExpenses);
        QCOMPARE(b.cella(table, 0, DES), QStringLiteral("other"));
    }

    // Neither column visible: the common handler, which has nothing to do
    // on these columns.
    void macroWithoutVisibleColumns()
    {
        Libro b;
        b.set(MOV, {rigaConta({{DATE, "20260105"}, {INCOME, "10.00"}})});
        StruEseguiMacro macro;
        macro.tipo = 1;
        macro.tabDati = MOV;
        macro.riga = 0;
        macro.ncd = INCOME;
        VistaMacro view([](qint32) { return false; });
        macro.view = &view;
        // The false result tells that nothing was done, and the cell is read afterwards to show
        // that the amount kept its sign.
        QVERIFY(!b.cont->EseguiMacro(macro));
        QCOMPARE(b.cella(MOV, 0, INCOME), QStringLiteral("10.00"));
    }
    void statisticsDifferenceAndCurrency_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<bool>("currency2");
        QTest::newRow("one currency") << 100 << false;
        QTest::newRow("second currency") << 140 << true;
    }
    void statisticsDifferenceAndCurrency()
    {
        QFETCH(int, subType);
        QFETCH(bool, currency2);
        Libro b(110, subType);
        // One row posts to an account without a category and the other to a category without an
        // account, so the difference is 1234.50 - 1.00 = 1233.50.
        b.set(MOV, {rigaConta({{DATE, "20260105"}, {ACCOUNT, "1000"}, {INCOME, "1234.50"}}),
                    rigaConta({{DATE, "20260106"}, {CATEGORY, "S"}, {INCOME, "1.00"}})});
        b.ricalcolaTutto(false);
        const QMap<QString, QString> base = sezione(b.doc.get(), QStringLiteral("AccountingDataBase"));
        // Display form: the group separator of the set-up between 1 and 233.
        const QString difference = base.value(QStringLiteral("TransactionsDifference"));
        // Accepts one character that is not a digit between 1 and 233, since the separator depends
        // on the set-up, but insists on the point and two decimals.
        QVERIFY2(QRegularExpression(QStringLiteral("^1[^0-9]233\\.50$")).match(difference).hasMatch(),
                 qPrintable(difference));
        // The second-currency entries are tested by presence: with one currency they must be
        // missing from the section altogether, not merely empty.
        QCOMPARE(base.contains(QStringLiteral("Currency2")), currency2);
        QCOMPARE(base.contains(QStringLiteral("DecimalAmountsCurrency2")), currency2);
        QCOMPARE(base.contains(QStringLiteral("ExchangeRateValidFromBasicCurrency")), currency2);
        QCOMPARE(base.contains(QStringLiteral("Currency2Multiplier")), currency2);
    }

    // The transactions' digest covers date, description, income,
    // expenses, category and VAT code, and nothing else.
    void statisticsDigestColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("changes");
        QTest::newRow("date") << DATE << true;
        QTest::newRow("description") << DES << true;
        QTest::newRow("income") << INCOME << true;
        QTest::newRow("expenses") << EXPENSES << true;
        QTest::newRow("category") << CATEGORY << true;
        QTest::newRow("VAT code") << 1111 << true;
        QTest::newRow("doc") << 1011 << false;
    }
    void statisticsDigestColumns()
    {
        QFETCH(int, column);
        QFETCH(bool, changes);
        Libro a;
        Libro b;
        const TipoRiga row = rigaConta({{DATE, "20260105"}, {1011, "7"}, {DES, "Sale"}, {ACCOUNT, "1000"},
                                        {CATEGORY, "S"}, {INCOME, "10.00"}, {EXPENSES, "1.00"}, {1111, "V"}});
        TipoRiga other = row;
        // The replacement must differ from the original cell for the comparison to mean anything.
        // The date gets another valid date; "2.00" differs from each of the other starting values.
        other.CampoDatiSet(column, column == DATE ? QStringLiteral("20260106") : QStringLiteral("2.00"));
        a.set(MOV, {row});
        b.set(MOV, {other});
        const QMap<QString, QString> first = sezione(a.doc.get(), QStringLiteral("Transactions"));
        const QMap<QString, QString> second = sezione(b.doc.get(), QStringLiteral("Transactions"));
        // Two empty maps would be equal and let the "doc" case pass without any statistics, so the
        // section must have content first.
        QVERIFY(!first.isEmpty());
        QCOMPARE(first != second, changes);
    }

    // A cash book merged into a cash book takes the other's cash account;
    // what this book does not keep is emptied; all is recalculated.
    void mergeOfCashBooks()
    {
        Libro mine(130, 100);
        Libro theirs(130, 100);
        theirs.set(ContBase::TAB_CONTI,
                   {rigaConta({{2, "ACCOUNT"}, {1011, "1020"}, {1012, "Petty cash"}, {1024, "80.00"}})});
        // Columns are filled in both tables to see which survive: the category loses 1055 and
        // 1056, whereas the account loses 1057 and keeps its 1055.
        mine.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "S"}, {1055, "1.00"}, {1056, "2.00"}})});
        mine.set(ContBase::TAB_CONTI, {rigaConta({{2, "ACCOUNT"}, {1011, "1000"}, {1012, "Cash"}, {1024, "50.00"},
                                                  {1055, "3.00"}, {1057, "4.00"}})});
        mine.set(MOV, {rigaConta({{DATE, "20260105"}, {CATEGORY, "S"}, {INCOME, "20.00"}, {1111, "V"}})});
        QVERIFY(mine.cont->MergeDatiNotifyEndMerge(theirs.doc.get()));
        QCOMPARE(mine.cella(100, 0, 1011), QStringLiteral("1020"));
        QCOMPARE(mine.cella(100, 0, 1012), QStringLiteral("Petty cash"));
        QCOMPARE(mine.cella(100, 0, 1024), QStringLiteral("80.00"));
        // Recalculated: the opening of the other file plus the income.
        QCOMPARE(mine.cella(100, 0, 1025), QStringLiteral("100.00"));
        QCOMPARE(mine.cella(MOV, 0, 1111), QString());
        QCOMPARE(mine.cella(101, 0, 1055), QString());
        QCOMPARE(mine.cella(101, 0, 1056), QString());
        QCOMPARE(mine.cella(100, 0, 1055), QStringLiteral("3.00"));
        QCOMPARE(mine.cella(100, 0, 1057), QString());
    }

    // An income-expense accounting keeps its own accounts.
    void mergeIntoIncomeExpense()
    {
        // The merge reports success here too, but the first account must still be Bank and not the
        // other book's Cash.
        Libro mine;
        Libro theirs(130, 100);
        QVERIFY(mine.cont->MergeDatiNotifyEndMerge(theirs.doc.get()));
        QCOMPARE(mine.cella(100, 0, 1011), QStringLiteral("1000"));
        QCOMPARE(mine.cella(100, 0, 1012), QStringLiteral("Bank"));
    }
};

} // namespace zt_contcassa_info

using zt_contcassa_info::TestContCassaInfo;

// The test class has Q_OBJECT and is defined in a .cpp file, so the generated .moc file has to be
// included after the class; without it the link fails for want of the meta-object.
ZEL_TEST_GUILESS(TestContCassaInfo)
#include "tst_contcassa_info.moc"
