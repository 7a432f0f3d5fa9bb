// The clean-up of typed and imported values of an accounting document, the
// content kind of a cell and the clearing of a recurring transaction.
#include "common/zeltest.h"

#include "base/app/tipofileimporta.h"
#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_contbase_pulisci {

// The caller owns the document; the raw ContBase and table pointers the tests take from it must
// not be used once this unique_ptr is gone. The tests treat type "100.100.100" as a double-entry
// book and "130.100.100" as a cash book.
std::unique_ptr<ZelCartella> nuovoDoc(const QString &type)
{
    return LibriEsempio(type).decimali(2).documento();
}

// Gives null when the document's action is not a ContBase. The pulisci test checks for that; the
// other tests use the pointer directly, so they rely on accounting types being registered first.
ContBase *conta(ZelCartella &doc)
{
    return dynamic_cast<ContBase *>(doc.GetZelAction());
}

// Adds a table named after its number, such as "T100" for 100, with a single view numbered 1 whose
// columns are plain text. The returned pointer is for further set-up only: the table has been
// handed to the document and no test deletes it.
ZDTabDati *aggiungiTabella(ZelCartella &doc, quint32 type, const QList<qint32> &columns,
                           const QList<qint32> &protette = {})
{
    auto *t = new ZDTabDati(&doc, type);
    t->SetName(QStringLiteral("T%1").arg(type));
    ColonnaList base;
    base.nrVista = 1;
    base.SetNomeVista(QStringLiteral("Base"), true);
    for (qint32 ncd : columns) {
        TipoColonna c(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_Testo), 100);
        // This mark is what esempiCalcolatiSvuotati varies: it decides there which cells may be
        // emptied.
        c.protezioneSistema = protette.contains(ncd);
        // Inserting at count() appends, so the view keeps the order of the list passed in.
        base.ColonnaInsertAt(c, base.count());
    }
    TipoVisteList views;
    views.ColonnaListSet(base);
    views.SetDefaultNrVista(1);
    t->SetVisteList(views);
    doc.AddZelDataUnit(t);
    return t;
}

class TestContBasePulisci : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots. The application types have to be registered
    // before nuovoDoc builds a document.
    void initTestCase()
    {
        // Fixes the decimal point for the process, so amounts such as "12.50" do not depend on the
        // settings of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Sends the standard paths to test locations, away from the real settings of the user.
        QStandardPaths::setTestModeEnabled(true);
        // The manager is global, so one that exists already is kept. importaImporto reads its
        // messages from it.
        if (!ToolMgr::msgMgr)
            ToolMgr::msgMgr = new MsgMgr;
        RegistraTipiApplicazione();
    }

    // The table and column numbers choose the clean-up rule, together with the type of book and
    // the sign setting. The same text can therefore give different results in neighbouring rows.
    void pulisci_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("ccSign");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        const QString doppia = QStringLiteral("100.100.100");
        const QString cassa = QStringLiteral("130.100.100");
        QTest::newRow("account blanks") << doppia << false << 100 << 1011 << " 1 000 " << "1000";
        QTest::newRow("account minus bracket") << doppia << false << 100 << 1011 << "-[1000" << "1000";
        // Only the minus goes. The leading point is part of a code in the accounts table, whereas
        // the cost centre column 1020 of table 103 loses it: ".100" becomes "100" there.
        QTest::newRow("account group minus") << doppia << false << 100 << 1011 << ".-100" << ".100";
        QTest::newRow("account ;-5") << doppia << false << 100 << 1011 << ";-5" << ";5";
        QTest::newRow("account ;--5") << doppia << false << 101 << 1011 << ";--5" << ";5";
        QTest::newRow("accounts Gr colon") << doppia << false << 100 << 1014 << "A:B:C" << "ABC";
        QTest::newRow("cc1 point") << doppia << false << 103 << 1020 << ".100" << "100";
        // These three rows belong together: in table 103 the minus of a cost centre goes only when
        // the sign setting is on, and in table 106 it stays even then.
        QTest::newRow("cc1 minus kept") << doppia << false << 103 << 1020 << "-100" << "-100";
        QTest::newRow("cc1 minus sign") << doppia << true << 103 << 1020 << "-100" << "100";
        QTest::newRow("budget cc1 minus stays") << doppia << true << 106 << 1020 << "-100" << "-100";
        QTest::newRow("debit ;,") << doppia << false << 103 << 1350 << ";,1000" << "1000";
        // The same cell, 1352 in table 103, gives "12.50" in the double-entry book and keeps
        // "-12.50" in the cash book of the next row.
        QTest::newRow("double amount minus") << doppia << false << 103 << 1352 << "-12.50" << "12.50";
        QTest::newRow("cash income minus") << cassa << true << 103 << 1352 << "-12.50" << "-12.50";
        QTest::newRow("cash account") << cassa << true << 103 << 1357 << " .1000" << "1000";
        // Brackets go wherever they stand, not just at the start, and an unpaired one goes too.
        QTest::newRow("vat account brackets") << doppia << false << 110 << 1017 << "[22]00]" << "2200";
        QTest::newRow("vat code minus") << doppia << false << 110 << 1011 << "--V10" << "V10";
        QTest::newRow("vat Gr") << doppia << false << 110 << 1013 << "A:B" << "AB";
        // The input is spelled as UTF-8 bytes, so the test does not depend on the encoding the
        // compiler assumes for the source.
        QTest::newRow("full width code")
            << doppia << false << 103 << 1111 << QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95") << "1.5";
        // The literal is cut before B and C because a hex escape takes in each hex digit that
        // follows it; joined up, the letters would become part of the escape.
        QTest::newRow("full width punct")
            << doppia << false << 100 << 1010 << QString::fromUtf8("A\xEF\xBC\x8C" "B\xEF\xBC\x9A" "C\xE3\x80\x82")
            << "A,B:C.";
        // Column 1015 holds free text. The input has a blank, a minus and a point, and the sign
        // setting is on, so a rule meant for codes would show at once.
        QTest::newRow("description untouched") << doppia << true << 103 << 1015 << " -.a b " << " -.a b ";
        QTest::newRow("section key") << doppia << false << 100 << 4 << " 1 a " << "1a";
        QTest::newRow("exchange currency") << doppia << false << 105 << 1010 << " U SD " << "USD";
    }
    // Builds a new document for each data row, so the sign setting of one row cannot reach the
    // next.
    void pulisci()
    {
        QFETCH(QString, type);
        QFETCH(bool, ccSign);
        QFETCH(int, table);
        QFETCH(int, column);
        QFETCH(QString, in);
        QFETCH(QString, out);
        auto doc = nuovoDoc(type);
        ContBase *c = conta(*doc);
        QVERIFY(c);
        // The setting has to be in place before the call below, since the expected result depends
        // on it.
        c->GetDatiBaseConta().segnoCCisSegnoImporto = ccSign;
        // The clean-up changes its argument in place, so it gets a copy of the input.
        QString value = in;
        c->ChangeNotifyTestValore_Pulisci(table, column, value);
        QCOMPARE(value, out);
    }

    // The import of a row goes through the same clean-up as typing.
    void importaContoPulito()
    {
        auto doc = nuovoDoc(QStringLiteral("100.100.100"));
        ZDTabDati *conti = aggiungiTabella(*doc, 100, {1011, 1012});
        TipoRiga row;
        row.CampoDatiSet(1011, QStringLiteral(";-5"));
        row.CampoDatiSet(1012, QStringLiteral("Assets"));
        // The check rewrites the row itself: ";-5" is already ";5" before the row goes into the
        // table.
        TipoFileImporta::Riga_VerificaDati(conti, 1, row);
        QCOMPARE(row.CampoDatiGet(1011), QStringLiteral(";5"));
        QVERIFY(conti->GetRigaList()->InsertRigaAt(0, row, true));
        QString stored;
        // Reads the value back through the table, to show that inserting the row stored the
        // cleaned text and not the imported one.
        QVERIFY(conti->CampoDatiGet(0, 1011, stored));
        QCOMPARE(stored, QStringLiteral(";5"));
        // Typing into the cell cleans too.
        QVERIFY(conti->CampoDatiSet(0, 1011, QStringLiteral(" -[ 2000")));
        QVERIFY(conti->CampoDatiGet(0, 1011, stored));
        QCOMPARE(stored, QStringLiteral("2000"));
    }

    // Typing "-12.50" into a double-entry Amount drops the minus (see
    // pulisci); an import of it would reverse the posting and is refused,
    // naming line and column. A cash book keeps the sign, and rounding to
    // the amounts' decimals imports.
    void importaImporto_data()
    {
        // An empty message means that nothing may be posted. For a refused row the out column is
        // not compared.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("ccSign");
        QTest::addColumn<QString>("in");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("message");
        const QString doppia = QStringLiteral("100.100.100");
        const QString cassa = QStringLiteral("130.100.100");
        QTest::newRow("double minus refused")
            << doppia << false << "-250.00" << false << ""
            << "Line 4, column Amount: the amount -250.00 would become 250.00; nothing was imported";
        QTest::newRow("double unchanged") << doppia << false << "250.00" << true << "250.00" << "";
        // Rounding is reported but does not refuse the row: 1.005 with two decimals gives 1.01,
        // and a message goes with it.
        QTest::newRow("double rounded") << doppia << false << "1.005" << true << "1.01"
                                        << "Line 4, column Amount: the amount 1.005 was rounded to 1.01";
        QTest::newRow("cash minus kept") << cassa << true << "-250.00" << true << "-250.00" << "";
    }
    void importaImporto()
    {
        QFETCH(QString, type);
        QFETCH(bool, ccSign);
        QFETCH(QString, in);
        QFETCH(bool, accepted);
        QFETCH(QString, out);
        QFETCH(QString, message);
        auto doc = nuovoDoc(type);
        conta(*doc)->GetDatiBaseConta().segnoCCisSegnoImporto = ccSign;
        // Built by hand because aggiungiTabella makes text columns only, and this test needs an
        // amount column that rounds.
        auto *t = new ZDTabDati(doc.get(), 103);
        t->SetName(QStringLiteral("Transactions"));
        ColonnaList base;
        base.nrVista = 1;
        base.SetNomeVista(QStringLiteral("Base"), true);
        TipoDefCampo amount(TVC_Importo);
        // Takes the rounding of the document, which nuovoDoc creates with two decimals. It is set
        // before the column is made from this definition.
        amount.arrotonda = doc->GetArrotonda();
        // The column title matters: it is the "column Amount" of the expected messages.
        TipoColonna c(QStringLiteral("Amount"), 1352, amount, 100);
        base.ColonnaInsertAt(c, 0);
        TipoVisteList views;
        views.ColonnaListSet(base);
        views.SetDefaultNrVista(1);
        t->SetVisteList(views);
        doc->AddZelDataUnit(t);

        // The message list is shared by the whole process; without clearing it, the texts of an
        // earlier row would count here.
        ToolMgr::msgMgr->ClearList(true);
        TipoRiga row;
        row.CampoDatiSet(1352, in);
        QCOMPARE(TipoFileImporta::Riga_VerificaDati(t, 1, row, 4), accepted);
        if (accepted)
            QCOMPARE(row.CampoDatiGet(1352), out);
        QStringList texts;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
        // Without an expected message the list must be empty. Otherwise the expected text has to
        // be among the messages, and others beside it are tolerated.
        if (message.isEmpty())
            QVERIFY2(texts.isEmpty(), qPrintable(texts.join('\n')));
        else
            QVERIFY2(texts.contains(message), qPrintable(texts.join('\n')));
    }

    // In these rows kind 1 stands for an account, 2 and 4 for the first and third cost centre, 5
    // for a VAT code, 6 for its rate, 7 for a link and 0 for none of them.
    void tipoContenuto_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("kind");
        const QString doppia = QStringLiteral("100.100.100");
        const QString cassa = QStringLiteral("130.100.100");
        QTest::newRow("invoices vat account") << doppia << 162 << 1114 << 1;
        QTest::newRow("mov cc1") << doppia << 103 << 1020 << 2;
        QTest::newRow("mov cc3") << doppia << 103 << 1022 << 4;
        QTest::newRow("mov link") << doppia << 103 << 1027 << 7;
        QTest::newRow("mov code") << doppia << 103 << 1111 << 5;
        QTest::newRow("mov rate") << doppia << 103 << 1112 << 6;
        QTest::newRow("double credit") << doppia << 103 << 1351 << 1;
        QTest::newRow("card contra") << doppia << 120 << 1355 << 1;
        // The type of book decides here: 1351 is an account in double entry and nothing in a cash
        // book, while 1357 is the reverse.
        QTest::newRow("cash credit column") << cassa << 103 << 1351 << 0;
        QTest::newRow("cash account") << cassa << 103 << 1357 << 1;
        QTest::newRow("double 1357") << doppia << 103 << 1357 << 0;
        QTest::newRow("accounts account") << doppia << 100 << 1011 << 1;
        QTest::newRow("period balances") << doppia << 152 << 1011 << 1;
        QTest::newRow("accounts group") << doppia << 100 << 1010 << 0;
        QTest::newRow("vat code") << doppia << 110 << 1011 << 5;
        QTest::newRow("vat rate") << doppia << 110 << 1016 << 6;
        QTest::newRow("vat account") << doppia << 110 << 1017 << 1;
        QTest::newRow("shares transactions") << doppia << 700 << 1020 << 2;
        // Table 163 is not created by the test, so the answer has to be 0 even for a column number
        // that is a cost centre elsewhere. The next row uses a table that exists but has no such
        // content.
        QTest::newRow("no table") << doppia << 163 << 1020 << 0;
        QTest::newRow("other table") << doppia << 105 << 1011 << 0;
    }
    void tipoContenuto()
    {
        QFETCH(QString, type);
        QFETCH(int, table);
        QFETCH(int, column);
        QFETCH(int, kind);
        auto doc = nuovoDoc(type);
        // The tables get just column 1010, although most rows ask about others. The kind follows
        // from the table and column numbers, not from the column being there.
        for (quint32 t : {100u, 103u, 105u, 110u, 120u, 152u, 162u})
            aggiungiTabella(*doc, t, {1010});
        // Table 700 has its columns follow those of table 103, and that link is what makes its
        // column 1020 a cost centre.
        aggiungiTabella(*doc, 700, {1010})->SetColonneSeguono(103);
        QCOMPARE(conta(*doc)->GetTipoContenutoCampoDati(table, column), kind);
    }

    // The call for the whole row empties system-protected cells and leaves the others: 1000 and
    // 1115 go, 1010 and 1200 stay. Column 2000 is protected as well and yet keeps its value.
    void esempiCalcolatiSvuotati()
    {
        auto doc = nuovoDoc(QStringLiteral("100.100.100"));
        ZDTabDati *esempi = aggiungiTabella(*doc, 1001, {1000, 1010, 1115, 2000, 1200}, {1115, 2000, 1000});
        TipoRiga row;
        // Each cell holds its own column number, such as "v1115", so a value that is lost or moved
        // can be told apart.
        for (qint32 ncd : {1000, 1010, 1115, 2000, 1200})
            row.CampoDatiSet(ncd, QStringLiteral("v%1").arg(ncd));
        QVERIFY(esempi->GetRigaList()->InsertRigaAt(0, row, true));
        ContBase *c = conta(*doc);
        c->ChangeNotifyAfter_TabEsempi(1001, 0, 1010); // a single cell: nothing
        QCOMPARE(esempi->GetRigaList()->at(0).CampoDatiGet(1115), QStringLiteral("v1115"));
        // Column -1 stands for the row as a whole, in contrast to the single cell above.
        c->ChangeNotifyAfter_TabEsempi(1001, 0, -1);
        const TipoRiga &after = esempi->GetRigaList()->at(0);
        QCOMPARE(after.CampoDatiGet(1000), QString());
        QCOMPARE(after.CampoDatiGet(1115), QString());
        QCOMPARE(after.CampoDatiGet(1010), QStringLiteral("v1010"));
        QCOMPARE(after.CampoDatiGet(1200), QStringLiteral("v1200"));
        QCOMPARE(after.CampoDatiGet(2000), QStringLiteral("v2000"));
    }
};

} // namespace zt_contbase_pulisci

using zt_contbase_pulisci::TestContBasePulisci;
// The class has Q_OBJECT inside a .cpp file, so the .moc include below is needed for its
// meta-object code to be compiled.
ZEL_TEST(TestContBasePulisci)
#include "tst_contbase_pulisci.moc"
