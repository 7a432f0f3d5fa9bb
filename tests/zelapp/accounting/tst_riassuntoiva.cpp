// The VAT summary of a book: lines under code, rate and the fixed or the
// user's groups, totals checked against sums made here from the
// transactions, the running balance, the VAT number of the counterpart,
// the option variants, the refusals and the period texts of a computed
// table; in a multi-currency book with a second currency the amounts in
// that currency, each line converted at the rate of the rate table.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/riassuntoiva.h"
#include "zelapp/exchangerates/cambiconta.h"

#include <QtTest/QtTest>

namespace zt_riassuntoiva {

// A VAT double-entry book: recoverable V77 (7.7) and V25 (2.5), due D77
// (7.7), the VAT account 1170, customers and suppliers with VAT numbers.
struct RiLibro
{
    RiLibro()
        : libro(LibriEsempio::condivisi(100, 110)
                    .periodo(QStringLiteral("20250101"), QStringLiteral("20251231"))
                    .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1014, "1"}}),
                            rigaConta({{1011, "1170"}, {1012, "VAT"}, {1014, "1"}}),
                            rigaConta({{1011, "1100"}, {1012, "Customer"}, {1014, "1"}, {1040, "CHE-111"}}),
                            rigaConta({{1011, "2000"}, {1012, "Supplier"}, {1014, "2"}, {1040, "CHE-222"}}),
                            rigaConta({{1011, "3000"}, {1012, "Sales"}, {1014, "3"}}),
                            rigaConta({{1011, "4000"}, {1012, "Purchases"}, {1014, "4"}}),
                            rigaConta({{1011, ";P1"}, {1012, "Project"}, {1040, "CHE-333"}})})
                    .codiciIva(
                        {rigaConta({{1011, "V77"}, {1012, "Purchases 7.7"}, {1016, "7.7"}, {1017, "1170"}}),
                         rigaConta({{1011, "V25"}, {1012, "Purchases 2.5"}, {1016, "2.5"}, {1017, "1170"}}),
                         rigaConta({{1011, "D77"}, {1012, "Sales 7.7"}, {1015, "1"}, {1016, "7.7"}, {1017, "1170"}})})
                    .registrazioni({rigaConta({{1010, "20250110"}, {1350, "4000"}, {1351, "2000"}, {1352, "107.70"},
                                               {1111, "V77"}}),
                                    rigaConta({{1010, "20250115"}, {1350, "1100"}, {1351, "3000"}, {1352, "538.50"},
                                               {1111, "D77"}}),
                                    rigaConta({{1010, "20250120"}, {1350, "4000"}, {1351, "1000"}, {1352, "215.40"},
                                               {1111, "V77"}, {1022, "P1"}}),
                                    rigaConta({{1010, "20250125"}, {1350, "4000"}, {1351, "1000"}, {1352, "33.33"},
                                               {1111, "XX"}}),
                                    rigaConta({{1010, "20250205"}, {1350, "1100"}, {1351, "3000"}, {1352, "1077.00"},
                                               {1111, "D77"}, {1118, "OWN-1"}}),
                                    rigaConta({{1010, "20250301"}, {1350, "2000"}, {1351, "4000"}, {1352, "53.85"},
                                               {1111, "-V77"}}),
                                    rigaConta({{1010, "20250710"}, {1350, "4000"}, {1351, "2000"}, {1352, "99.99"},
                                               {1111, "V77"}})}))
    {
        libro.conta->RicalcolaTutto();
        ToolMgr::msgMgr->ClearList(true);
    }
    ZDTabDati *mov() const { return libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI); }
    const RigaList &righe() const { return *libro.doc->GetTabDati(ContBase::TAB_RIASSUNTOIVA)->GetRigaList(); }
    qint64 gruppo(const QString &id) const
    {
        for (qint64 i = 0; i < righe().count(); ++i)
            if (righe().at(i).CampoDatiGet(1135) == id)
                return i;
        return -1;
    }
    QString campo(const QString &id, qint32 ncd) const
    {
        const qint64 i = gruppo(id);
        return i < 0 ? QStringLiteral("<none>") : righe().at(i).CampoDatiGet(ncd);
    }
    // Sums made from the transactions themselves: the posted VAT of the
    // code's rows within the period (first quarter by default), negative
    // for a code written with "-".
    CDecimal somma(const QString &code, qint32 ncd, const QString &end = QStringLiteral("20250331")) const
    {
        CDecimal total;
        const RigaList &rows = *mov()->GetRigaList();
        for (qint64 i = 0; i < rows.count(); ++i) {
            const TipoRiga &r = rows.at(i);
            QString written = r.CampoDatiGet(1111);
            if (RiassuntoIva::CodiceNormalizzato(written) != code || r.CampoDatiGet(1010) > end)
                continue;
            const CDecimal value = CDecimal(r.CampoDatiGet(ncd)).Abs();
            total += written.startsWith(QLatin1Char('-')) ? value.GetInvertSign() : value;
        }
        return total;
    }
    ZDTabDati *calcola(RiassuntoIva_Parametri p)
    {
        return libro.conta->FaiRiassuntoIva(p);
    }
    RiassuntoIva_Parametri primoTrimestre() const
    {
        RiassuntoIva_Parametri p;
        p.periodo.SetPeriodo(QStringLiteral("20250101"), QStringLiteral("20250331"));
        return p;
    }
    LibroConta libro;
};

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
struct LibroDivisa2
{
    explicit LibroDivisa2(qint32 subType)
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

class TestRiassuntoIva : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // The book's recalculation filled the VAT the summary reads.
    void fixtureHasPostedVat()
    {
        RiLibro b;
        QVERIFY(!b.libro.cella(ContBase::TAB_MOVIMENTI, 0, 1117).isEmpty());
        QVERIFY(!b.libro.cella(ContBase::TAB_MOVIMENTI, 1, 1130).isEmpty());
        QVERIFY(b.libro.cella(ContBase::TAB_MOVIMENTI, 0, 1130).isEmpty());
    }

    // Default options: lines -> code -> rate -> due/recoverable -> overall,
    // the first row empty, totals equal to sums made from the
    // transactions, the overall total without taxable.
    void defaultStructureAndTotals()
    {
        RiLibro b;
        ZDTabDati *t = b.calcola(b.primoTrimestre());
        QVERIFY(t);
        QCOMPARE(t, b.libro.doc->GetTabDati(ContBase::TAB_RIASSUNTOIVA));
        const RigaList &r = b.righe();
        QVERIFY(r.count() > 0);
        // The first row is a separator: only the working fields of the
        // ordering (below 1000) are set, none of the table's own.
        QCOMPARE(r.at(0).tipoRiga, qint32(2));
        QVERIFY2(r.at(0).Valori().QueryMaxNcdUsed() < 1000, qPrintable(r.at(0).Valori().toString()));

        QCOMPARE(b.campo("_c_V77", 1136), QStringLiteral("_rec_7.7"));
        QCOMPARE(b.campo("_c_D77", 1136), QStringLiteral("_due_7.7"));
        QCOMPARE(b.campo("_rec_7.7", 1136), QStringLiteral("_rec_"));
        QCOMPARE(b.campo("_due_7.7", 1136), QStringLiteral("_due_"));
        QCOMPARE(b.campo("_rec_", 1136), QStringLiteral("_tot_"));
        QCOMPARE(b.campo("_tot_", 1136), QString());
        QCOMPARE(b.campo("_c_V77", 1012), QStringLiteral("Total code: V77 Purchases 7.7"));
        QCOMPARE(b.campo("_rec_7.7", 1012), QStringLiteral("Percentage total:7.7%"));
        QCOMPARE(b.campo("_due_", 1012), QStringLiteral("Total due:"));
        QCOMPARE(b.campo("_rec_", 1012), QStringLiteral("Total recoverable:"));
        QCOMPARE(b.campo("_tot_", 1012), QStringLiteral("Overall total (Recoverable - Due):"));
        QCOMPARE(b.campo("_rec_7.7", 202), QStringLiteral("770"));
        // V25 has no line: without "keep empty groups" it is gone.
        QCOMPARE(b.gruppo("_c_V25"), qint64(-1));

        const CDecimal rec = b.somma("V77", 1117);
        const CDecimal due = b.somma("D77", 1117);
        QVERIFY(!rec.IsZero() && !due.IsZero());
        QCOMPARE(b.campo("_c_V77", 1132), testo(rec));
        QCOMPARE(b.campo("_c_D77", 1133), testo(due));
        QCOMPARE(b.campo("_c_V77", 1100), testo(b.somma("V77", 1100)));
        QCOMPARE(b.campo("_rec_", 1132), testo(rec));
        QCOMPARE(b.campo("_due_", 1133), testo(due));
        QCOMPARE(b.campo("_tot_", 1132), testo(rec));
        QCOMPARE(b.campo("_tot_", 1133), testo(due));
        QCOMPARE(b.campo("_tot_", 1134), testo(rec - due));
        QCOMPARE(b.campo("_tot_", 1100), QString());

        // Members come before their group; every row protected.
        QVERIFY(b.gruppo("_c_V77") < b.gruppo("_rec_7.7"));
        QVERIFY(b.gruppo("_rec_7.7") < b.gruppo("_rec_"));
        QVERIFY(b.gruppo("_due_") < b.gruppo("_tot_"));
        for (qint64 i = 0; i < r.count(); ++i)
            QCOMPARE(r.at(i).protezione, 1);
        // The negative line: taxable and recoverable VAT below zero.
        bool negative = false;
        for (qint64 i = 0; i < r.count(); ++i)
            if (r.at(i).CampoDatiGet(1111) == QLatin1String("-V77")) {
                negative = true;
                QVERIFY(r.at(i).CampoDatiGet(1100).startsWith('-'));
                QVERIFY(r.at(i).CampoDatiGet(1132).startsWith('-'));
            }
        QVERIFY(negative);
    }

    // An unknown code: a message on that transaction's VatCode cell, the
    // row left out; a transaction outside the period left out.
    void unknownCodeAndPeriod()
    {
        RiLibro b;
        QVERIFY(b.calcola(b.primoTrimestre()));
        bool posted = false;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
            const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
            if (m.testo == QLatin1String("VAT/Sales tax code not found") && m.testoAggiuntivo == QLatin1String("XX")) {
                QCOMPARE(m.nrRiga, qint64(3));
                QCOMPARE(m.ncd, 1111);
                QVERIFY(m.IsDataUnit(b.mov()));
                posted = true;
            }
        }
        QVERIFY(posted);
        QStringList origins;
        for (qint64 i = 0; i < b.righe().count(); ++i)
            if (!b.righe().at(i).CampoDatiGet(1111).isEmpty())
                origins << QString::number(b.righe().at(i).rigaBase);
        origins.sort();
        QCOMPARE(origins, (QStringList{"0", "1", "2", "4", "5"}));
        // No period: the July line too.
        RiassuntoIva_Parametri all;
        QVERIFY(b.calcola(all));
        QCOMPARE(b.campo("_c_V77", 1132), testo(b.somma("V77", 1117, QStringLiteral("20251231"))));
    }

    // The running balance restarts at every group row: every line shows
    // the balance of the lines since the last group row.
    void runningBalanceRestarts()
    {
        RiLibro b;
        QVERIFY(b.calcola(b.primoTrimestre()));
        const RigaList &r = b.righe();
        CDecimal balance;
        int lines = 0;
        for (qint64 i = 0; i < r.count(); ++i) {
            const TipoRiga &row = r.at(i);
            const CDecimal own = CDecimal(row.CampoDatiGet(1132)) - CDecimal(row.CampoDatiGet(1133));
            if (!row.CampoDatiGet(1135).isEmpty()) {
                QCOMPARE(row.CampoDatiGet(1134), testo(own));
                balance = CDecimal();
                continue;
            }
            if (row.CampoDatiGet(1111).isEmpty())
                continue;
            balance += own;
            QCOMPARE(row.CampoDatiGet(1134), testo(balance));
            ++lines;
        }
        QCOMPARE(lines, 5);
    }

    // The order of the lines inside their code group: by the period's
    // sort column (the date by default, natural order), by a column named
    // by its XML name, or as the transactions stand with sort column 0; a
    // name that is no column leaves the date.
    void sortOfLines_data()
    {
        QTest::addColumn<QString>("sortName");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<QStringList>("expected"); // origins of the V77 lines
        QTest::newRow("by date") << "" << 1010 << QStringList{"2", "0", "5"};
        QTest::newRow("table order") << "" << 0 << QStringList{"0", "2", "5"};
        QTest::newRow("by amount") << "Amount" << 1010 << QStringList{"5", "0", "2"};
        QTest::newRow("no such column") << "NoSuchColumn" << 1010 << QStringList{"2", "0", "5"};
    }
    void sortOfLines()
    {
        QFETCH(QString, sortName);
        QFETCH(int, sortColumn);
        QFETCH(QStringList, expected);
        RiLibro b;
        b.mov()->GetRigaList()->CampoDatiSet(0, 1010, QStringLiteral("20250125"));
        RiassuntoIva_Parametri p = b.primoTrimestre();
        p.periodo.ncdCampoPerSort = sortColumn;
        p.csCampoPerSort = sortName;
        QVERIFY(b.calcola(p));
        QStringList origins;
        for (qint64 i = 0; i < b.righe().count(); ++i)
            if (b.righe().at(i).CampoDatiGet(1136) == QLatin1String("_c_V77"))
                origins << QString::number(b.righe().at(i).rigaBase);
        QCOMPARE(origins, expected);
    }

    // The VAT number: the line's own, else the debit account's, else the
    // credit account's, else cost centre 3's.
    void vatNumberOfTheCounterpart()
    {
        RiLibro b;
        QVERIFY(b.calcola(b.primoTrimestre()));
        QMap<qint64, QString> byOrigin;
        for (qint64 i = 0; i < b.righe().count(); ++i)
            if (!b.righe().at(i).CampoDatiGet(1111).isEmpty())
                byOrigin.insert(b.righe().at(i).rigaBase, b.righe().at(i).CampoDatiGet(1118));
        QCOMPARE(byOrigin.value(0), QStringLiteral("CHE-222")); // credit 2000
        QCOMPARE(byOrigin.value(1), QStringLiteral("CHE-111")); // debit 1100
        QCOMPARE(byOrigin.value(2), QStringLiteral("CHE-333")); // cost centre 3 P1
        QCOMPARE(byOrigin.value(4), QStringLiteral("OWN-1"));
        QCOMPARE(byOrigin.value(5), QStringLiteral("CHE-222")); // debit 2000
        // The transactions keep their own (empty) numbers.
        QCOMPARE(b.libro.cella(ContBase::TAB_MOVIMENTI, 0, 1118), QString());
    }

    // Option variants through the command form of the options.
    void options_data()
    {
        QTest::addColumn<QString>("vatOp");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<bool>("lines");
        QTest::newRow("default") << "" << "" << QStringList{"_c_V77", "_rec_7.7", "_due_", "_rec_", "_tot_"}
                                 << QStringList{"_c_V25", "_rec_2.5"} << true;
        QTest::newRow("keep empty groups") << "H" << "" << QStringList{"_c_V25", "_rec_2.5", "_c_V77"}
                                           << QStringList{} << true;
        QTest::newRow("no lines") << "a" << "" << QStringList{"_c_V77", "_due_", "_tot_"} << QStringList{} << false;
        QTest::newRow("no codes, no rates") << "cd" << "" << QStringList{"_rec_", "_due_", "_tot_"}
                                            << QStringList{"_c_V77", "_rec_7.7"} << true;
        QTest::newRow("accounts") << "ABcd" << "" << QStringList{"_a_4000_rec_", "_a_3000_due_", "_tot_"}
                                  << QStringList{"_c_V77", "_rec_7.7"} << true;
        QTest::newRow("two codes") << "F" << "V77;D77" << QStringList{"_c_V77", "_c_D77", "7.7"}
                                   << QStringList{"_due_", "_rec_", "_tot_", "_rec_7.7"} << true;
    }
    void options()
    {
        QFETCH(QString, vatOp);
        QFETCH(QString, codes);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(bool, lines);
        RiLibro b;
        RiassuntoIva_Parametri p = b.primoTrimestre();
        QMap<QString, QString> map{{QStringLiteral("vat_op"), vatOp}};
        if (!codes.isEmpty())
            map.insert(QStringLiteral("vat_text"), codes);
        p.ConvertFrom_Map(map);
        QVERIFY(b.calcola(p));
        for (const QString &id : present)
            QVERIFY2(b.gruppo(id) >= 0, qPrintable(id));
        for (const QString &id : absent)
            QVERIFY2(b.gruppo(id) < 0, qPrintable(id));
        int count = 0;
        for (qint64 i = 0; i < b.righe().count(); ++i)
            if (!b.righe().at(i).CampoDatiGet(1111).isEmpty() && b.righe().at(i).CampoDatiGet(1135).isEmpty())
                ++count;
        QCOMPARE(count > 0, lines);
        if (!codes.isEmpty()) {
            // The rate group is a top group holding both codes: recoverable
            // less due of the two.
            QCOMPARE(b.campo("7.7", 1136), QString());
            QCOMPARE(b.campo("7.7", 1132), testo(b.somma("V77", 1117)));
            QCOMPARE(b.campo("7.7", 1133), testo(b.somma("D77", 1117)));
        }
        if (vatOp == QLatin1String("ABcd"))
            QCOMPARE(b.campo("_a_4000_rec_", 1012), QStringLiteral("Total for account: 4000 Purchases"));
    }

    // The user's groups of the VAT codes table replace the fixed ones.
    void userGroups()
    {
        RiLibro b;
        ZDTabDati *codes = b.libro.doc->GetTabDati(ContBase::TAB_IVACOD);
        RigaList rows = *codes->GetRigaList();
        rows.CampoDatiSet(0, 1013, QStringLiteral("PUR"));
        rows.CampoDatiSet(2, 1013, QStringLiteral("SAL"));
        rows.AddRiga(rigaConta({{1010, "PUR"}, {1012, "Purchases"}, {1013, "ALL"}}), true);
        rows.AddRiga(rigaConta({{1010, "SAL"}, {1012, "Sales"}, {1013, "-ALL"}}), true);
        rows.AddRiga(rigaConta({{1010, "ALL"}, {1012, "Balance"}}), true);
        codes->SetRighe(rows);
        RiassuntoIva_Parametri p = b.primoTrimestre();
        p.gruppiUtente = true;
        QVERIFY(b.calcola(p));
        QCOMPARE(b.gruppo("_tot_"), qint64(-1));
        QCOMPARE(b.campo("PUR7.7", 1136), QStringLiteral("PUR"));
        QCOMPARE(b.campo("PUR", 1132), testo(b.somma("V77", 1117)));
        // "-ALL": the sales subtract.
        QCOMPARE(b.campo("ALL", 1133), testo(b.somma("D77", 1117).GetInvertSign()));
    }

    // A book without VAT has no VAT summary: null, nothing made.
    void refusedWithoutVat()
    {
        LibroConta plain(100, 100);
        QVERIFY(!plain.conta->GetTabRiassuntoIva());
        QVERIFY(!plain.conta->FaiRiassuntoIva(RiassuntoIva_Parametri()));
        RiassuntoIva r(plain.conta, RiassuntoIva_Parametri(), QString());
        QVERIFY(!r.PreparaRiassuntoIva());
    }

    // A cancelled summary returns null and leaves the table as it was.
    void cancelledLeavesTheTable()
    {
        RiLibro b;
        QVERIFY(b.calcola(b.primoTrimestre()));
        const qint64 before = b.righe().count();
        const QString header = b.libro.doc->GetTabDati(ContBase::TAB_RIASSUNTOIVA)->GetHeader();
        {
            WaitToolAccess outer(10);
            outer->Cancel();
            RiassuntoIva_Parametri all;
            all.tieniGruppiVuoti = true;
            QVERIFY(!b.calcola(all));
            outer->Reset();
        }
        QCOMPARE(b.righe().count(), before);
        QCOMPARE(b.libro.doc->GetTabDati(ContBase::TAB_RIASSUNTOIVA)->GetHeader(), header);
    }

    // The period: " [1. Quarter 2025]" after the header (not twice after
    // two runs), the period on the VAT columns' second heading line.
    void periodTexts()
    {
        RiLibro b;
        QVERIFY(b.calcola(b.primoTrimestre()));
        QVERIFY(b.calcola(b.primoTrimestre()));
        ZDTabDati *t = b.libro.doc->GetTabDati(ContBase::TAB_RIASSUNTOIVA);
        QCOMPARE(t->GetHeader().count(QLatin1Char('[')), 1);
        QVERIFY2(t->GetHeader().startsWith(QStringLiteral("VAT report [")), qPrintable(t->GetHeader()));
        const QString longName = t->GetAttribute(17);
        QVERIFY(!longName.isEmpty());
        const ColonnaList view = t->GetVisteList().ColonnaListGet(1);
        QCOMPARE(view.defStampa.testoProgr1, QStringLiteral("VAT report"));
        QCOMPARE(view.defStampa.testoProgr2, longName);
        QCOMPARE(view.NcdReturnColonna(1132).intestazione2, longName);
    }

    // A double click on a VAT code or rate cell.
    void doubleClick_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("after");
        QTest::newRow("transaction code") << 103 << 1111 << "[-V77]" << true << "V77";
        QTest::newRow("summary code") << 111 << 1111 << "-D77" << true << "D77";
        QTest::newRow("card code") << 120 << 1111 << "V25" << true << "V25";
        QTest::newRow("codes table code") << 110 << 1011 << "[V77]" << true << "V77";
        QTest::newRow("rate") << 103 << 1112 << "7.70" << true << "";
        QTest::newRow("codes table rate") << 110 << 1016 << "7.70" << true << "";
        QTest::newRow("codes table 1111") << 110 << 1111 << "V77" << false << "V77";
        QTest::newRow("accounts") << 100 << 1111 << "V77" << false << "V77";
        QTest::newRow("other column") << 103 << 1012 << "text" << false << "text";
    }
    void doubleClick()
    {
        QFETCH(int, table);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(QString, after);
        QCOMPARE(ContBase::NotifyMouseDblClk_isRiassuntoIva(table, column, text), result);
        QCOMPARE(text, after);
    }

    // Books with a second currency.
    void divisa2FixtureHasVatAndRate()
    {
        LibroDivisa2 b(130);
        QVERIFY(b.libro.doc->GetTabDati(ContBase::TAB_CAMBI));
        QCOMPARE(b.libro.cella(ContBase::TAB_MOVIMENTI, 0, 1117), QStringLiteral("7.70"));
        QCOMPARE(b.libro.cella(ContBase::TAB_MOVIMENTI, 3, 1117), QStringLiteral("-26.27"));
    }

    // Code groups, the due and recoverable totals and the overall total in
    // EUR equal the sums of the lines converted one by one; the running
    // balance of a group row is its own recoverable less due; the overall
    // total has no taxable.
    void divisa2Columns()
    {
        LibroDivisa2 b(130);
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
    void divisa2RateOfTheRateTable()
    {
        LibroDivisa2 b(130);
        RigaList rates;
        rates.AddRiga(cambio("EUR", "0.5"), true);
        b.libro.doc->GetTabDati(ContBase::TAB_CAMBI)->SetRighe(rates);
        QVERIFY(b.libro.conta->FaiRiassuntoIva(RiassuntoIva_Parametri()));
        QCOMPARE(b.campo("_c_V77", 1138), testo(b.sommaEur({"V77"}, 1117, QStringLiteral("0.5"))));
        QVERIFY(b.campo("_c_V77", 1138) != testo(b.sommaEur({"V77"}, 1117)));
    }

    // A book with one currency has no such columns and no such amounts.
    void divisa2NotInSingleCurrencyBook()
    {
        LibroDivisa2 b(110);
        QVERIFY(b.libro.conta->FaiRiassuntoIva(RiassuntoIva_Parametri()));
        for (qint64 i = 0; i < b.righe().count(); ++i)
            for (qint32 ncd : {1137, 1138, 1139, 1140})
                QVERIFY(b.righe().at(i).CampoDatiGet(ncd).isEmpty());
        QVERIFY(!b.campo("_c_V77", 1132).isEmpty());
    }
};

} // namespace zt_riassuntoiva

using zt_riassuntoiva::TestRiassuntoIva;
ZEL_TEST(TestRiassuntoIva)
#include "tst_riassuntoiva.moc"
