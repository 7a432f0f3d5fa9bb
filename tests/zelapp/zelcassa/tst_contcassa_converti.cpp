// Conversions between income-expense and cash-book variants: a cash book
// into an income-expense accounting (its cash account becomes an ordinary
// account of every transaction), the reverse, locks dropped, VAT columns
// emptied for a target without VAT, and the open document left unchanged.
#include "common/zeltest.h"
#include "common/libriesempio.h"

#include "base/common/toolmgr.h"
#include "base/data/tiporiga.h"
#include "base/document/inuovacartella.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cdecimal.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QtTest/QtTest>

namespace zt_contcassa_converti {

// The creation dialog answered by the test.
class Dialoghi : public INuovaCartella
{
public:
    // The tests name the target type themselves, so a request to choose one is answered as
    // cancelled.
    bool ScegliNuovaCartella(const ListaContCampo &, CartellaAppDes &, QString &, QLocale &) override { return false; }
    // Leaves the proposed options untouched and returns accept, so a test can confirm or cancel a
    // creation without a window.
    bool ImpostazioniNuovaCartella(OpzioniCreaCartella &, bool) override { return accept; }
    bool accept = true;
};

QString ccCella(ZelCartella *doc, qint32 table, qint64 row, qint32 ncd)
{
    QString out;
    doc->GetTabDati(quint32(table))->CampoDatiGet(row, ncd, out);
    return out;
}

// Empty cells are kept as empty strings, so the index in the list is the row number and a gap
// shows up in comparisons.
QStringList ccColonna(ZelCartella *doc, qint32 table, qint32 ncd)
{
    QStringList out;
    for (qint64 i = 0; i < doc->GetTabDati(quint32(table))->count(); ++i)
        out << ccCella(doc, table, i, ncd);
    return out;
}

QString ccSaldo(ZelCartella *doc, const char *id)
{
    qint64 row = -1;
    auto *c = dynamic_cast<ContBase *>(doc->GetZelAction());
    if (!c->TrovaConto(c->GetTabConti(), QString::fromLatin1(id), row))
        return QStringLiteral("<none>");
    return ccCella(doc, ContBase::TAB_CONTI, row, 1025);
}

// A cash book: cash account 1000 (opening 100), categories 3000 and 4000,
// three transactions, the last one locked, and a note with a system code.
void ccCassa(LibroConta &b)
{
    // The opening balance and the transactions below give 100 + 250 - 80 - 30 = 240 for account
    // 1000, which cassaInSemplice() checks before and after converting.
    b.set(ContBase::TAB_CONTI, {rigaConta({{2, "ACCOUNT"}, {1011, "1000"}, {1012, "Cash"}, {1024, "100.00"}})});
    b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}}),
                                    rigaConta({{1011, "4000"}, {1012, "Rent"}})});
    b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "250.00"}}),
                                    rigaConta({{1012, "Note only"}, {2, "NOTE"}}),
                                    rigaConta({{1010, "20260110"}, {1350, "4000"}, {1352, "80.00"}}),
                                    rigaConta({{1010, "20260120"}, {1350, "4000"}, {1352, "30.00"}})});
    b.ricalcolaTutto(false);
    // Locked after it was posted, as the transaction lock does.
    RigaList *rows = b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->GetRigaList();
    // The row is copied, changed and put back with RigaSet(). It is row 3, the last one, and tests
    // read its protection again by that index.
    TipoRiga bloccata = rows->at(3);
    bloccata.protezione = 2;
    rows->RigaSet(3, bloccata);
}

class TestContCassaConverti : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase() and deleted in cleanupTestCase(). ToolMgr::cartMgr points to the
    // same object in between and does not own it.
    ZelCartMgr *m_mgr = nullptr;
    Dialoghi m_dialoghi;

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        m_mgr = new ZelCartMgr;
        ToolMgr::cartMgr = m_mgr;
        ZelCartMgr::SetDialoghiNuovaCartella(&m_dialoghi);
    }
    void cleanupTestCase()
    {
        // The dialog and the global pointer are taken back before the manager is deleted, so that
        // nothing keeps pointing to objects that are about to go.
        ZelCartMgr::SetDialoghiNuovaCartella(nullptr);
        ToolMgr::cartMgr = nullptr;
        delete m_mgr;
    }
    void init()
    {
        // nessunDocumento() may leave accept at false, so it is set again before each test. The
        // message list is emptied for the same reason.
        m_dialoghi.accept = true;
        ToolMgr::msgMgr->ClearList(true);
    }

    // Cash book into income-expense accounting: the cash account on every
    // transaction with data, an ordinary account afterwards, locks gone,
    // the same balances; the cash book as it was.
    void cassaInSemplice()
    {
        LibroConta b(130, 100);
        ccCassa(b);
        const QString saldoPrima = ccSaldo(b.doc.get(), "1000");
        // Confirms the starting point of 240, so that a wrong result after the conversion cannot
        // come from the sample data. The actual text is printed on failure.
        QVERIFY2(CDecimal(saldoPrima) == CDecimal(QStringLiteral("240.00")), qPrintable(saldoPrima));
        // Counted before converting: the new document must add exactly one, and releasing it at
        // the end must bring the number back.
        const int open = m_mgr->GetZelCartellaCount();
        ZelCartella *doc = b.conta->ConvertiInNuova(CartellaAppDes(110, 100, 100));
        QVERIFY(doc);
        QCOMPARE(m_mgr->GetZelCartellaCount(), open + 1);
        auto *cassa = dynamic_cast<ContCassa *>(doc->GetZelAction());
        QVERIFY(cassa && cassa->IsSemplice());
        // The account is filled in on rows 0, 2 and 3. Row 1 is just a note and stays without one.
        QCOMPARE(ccColonna(doc, ContBase::TAB_MOVIMENTI, 1357), (QStringList{"1000", "", "1000", "1000"}));
        const qint64 riga = cassa->GetTabConti()->GetRigaList()->count();
        qint64 pos = -1;
        QVERIFY(cassa->TrovaConto(cassa->GetTabConti(), QStringLiteral("1000"), pos));
        // The ACCOUNT mark is gone from the cash account, and so is its protection: it is now a
        // row like the others.
        QCOMPARE(ccCella(doc, ContBase::TAB_CONTI, pos, 2), QString());
        QCOMPARE(cassa->GetTabConti()->GetRigaList()->at(pos).protezione, 0);
        QVERIFY(riga > 0);
        // Covers row 3, which was locked with protection 2, and row 1, whose code NOTE must be
        // gone from field 2.
        for (qint64 i = 0; i < cassa->GetTabMov()->count(); ++i) {
            QCOMPARE(cassa->GetTabMov()->GetRigaList()->at(i).protezione, 0);
            QCOMPARE(ccCella(doc, ContBase::TAB_MOVIMENTI, i, 2), QString());
        }
        // The balance now comes from transactions that name the account in 1357, and must still be
        // 240.
        QCOMPARE(CDecimal(ccSaldo(doc, "1000")), CDecimal(saldoPrima));
        QCOMPARE(ccColonna(doc, ContBase::TAB_MOVIMENTI, 1351), (QStringList{"250.00", "", "", ""}));
        QCOMPARE(ccColonna(doc, ContBase::TAB_MOVIMENTI, 1352), (QStringList{"", "", "80.00", "30.00"}));

        // The open document never changes.
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 2), QStringLiteral("ACCOUNT"));
        // The account was filled in on the new document alone: in the source 1357 is still empty,
        // the lock on row 3 is still 2 and the type is still 130.100.
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1357), QString());
        QCOMPARE(b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->GetRigaList()->at(3).protezione, 2);
        QCOMPARE(b.doc->GetAppDes().GetSelectionValue(), QStringLiteral("130.100.0"));
        m_mgr->RilasciaZelCartella(doc, false);
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
    }

    // Income-expense accounting into a cash book: no transaction keeps an
    // Account.
    void sempliceInCassa()
    {
        LibroConta b(110, 100);
        // Two accounts are used, so the test shows that both 1000 and 1010 disappear from the
        // transactions and not just the first one.
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1024, "20.00"}}),
                                    rigaConta({{1011, "1010"}, {1012, "Bank"}})});
        b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Fees"}})});
        b.set(ContBase::TAB_MOVIMENTI,
              {rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "3000"}, {1351, "100.00"}}),
               rigaConta({{1010, "20260106"}, {1357, "1010"}, {1350, "3000"}, {1352, "40.00"}})});
        b.ricalcolaTutto(false);
        ZelCartella *doc = b.conta->ConvertiInNuova(CartellaAppDes(130, 100, 100));
        QVERIFY(doc);
        auto *cassa = dynamic_cast<ContCassa *>(doc->GetZelAction());
        QVERIFY(cassa && cassa->IsCassa());
        // Accounts are emptied while the categories stay, since a cash book transaction is
        // described by its category.
        QCOMPARE(ccColonna(doc, ContBase::TAB_MOVIMENTI, 1357), (QStringList{"", ""}));
        QCOMPARE(ccColonna(doc, ContBase::TAB_MOVIMENTI, 1350), (QStringList{"3000", "3000"}));
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1357), QStringLiteral("1000"));
        m_mgr->RilasciaZelCartella(doc, false);
    }

    // Into a variant without VAT the VAT columns are emptied; the source
    // keeps them.
    void senzaIva()
    {
        LibroConta b(110, 110);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}}), rigaConta({{1011, "2200"}})});
        b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}})});
        // VAT code V10 has the rate 10 and the account 2200, which is why that account is also set
        // up above.
        b.set(ContBase::TAB_IVACOD, {rigaConta({{1011, "V10"}, {1016, "10"}, {1017, "2200"}})});
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "3000"},
                                                   {1351, "110.00"}, {1111, "V10"}})});
        b.ricalcolaTutto(false);
        ZelCartella *doc = b.conta->ConvertiInNuova(CartellaAppDes(110, 100, 100));
        QVERIFY(doc);
        QCOMPARE(ccCella(doc, ContBase::TAB_MOVIMENTI, 0, 1111), QString());
        // Dropping the VAT code does not touch the amount: it stays 110.00 and is not reduced by
        // the tax.
        QCOMPARE(ccCella(doc, ContBase::TAB_MOVIMENTI, 0, 1351), QStringLiteral("110.00"));
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1111), QStringLiteral("V10"));
        m_mgr->RilasciaZelCartella(doc, false);
    }

    // No document for a foreign group or a cancelled creation.
    void nessunDocumento_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("accept");
        // Each row has one reason to fail. Here the dialog accepts, so the refusal comes from
        // group 400; in the next row the group is valid and the dialog cancels.
        QTest::newRow("other group") << 400 << true;
        QTest::newRow("cancelled") << 110 << false;
    }
    void nessunDocumento()
    {
        QFETCH(int, group);
        QFETCH(bool, accept);
        // Set after init() has put accept back to true, and before the conversion asks the dialog.
        m_dialoghi.accept = accept;
        LibroConta b(130, 100);
        ccCassa(b);
        const int open = m_mgr->GetZelCartellaCount();
        QVERIFY(!b.conta->ConvertiInNuova(CartellaAppDes(group, 100, 100)));
        // A refused conversion must not leave a partly built document open in the manager.
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
    }
};

} // namespace zt_contcassa_converti

using zt_contcassa_converti::TestContCassaConverti;
ZEL_TEST(TestContCassaConverti)
#include "tst_contcassa_converti.moc"
