// Makes plain value series (actual values, then budget values) for every
// year file of a calculator's journal straight from the subdivision
// settings: one series for the period, one per sub-period with an optional
// totals series, or one per segment with an optional totals series.
#pragma once

#include "zelapp/periodseries/calcolaserieperiodi.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"

class CreaListaSerie
{
public:
    explicit CreaListaSerie(CalcolaSeriePeriodi &calcola) : calcolaSerie(calcola) {}

    // Takes a copy of the settings and makes the series of every year file
    // of the journal, in order of file code.
    void CreaLista(CreaListaSerie_Parametri &param);
    // The series of one year file by the subdivision kind.
    bool CreaLista(JTransactionsSingleYearInfo *anno);
    bool CreaLista_PeriodoSingolo(const QString &siglaFile, JournalBase::ValueOrigin origine);
    void CreaLista_Periodi(JTransactionsSingleYearInfo *anno, JournalBase::ValueOrigin origine);
    // False, without series, when the segment level is 0.
    bool CreaLista_Segmenti(const QString &siglaFile, JournalBase::ValueOrigin origine);
    // A fixed sample of five series of the year (four digits).
    void CreaLista_Test(const QString &anno);

    CreaListaSerie_Parametri parametri;
    CalcolaSeriePeriodi &calcolaSerie;
};
