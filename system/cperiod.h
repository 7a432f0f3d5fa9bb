#pragma once
// CPeriod: a period between two date texts (see CDate), start and end, both
// empty when unset. A value type handed around by the journal, the period
// series and the report dialogs. The static functions derive related
// periods (the one before, the same one some years earlier) and the
// display names of periods and of period lengths.

#include <QtCore/QString>

class LangModule;

class CPeriod
{
public:
    CPeriod() = default;
    CPeriod(const QString &start, const QString &end) : dataInizio(start), dataFine(end) {}

    const QString &GetDataInizio() const { return dataInizio; }
    const QString &GetDataFine() const { return dataFine; }
    bool IsEmpty() const { return dataInizio.isEmpty() && dataFine.isEmpty(); }

    bool operator==(const CPeriod &o) const { return dataInizio == o.dataInizio && dataFine == o.dataFine; }
    bool operator!=(const CPeriod &o) const { return !(*this == o); }

    // The same period the given number of years earlier; an exact month,
    // quarter or half year keeps ending on the last day of its month.
    // Empty when years is 0 or less.
    static CPeriod AnnoPrecedente(const QString &start, const QString &end, int years);
    // The period of the same kind and length that ends the day before start.
    static CPeriod PeriodoPrecedente(const QString &start, const QString &end);

    // "2014", "2.Quart '14", "Jan '14" for exact periods; otherwise both
    // ends, as "15 Jan / 20 Mar '14". Empty when a date has no year.
    QString CreaString_PeriodoEsatto(bool shortNames, const LangModule *lang = nullptr) const;

    // Names of period-length codes: months when positive, -1 daily,
    // -7 weekly, 0 none.
    static QString NomePeriodo(int code, const LangModule *lang = nullptr);
    static QString NomePeriodoMesi(int months, const LangModule *lang = nullptr);
    static QString NomePeriodoGiorni(int days, const LangModule *lang = nullptr);

    QString dataInizio;
    QString dataFine;
};
