/*
 * Holds a date range together with a flag that says whether the range counts, and converts it to
 * and from record fields, command options and XML. The setters change the raw dates and the flag;
 * GetDataInizio, GetDataFine and GetPeriodID return their values only while the flag is on,
 * whereas the conversions, IsDatePeriodValid and the comparison use the raw fields. Series of
 * periods are computed by stepping from one period to the day after its end. The names and
 * abbreviations of exact periods both start from periodoEsatto, which classifies the two dates.
 */
#include "zelapp/periods/datiselezionaperiodo.h"

#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "system/cdate.h"
#include "system/contcampo.h"
#include "system/cperiod.h"
#include "system/languagedll.h"
#include "system/xmlserialiser.h"

#include <QCoreApplication>
#include <QDomDocument>

namespace {
// Offsets added to the caller's base: with base 100 the start date is field 120 and the sort
// column field 123. They describe stored records, so changing a number would make existing records
// read wrongly.
enum { kInizio = 20, kFine = 21, kSpecificato = 22, kSort = 23 };
}

const char *const DatiSelezionaPeriodo::XML_NAME = "DatiSelezionaPeriodo";

DatiSelezionaPeriodo::DatiSelezionaPeriodo() = default;

// Frequency and period id are not part of the field form, so an object that is reused keeps those
// it had before the call.
void DatiSelezionaPeriodo::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgXML::ConvertFrom_ContCampo(record, base);
    csPeriodo_DataInizio = record.CampoDatiGet(base + kInizio);
    csPeriodo_DataFine = record.CampoDatiGet(base + kFine);
    periodoSpecificato = record.CampoDatiGetli(base + kSpecificato) != 0;
    // An absent field gives 0 here, not NCD_SORT_DEFAULT, because the value set at construction is
    // overwritten in any case.
    ncdCampoPerSort = qint32(record.CampoDatiGetli(base + kSort));
}

// Writes the raw dates and not the results of the getters, so dates kept behind a switched-off
// flag survive a round trip through the record.
void DatiSelezionaPeriodo::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgXML::ConvertTo_ContCampo(record, base);
    record.CampoDatiSet(base + kInizio, csPeriodo_DataInizio);
    record.CampoDatiSet(base + kFine, csPeriodo_DataFine);
    record.CampoDatiSetli(base + kSpecificato, periodoSpecificato ? 1 : 0);
    record.CampoDatiSetli(base + kSort, ncdCampoPerSort);
}

void DatiSelezionaPeriodo::InitValues()
{
    ParametriDlgXML::InitValues();
    periodoSpecificato = false;
    csPeriodo_DataInizio.clear();
    csPeriodo_DataFine.clear();
}

void DatiSelezionaPeriodo::ConvertFrom_Map(const QMap<QString, QString> &options)
{
    ParametriDlgXML::ConvertFrom_Map(options);
    const auto begin = options.constFind(QStringLiteral("period_begin"));
    const auto end = options.constFind(QStringLiteral("period_end"));
    // The test is for the presence of the keys, not for their values. A "period_begin" with an
    // empty value gets past this return, leaves the start date alone and still has the flag
    // recomputed below.
    if (begin == options.cend() && end == options.cend()) {
        // Only the flag is switched off; the dates stay in their fields, hidden by the getters.
        if (options.contains(QStringLiteral("period_all")))
            periodoSpecificato = false;
        return;
    }
    if (begin != options.cend() && !begin.value().isEmpty())
        csPeriodo_DataInizio = CDate::FromIsoDate(begin.value());
    if (end != options.cend() && !end.value().isEmpty())
        csPeriodo_DataFine = CDate::FromIsoDate(end.value());
    // The flag follows from both dates, including one that was there before. With a start of
    // 20100101 already set, "period_end" = "2010-03-31" alone gives the specified period 20100101
    // to 20100331.
    SetPeriodo_IfDatePeriodo();
}

void DatiSelezionaPeriodo::FromXml(const QDomNode &node)
{
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    if (from.isNull())
        return;
    XmlSerialiser::XmlToi(from, QStringLiteral("intFrequency"), intFrequency);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csPeriodID"), csPeriodID);
    // The text is loaded with the current date first, so that a missing element writes the old
    // value back.
    QString text = csPeriodo_DataFine;
    XmlSerialiser::XmlToQString(from, QStringLiteral("csPeriodo_DataFine"), text);
    csPeriodo_DataFine = text;
    // Must be reloaded before the second read: otherwise a missing start element would store the
    // end date as the start.
    text = csPeriodo_DataInizio;
    XmlSerialiser::XmlToQString(from, QStringLiteral("csPeriodo_DataInizio"), text);
    csPeriodo_DataInizio = text;
    XmlSerialiser::XmlToi(from, QStringLiteral("ncdCampoPerSort"), ncdCampoPerSort);
    XmlSerialiser::XmlToBool(from, QStringLiteral("periodoSpecificato"), periodoSpecificato);
    // The base reads from this object's element and not from the node passed in, because ToXml
    // nests the base's element inside it.
    ParametriDlgXML::FromXml(from);
}

QDomNode DatiSelezionaPeriodo::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::CreateNode(QStringLiteral("intFrequency"), QString::number(intFrequency), element);
    XmlSerialiser::StringToXml(QStringLiteral("csPeriodID"), csPeriodID, element);
    XmlSerialiser::StringToXml(QStringLiteral("csPeriodo_DataFine"), csPeriodo_DataFine, element);
    XmlSerialiser::StringToXml(QStringLiteral("csPeriodo_DataInizio"), csPeriodo_DataInizio, element);
    XmlSerialiser::CreateNode(QStringLiteral("ncdCampoPerSort"), QString::number(ncdCampoPerSort), element);
    XmlSerialiser::BoolToXml(QStringLiteral("periodoSpecificato"), periodoSpecificato, element);
    XmlSerialiser::AppendCopy(element, ParametriDlgXML::ToXml());
    return element;
}

// The period is specified even when both dates are empty; DataEntro_Periodo then accepts every
// date. SetPeriodo_IfDatePeriodo would turn the flag off in that case.
void DatiSelezionaPeriodo::SetPeriodo(const CStringW &start, const CStringW &end)
{
    intFrequency = 0;
    csPeriodID.clear();
    periodoSpecificato = true;
    csPeriodo_DataInizio = start;
    csPeriodo_DataFine = end;
}

void DatiSelezionaPeriodo::SetValori_Periodo(const DatiSelezionaPeriodo &other)
{
    periodoSpecificato = other.periodoSpecificato;
    csPeriodo_DataInizio = other.csPeriodo_DataInizio;
    csPeriodo_DataFine = other.csPeriodo_DataFine;
}

void DatiSelezionaPeriodo::SetPeriodo_IfDatePeriodo()
{
    periodoSpecificato = !csPeriodo_DataInizio.isEmpty() || !csPeriodo_DataFine.isEmpty();
}

// Walks from the first period to the wanted one. For 20100215, length 3 and number 2, the first
// pass gives 20100101 to 20100331 and moves on to 20100401; the second gives 20100401 to 20100630,
// with id "2" and frequency 3. With a number below 1 the loop does not run, yet the flag is set
// and the id and frequency are cleared.
void DatiSelezionaPeriodo::SetDateDaPeriodoNumero(const CStringW &date, int length, int number)
{
    intFrequency = 0;
    csPeriodID.clear();
    periodoSpecificato = true;
    const bool months = length >= 1;
    // A length of 0 steps by single days just as -1 does, but it is stored as frequency 0, so
    // GetFrequency returns an empty text for it.
    const int days = months ? 0 : (length == 0 ? 1 : -length);
    // A copy is needed because date is a reference and may be this object's own start date, which
    // the loop overwrites.
    QString current = date;
    for (int i = 1; i <= number; ++i) {
        csPeriodID = QString::number(i);
        intFrequency = length;
        if (current.isEmpty()) {
            // Past the last year a date can have (or no date at all): every
            // further period is empty too, so the loop need not run on.
            csPeriodID = QString::number(number);
            csPeriodo_DataInizio.clear();
            csPeriodo_DataFine.clear();
            break;
        }
        if (months) {
            const QString start = CDate::GetPrimaDataPeriodo(current, length);
            const QString end = CDate::GetUltimaDataPeriodo(current, length);
            csPeriodo_DataInizio = start;
            csPeriodo_DataFine = end;
            // The day after an aligned end is the first day of the next period, so only the first
            // pass can start from a date inside its period.
            current = CDate::AggiungiGiorni(end, 1);
        } else {
            csPeriodo_DataInizio = current;
            // Both ends are included, hence one day less: length -7 from 20100104 ends on
            // 20100110, and the next period starts on 20100111.
            csPeriodo_DataFine = CDate::AggiungiGiorni(current, days - 1);
            current = CDate::AggiungiGiorni(current, days);
        }
    }
}

bool DatiSelezionaPeriodo::SetPeriodoComplessivo(const DatiSelezionaPeriodo &other, bool wholeYears)
{
    if (!periodoSpecificato) {
        if (!other.periodoSpecificato)
            return false;
        csPeriodo_DataInizio = other.csPeriodo_DataInizio;
        csPeriodo_DataFine = other.csPeriodo_DataFine;
        periodoSpecificato = true;
        // On this false the other record's dates have already been copied and the flag set, so the
        // object has changed although the call reports no complete period.
        if (csPeriodo_DataInizio.isEmpty() || csPeriodo_DataFine.isEmpty())
            return false;
    }
    if (!wholeYears)
        return true;
    // The years come from the other record even when this one had its own period, whose dates are
    // then replaced. Another period of 20100315 to 20110210 gives 20100101 to 20111231.
    csPeriodo_DataInizio = CDate::CreaData(CDate::GetAnno(other.csPeriodo_DataInizio), 1, 1);
    csPeriodo_DataFine = CDate::CreaData(CDate::GetAnno(other.csPeriodo_DataFine), 12, 31);
    return true;
}

CStringW DatiSelezionaPeriodo::GetDataInizio() const
{
    return periodoSpecificato ? csPeriodo_DataInizio : CStringW();
}

CStringW DatiSelezionaPeriodo::GetDataFine() const
{
    return periodoSpecificato ? csPeriodo_DataFine : CStringW();
}

QString DatiSelezionaPeriodo::GetPeriodID() const
{
    return periodoSpecificato ? csPeriodID : QString();
}

bool DatiSelezionaPeriodo::IsDatePeriodValid() const
{
    return !csPeriodo_DataInizio.isEmpty() && !csPeriodo_DataFine.isEmpty();
}

// Dates in the form yyyyMMdd sort as texts in calendar order. An empty date sorts lowest, so it
// counts as before any period that has a start.
bool DatiSelezionaPeriodo::DataPrima_Periodo(const QString &date) const
{
    return periodoSpecificato && !csPeriodo_DataInizio.isEmpty() && date < csPeriodo_DataInizio.toString();
}

bool DatiSelezionaPeriodo::DataOltre_Periodo(const QString &date) const
{
    return periodoSpecificato && !csPeriodo_DataFine.isEmpty() && date > csPeriodo_DataFine.toString();
}

// An empty date is outside when a start is set, but inside when only an end is set.
bool DatiSelezionaPeriodo::DataEntro_Periodo(const QString &date) const
{
    if (!periodoSpecificato)
        return true;
    if (!csPeriodo_DataInizio.isEmpty() && date < csPeriodo_DataInizio.toString())
        return false;
    return csPeriodo_DataFine.isEmpty() || date <= csPeriodo_DataFine.toString();
}

QString DatiSelezionaPeriodo::GetFrequency() const
{
    if (intFrequency > 0)
        return QString::number(intFrequency) + QLatin1Char('M');
    if (intFrequency < 0)
        return QString::number(-qint64(intFrequency)) + QLatin1Char('D');
    return QString();
}

QString DatiSelezionaPeriodo::GetFrequencyEsatta(const LangModule *lang) const
{
    // Lengths with a name of their own are picked out first; number 0 asks for the name of the
    // unit, such as "Month", and not of a particular month. Other lengths get a counted name: 2
    // goes to NomePeriodoMesi and -14 to NomePeriodoGiorni as 14.
    switch (intFrequency) {
    case 0: return QString();
    case -1: return CDate::NomeGiorno(0, lang);
    case -7: return CDate::NomeSettimana(lang);
    case 1: return CDate::NomeMese(0, lang);
    case 3: return CDate::NomeTrimestre(0, lang);
    case 6: return CDate::NomeSemestre(0, lang);
    case 12: return CDate::NomeAnno(lang);
    default: break;
    }
    return intFrequency < 0 ? CPeriod::NomePeriodoGiorni(int(-qint64(intFrequency)), lang)
                            : CPeriod::NomePeriodoMesi(intFrequency, lang);
}

DatiSelezionaPeriodo DatiSelezionaPeriodo::GetAnnoCompleto() const
{
    DatiSelezionaPeriodo copy = *this;
    // With one end open neither date is widened. The flag is not looked at, and the copy keeps it
    // along with the frequency and id.
    if (!csPeriodo_DataInizio.isEmpty() && !csPeriodo_DataFine.isEmpty()) {
        copy.csPeriodo_DataInizio = CDate::CreaData(CDate::GetAnno(csPeriodo_DataInizio), 1, 1);
        copy.csPeriodo_DataFine = CDate::CreaData(CDate::GetAnno(csPeriodo_DataFine), 12, 31);
    }
    return copy;
}

// Takes the start of the first period and the end of the last one reached. From 20100101 to
// 20100515 with length 3 and count 4, the first end 20100331 is too early and the second,
// 20100630, stops the loop, so the result is 20100101 to 20100630. With a count below 1 the dates
// stay as they are.
DatiSelezionaPeriodo DatiSelezionaPeriodo::GetPeriodoComplessivo(int length, int count) const
{
    DatiSelezionaPeriodo result = *this;
    result.periodoSpecificato = true;
    QString lastEnd = csPeriodo_DataFine;
    DatiSelezionaPeriodo work;
    for (int i = 1; i <= count; ++i) {
        // Each pass computes its period again from the original start, so the work grows with the
        // square of the count.
        work.SetDateDaPeriodoNumero(csPeriodo_DataInizio, length, i);
        if (i == 1)
            result.csPeriodo_DataInizio = work.csPeriodo_DataInizio;
        lastEnd = work.csPeriodo_DataFine;
        // An empty end date is lower than any text, so an open period stops after its first
        // sub-period.
        if (lastEnd >= csPeriodo_DataFine.toString())
            break;
    }
    result.csPeriodo_DataFine = lastEnd;
    return result;
}

namespace {

// The exact period of two dates, shared by the names and the abbreviations:
// kind 'Y', 'M', 'Q' or 'S' and its number, or kind 0.
struct PeriodoEsatto
{
    char kind = 0;
    int number = 0;
    // Filled as soon as both dates lie in the same year, even if no exact period is found, so
    // callers must test kind and not year.
    int year = 0;
};

PeriodoEsatto periodoEsatto(const QString &start, const QString &end)
{
    PeriodoEsatto p;
    // The year is read only from a full 8-character date. An empty date gives year 0 and thus kind
    // 0, which is how an unspecified period ends up without a name.
    const int startYear = start.size() == 8 ? CDate::GetAnno(start) : 0;
    const int endYear = end.size() == 8 ? CDate::GetAnno(end) : 0;
    if (startYear == 0 || startYear != endYear)
        return p;
    p.year = startYear;
    // The month, quarter and half-year tests return the number of the period, with 0 passing on to
    // the next test. 20100701 to 20100930 is no year and no month, and becomes kind 'Q' with
    // number 3.
    if (CDate::GetPeriodoEsatto_Anno(start, end)) {
        p.kind = 'Y';
        p.number = 1;
    } else if (const int m = CDate::GetPeriodoEsatto_Mese(start, end)) {
        p.kind = 'M';
        p.number = m;
    } else if (const int q = CDate::GetPeriodoEsatto_Trim(start, end)) {
        p.kind = 'Q';
        p.number = q;
    } else if (const int s = CDate::GetPeriodoEsatto_Sem(start, end)) {
        p.kind = 'S';
        p.number = s;
    }
    return p;
}

// The padding gives abbreviations of a four-digit year their fixed 7 characters, which the two
// previous-period functions require and cut by position.
QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString DatiSelezionaPeriodo::CreaString_PeriodoEsatto(bool shortNames, const LangModule *lang) const
{
    const PeriodoEsatto p = periodoEsatto(GetDataInizio(), GetDataFine());
    const QString year = QString::number(p.year);
    QString name;
    switch (p.kind) {
    case 'Y': return year;
    case 'M': name = shortNames ? CDate::NomeMeseCorto(p.number, lang) : CDate::NomeMese(p.number, lang); break;
    case 'Q': name = shortNames ? CDate::NomeTrimestreCorto(p.number, lang) : CDate::NomeTrimestre(p.number, lang); break;
    case 'S': name = shortNames ? CDate::NomeSemestreCorto(p.number, lang) : CDate::NomeSemestre(p.number, lang); break;
    default: return QString();
    }
    return name + QLatin1Char(' ') + year;
}

QString DatiSelezionaPeriodo::CreaString_Periodo() const
{
    if (!periodoSpecificato)
        return QString();
    return AppExtention::CreaQStringPeriodo(csPeriodo_DataInizio, csPeriodo_DataFine);
}

QString DatiSelezionaPeriodo::AbbrevPeriodo_Get() const
{
    const PeriodoEsatto p = periodoEsatto(GetDataInizio(), GetDataFine());
    if (!p.kind)
        return QString();
    return QString::number(p.year) + QLatin1Char(p.kind) + twoDigits(p.number);
}

void DatiSelezionaPeriodo::SetAttributePeriodTabDati(ZDTabDati *table) const
{
    if (!table)
        return;
    table->SetAttribute(4, GetDataInizio());
    table->SetAttribute(5, GetDataFine());
    // GetFrequency does not look at the flag, so an unspecified period still writes its frequency
    // while the dates, id and display text are empty.
    table->SetAttribute(6, GetFrequency());
    table->SetAttribute(1, GetPeriodID());
    table->SetAttribute(8, CreaString_Periodo());
}

// The raw dates count even when both flags are off, so two unspecified records with different
// dates left in them are not equal.
bool DatiSelezionaPeriodo::operator==(const DatiSelezionaPeriodo &other) const
{
    return periodoSpecificato == other.periodoSpecificato && ncdCampoPerSort == other.ncdCampoPerSort
           && csPeriodo_DataInizio == other.csPeriodo_DataInizio && csPeriodo_DataFine == other.csPeriodo_DataFine;
}

QString DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousYear(const QString &abbreviation)
{
    if (abbreviation.size() != 7)
        return QString();
    // The last three characters, kind and number, are carried over unchanged: "2010Q03" becomes
    // "2009" followed by "Q03".
    return QString::number(abbreviation.left(4).toInt() - 1) + abbreviation.right(3);
}

QString DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod(const QString &abbreviation)
{
    if (abbreviation.size() != 7)
        return QString();
    int year = abbreviation.left(4).toInt();
    const QChar kind = abbreviation.at(4);
    int number = abbreviation.mid(5, 2).toInt();
    // The first period of a year steps back to the last one of the year before: "2010S01" gives
    // "2009S02". For 'Y' the number stays 1, so each step is a whole year.
    if (number < 2) {
        --year;
        switch (kind.toLatin1()) {
        case 'M': number = 12; break;
        case 'Q': number = 4; break;
        case 'S': number = 2; break;
        case 'Y': number = 1; break;
        default: return QString();
        }
    } else {
        --number;
    }
    return QString::number(year) + kind + twoDigits(number);
}
