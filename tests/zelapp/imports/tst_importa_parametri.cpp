// The option records of the imports: the statement values of the
// transactions import (balance difference, opening balance, read status,
// clearing), the field forms of every record and their storage per source
// file in the document's system keys.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "zelapp/imports/cb_impmov.h"
#include "zelapp/imports/importa_parametri.h"
#include "zelapp/imports/importamov_parametri.h"

#include <QtTest/QtTest>

namespace zt_importa_parametri {

// Fills option records with known values, lets them compute, clear, store or reload themselves,
// and compares the outcome. The statement tests work on amounts held as strings, with an empty
// string for both a missing and a zero result, and pass the rounding to two decimals to the calls
// that return an amount. The storage test writes records into a document's system keys and reads
// them into new records, so nothing can pass on values still in memory. The last test feeds
// hand-made field records to the same conversion from fields.
const CArrotonda kIpDue(2, CArrotonda::ARROT_HALF_UP);

// Each test builds its own records as local variables, so none depends on values left by another;
// only the start-up in initTestCase is shared.
class TestImportaParametri : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // Closing less opening against the entries' total: status 8 only when
    // they differ; the status is otherwise left as the import set it.
    void balanceDifference_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("movements");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<int>("status");
        QTest::newRow("agree") << "1000.00" << "1250.50" << "250.50" << "250.50" << 0;
        QTest::newRow("differ") << "1000.00" << "1250.50" << "250.00" << "250.50" << 8;
        // The totals are compared as numbers and not as text: 1250.5 less 1000 equals 250.500, and
        // the difference comes back with two decimals.
        QTest::newRow("agree, other form") << "1000" << "1250.5" << "250.500" << "250.50" << 0;
        // A zero difference is returned as an empty string, and an empty entries' total counts as
        // zero, so the two agree.
        QTest::newRow("equal balances") << "300.00" << "300.00" << "" << "" << 0;
        QTest::newRow("negative") << "100.00" << "-50.25" << "-150.25" << "-150.25" << 0;
        QTest::newRow("cents") << "0.10" << "0.30" << "0.2" << "0.20" << 0;
        // Missing balances do not skip the check: the difference is zero, the entries come to
        // 12.00, and the status becomes 8.
        QTest::newRow("no balances, entries") << "" << "" << "12.00" << "" << 8;
        // An unreadable opening balance is not taken as zero. That would give a difference of
        // 10.00, which agrees with the entries and would hide the problem.
        QTest::newRow("not a number") << "abc" << "10.00" << "10.00" << "" << 8;
    }
    void balanceDifference()
    {
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        QFETCH(QString, movements);
        QFETCH(QString, difference);
        QFETCH(int, status);
        ImportaMov_Parametri p;
        p.saldoIniziale = opening;
        p.saldoFinale = closing;
        p.totaleMovimenti = movements;
        QCOMPARE(p.GetBalanceDifference(kIpDue), difference);
        // This call sets the status as well as returning the result, so statoLettura can only be
        // checked after it.
        QCOMPARE(p.VerificaSaldi(), status == 0);
        QCOMPARE(p.statoLettura, status);
    }

    // The opening balance: as read when the balance or its date was read,
    // else computed from the closing balance and the entries, else empty.
    void inizialAmount_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("openingDate");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("movements");
        QTest::addColumn<QString>("expected");
        // The balance that was read wins over the computed one, which would be 1250.50 less
        // 250.00, so 1000.50.
        QTest::newRow("read") << "1000.00" << "20250101" << "1250.50" << "250.00" << "1000.00";
        // Without a balance or a date the amount is worked back: 500.00 less 120.00 gives 380.00.
        QTest::newRow("from closing") << "" << "" << "500.00" << "120.00" << "380.00";
        QTest::newRow("from closing, no entries") << "" << "" << "500.00" << "" << "500.00";
        // The computed balance is zero here, and zero is again returned as an empty string.
        QTest::newRow("closing equals entries") << "" << "" << "120.00" << "120.00" << "";
        // The date alone shows that an opening balance was read, so the empty amount stands and
        // 380.00 is not computed.
        QTest::newRow("date without amount") << "" << "20250101" << "500.00" << "120.00" << "";
        // Without a closing balance there is nothing to work back from, so the entries alone do
        // not give -120.00.
        QTest::newRow("nothing") << "" << "" << "" << "120.00" << "";
    }
    void inizialAmount()
    {
        QFETCH(QString, opening);
        QFETCH(QString, openingDate);
        QFETCH(QString, closing);
        QFETCH(QString, movements);
        QFETCH(QString, expected);
        ImportaMov_Parametri p;
        p.saldoIniziale = opening;
        p.dataSaldoIniziale = openingDate;
        p.saldoFinale = closing;
        p.totaleMovimenti = movements;
        QCOMPARE(p.GetInizialAmount(kIpDue), expected);
    }

    // Clearing empties the statement values and keeps the options.
    void clearImportValue()
    {
        // Statement values and options are all filled first, so that a value left behind or an
        // option lost by the clearing shows up. A new field of the record belongs in one of the
        // two groups checked below.
        ImportaMov_Parametri p;
        p.nomeFile = QStringLiteral("bank.xml");
        p.numeroRighe = 7;
        p.contoDestinazione = QStringLiteral("1020");
        p.contoDifferenze = QStringLiteral("6900");
        p.dataInizio = QStringLiteral("20250101");
        p.dataFine = QStringLiteral("20250131");
        p.utf8 = false;
        p.raggruppaDocInvoice = true;
        p.saldoIniziale = p.saldoFinale = p.totaleMovimenti = QStringLiteral("1.00");
        p.dataSaldoIniziale = p.dataSaldoFinale = p.dataCreazione = QStringLiteral("20250131");
        p.divisa = p.idConto = p.iban = p.nomeTitolare = p.idMessaggio = QStringLiteral("x");
        p.statoLettura = 8;
        p.ClearImportValue();
        // QCOMPARE needs both sides to have the same type, hence the qint64 around the zero.
        QCOMPARE(p.numeroRighe, qint64(0));
        QCOMPARE(p.statoLettura, 0);
        for (const QString *s : {&p.saldoIniziale, &p.saldoFinale, &p.totaleMovimenti, &p.dataSaldoIniziale,
                                 &p.dataSaldoFinale, &p.dataCreazione, &p.divisa, &p.idConto, &p.iban,
                                 &p.nomeTitolare, &p.idMessaggio})
            QVERIFY(s->isEmpty());
        QCOMPARE(p.nomeFile, QStringLiteral("bank.xml"));
        QCOMPARE(p.contoDestinazione, QStringLiteral("1020"));
        QCOMPARE(p.contoDifferenze, QStringLiteral("6900"));
        QCOMPARE(p.dataInizio, QStringLiteral("20250101"));
        QCOMPARE(p.dataFine, QStringLiteral("20250131"));
        QVERIFY(!p.utf8);
        QVERIFY(p.raggruppaDocInvoice);
    }

    // Every record's field form read back restores the values it holds,
    // and a stored record is found again under its section and
    // "FILENAME_" and the file name.
    void fieldFormsStored()
    {
        LibroConta libro(100, 100);
        ImportaMov_Parametri mov;
        mov.contoDestinazione = QStringLiteral("1020");
        mov.utf8 = false;
        mov.autocompletaContropartita = true;
        ImportaConti_Parametri conti;
        conti.sostituisciApertura = false;
        conti.includiCentriCosto = false;
        conti.quintaOpzione = false;
        ImportaCodIva_Parametri iva;
        iva.aggiungiNuovi = false;
        iva.sostituisciTutteRighe = true;
        ImportaCambi_Parametri cambi;
        cambi.sostituisciCambi = false;
        cambi.aggiungiRighe = true;
        EsportaMov_Parametri esporta;
        esporta.periodo.SetPeriodo(QStringLiteral("20250301"), QStringLiteral("20250331"));
        esporta.lastPage = 2;

        // The four records share this key and are kept apart by their sections alone; with a
        // common section each would overwrite the one before.
        const QString key = QStringLiteral("FILENAME_bank.xml");
        QVERIFY(mov.SysKey_SetValue(libro.doc.get(), CD_ImportaMovimenti::SYSKEY_SEZIONE, key));
        QVERIFY(conti.SysKey_SetValue(libro.doc.get(), ImportaConti_Parametri::SYSKEY_SEZIONE, key));
        QVERIFY(iva.SysKey_SetValue(libro.doc.get(), ImportaCodIva_Parametri::SYSKEY_SEZIONE, key));
        QVERIFY(cambi.SysKey_SetValue(libro.doc.get(), ImportaCambi_Parametri::SYSKEY_SEZIONE, key));

        ImportaMov_Parametri mov2;
        // The section is written out here, while the constant was used for storing. If the text of
        // a constant changed, options already stored in documents would no longer be found, and
        // this read would fail.
        QVERIFY(mov2.SysKey_GetValue(libro.doc.get(), QStringLiteral("IMPORTACONTA_MOV"), key));
        QCOMPARE(mov2.contoDestinazione, QStringLiteral("1020"));
        QVERIFY(!mov2.utf8);
        QVERIFY(mov2.autocompletaContropartita);
        ImportaConti_Parametri conti2;
        QVERIFY(conti2.SysKey_GetValue(libro.doc.get(), QStringLiteral("IMPORTACONTA_CONTI"), key));
        // Two of these flags were not set above, so they must come back as true, the value they
        // have in a new record. This shows that a reload does not switch off flags beside the
        // changed ones.
        QVERIFY(conti2.sostituisciDescrizione && !conti2.sostituisciApertura && conti2.aggiungiNuoviConti);
        QVERIFY(!conti2.includiCentriCosto && !conti2.quintaOpzione);
        ImportaCodIva_Parametri iva2;
        QVERIFY(iva2.SysKey_GetValue(libro.doc.get(), QStringLiteral("IMPORTACONTA_CODIVA"), key));
        QVERIFY(!iva2.aggiungiNuovi && iva2.sostituisciTutteRighe);
        ImportaCambi_Parametri cambi2;
        QVERIFY(cambi2.SysKey_GetValue(libro.doc.get(), QStringLiteral("IMPORTACONTA_CAMBI"), key));
        QVERIFY(!cambi2.sostituisciCambi && cambi2.aggiungiRighe);
        // Options belong to one source file: under another file name nothing is found, and the
        // call returns false instead of using those of bank.xml.
        QVERIFY(!cambi2.SysKey_GetValue(libro.doc.get(), QStringLiteral("IMPORTACONTA_CAMBI"),
                                        QStringLiteral("FILENAME_other.csv")));

        ContCampo record;
        // The export record is tested on its field form alone, without a document. The 500 is
        // added to each field number, so the start of the period, field 1120, lands in 1620;
        // reading needs the same offset.
        esporta.ConvertTo_ContCampo(record, 500);
        QCOMPARE(record.CampoDatiGet(500 + 1120), QStringLiteral("20250301"));
        EsportaMov_Parametri esporta2;
        esporta2.ConvertFrom_ContCampo(record, 500);
        QVERIFY(esporta2.periodo == esporta.periodo);
        QCOMPARE(esporta2.lastPage, 2);
    }

    // A damaged field record: a flag that is not a number reads as off, an
    // absent field keeps the value.
    void damagedFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("one") << "1" << true;
        // Any number other than zero reads as on.
        QTest::newRow("other number") << "7" << true;
        QTest::newRow("garbage") << "yes" << false;
        // Blanks around the number are ignored, so this is not treated like the garbage row.
        QTest::newRow("blanks") << " 1 " << true;
    }
    void damagedFields()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        ContCampo record;
        // With an offset of 0, field 1001 is the flag sostituisciApertura. It is the only field in
        // the record, so sostituisciDescrizione is absent and has to keep its initial true.
        record.CampoDatiSet(1001, text);
        ImportaConti_Parametri conti;
        conti.ConvertFrom_ContCampo(record, 0);
        QCOMPARE(conti.sostituisciApertura, expected);
        QVERIFY(conti.sostituisciDescrizione);
        ImportaMov_Parametri mov;
        // Added to the same record, since the transactions import keeps its utf8 flag under 1002.
        // The flag autocompletaValori then has to stay true, whatever the text in the two fields
        // is.
        record.CampoDatiSet(1002, text);
        mov.ConvertFrom_ContCampo(record, 0);
        QCOMPARE(mov.utf8, expected);
        QVERIFY(mov.autocompletaValori);
    }
};

} // namespace zt_importa_parametri

using zt_importa_parametri::TestImportaParametri;
// The using line above makes the class name available outside its namespace, so that the macro can
// take it unqualified.
ZEL_TEST(TestImportaParametri)
#include "tst_importa_parametri.moc"
