#pragma once
// Built-in suite of the checks of the statement per groups and sections on
// books whose chart of accounts is faulty: a chart without Section codes,
// a chart with five faults, and two charts whose groups total into each
// other. Each book is otherwise a complete double-entry book, so the errors
// come from the named fault alone.

#include "base/document/zelcartella.h"
#include "base/messages/tipomessaggio.h"
#include "devtools/scopedcartella.h"
#include "devtools/testsuite.h"
#include "zelapp/doppiaba/contdoppia.h"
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
        const QString base = TestSuite::getInstance()->getTestBaseDir();
        ScopedCartella scoped;
        ZelCartella *zelCartella =
            scoped.LeggiDaFile(base + QStringLiteral("unittest/test_bilancio_errore_senza_sezioni.qv3"), QString(), false);
        QVERIFY(zelCartella);
        ContDoppia *contaDoppia = dynamic_cast<ContDoppia *>(zelCartella->GetZelAction());
        QVERIFY(contaDoppia);
        {
            // The statement lives no longer than its book.
            ReportBilancioPerGruppi_Parametri params(contaDoppia, 15000);
            ReportSezioniDoppiaGruppi report(contaDoppia, params, 15000);
            report.AggiornaDatiReport_Normale();
            QVERIFY2(report.Errori(), qPrintable(testi(report)));
        }

        zelCartella =
            scoped.LeggiDaFile(base + QStringLiteral("unittest/test_bilancio_errore_piano_conti.qv3"), QString(), false);
        QVERIFY(zelCartella);
        contaDoppia = dynamic_cast<ContDoppia *>(zelCartella->GetZelAction());
        QVERIFY(contaDoppia);
        ReportBilancioPerGruppi_Parametri params2(contaDoppia, 15000);
        ReportSezioniDoppiaGruppi report2(contaDoppia, params2, 15000);
        report2.AggiornaDatiReport_Normale();
        QVERIFY(report2.Errori());
        QVERIFY2(report2.GetErrori().size() == 5, qPrintable(testi(report2)));
    }

    void testVerificaErroriRicursivita()
    {
        const QString base = TestSuite::getInstance()->getTestBaseDir();
        ScopedCartella scoped;
        ZelCartella *zelCartella =
            scoped.LeggiDaFile(base + QStringLiteral("unittest/test_bilancio_errore_ricursione.qv3"), QString(), false);
        QVERIFY(zelCartella);
        ContDoppia *contaDoppia = dynamic_cast<ContDoppia *>(zelCartella->GetZelAction());
        QVERIFY(contaDoppia);
        {
            // The statement lives no longer than its book.
            ReportBilancioPerGruppi_Parametri params(contaDoppia, 15000);
            ReportSezioniDoppiaGruppi report(contaDoppia, params, 15000);
            report.AggiornaDatiReport_Normale();
            QVERIFY2(report.Errori(), qPrintable(testi(report)));
        }

        zelCartella =
            scoped.LeggiDaFile(base + QStringLiteral("unittest/test_bilancio_errore_ricursione_2.qv3"), QString(), false);
        QVERIFY(zelCartella);
        contaDoppia = dynamic_cast<ContDoppia *>(zelCartella->GetZelAction());
        QVERIFY(contaDoppia);
        ReportBilancioPerGruppi_Parametri params2(contaDoppia, 15000);
        ReportSezioniDoppiaGruppi report2(contaDoppia, params2, 15000);
        report2.AggiornaDatiReport_Normale();
        QVERIFY2(report2.Errori(), qPrintable(testi(report2)));
    }

private:
    // The messages one to a line, for the report of a failed check.
    static QString testi(const ReportSezioniDoppiaGruppi &report)
    {
        QStringList lines;
        for (const TipoMessaggio &m : report.GetErrori())
            lines << QStringLiteral("%1 [%2] row %3").arg(m.testo, m.testoAggiuntivo).arg(m.nrRiga);
        return QStringLiteral("%1 messages:\n").arg(lines.size()) + lines.join(QLatin1Char('\n'));
    }
};
