/*
 * Records are kept in a vector, and the field-based operations go through them in list order using
 * a field number chosen by the caller. Access by index is checked first and reports failure
 * instead of touching the vector. Sorting writes each record's position before comparing, and the
 * text form is written in two passes, so that the width is known before the first line. Reading it
 * back splits the text into lines here and leaves the fields of each line to ContCampo.
 */
#include "base/common/listacontcampo.h"

#include "base/common/listastringutils.h"
#include "system/cstringconversione.h"

#include <algorithm>

void ListaContCampo::AddString(const QString &text)
{
    ContCampo record;
    record.CampoDatiSet(NcdReturnValue, text);
    record.CampoDatiSet(NcdText, text);
    record.CampoDatiSet(NcdSortValue, text);
    append(record);
}

bool ListaContCampo::EliminaContCampoAtIndex(int i)
{
    if (!IsValidIndex(i))
        return false;
    remove(i);
    return true;
}

bool ListaContCampo::SetContCampoAtIndex(int i, const ContCampo &record)
{
    if (!IsValidIndex(i))
        return false;
    (*this)[i] = record;
    return true;
}

bool ListaContCampo::GetContCampoAtIndex(int i, ContCampo &out) const
{
    // Emptied before the index check, so a failed call never leaves the record of an earlier one
    // in out.
    out = ContCampo();
    if (!IsValidIndex(i))
        return false;
    out = at(i);
    return true;
}

void ListaContCampo::SetValoreContCampo(int n, const QString &text)
{
    for (ContCampo &record : *this)
        record.CampoDatiSet(n, text);
}

QString ListaContCampo::GetReturnValueAtIndex(int i) const
{
    if (!IsValidIndex(i))
        return QString();
    return at(i).CampoDatiGet(NcdReturnValue);
}

int ListaContCampo::GetReturnValueliAtIndex(int i) const
{
    return CStringConversione::toInt(GetReturnValueAtIndex(i));
}

int ListaContCampo::FindValueUguale(int n, const QString &text) const
{
    for (int i = 0; i < size(); ++i)
        if (at(i).CampoDatiGet(n) == text)
            return i;
    return -1;
}

void ListaContCampo::TieniSoloSeValoreUguale(int n, const QString &text)
{
    // remove_if moves the kept records to the front in their order, and erase cuts off the
    // leftovers; without erase the list would keep its old size.
    erase(std::remove_if(begin(), end(), [&](const ContCampo &r) { return r.CampoDatiGet(n) != text; }), end());
}

CStringW ListaContCampo::GetDateMax(int n) const
{
    CStringW greatest;
    for (const ContCampo &record : *this) {
        const CStringW value(record.CampoDatiGet(n));
        if (value > greatest)
            greatest = value;
    }
    return greatest;
}

CStringW ListaContCampo::GetDateMin(int n, bool all) const
{
    // A starting value that real entries are expected to compare below. If none does, as with an
    // empty list, the result is the empty text and not this marker.
    const CStringW sentinel(QStringLiteral("999999999"));
    CStringW smallest = sentinel;
    for (const ContCampo &record : *this) {
        if (!all && record.IsEmpty())
            continue;
        const CStringW value(record.CampoDatiGet(n));
        if (value < smallest)
            smallest = value;
    }
    return smallest == sentinel ? CStringW() : smallest;
}

void ListaContCampo::Sort(const StruCampiChiaviSort &keys)
{
    // std::sort does not keep equal elements in order by itself, so the positions must be renewed
    // for the whole list before each sort.
    for (int i = 0; i < size(); ++i)
        (*this)[i].SetSortPosition(i);
    std::sort(begin(), end(), ListaContCampoSort(keys));
}

void ListaContCampo::Sort_ncdSortValue(bool ascending)
{
    StruCampiChiaviSort keys;
    keys.ncd[0] = NcdSortValue;
    keys.ascending[0] = ascending;
    Sort(keys);
}

void ListaContCampo::ConvToString(QString &out, QChar separator, bool quote) const
{
    out.clear();
    // Needs its own pass, because the first line must already be as wide as the widest record,
    // which may come last.
    int widest = 0;
    for (const ContCampo &record : *this)
        widest = std::max(widest, record.QueryMaxNcdUsed());
    QString line;
    for (const ContCampo &record : *this) {
        record.ConvToString(line, separator, quote, widest);
        out += line;
        out += QLatin1String("\r\n");
    }
}

void ListaContCampo::ConvFromString(const QString &text, QChar separator, bool quote)
{
    // The lines are read where they stand in the text (no copy of each
    // line): CR, LF, CR LF and LF CR end a line; text after the last break
    // is a last line, and an empty last line is none.
    clear();
    const QChar *d = text.constData();
    const int n = text.size();
    int breaks = 0;
    // Only an upper limit for the reservation: CR LF counts twice and breaks inside quotes count
    // too. "a\r\nb" reserves three places for two records.
    for (int i = 0; i < n; ++i)
        if (d[i] == QLatin1Char('\n') || d[i] == QLatin1Char('\r'))
            ++breaks;
    reserve(breaks + 1);
    // The view points into the caller's text without owning it, so the record has to be parsed
    // here, while that text is alive.
    auto add = [&](int from, int to) {
        ContCampo record;
        record.ConvFromString(QStringView(d + from, to - from), separator, quote);
        append(std::move(record));
    };
    int start = 0;
    bool inQuotes = false;
    for (int i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (quote) {
            // The same quote rule as ContCampo::ConvFromString: \" is a
            // literal quote, any other double quote opens or closes.
            if (c == QLatin1Char('\\') && i + 1 < n && d[i + 1] == QLatin1Char('"')) {
                // Steps over the escaped quote too; otherwise the next round would take it for an
                // opening or closing one.
                ++i;
                continue;
            }
            if (c == QLatin1Char('"')) {
                inQuotes = !inQuotes;
                continue;
            }
            // A line break between quotes belongs to the field and does not end the record. If a
            // quote is never closed, the rest of the text becomes one last line.
            if (inQuotes)
                continue;
        }
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        add(start, i);
        // Only two different break characters form a pair. In "a\r\n\r\nb" each CR takes its LF
        // along, giving "a", an empty record and "b", while "\n\n" is two breaks.
        if (i + 1 < n && (d[i + 1] == QLatin1Char('\r') || d[i + 1] == QLatin1Char('\n')) && d[i + 1] != c)
            ++i;
        start = i + 1;
    }
    if (start < n)
        add(start, n);
}
