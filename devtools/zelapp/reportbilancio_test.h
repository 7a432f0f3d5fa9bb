#pragma once
// Built-in suite of the statement by class: the messages it gives for the
// whole accounting period and for February 2013. The comparison of the
// profit with the Totals table is made only without a chosen period, so the
// book with a profit error gives one message more for the whole period; a
// transaction without a date is reported for any period; a correct book
// gives none.

#include "base/messages/tipomessaggio.h"
#include "devtools/zelapp/librotest.h"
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
        DatiSelezionaPeriodo febbraio;
        febbraio.periodoSpecificato = true;
        febbraio.csPeriodo_DataInizio = QStringLiteral("20130201");
        febbraio.csPeriodo_DataFine = QStringLiteral("20130228");

        // Six runs in this order; a book is opened when its name changes.
        static const struct {
            const char *libro;
            bool febbraio;
            bool errori;
            int messaggi;
        } runs[] = {
            {"unittest/test_bilancio_errore_utile.qv3", false, true, 2},
            {"unittest/test_bilancio_errore_utile.qv3", true, true, 1},
            {"unittest/test_bilancio_senza_gruppi_2013.qv3", false, true, 1},
            {"unittest/test_bilancio_senza_gruppi_2013.qv3", true, true, 1},
            {"unittest/test_bilancio_senza_gruppi_2013b.qv3", false, false, 0},
            {"unittest/test_bilancio_senza_gruppi_2013b.qv3", true, false, 0},
        };
        ScopedCartella scoped;
        ZelCartella *zelCartella = nullptr;
        ContDoppia *contaDoppia = nullptr;
        QString aperto;
        for (const auto &run : runs) {
            const QString libro = QString::fromLatin1(run.libro);
            if (libro != aperto) {
                zelCartella = apriLibroTest(scoped, libro);
                QVERIFY2(zelCartella, run.libro);
                contaDoppia = contDoppiaDi(zelCartella);
                QVERIFY2(contaDoppia, run.libro);
                aperto = libro;
            }
            ReportBilancioOpzioni options(zelCartella);
            if (run.febbraio)
                options.periodo = febbraio;
            ReportBilancio report(contaDoppia, options);
            report.AggiornaDati();
            QStringList testi;
            for (const TipoMessaggio &m : report.GetErrori())
                testi << m.testo;
            const QString where = QStringLiteral("%1, %2:\n%3")
                                      .arg(libro, run.febbraio ? QStringLiteral("February 2013")
                                                               : QStringLiteral("whole period"),
                                           testi.join(QLatin1Char('\n')));
            QVERIFY2(report.Errori() == run.errori, qPrintable(where));
            QVERIFY2(testi.size() == run.messaggi, qPrintable(where));
        }
    }
};
