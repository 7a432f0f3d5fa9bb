// The year end of double-entry books: the record of the carry-forward
// options, the next year's document (openings, Prior, emptied transactions,
// link to the old file, year moved on in stored statements, dated rates
// dropped), the update of the openings from the old file with its messages
// (account not found, currency changed, multi-currency mode, result not
// allocated, difference caused by rounding only) and its undo step, and the
// rounding check on a private copy.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdecimal.h"
#include "system/contcampo.h"
#include "zelapp/doppiaba/cd_riportasaldi_parametri.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/texts/doppiamsg.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_contdoppia_nuovoanno {

// The messages as "text|extra|row|column".
QStringList naMessaggi()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        out << QStringLiteral("%1|%2|%3|%4").arg(m.testo, m.testoAggiuntivo).arg(m.nrRiga).arg(m.ncd);
    }
    return out;
}

QString naTesto(const TextDef &text)
{
    return text.translate();
}

// Double-entry books of 2026 in CHF: sub-type 100 plain, 120 multi-currency.
struct Libro : LibroConta
{
    explicit Libro(qint32 subType = 100)
        : Libro(libri(subType))
    {
    }
    explicit Libro(const LibriEsempio &ricetta)
        : LibroConta(ricetta)
        , cont(dynamic_cast<ContDoppia *>(conta))
    {
    }
    static LibriEsempio libri(qint32 subType = 100)
    {
        return LibriEsempio::condivisi(100, subType).periodo(QStringLiteral("20260101"), QStringLiteral("20261231"));
    }
    qint64 riga(const QString &id) const
    {
        qint64 pos = -1;
        ContBase::TrovaPrimaRiga(cont->GetTabConti(), 1011, id, pos);
        return pos;
    }
    QString conto(const QString &id, qint32 ncd) const { return cella(ContBase::TAB_CONTI, riga(id), ncd); }
    ContDoppia *cont = nullptr;
};

// The chart of the tests: a bank and equity (balance sheet), rent and
// sales (profit and loss), an off-balance account of class 6, one cost
// centre of each kind; the year's transactions leave a profit of 500.
LibriEsempio naPiano()
{
    return Libro::libri()
        .conti({rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}, {1014, "BS"}, {1024, "1000.00"}}),
                rigaConta({{1011, "2800"}, {1012, "Equity"}, {1013, "2"}, {1014, "BS"}, {1024, "-1000.00"}}),
                rigaConta({{1010, "BS"}, {1014, "TOT"}}),
                rigaConta({{1011, "4000"}, {1012, "Rent"}, {1013, "3"}, {1014, "PL"}}),
                rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1014, "PL"}}),
                rigaConta({{1010, "PL"}, {1014, "TOT"}}),
                rigaConta({{1011, "9000"}, {1012, "Guarantees"}, {1013, "6"}, {1024, "50.00"}}),
                rigaConta({{1011, "9100"}, {1012, "Guarantees contra"}, {1013, "6"}, {1024, "-50.00"}}),
                rigaConta({{1011, ".P1"}, {1012, "Project"}}),
                rigaConta({{1011, ",D1"}, {1012, "Department"}}),
                rigaConta({{1011, ";R1"}, {1012, "Region"}}),
                rigaConta({{1010, "TOT"}})})
        .registrazioni({rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "3000"}, {1352, "800.00"},
                                   {1020, "P1"}, {1021, "D1"}, {1022, "R1"}}),
                        rigaConta({{1010, "20260120"}, {1350, "4000"}, {1351, "1020"}, {1352, "300.00"}})});
}

class TestContDoppiaNuovoAnno : public QObject
{
    Q_OBJECT

private:
    ZelCartMgr *m_mgr = nullptr;

    // A new year made from the books with the record; the new document's
    // object (released at the end of the test by the caller's guard).
    ContDoppia *nuovoAnno(Libro &b, CD_RiportaSaldi_Parametri &param)
    {
        ContDoppia *nuova = b.cont->CreaNuovoAnno(param);
        return nuova;
    }
    void rilascia(ContDoppia *conta)
    {
        if (conta)
            m_mgr->RilasciaZelCartella(conta->GetZelCartella(), false);
    }

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        m_mgr = new ZelCartMgr;
        ToolMgr::cartMgr = m_mgr;
    }
    void cleanupTestCase()
    {
        ToolMgr::cartMgr = nullptr;
        delete m_mgr;
    }
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // Stored fields: the flags and total are shifted by the base, the
    // allocations never are; a flag other than 0 reads as true.
    void parametriCampi_data()
    {
        QTest::addColumn<int>("base");
        QTest::newRow("system key") << 0;
        QTest::newRow("shifted") << 3000;
    }
    void parametriCampi()
    {
        QFETCH(int, base);
        CD_RiportaSaldi_Parametri p;
        p.contoAssegnazione[0] = QStringLiteral("2800");
        p.importoAssegnazione[0] = QStringLiteral("-500.00");
        p.contoAssegnazione[2] = QStringLiteral("2900");
        p.totaleDaAssegnare = QStringLiteral("-500.00");
        p.riportaContoEconomico = true;
        p.riportaCC3 = false;
        ContCampo record;
        p.ConvertTo_ContCampo(record, base);
        QCOMPARE(record.CampoDatiGet(1100), QStringLiteral("2800"));
        QCOMPARE(record.CampoDatiGet(1101), QStringLiteral("-500.00"));
        QCOMPARE(record.CampoDatiGet(1120), QStringLiteral("2900"));
        QCOMPARE(record.CampoDatiGet(base + 1001), QStringLiteral("-500.00"));
        QCOMPARE(record.CampoDatiGet(base + 1002), QStringLiteral("1"));
        QCOMPARE(record.CampoDatiGet(base + 1003), QStringLiteral("1"));
        QCOMPARE(record.CampoDatiGet(base + 1007), QStringLiteral("0"));
        record.CampoDatiSet(base + 1005, QStringLiteral("7"));
        CD_RiportaSaldi_Parametri back;
        back.ConvertFrom_ContCampo(record, base);
        QCOMPARE(back.contoAssegnazione[0], QStringLiteral("2800"));
        QCOMPARE(back.importoAssegnazione[0], QStringLiteral("-500.00"));
        QCOMPARE(back.contoAssegnazione[2], QStringLiteral("2900"));
        QCOMPARE(back.totaleDaAssegnare, QStringLiteral("-500.00"));
        QVERIFY(back.riportaContoEconomico);
        QVERIFY(back.riportaCC1);
        QVERIFY(!back.riportaCC3);
        QVERIFY(back.riportaBilancio);
    }

    void parametriDiversi_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("different");
        QTest::newRow("same") << 0 << false;
        QTest::newRow("one carry flag") << 1 << true;
        QTest::newRow("allocation account") << 2 << true;
        QTest::newRow("allocation amount only") << 3 << false;
        QTest::newRow("total only") << 4 << false;
        QTest::newRow("allocate profit") << 5 << true;
    }
    void parametriDiversi()
    {
        QFETCH(int, change);
        QFETCH(bool, different);
        CD_RiportaSaldi_Parametri a;
        CD_RiportaSaldi_Parametri b;
        switch (change) {
        case 1: b.riportaCC2 = true; break;
        case 2: b.contoAssegnazione[1] = QStringLiteral("2900"); break;
        case 3: b.importoAssegnazione[1] = QStringLiteral("1.00"); break;
        case 4: b.totaleDaAssegnare = QStringLiteral("1.00"); break;
        case 5: b.assegnaUtile = false; break;
        default: break;
        }
        QCOMPARE(a != b, different);
    }

    // The default record: classes 1, 2 and 5 to 9 and CC3 take their
    // closing balance as opening, profit and loss and CC1/CC2 only Prior.
    void riportoPredefinito_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("prior");
        QTest::newRow("bank (1)") << "1020" << "1500.00" << "1500.00";
        QTest::newRow("equity (2)") << "2800" << "-1000.00" << "-1000.00";
        QTest::newRow("rent (3)") << "4000" << "" << "300.00";
        QTest::newRow("sales (4)") << "3000" << "" << "-800.00";
        QTest::newRow("off balance (6)") << "9000" << "50.00" << "50.00";
        QTest::newRow("CC1") << ".P1" << "" << "800.00";
        QTest::newRow("CC2") << ",D1" << "" << "800.00";
        QTest::newRow("CC3") << ";R1" << "800.00" << "800.00";
    }
    void riportoPredefinito()
    {
        QFETCH(QString, account);
        QFETCH(QString, opening);
        QFETCH(QString, prior);
        Libro b(naPiano());
        b.ricalcolaTutto(false);
        CD_RiportaSaldi_Parametri param;
        ContDoppia *nuova = nuovoAnno(b, param);
        QVERIFY(nuova);
        qint64 row = -1;
        QVERIFY(ContBase::TrovaPrimaRiga(nuova->GetTabConti(), 1011, account, row));
        QString value;
        nuova->GetTabConti()->CampoDatiGet(row, 1024, value);
        QCOMPARE(value, opening);
        nuova->GetTabConti()->CampoDatiGet(row, 1037, value);
        QCOMPARE(value, prior);
        rilascia(nuova);
    }

    // The new document: one empty transaction, balances rebuilt from the
    // openings alone, linked to the old file, the record stored, the period
    // one year on; the old document is unchanged.
    void nuovoDocumento()
    {
        QTemporaryDir dir;
        Libro b(naPiano());
        b.ricalcolaTutto(false);
        const QString file = dir.filePath(QStringLiteral("books2026.ac2"));
        QVERIFY(b.doc->SalvaInFile(file, false, false));
        const int open = m_mgr->GetZelCartellaCount();
        CD_RiportaSaldi_Parametri param;
        param.contoAssegnazione[0] = QStringLiteral("2800");
        param.importoAssegnazione[0] = QStringLiteral("-500.00");
        ContDoppia *nuova = nuovoAnno(b, param);
        QVERIFY(nuova);
        QCOMPARE(m_mgr->GetZelCartellaCount(), open + 1);
        ZelCartella *doc = nuova->GetZelCartella();
        QCOMPARE(nuova->GetTabMov()->count(), qint64(1));
        QVERIFY(nuova->GetTabMov()->GetRigaList()->at(0).IsRigaVuota());
        // Recalculated: the balances are the openings.
        qint64 row = -1;
        QVERIFY(ContBase::TrovaPrimaRiga(nuova->GetTabConti(), 1011, QStringLiteral("1020"), row));
        QString value;
        nuova->GetTabConti()->CampoDatiGet(row, 1025, value);
        QCOMPARE(value, QStringLiteral("1500.00"));
        nuova->GetTabConti()->CampoDatiGet(row, 1026, value);
        QCOMPARE(value, QString());
        // The result allocated to equity balances the openings.
        QVERIFY(ContBase::TrovaPrimaRiga(nuova->GetTabConti(), 1011, QStringLiteral("2800"), row));
        nuova->GetTabConti()->CampoDatiGet(row, 1024, value);
        QCOMPARE(value, QStringLiteral("-1500.00"));
        QVERIFY(nuova->GetDatiBaseConta().DifferenzaSaldiIniziali.isEmpty());
        QVERIFY(!nuova->Verifica_CiSonoSbilanci_Apertura());
        const DatiBaseConta &d = nuova->GetDatiBaseConta();
        QCOMPARE(d.NomeFileAnnoPrecedente, QFileInfo(file).absoluteFilePath());
        QVERIFY(d.RiprendiDesMovAnnoPrec);
        QCOMPARE(d.DataInizio.toString(), QStringLiteral("20270101"));
        QCOMPARE(d.DataFine.toString(), QStringLiteral("20271231"));
        CD_RiportaSaldi_Parametri stored;
        stored.riportaCC3 = false;
        QVERIFY(stored.SysKey_GetValue(doc, QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI")));
        QCOMPARE(stored.contoAssegnazione[0], QStringLiteral("2800"));
        QVERIFY(stored.riportaCC3);
        // The old year keeps its transactions and its balances.
        QCOMPARE(b.cont->GetTabMov()->count(), qint64(2));
        QCOMPARE(b.conto(QStringLiteral("1020"), 1025), QStringLiteral("1500.00"));
        QCOMPARE(b.conto(QStringLiteral("1020"), 1037), QString());
        // No message: the openings balance.
        QVERIFY2(naMessaggi().isEmpty(), qPrintable(naMessaggi().join(QLatin1Char('\n'))));
        rilascia(nuova);
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
    }

    // The openings do not balance without the allocation: the warning with
    // the difference reaches the user, even after the new document's full
    // recalculation.
    void risultatoNonAssegnato()
    {
        Libro b(naPiano());
        b.ricalcolaTutto(false);
        CD_RiportaSaldi_Parametri param;
        ContDoppia *nuova = nuovoAnno(b, param);
        QVERIFY(nuova);
        QCOMPARE(nuova->GetDatiBaseConta().DifferenzaSaldiIniziali.toString(), QStringLiteral("500.00"));
        const QStringList msgs = naMessaggi();
        QVERIFY2(msgs.size() == 1, qPrintable(msgs.join(QLatin1Char('\n'))));
        QCOMPARE(msgs.first(), QStringLiteral("%1|500.00|-1|0").arg(naTesto(DoppiaMsg(DoppiaMsg::UTILE_NONRIPARTITO))));
        rilascia(nuova);
    }

    // As on the desktop, where a full recalculation starts the document's
    // message list anew: the new year's own recalculation must not swallow
    // the warning of the carry-forward.
    void avvisoDopoRicalcolo()
    {
        Libro b(naPiano());
        b.ricalcolaTutto(false);
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::msgMgr->SetCmdMode(false);
        CD_RiportaSaldi_Parametri param;
        ContDoppia *nuova = nuovoAnno(b, param);
        const QStringList msgs = naMessaggi();
        ToolMgr::msgMgr->SetTestMode(true);
        QVERIFY(nuova);
        QCOMPARE(msgs, QStringList{QStringLiteral("%1|500.00|-1|0").arg(
                           naTesto(DoppiaMsg(DoppiaMsg::UTILE_NONRIPARTITO)))});
        rilascia(nuova);
    }

    // The warning of the carry-forward pops up once: kept through the new
    // year's full recalculation, it is not shown a second time.
    void avvisoUnaVolta()
    {
        Libro b(naPiano());
        b.ricalcolaTutto(false);
        ToolMgr::msgMgr->ClearList(true);
        struct Popup : IDlgAvvisaMessaggi
        {
            QStringList shown;
            bool AvvisaMessaggio(const TipoMessaggio &message) override
            {
                shown << message.testo;
                return false;
            }
        } popup;
        MsgMgr::SetPopup(&popup);
        ToolMgr::msgMgr->SetCmdMode(false);
        ToolMgr::msgMgr->SetSuonoOn(false);
        CD_RiportaSaldi_Parametri param;
        ContDoppia *nuova = nuovoAnno(b, param);
        const QStringList msgs = naMessaggi();
        ToolMgr::msgMgr->SetTestMode(true);
        MsgMgr::SetPopup(nullptr);
        QVERIFY(nuova);
        const QString warning = naTesto(DoppiaMsg(DoppiaMsg::UTILE_NONRIPARTITO));
        QCOMPARE(popup.shown.filter(warning).size(), 1);
        QCOMPARE(msgs, QStringList{QStringLiteral("%1|500.00|-1|0").arg(warning)});
        rilascia(nuova);
    }

    // Update of the openings from an older file: a missing account is
    // reported and skipped, the others are still carried.
    void contoNonTrovato()
    {
        Libro prev(naPiano());
        prev.ricalcolaTutto(false);
        Libro cur(Libro::libri().conti({rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}}),
                                        rigaConta({{1011, "2800"}, {1012, "Equity"}, {1013, "2"}})}));
        cur.ricalcolaTutto(false);
        ToolMgr::msgMgr->ClearList(true);
        CD_RiportaSaldi_Parametri param;
        param.assegnaUtile = false;
        cur.cont->AggiornaSaldiApertura(prev.cont, param);
        QCOMPARE(cur.conto(QStringLiteral("1020"), 1024), QStringLiteral("1500.00"));
        QCOMPARE(cur.conto(QStringLiteral("2800"), 1024), QStringLiteral("-1000.00"));
        const QStringList msgs = naMessaggi();
        const QString notFound = naTesto(ContaMsg(ContaMsg::CONTONONTR));
        for (const char *missing : {"4000", "3000", "9000", "9100", ".P1", ",D1", ";R1"})
            QVERIFY2(msgs.contains(QStringLiteral("%1|%2|-1|0").arg(notFound, QLatin1String(missing))),
                     qPrintable(msgs.join(QLatin1Char('\n'))));
        // 1500 - 1000 + nothing else found: a real difference.
        QVERIFY(msgs.contains(
            QStringLiteral("%1|500.00|-1|0").arg(naTesto(DoppiaMsg(DoppiaMsg::UTILE_NONRIPARTITO)))));
    }

    // Multi-currency: an account whose currency changed is reported at its
    // row and currency column and keeps an empty opening; a different mode
    // between the files changes nothing.
    void divise()
    {
        Libro prev(Libro::libri(120)
                       .righe(ContBase::TAB_CAMBI,
                              {rigaConta({{1010, "EUR"}, {1013, "1"}, {1014, "0.95"}, {1015, "0.95"}})})
                       .conti({rigaConta({{1011, "1020"}, {1013, "1"}, {1050, "CHF"}, {1051, "100.00"}}),
                               rigaConta({{1011, "1021"}, {1013, "1"}, {1050, "EUR"}, {1051, "100.00"}}),
                               rigaConta({{1011, "2800"}, {1013, "2"}, {1050, "CHF"}, {1051, "-195.00"}})}));
        prev.ricalcolaTutto(false);
        Libro cur(Libro::libri(120)
                      .righe(ContBase::TAB_CAMBI, {rigaConta({{1010, "EUR"}, {1013, "1"}, {1014, "0.90"}})})
                      .conti({rigaConta({{1011, "1020"}, {1013, "1"}, {1050, "CHF"}}),
                              rigaConta({{1011, "1021"}, {1013, "1"}, {1050, "USD"}}),
                              rigaConta({{1011, "2800"}, {1013, "2"}, {1050, "CHF"}})}));
        ToolMgr::msgMgr->ClearList(true);
        CD_RiportaSaldi_Parametri param;
        cur.cont->AggiornaSaldiApertura(prev.cont, param);
        QCOMPARE(cur.conto(QStringLiteral("1020"), 1051), QStringLiteral("100.00"));
        QCOMPARE(cur.conto(QStringLiteral("1021"), 1051), QString());
        QCOMPARE(cur.conto(QStringLiteral("2800"), 1051), QStringLiteral("-195.00"));
        // The opening rate of the year is the old closing rate.
        QCOMPARE(CDecimal(cur.cella(ContBase::TAB_CAMBI, 0, 1015)), CDecimal(QStringLiteral("0.95")));
        QVERIFY(naMessaggi().contains(QStringLiteral("%1|1021|%2|1050")
                                          .arg(naTesto(DoppiaMsg(DoppiaMsg::CONTOCONDIVISEDIVERSE)))
                                          .arg(cur.riga(QStringLiteral("1021")))));

        Libro plain(Libro::libri().conti({rigaConta({{1011, "1020"}, {1013, "1"}, {1024, "7.00"}})}));
        ToolMgr::msgMgr->ClearList(true);
        plain.cont->AggiornaSaldiApertura(prev.cont, param);
        QCOMPARE(plain.conto(QStringLiteral("1020"), 1024), QStringLiteral("7.00"));
        QCOMPARE(naMessaggi(), QStringList{QStringLiteral("%1||-1|0").arg(
                                   naTesto(DoppiaMsg(DoppiaMsg::RIPRENDISALDICONMULTI)))});
    }

    // A rate whose multiplier changed keeps its opening rate, with a
    // message at its row.
    void moltiplicatoreDiverso()
    {
        Libro prev(Libro::libri(120)
                       .righe(ContBase::TAB_CAMBI, {rigaConta({{1010, "JPY"}, {1013, "100"}, {1014, "0.60"}})}));
        Libro cur(Libro::libri(120)
                      .righe(ContBase::TAB_CAMBI,
                             {rigaConta({{1010, "JPY"}, {1013, "1"}, {1014, "0.0061"}, {1015, "0.0059"}})}));
        ToolMgr::msgMgr->ClearList(true);
        CD_RiportaSaldi_Parametri param;
        cur.cont->AggiornaSaldiApertura(prev.cont, param);
        QCOMPARE(cur.cella(ContBase::TAB_CAMBI, 0, 1015), QStringLiteral("0.0059"));
        QVERIFY(naMessaggi().contains(
            QStringLiteral("%1||0|0").arg(naTesto(DoppiaMsg(DoppiaMsg::MOLT_CAMBIODIVERSO)))));
    }

    // A difference that only a change of decimals makes: the rounding
    // message, not the one about the result; and the check leaves no copy
    // open and none of the copy's messages behind.
    void differenzaArrotondamento()
    {
        Libro prev(Libro::libri().conti({rigaConta({{1011, "1020"}, {1013, "1"}, {1024, "10.40"}}),
                                         rigaConta({{1011, "1021"}, {1013, "1"}, {1024, "10.40"}}),
                                         rigaConta({{1011, "2800"}, {1013, "2"}, {1024, "-20.80"}})}));
        prev.ricalcolaTutto(false);
        QVERIFY(prev.cont->GetDatiBaseConta().DifferenzaSaldiIniziali.isEmpty());
        Libro cur;
        cur.doc->DatiBase().arrotonda = CArrotonda(0, 3);
        // 1099 names a class the totals lack: every recalculation of the
        // books (and of a copy of them) reports it.
        cur.set(ContBase::TAB_CONTI,
                {rigaConta({{1011, "1020"}, {1013, "1"}}), rigaConta({{1011, "1021"}, {1013, "1"}}),
                 rigaConta({{1011, "2800"}, {1013, "2"}}), rigaConta({{1011, "1099"}, {1013, "X"}})});
        cur.ricalcolaTutto(false);
        ToolMgr::msgMgr->ClearList(true);
        const int open = m_mgr->GetZelCartellaCount();
        CD_RiportaSaldi_Parametri param;
        param.assegnaUtile = false;
        cur.cont->AggiornaSaldiApertura(prev.cont, param);
        QVERIFY(!cur.cont->GetDatiBaseConta().DifferenzaSaldiIniziali.isEmpty());
        const QStringList msgs = naMessaggi();
        QVERIFY(msgs.contains(
            QStringLiteral("%1||-1|0").arg(naTesto(DoppiaMsg(DoppiaMsg::APERTURA_WRNDIFFCAMBI_ARROT)))));
        for (const QString &m : msgs)
            QVERIFY2(!m.startsWith(naTesto(DoppiaMsg(DoppiaMsg::UTILE_NONRIPARTITO))), qPrintable(m));
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
        // With its own decimals the difference stays: a real one.
        QVERIFY(cur.cont->Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(CArrotonda(0, 3), CArrotonda(2, 3)));
        QVERIFY(!cur.cont->Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(CArrotonda(2, 3), CArrotonda(2, 3)));
        // The copies are gone, and so is what their recalculation reported.
        QVERIFY2(naMessaggi() == msgs, qPrintable(naMessaggi().join(QLatin1Char(0x0a)) + QStringLiteral("\n--\n") + msgs.join(QLatin1Char(0x0a))));
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
    }

    // One undo step puts back the accounts, the group totals and the
    // opening difference together.
    void annulla()
    {
        Libro prev(naPiano());
        prev.ricalcolaTutto(false);
        Libro cur(Libro::libri().conti({rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}, {1024, "10.00"}}),
                                        rigaConta({{1011, "2800"}, {1012, "Equity"}, {1013, "2"}, {1024, "-3.00"}})}));
        cur.ricalcolaTutto(false);
        cur.doc->GetStoriaUndo()->SetNrMaxUndo(10);
        const QString difference = cur.cont->GetDatiBaseConta().DifferenzaSaldiIniziali.toString();
        QCOMPARE(difference, QStringLiteral("7.00"));
        qint64 totalRow = -1;
        ContBase::TrovaPrimaRiga(cur.cont->GetTabTotali(), 1010, QStringLiteral("00"), totalRow);
        QVERIFY(totalRow >= 0);
        const QString totalBefore = cur.cella(ContBase::TAB_TOTALI, totalRow, 1024);
        CD_RiportaSaldi_Parametri param;
        param.assegnaUtile = false;
        cur.cont->AggiornaSaldiApertura(prev.cont, param);
        QCOMPARE(cur.conto(QStringLiteral("1020"), 1024), QStringLiteral("1500.00"));
        QVERIFY(cur.cont->GetDatiBaseConta().DifferenzaSaldiIniziali.toString() != difference);
        QVERIFY(cur.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(cur.conto(QStringLiteral("1020"), 1024), QStringLiteral("10.00"));
        QCOMPARE(cur.conto(QStringLiteral("1020"), 1037), QString());
        QCOMPARE(cur.cont->GetDatiBaseConta().DifferenzaSaldiIniziali.toString(), difference);
        QCOMPARE(cur.cella(ContBase::TAB_TOTALI, totalRow, 1024), totalBefore);
    }

    // Stored statements follow the year: the first occurrence of the old
    // year in each heading, the period selection back to its default.
    void preferitiAnno()
    {
        Libro b(naPiano());
        b.ricalcolaTutto(false);
        {
            IPreferiti list = b.cont->BilReport1_Preferiti();
            ReportBilancioOpzioni r(b.doc.get());
            r.csIntestazione1 = QStringLiteral("Balance 2026 compared with 2026");
            r.csIntestazione2 = QStringLiteral("No year");
            r.csInt_CurrentBil = CStringW(QStringLiteral("31.12.2026"));
            r.periodo.periodoSpecificato = true;
            QVERIFY(list.SetParametriPreferito(QStringLiteral("Year"), r));
            QVERIFY(list.Salva(false));
            IPreferiti gruppi = b.cont->BilReportSezioniDoppiaJC_Preferiti();
            ReportBilancioPerGruppi_Parametri g(b.cont, ReportBilancioPerGruppi_Parametri::NCD_PARAMETRI_DEFAULT);
            g.csIntestazione1 = QStringLiteral("Groups 2026");
            g.csIntestazione4Periodo = QStringLiteral("2026 and 2026");
            g.paramContiPeriodo.periodo.periodoSpecificato = true;
            QVERIFY(gruppi.SetParametriPreferito(QStringLiteral("Groups"), g));
            QVERIFY(gruppi.Salva(false));
        }
        CD_RiportaSaldi_Parametri param;
        ContDoppia *nuova = nuovoAnno(b, param);
        QVERIFY(nuova);
        IPreferiti list = nuova->BilReport1_Preferiti();
        ReportBilancioOpzioni r(nuova->GetZelCartella());
        QVERIFY(list.GetParametriPreferito(QStringLiteral("Year"), r));
        QCOMPARE(r.csIntestazione1, QStringLiteral("Balance 2027 compared with 2026"));
        QCOMPARE(r.csIntestazione2, QStringLiteral("No year"));
        QCOMPARE(r.csInt_CurrentBil.toString(), QStringLiteral("31.12.2027"));
        QVERIFY(!r.periodo.periodoSpecificato);
        // The statement per groups the same way.
        ReportBilancioPerGruppi_Parametri g(nuova, ReportBilancioPerGruppi_Parametri::NCD_PARAMETRI_DEFAULT);
        QVERIFY(nuova->BilReportSezioniDoppiaJC_Preferiti().GetParametriPreferito(QStringLiteral("Groups"), g));
        QCOMPARE(g.csIntestazione1, QStringLiteral("Groups 2027"));
        QCOMPARE(g.csIntestazione4Periodo, QStringLiteral("2027 and 2026"));
        QVERIFY(!g.paramContiPeriodo.periodo.periodoSpecificato);
        rilascia(nuova);
    }

    // Dated rates of the old year do not belong to the new one.
    void cambiDatati()
    {
        Libro b(Libro::libri(120)
                        .righe(ContBase::TAB_CAMBI,
                               {rigaConta({{1010, "EUR"}, {1013, "1"}, {1014, "0.95"}}),
                                rigaConta({{1010, "EUR"}, {1013, "1"}, {1014, "0.97"}, {1019, "20260630"}})})
                        .conti({rigaConta({{1011, "1020"}, {1013, "1"}, {1050, "CHF"}})}));
        b.ricalcolaTutto(false);
        CD_RiportaSaldi_Parametri param;
        ContDoppia *nuova = nuovoAnno(b, param);
        QVERIFY(nuova);
        QCOMPARE(nuova->GetTabCambi()->count(), qint64(1));
        QString date;
        nuova->GetTabCambi()->CampoDatiGet(0, 1019, date);
        QCOMPARE(date, QString());
        QCOMPARE(b.cont->GetTabCambi()->count(), qint64(2));
        rilascia(nuova);
    }
};

} // namespace zt_contdoppia_nuovoanno

using zt_contdoppia_nuovoanno::TestContDoppiaNuovoAnno;
ZEL_TEST(TestContDoppiaNuovoAnno)
#include "tst_contdoppia_nuovoanno.moc"
