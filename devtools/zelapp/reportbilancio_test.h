#pragma once
// Built-in suite of the statement by class: the messages it gives for the
// whole accounting period and for February 2013. The comparison of the
// profit with the Totals table is made only without a chosen period, so the
// book with a profit error gives one message more for the whole period; a
// transaction without a date is reported for any period; a correct book
// gives none.

#include "base/document/zelcartella.h"
#include "base/messages/tipomessaggio.h"
#include "devtools/scopedcartella.h"
#include "devtools/testsuite.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportbilancio.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtTest/QtTest>

class TestReportBilancio : public QObject
{
    Q_OBJECT

private slots:
    void testVerificaUtileBilancio()
    {
        const QString base = TestSuite::getInstance()->getTestBaseDir();
        ScopedCartella scoped;
        ZelCartella *zelCartella =
            scoped.LeggiDaFile(base + QStringLiteral("unittest/test_bilancio_errore_utile.qv3"), QString(), false);
        QVERIFY(zelCartella);
        ContDoppia *contaDoppia = dynamic_cast<ContDoppia *>(zelCartella->GetZelAction());
        QVERIFY(contaDoppia);

        DatiSelezionaPeriodo febbraio;
        {
            // The statements live no longer than their book.
            ReportBilancioOpzioni options(zelCartella);
            ReportBilancio report(contaDoppia, options);
            report.AggiornaDati();
            QVERIFY(report.Errori());
            QVERIFY2(report.GetErrori().size() == 2, qPrintable(testi(report)));

            febbraio.periodoSpecificato = true;
            febbraio.csPeriodo_DataInizio = QStringLiteral("20130201");
            febbraio.csPeriodo_DataFine = QStringLiteral("20130228");

            ReportBilancioOpzioni options2(zelCartella);
            options2.periodo = febbraio;
            ReportBilancio report2(contaDoppia, options2);
            report2.AggiornaDati();
            QVERIFY(report2.Errori());
            QVERIFY2(report2.GetErrori().size() == 1, qPrintable(testi(report2)));
        }

        zelCartella =
            scoped.LeggiDaFile(base + QStringLiteral("unittest/test_bilancio_senza_gruppi_2013.qv3"), QString(), false);
        QVERIFY(zelCartella);
        contaDoppia = dynamic_cast<ContDoppia *>(zelCartella->GetZelAction());
        QVERIFY(contaDoppia);
        {
            ReportBilancioOpzioni options3(zelCartella);
            ReportBilancio report3(contaDoppia, options3);
            report3.AggiornaDati();
            QVERIFY(report3.Errori());
            QVERIFY2(report3.GetErrori().size() == 1, qPrintable(testi(report3)));
            ReportBilancioOpzioni options4(zelCartella);
            options4.periodo = febbraio;
            ReportBilancio report4(contaDoppia, options4);
            report4.AggiornaDati();
            QVERIFY(report4.Errori());
            QVERIFY2(report4.GetErrori().size() == 1, qPrintable(testi(report4)));
        }

        zelCartella =
            scoped.LeggiDaFile(base + QStringLiteral("unittest/test_bilancio_senza_gruppi_2013b.qv3"), QString(), false);
        QVERIFY(zelCartella);
        contaDoppia = dynamic_cast<ContDoppia *>(zelCartella->GetZelAction());
        QVERIFY(contaDoppia);
        ReportBilancioOpzioni options5(zelCartella);
        ReportBilancio report5(contaDoppia, options5);
        report5.AggiornaDati();
        QVERIFY2(!report5.Errori(), qPrintable(testi(report5)));
        QCOMPARE(report5.GetErrori().size(), 0);
        ReportBilancioOpzioni options6(zelCartella);
        options6.periodo = febbraio;
        ReportBilancio report6(contaDoppia, options6);
        report6.AggiornaDati();
        QVERIFY2(!report6.Errori(), qPrintable(testi(report6)));
        QCOMPARE(report6.GetErrori().size(), 0);
    }

private:
    static QString testi(const ReportBilancio &report)
    {
        QStringList lines;
        for (const TipoMessaggio &m : report.GetErrori())
            lines << m.testo;
        return QStringLiteral("%1 messages:\n").arg(lines.size()) + lines.join(QLatin1Char('\n'));
    }
};
