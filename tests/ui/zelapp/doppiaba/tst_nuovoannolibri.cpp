// The next year's file of books the program made (example books with the
// example chart and transactions imported by the batch program): saved,
// then read by the batch program, whose balances of the new year are the
// old year's closing balances with the profit allocated to equity; a later
// update of the openings after a correction of the old year.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "zelapp/doppiaba/cd_riportasaldi_parametri.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QProcess>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_nuovoannolibri {

class TestNuovoAnnoLibri : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    QString zelmar(const QStringList &args) { return zelmarNellaCartella(m_avvio.path(QString()), args); }
    // A cell by the row index of the table (the command counts from 1).
    QString cella(const QString &file, qint64 row, const QString &column)
    {
        return zelmar({"-cmd=get_cell", "-cmd_file=" + file, "-cmd_table=Accounts",
                       "-cmd_row=" + QString::number(row + 1), "-cmd_column=" + column});
    }
    // Example books of 2026 with the example chart and transactions.
    QString libri(const QString &name) { return libriEsempio2026(m_avvio.path(QString()), name); }
    static qint64 riga(ContBase *conta, const QString &account)
    {
        qint64 pos = -1;
        ContBase::TrovaPrimaRiga(conta->GetTabConti(), 1011, account, pos);
        return pos;
    }
    static QString valore(ContBase *conta, const QString &account, qint32 ncd)
    {
        QString out;
        conta->GetTabConti()->CampoDatiGet(riga(conta, account), ncd, out);
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void nuovoAnnoLettoDalProgrammaBatch()
    {
        const QString file = libri(QStringLiteral("books2026.ac2"));
        QVERIFY(!file.isEmpty());
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        m_avvio.tieni(doc);
        auto *old = dynamic_cast<ContDoppia *>(doc->GetZelAction());
        QVERIFY(old);
        const CStringW profit = old->UtileDaBilancio();
        QVERIFY(!profit.isEmpty());
        CD_RiportaSaldi_Parametri param;
        CStringW total = profit;
        total.ImportoInvertiSegno();
        param.totaleDaAssegnare = total.toString();
        param.contoAssegnazione[0] = QStringLiteral("2800");
        param.importoAssegnazione[0] = total.toString();

        ContDoppia *nuova = old->CreaNuovoAnno(param);
        QVERIFY(nuova);
        ZelCartella *next = nuova->GetZelCartella();
        m_avvio.tieni(next);
        QVERIFY(nuova->GetDatiBaseConta().DifferenzaSaldiIniziali.isEmpty());
        const QString nextFile = m_avvio.path(QStringLiteral("books2027.ac2"));
        QVERIFY(next->SalvaInFile(nextFile, true, false));

        // The batch program reads the new year: openings are last year's
        // closing balances (plus the result on equity), the revenue and
        // expense accounts start empty with last year's balance as Prior.
        for (const char *account : {"1000", "1020", "1100", "2000"}) {
            const QString closing = valore(old, QLatin1String(account), 1025);
            QCOMPARE(cella(nextFile, riga(nuova, QLatin1String(account)), QStringLiteral("Opening")), closing);
            QCOMPARE(cella(nextFile, riga(nuova, QLatin1String(account)), QStringLiteral("Prior")), closing);
        }
        CStringW equity(valore(old, QStringLiteral("2800"), 1025));
        equity.ImportoAddiziona(total, CArrotonda(2, 3));
        QCOMPARE(cella(nextFile, riga(nuova, QStringLiteral("2800")), QStringLiteral("Opening")), equity.toString());
        for (const char *account : {"3000", "6000"}) {
            QCOMPARE(cella(nextFile, riga(nuova, QLatin1String(account)), QStringLiteral("Opening")), QString());
            QCOMPARE(cella(nextFile, riga(nuova, QLatin1String(account)), QStringLiteral("Prior")),
                     valore(old, QLatin1String(account), 1025));
        }
        QCOMPARE(zelmar({"-cmd=get_cell", "-cmd_file=" + nextFile, "-cmd_table=Transactions", "-cmd_row=1",
                         "-cmd_column=Amount"}),
                 QString());

        // The old year gets a late correction; the openings follow it.
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        TipoRiga late;
        late.CampoDatiSet(1010, QStringLiteral("20261231"));
        late.CampoDatiSet(1350, QStringLiteral("1100"));
        late.CampoDatiSet(1351, QStringLiteral("3400"));
        late.CampoDatiSet(1352, QStringLiteral("100.00"));
        QVERIFY(mov->RigheInsert(mov->count(), late, true));
        old->RicalcolaTutto();
        CD_RiportaSaldi_Parametri again = param;
        CStringW total2 = old->UtileDaBilancio();
        total2.ImportoInvertiSegno();
        again.importoAssegnazione[0] = total2.toString();
        nuova->AggiornaSaldiApertura(old, again);
        QCOMPARE(valore(nuova, QStringLiteral("1100"), 1024), valore(old, QStringLiteral("1100"), 1025));
        QVERIFY(nuova->GetDatiBaseConta().DifferenzaSaldiIniziali.isEmpty());
        QVERIFY(next->SalvaInFile(nextFile, true, false));
        QCOMPARE(cella(nextFile, riga(nuova, QStringLiteral("1100")), QStringLiteral("Opening")),
                 valore(old, QStringLiteral("1100"), 1025));
    }
};

} // namespace zt_nuovoannolibri

using zt_nuovoannolibri::TestNuovoAnnoLibri;
ZEL_TEST(TestNuovoAnnoLibri)
#include "tst_nuovoannolibri.moc"
