// The period selection that report dialogs, balance computations and the
// accounting's parameter records carry: either the whole period of the
// accounting (nothing specified) or a start and an end date, each of which
// may be open, optionally labelled with a frequency and an id when it is
// one period of a series. Dates are stored texts "yyyyMMdd" and compare as
// texts; an empty date is lower than every date.
//
// It travels as numbered fields of a ContCampo (the period in fields
// base+20 to base+23), inside the stored records of the accounting
// properties, as XML inside named parameter sets, and is filled from the
// options of a command.
//
// It also names exact periods (month, quarter, half year, year), builds the
// abbreviations that identify the columns of period series ("2010Q03"),
// computes the n-th sub-period of a length and the whole period of an
// accounting document.
#pragma once

#include "base/document/parametridlg.h"
#include "system/cstringw.h"
#include "zelapp/periods/icontaperiodo.h"

#include <QString>

class LangModule;

class DatiSelezionaPeriodo : public ParametriDlgXML
{
public:
    enum { NCD_SORT_DEFAULT = 1010 }; // the date column of the transactions

    static const char *const XML_NAME; // "DatiSelezionaPeriodo"

    DatiSelezionaPeriodo();

    // Command options: "period_begin" and "period_end" ("yyyy-mm-dd"; an
    // empty value leaves that date) make the period specified when a date
    // is then set; "period_all", looked at only without both, makes it
    // unspecified. Without any of the three nothing changes.
    void ConvertFrom_Map(const QMap<QString, QString> &options) override;

    // Field form: base+1 the last page, base+20 start date, base+21 end
    // date, base+22 the specified flag (1 or absent), base+23 the sort
    // column. Frequency and period id have no field. Reading takes every
    // field as written, an absent one reading as empty or 0.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;
    // The base values are reset and the period becomes unspecified with
    // empty dates; frequency, id and sort column keep their values.
    void InitValues() override;
    // Reads the node's child "DatiSelezionaPeriodo", or the node itself; a
    // missing element leaves its field. Nothing for a null node.
    void FromXml(const QDomNode &node) override;
    // An element "DatiSelezionaPeriodo": intFrequency, csPeriodID,
    // csPeriodo_DataFine, csPeriodo_DataInizio ("yyyyMMdd"),
    // ncdCampoPerSort, periodoSpecificato, then the base record's element.
    QDomNode ToXml() const override;

    // --- Setting the period
    // Specified from start to end (either may be empty); frequency 0, no id.
    void SetPeriodo(const CStringW &start, const CStringW &end);
    // Only the specified flag and the two dates of the other record.
    void SetValori_Periodo(const DatiSelezionaPeriodo &other);
    // Specified exactly when a date is set.
    void SetPeriodo_IfDatePeriodo();
    // The number-th consecutive period of the length: months when length is
    // 1 or more, the first aligned on the calendar (periods counted from
    // January of the date's year); otherwise days (the absolute value, 0 a
    // single day), the first starting on the date. A number of 0 or less
    // leaves the dates. The id becomes the number, the frequency the length.
    void SetDateDaPeriodoNumero(const CStringW &date, int length, int number);
    // Takes the other record's period when this one is not specified (false
    // when neither is, or a date is then missing); with wholeYears the
    // period then runs from 1 January of the other's start year to 31
    // December of its end year.
    bool SetPeriodoComplessivo(const DatiSelezionaPeriodo &other, bool wholeYears);

    // --- Queries
    // The dates and id when specified, else empty.
    CStringW GetDataInizio() const;
    CStringW GetDataFine() const;
    QString GetPeriodID() const;
    // Both dates set (the specified flag is not looked at).
    bool IsDatePeriodValid() const;
    bool DataPrima_Periodo(const QString &date) const;
    bool DataOltre_Periodo(const QString &date) const;
    // Every date when not specified; else within both ends, included, an
    // empty end being open.
    bool DataEntro_Periodo(const QString &date) const;
    // "3M", "7D", or empty for no frequency.
    QString GetFrequency() const;
    // "Month", "Quarter", "Week", "%1 Months" ... translated; empty for 0.
    QString GetFrequencyEsatta(const LangModule *lang) const;
    // A copy widened to whole years when both dates are set.
    DatiSelezionaPeriodo GetAnnoCompleto() const;
    // The span of the first count periods of the length from this start,
    // cut short by this end.
    DatiSelezionaPeriodo GetPeriodoComplessivo(int length, int count) const;
    // "March 2010" ("Mar 2010" short), "1. Quarter 2010", "2. Semester
    // 2010", "2010"; empty for any other period.
    QString CreaString_PeriodoEsatto(bool shortNames, const LangModule *lang) const;
    // The display text of the range; empty when not specified.
    QString CreaString_Periodo() const;
    // "2010Y01", "2010S02", "2010Q03", "2010M09"; empty for other periods.
    QString AbbrevPeriodo_Get() const;
    // Unit attributes 4 start, 5 end, 6 frequency, 1 id, 8 display text.
    void SetAttributePeriodTabDati(ZDTabDati *table) const;
    // Flags, sort columns and both dates; frequency, id and base values are
    // not compared.
    bool operator==(const DatiSelezionaPeriodo &other) const;
    bool operator!=(const DatiSelezionaPeriodo &other) const { return !(*this == other); }

    // "2010Y01" -> "2009Y01"; empty unless 7 characters.
    static QString AbbrevPeriodo_GetPreviousYear(const QString &abbreviation);
    // "2010Q01" -> "2009Q04", "2010M06" -> "2010M05"; empty unless 7
    // characters of a known kind.
    static QString AbbrevPeriodo_GetPreviousPeriod(const QString &abbreviation);
    // The whole period of an accounting document: its accounting period
    // stretched to every transaction date (an undated non-empty row makes
    // the start the opening date). With clearStart the start is cleared
    // when no transaction has a date. Unspecified for a null object. The
    // accounting object (ContBase) is read through IContaPeriodo
    // (datiselezionaperiodo_conta.cpp).
    static DatiSelezionaPeriodo GetPeriodoConta(const IContaPeriodo *conta, bool clearStart);

    bool periodoSpecificato = false;
    CStringW csPeriodo_DataInizio;
    CStringW csPeriodo_DataFine;
    QString csPeriodID;
    // Months when positive, days when negative (-7 a week), 0 none.
    qint32 intFrequency = 0;
    qint32 ncdCampoPerSort = NCD_SORT_DEFAULT;
};
