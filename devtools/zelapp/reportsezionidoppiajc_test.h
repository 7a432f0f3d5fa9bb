#pragma once
// Built-in suite of the checks of the statement per groups and sections on
// books whose chart of accounts is faulty: a chart without Section codes,
// a chart with faults that give five messages, and two charts whose groups
// total into each other. Each book is otherwise a complete double-entry
// book, so the errors come from the named fault alone.

#include "base/messages/tipomessaggio.h"
#include "devtools/zelapp/librotest.h"
#include "zelapp/doppiaba/reportsezionidoppiagruppi.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtTest/QtTest>

class TestReportSezioniDoppiaJC : public QObject
{
    Q_OBJECT

private slots:
    void testVerificaErroriPianoConti()
    {
        ScopedCartella scoped;
        ZelCartella *zelCartella = apriLibroTest(scoped, QStringLiteral("unittest/test_bilancio_errore_senza_sezioni.qv3"));
        QVERIFY(zelCartella);
        ContDoppia *contaDoppia = contDoppiaDi(zelCartella);
        QVERIFY(contaDoppia);
        QStringList report;
        QVERIFY2(esegui(contaDoppia, report), qPrintable(report.join(QLatin1Char('\n'))));

        zelCartella = apriLibroTest(scoped, QStringLiteral("unittest/test_bilancio_errore_piano_conti.qv3"));
        QVERIFY(zelCartella);
        contaDoppia = contDoppiaDi(zelCartella);
        QVERIFY(contaDoppia);
        QStringList report2;
        QVERIFY(esegui(contaDoppia, report2));
        QVERIFY2(report2.size() == 5, qPrintable(report2.join(QLatin1Char('\n'))));
    }

    void testVerificaErroriRicursivita()
    {
        ScopedCartella scoped;
        ZelCartella *zelCartella = apriLibroTest(scoped, QStringLiteral("unittest/test_bilancio_errore_ricursione.qv3"));
        QVERIFY(zelCartella);
        ContDoppia *contaDoppia = contDoppiaDi(zelCartella);
        QVERIFY(contaDoppia);
        QStringList report;
        QVERIFY2(esegui(contaDoppia, report), qPrintable(report.join(QLatin1Char('\n'))));

        zelCartella = apriLibroTest(scoped, QStringLiteral("unittest/test_bilancio_errore_ricursione_2.qv3"));
        QVERIFY(zelCartella);
        contaDoppia = contDoppiaDi(zelCartella);
        QVERIFY(contaDoppia);
        QStringList report2;
        QVERIFY2(esegui(contaDoppia, report2), qPrintable(report2.join(QLatin1Char('\n'))));
    }

private:
    // One run of the statement per groups with the options' column 15000:
    // its Errori(), and its messages one to a line. The statement lives no
    // longer than this call, so never longer than its book.
    static bool esegui(ContDoppia *contaDoppia, QStringList &messaggi)
    {
        ReportBilancioPerGruppi_Parametri params(contaDoppia, 15000);
        ReportSezioniDoppiaGruppi report(contaDoppia, params, 15000);
        report.AggiornaDatiReport_Normale();
        messaggi.clear();
        for (const TipoMessaggio &m : report.GetErrori())
            messaggi << QStringLiteral("%1 [%2] row %3").arg(m.testo, m.testoAggiuntivo).arg(m.nrRiga);
        return report.Errori();
    }
};
