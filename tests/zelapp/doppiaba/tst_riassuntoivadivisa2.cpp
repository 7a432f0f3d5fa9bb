// The VAT summary of a multi-currency double-entry book with a second
// currency: its lines and group rows carry taxable, recoverable and due VAT
// and the running balance in the second currency too, each line converted
// at the rate of the rate table and the groups summed, checked against sums
// made here from the transactions.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/riassuntoiva.h"
#include "zelapp/exchangerates/cambiconta.h"

#include <QtTest/QtTest>

namespace zt_riassuntoivadivisa2 {

TipoRiga registrazione(const char *date, const char *debit, const char *credit, const char *amount,
                       const char *code)
{
    return rigaConta({{1010, date},
                      {1350, debit},
                      {1351, credit},
                      {1352, amount},
                      {1111, code},
                      {1370, "CHF"},
                      {1371, amount},
                      {1372, "1"},
                      {1373, "1"}});
}

TipoRiga cambio(const char *currency, const char *rate)
{
    TipoRiga r;
    r.CampoDatiSet(CambiConta::NCD_DIVISA, QString::fromLatin1(currency));
    r.CampoDatiSet(CambiConta::NCD_DIVISARIF, QStringLiteral("CHF"));
    r.CampoDatiSet(CambiConta::NCD_MOLTIPLICATORE, QStringLiteral("1"));
    r.CampoDatiSet(CambiConta::NCD_CAMBIO, QString::fromLatin1(rate));
    return r;
}

// A multi-currency VAT book in CHF whose second currency is EUR at 0.9 EUR
// for 1 CHF: recoverable V77 (7.7), due D25 (2.5).
struct Libro
{
    explicit Libro(qint32 subType)
        : libro(LibriEsempio::condivisi(100, subType)
                    .periodo(QStringLiteral("20250101"), QStringLiteral("20251231"))
                    .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1014, "1"}, {1050, "CHF"}}),
                            rigaConta({{1011, "1170"}, {1012, "VAT"}, {1014, "1"}, {1050, "CHF"}}),
                            rigaConta({{1011, "3000"}, {1012, "Sales"}, {1014, "3"}, {1050, "CHF"}}),
                            rigaConta({{1011, "4000"}, {1012, "Purchases"}, {1014, "4"}, {1050, "CHF"}})})
                    .codiciIva({rigaConta({{1011, "V77"}, {1016, "7.7"}, {1017, "1170"}}),
                                rigaConta({{1011, "D25"}, {1015, "1"}, {1016, "2.5"}, {1017, "1170"}})})
                    .righeSePresente(ContBase::TAB_CAMBI, {cambio("EUR", "0.9")})
                    .registrazioni({registrazione("20250110", "4000", "1000", "107.70", "V77"),
                                    registrazione("20250115", "1000", "3000", "538.55", "D25"),
                                    registrazione("20250120", "4000", "1000", "215.43", "V77"),
                                    registrazione("20250205", "1000", "3000", "1077.03", "D25"),
                                    registrazione("20250301", "1000", "4000", "53.87", "-V77")}))
    {
        DatiBaseConta &d = libro.conta->GetDatiBaseConta();
        d.Divisa2 = QStringLiteral("EUR");
        d.ArrotondaDivisa2 = CArrotonda(2, ARROT_HALF_UP);
        libro.conta->RicalcolaTutto();
        ToolMgr::msgMgr->ClearList(true);
    }
    const RigaList &righe() const { return *libro.doc->GetTabDati(ContBase::TAB_RIASSUNTOIVA)->GetRigaList(); }
    QString campo(const QString &group, qint32 ncd) const
    {
        for (qint64 i = 0; i < righe().count(); ++i)
            if (righe().at(i).CampoDatiGet(1135) == group)
                return righe().at(i).CampoDatiGet(ncd);
        return QStringLiteral("<none>");
    }
    // The sum over the transactions of the codes given of a column
    // converted line by line into EUR (each rounded to the cent), negative
    // for a code written with "-".
    CDecimal sommaEur(const QStringList &codes, qint32 ncd, const QString &rate = QStringLiteral("0.9")) const
    {
        CDecimal total;
        const RigaList &rows = *libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->GetRigaList();
        for (qint64 i = 0; i < rows.count(); ++i) {
            const QString written = rows.at(i).CampoDatiGet(1111);
            if (!codes.contains(RiassuntoIva::CodiceNormalizzato(written)))
                continue;
            const CDecimal eur = (CDecimal(rows.at(i).CampoDatiGet(ncd)).Abs() * CDecimal(rate))
                                     .Arrotonda(CArrotonda(2, ARROT_HALF_UP));
            total += written.startsWith(QLatin1Char('-')) ? eur.GetInvertSign() : eur;
        }
        return total;
    }
    LibroConta libro;
};

QString testo(const CDecimal &d)
{
    return d.GetAsQString(CArrotonda(2, ARROT_HALF_UP), false);
}

class TestRiassuntoIvaDivisa2 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    void fixtureHasVatAndRate()
    {
        Libro b(130);
        QVERIFY(b.libro.doc->GetTabDati(ContBase::TAB_CAMBI));
        QCOMPARE(b.libro.cella(ContBase::TAB_MOVIMENTI, 0, 1117), QStringLiteral("7.70"));
        QCOMPARE(b.libro.cella(ContBase::TAB_MOVIMENTI, 3, 1117), QStringLiteral("-26.27"));
    }

    // Code groups, the due and recoverable totals and the overall total in
    // EUR equal the sums of the lines converted one by one; the running
    // balance of a group row is its own recoverable less due; the overall
    // total has no taxable.
    void secondCurrencyColumns()
    {
        Libro b(130);
        QVERIFY(b.libro.conta->FaiRiassuntoIva(RiassuntoIva_Parametri()));
        const CDecimal rec = b.sommaEur({"V77"}, 1117);
        const CDecimal due = b.sommaEur({"D25"}, 1117);
        QVERIFY(!rec.IsZero() && !due.IsZero());
        QCOMPARE(b.campo("_c_V77", 1137), testo(b.sommaEur({"V77"}, 1100)));
        QCOMPARE(b.campo("_c_V77", 1138), testo(rec));
        QCOMPARE(b.campo("_c_V77", 1139), QString());
        QCOMPARE(b.campo("_c_V77", 1140), testo(rec));
        QCOMPARE(b.campo("_c_D25", 1137), testo(b.sommaEur({"D25"}, 1100)));
        QCOMPARE(b.campo("_c_D25", 1139), testo(due));
        QCOMPARE(b.campo("_c_D25", 1138), QString());
        QCOMPARE(b.campo("_c_D25", 1140), testo(due.GetInvertSign()));
        QCOMPARE(b.campo("_rec_", 1138), testo(rec));
        QCOMPARE(b.campo("_due_", 1139), testo(due));
        QCOMPARE(b.campo("_tot_", 1138), testo(rec));
        QCOMPARE(b.campo("_tot_", 1139), testo(due));
        QCOMPARE(b.campo("_tot_", 1140), testo(rec - due));
        QCOMPARE(b.campo("_tot_", 1137), QString());
        // Each line: its own amounts at the rate, the balance running
        // since the group row.
        CDecimal balance;
        int lines = 0;
        for (qint64 i = 0; i < b.righe().count(); ++i) {
            const TipoRiga &row = b.righe().at(i);
            if (!row.CampoDatiGet(1135).isEmpty()) {
                balance = CDecimal();
                continue;
            }
            if (row.CampoDatiGet(1111).isEmpty())
                continue;
            const CDecimal posted = (CDecimal(row.CampoDatiGet(1132)) + CDecimal(row.CampoDatiGet(1133)))
                                        * CDecimal(QStringLiteral("0.9"));
            const bool isDue = !row.CampoDatiGet(1133).isEmpty();
            QCOMPARE(row.CampoDatiGet(isDue ? 1139 : 1138), testo(posted.Arrotonda(CArrotonda(2, ARROT_HALF_UP))));
            balance += CDecimal(row.CampoDatiGet(1138)) - CDecimal(row.CampoDatiGet(1139));
            QCOMPARE(row.CampoDatiGet(1140), testo(balance));
            ++lines;
        }
        QCOMPARE(lines, 5);
    }

    // A new rate in the rate table is taken by the next run.
    void rateOfTheRateTable()
    {
        Libro b(130);
        RigaList rates;
        rates.AddRiga(cambio("EUR", "0.5"), true);
        b.libro.doc->GetTabDati(ContBase::TAB_CAMBI)->SetRighe(rates);
        QVERIFY(b.libro.conta->FaiRiassuntoIva(RiassuntoIva_Parametri()));
        QCOMPARE(b.campo("_c_V77", 1138), testo(b.sommaEur({"V77"}, 1117, QStringLiteral("0.5"))));
        QVERIFY(b.campo("_c_V77", 1138) != testo(b.sommaEur({"V77"}, 1117)));
    }

    // A book with one currency has no such columns and no such amounts.
    void singleCurrencyBook()
    {
        Libro b(110);
        QVERIFY(b.libro.conta->FaiRiassuntoIva(RiassuntoIva_Parametri()));
        for (qint64 i = 0; i < b.righe().count(); ++i)
            for (qint32 ncd : {1137, 1138, 1139, 1140})
                QVERIFY(b.righe().at(i).CampoDatiGet(ncd).isEmpty());
        QVERIFY(!b.campo("_c_V77", 1132).isEmpty());
    }
};

} // namespace zt_riassuntoivadivisa2

using zt_riassuntoivadivisa2::TestRiassuntoIvaDivisa2;
ZEL_TEST(TestRiassuntoIvaDivisa2)
#include "tst_riassuntoivadivisa2.moc"
