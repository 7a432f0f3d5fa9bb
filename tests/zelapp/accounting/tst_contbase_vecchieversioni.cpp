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
#include "base/document/zelcartmgr.h"
#include "zelapp/accounting/contbase.h"

#include <QtTest/QtTest>

namespace zt_contbase_vecchieversioni {

namespace {

using Col = Scrittore400::Colonna;
using Riga = Scrittore400::Riga;

struct Conta400
{
    qint64 group = 100;
    qint64 subType = 100;
    int accounts = 2;
    QVector<Riga> transactions;
    QVector<Riga> vatCodes;
    QVector<Riga> keys;
};

// A version-400 accounting file: the tables its type needs, in the field
// numbers of that release.
bool scriviConta400(const QString &path, const Conta400 &c)
{
    Scrittore400 w(path, c.group, c.subType);
    w.inizioDocumento(103);
    w.datiBase({{10, "Old books"}, {20, "2"}});
    QVector<Riga> accounts;
    for (int i = 0; i < c.accounts; ++i)
        accounts.append(Scrittore400::riga({{11, QString::number(1000 + i)}, {12, "Account"}, {55, "EUR"}}));
    w.tabella(100, "Accounts", {Scrittore400::colonna("Account", 11), Scrittore400::colonna("Description", 12),
                                Scrittore400::colonna("Currency", 55)},
              accounts);
    w.tabella(103, "Transactions",
              {Scrittore400::colonna("Date", 10), Scrittore400::colonna("Doc", 12), Scrittore400::colonna("Old", 13),
               Scrittore400::colonna("VatCode", 26),
               Scrittore400::colonna("User", 600)},
              c.transactions);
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

Riga chiave(const char *section, const char *key, const char *sub, const char *value)
{
    return Scrittore400::riga({{10, section}, {11, key}, {12, sub}, {20, value}});
}

bool haColonna(const ZDTabDati *t, qint32 ncd)
{
    return t && t->GetVisteList().GetDefinizioneColonne().NcdColExist(ncd);
}

} // namespace

class TestContBaseVecchieVersioni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup()
    {
        StorageType::SetVersioniScritteDiProva(QString(), QString());
        m_avvio.rilascia();
        ToolMgr::msgMgr->ClearList(true);
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void version400DoubleEntry()
    {
        Conta400 c;
        c.subType = 110; // with VAT
        c.accounts = 201;
        c.transactions = {Scrittore400::riga({{10, "202401011234"}, {12, "D1"}, {13, "old"}, {600, "mine"},
                                              {26, "V8"}}),
                          Scrittore400::riga({{10, "20240102"}, {12, "D2"}})};
        c.vatCodes = {Scrittore400::riga({{11, "V8"}, {18, "1"}})};
        const QString path = m_avvio.path("double400.ac2");
        QVERIFY(scriviConta400(path, c));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        m_avvio.tieni(doc);
        QVERIFY(messageTexts().contains(QStringLiteral("File conversion from version: 4.00")));
        QVERIFY(doc->IsConvertita());
        QVERIFY(doc->IsModified());

        ZDTabDati *conti = doc->GetTabDati(100);
        QVERIFY(haColonna(conti, 1055)); // 55 + 1300, then 1355 → 1055
        QVERIFY(!haColonna(conti, 1355));
        QCOMPARE(conti->GetRigaList()->at(0).CampoDatiGet(1055), QStringLiteral("EUR"));

        ZDTabDati *mov = doc->GetTabDati(103);
        QVERIFY(haColonna(mov, 1050)); // 13 → 1013 → 1050, emptied
        QVERIFY(!haColonna(mov, 1013) || mov->GetRigaList()->at(0).CampoDatiGet(1013).isEmpty());
        QVERIFY(mov->GetRigaList()->at(0).CampoDatiGet(1050).isEmpty());
        QCOMPARE(mov->GetRigaList()->at(0).CampoDatiGet(1012), QStringLiteral("D1"));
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
        QVERIFY(conta);
        QVERIFY(conta->GetDatiBaseConta().RicalcoloManuale); // 201 accounts
        QCOMPARE(doc->GetTabDati(100)->GetOrdine(), 1);
        QCOMPARE(doc->GetTabDati(103)->GetOrdine(), 3);
    }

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

    void version400FixedSecondCurrency()
    {
        Conta400 c;
        c.subType = 150;
        c.keys = {chiave("CONTADATIBASE", "DIVISA", "DivisaBase", "CHF"),
                  chiave("CONTADATIBASE", "DIVISA", "Divisa2", "EUR"),
                  chiave("CONTADATIBASE", "DIVISA", "DecimaliImportiDivisa2", "2"),
                  chiave("CONTADATIBASE", "DIVISA", "Divisa2_Molt", "1"),
                  chiave("CONTADATIBASE", "DIVISA", "Divisa2_Cambio", "1.55")};
        const QString path = m_avvio.path("fixed400.ac2");
        QVERIFY(scriviConta400(path, c));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        m_avvio.tieni(doc);
        QCOMPARE(doc->GetAppDes().sottoTipo, 130);
        ZDTabDati *cambi = doc->GetTabDati(105);
        QVERIFY(cambi);
        QCOMPARE(cambi->GetRigaList()->count(), qint64(1));
        const TipoRiga &r = cambi->GetRigaList()->at(0);
        QCOMPARE(r.CampoDatiGet(1010), QStringLiteral("EUR"));
        QCOMPARE(r.CampoDatiGet(1013), QStringLiteral("1"));
        QCOMPARE(r.CampoDatiGet(1014), QStringLiteral("1.55"));
        QCOMPARE(r.CampoDatiGet(1015), QStringLiteral("1.55"));
        QCOMPARE(r.CampoDatiGet(1018), QStringLiteral("CHF"));
        QCOMPARE(r.CampoDatiGet(1022), QStringLiteral("2"));
        QString value;
        doc->SysKey_GetValue(value, "CONTADATIBASE", "DIVISA", "Divisa2_Cambio");
        QVERIFY(value.isEmpty());
    }

    void version400VatDeclaration()
    {
        // A VAT declaration of that release: an income-expense document
        // rebuilt as a new one keeping its transactions and VAT codes.
        Conta400 c;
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
        QCOMPARE(doc->GetTabDati(103)->GetRigaList()->count(), qint64(2));
        QCOMPARE(doc->GetTabDati(103)->GetRigaList()->at(1).CampoDatiGet(1012), QStringLiteral("T2"));
        QCOMPARE(doc->GetTabDati(110)->GetRigaList()->count(), qint64(1));
        // The old table 100 held the categories.
        QVERIFY(doc->GetTabDati(101));
        QVERIFY(messageTexts().contains(QStringLiteral("File conversion from version: 4.00")));
    }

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
        QCOMPARE(doc->GetTabDati(101)->GetRigaList()->count(), qint64(3));
    }

private:
    AvvioDocumenti m_avvio;
};

} // namespace zt_contbase_vecchieversioni

using zt_contbase_vecchieversioni::TestContBaseVecchieVersioni;

ZEL_TEST_GUILESS(TestContBaseVecchieVersioni)
#include "tst_contbase_vecchieversioni.moc"
