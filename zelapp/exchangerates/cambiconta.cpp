// The exchange-rate lookups and conversions of CambiConta.
//
// Every multi-currency transaction asks for the rate valid at its date, so
// the lookups must not scan the rate table. They answer from an index of
// the rows: per currency pair (currency, reference) the rows sorted by date
// and then by table position, and per date and currency the rows that quote
// that currency or are quoted against it, in table order. A lookup is then
// a binary search, with exactly the answers of a scan in table order (the
// greatest date not after the given one, the first such row on a tie).
//
// The index is built for one version of the rows and kept in a small cache
// per thread. It holds a shared copy of the row list: any write to the
// rows makes the list detach from that copy, so a changed list no longer
// shares its storage with the copy and the next lookup builds a new index.
// A stale index can thus never answer.
#include "zelapp/exchangerates/cambiconta.h"

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/app/ru2app.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "zelapp/texts/cambimsg.h"
#include "zelapp/exchangerates/cambitext.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/accounting/datibaseconta.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QVector>

#include <algorithm>
#include <memory>

namespace {

using S = CambiConta;

QString campo(const TipoRiga &row, qint32 ncd)
{
    return row.CampoDatiGet(ncd);
}

// Turns a rate row the other way round: currency and reference currency
// change places and the multiplier changes sign (an empty or zero one
// becomes -1, the rate itself stays as written).
void invertiVersoCambio(TipoRiga &row)
{
    // Works on the text, so the digits stay as typed: "100" becomes "-100", "-100" becomes "100",
    // and "" or "0" becomes "-1".
    QString m = campo(row, S::NCD_MOLTIPLICATORE);
    if (m.isEmpty() || CDecimal(m).IsZero())
        m = QStringLiteral("-1");
    else if (m.startsWith(QLatin1Char('-')))
        m.remove(0, 1);
    else
        m.prepend(QLatin1Char('-'));
    row.CampoDatiSet(S::NCD_MOLTIPLICATORE, m);
    // The reference has to be saved first, since the next line overwrites its field with the
    // currency.
    const QString reference = campo(row, S::NCD_DIVISARIF);
    row.CampoDatiSet(S::NCD_DIVISARIF, campo(row, S::NCD_DIVISA));
    row.CampoDatiSet(S::NCD_DIVISA, reference);
}

// ---------------------------------------------------------------------------
// The index

struct VoceData
{
    // The date as the row stores it. It is compared as text, so an undated row, with its empty
    // string, sorts before every dated one.
    QString data;
    int riga;
};

// Orders by date, then by table position. A search key with position -1 therefore stands just
// before the first real row of its date, which is how the lookups find the earliest row in the
// table.
bool primaDi(const VoceData &a, const VoceData &b)
{
    const int c = a.data.compare(b.data);
    return c < 0 || (c == 0 && a.riga < b.riga);
}

// The control character between the parts keeps different pairs apart: "AB" with "C" and "A" with
// "BC" would otherwise give the same key.
QString chiave(const QString &a, const QString &b)
{
    return a + QChar(0x1f) + b;
}

// Two hashes over one version of the rows: m_coppie answers the direct lookups by currency pair,
// m_legami supplies the candidates for a rate through a third currency. Both store row positions,
// which are good only for the rows the index was built from.
class IndiceCambi
{
public:
    explicit IndiceCambi(const RigaList &rows)
        : m_copia(rows)
    {
        const qint64 n = rows.count();
        for (qint64 i = 0; i < n; ++i) {
            const TipoRiga &row = rows.at(i);
            const QString currency = campo(row, S::NCD_DIVISA);
            const QString reference = campo(row, S::NCD_DIVISARIF);
            const QString date = campo(row, S::NCD_DATA);
            // The pair is entered as written, empty sides included, because an empty reference is
            // a key the lookups ask for.
            m_coppie[chiave(currency, reference)].append(VoceData{date, int(i)});
            if (!currency.isEmpty())
                m_legami[chiave(date, currency)].append(int(i));
            // A row that quotes a currency against itself was already entered by the line before;
            // the second test keeps it from being listed twice under the same key.
            if (!reference.isEmpty() && reference != currency)
                m_legami[chiave(date, reference)].append(int(i));
        }
        // Appended in table order: a stable sort by date keeps it within a date.
        for (auto it = m_coppie.begin(); it != m_coppie.end(); ++it)
            std::stable_sort(it->begin(), it->end(),
                             [](const VoceData &a, const VoceData &b) { return a.data < b.data; });
    }

    // Still the index of these rows: they share their storage with the copy
    // taken at build time, which only an unchanged list does.
    bool Valido(const RigaList &rows) const
    {
        // The counts are compared first so that at(0) below is reached only when both lists have a
        // row, or neither has.
        if (rows.count() != m_copia.count())
            return false;
        // The address of the first row tells whether the storage is still shared. Empty lists have
        // no such address, but an index of no rows gives the right answer for each of them.
        return rows.count() == 0 || &rows.at(0) == &m_copia.at(0);
    }

    // The rows of a pair, sorted by date and position.
    const QVector<VoceData> *Coppia(const QString &currency, const QString &reference) const
    {
        // The pointer leads into the hash and lives as long as the index does; null means that no
        // row quotes this pair.
        const auto it = m_coppie.constFind(chiave(currency, reference));
        return it == m_coppie.constEnd() ? nullptr : &it.value();
    }
    const QVector<int> *Legami(const QString &date, const QString &currency) const
    {
        const auto it = m_legami.constFind(chiave(date, currency));
        return it == m_legami.constEnd() ? nullptr : &it.value();
    }

private:
    // Kept for its storage: holding it makes a writer detach, and it also gives Valido the address
    // to compare with. Without it a changed list could keep the same address.
    RigaList m_copia;
    QHash<QString, QVector<VoceData>> m_coppie;
    QHash<QString, QVector<int>> m_legami;
};

// One switch for all threads. When it is off, indice returns null and each lookup falls back to
// its scan, which must give the same answers as the index.
bool g_indiceAttivo = true;

// The index of the rows, from the cache of this thread or built now.
const IndiceCambi *indice(const RigaList &rows)
{
    if (!g_indiceAttivo)
        return nullptr;
    // Two slots, the latest used first, so that work alternating between two tables does not
    // rebuild an index each time. The cache owns the index: a returned pointer must not be kept
    // across calls for other lists, which may push it out.
    thread_local std::shared_ptr<IndiceCambi> cache[2];
    for (int i = 0; i < 2; ++i) {
        if (cache[i] && cache[i]->Valido(rows)) {
            if (i == 1)
                std::swap(cache[0], cache[1]);
            return cache[0].get();
        }
    }
    // On a miss the newer index moves to the second slot and the older one is dropped.
    cache[1] = std::move(cache[0]);
    cache[0] = std::make_shared<IndiceCambi>(rows);
    return cache[0].get();
}

// The first row of the pair at exactly the date; -1 when none.
qint64 primaAllaData(const RigaList &rows, const QString &date, const QString &currency, const QString &reference)
{
    if (const IndiceCambi *idx = indice(rows)) {
        const QVector<VoceData> *v = idx->Coppia(currency, reference);
        if (!v)
            return -1;
        // Position -1 lands on the first entry of the date, which is the lowest table position. If
        // the pair has no row at that date, the search stops at a later date or at the end, hence
        // the check that follows.
        const auto it = std::lower_bound(v->begin(), v->end(), VoceData{date, -1}, primaDi);
        return it != v->end() && it->data == date ? it->riga : -1;
    }
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        if (campo(row, S::NCD_DIVISA) == currency && campo(row, S::NCD_DIVISARIF) == reference
            && campo(row, S::NCD_DATA) == date)
            return i;
    }
    return -1;
}

// The row of the pair valid at the date: the greatest date not after it,
// the first in table order on a tie; -1 when none.
qint64 validaAllaData(const RigaList &rows, const QString &date, const QString &currency, const QString &reference)
{
    if (const IndiceCambi *idx = indice(rows)) {
        const QVector<VoceData> *v = idx->Coppia(currency, reference);
        if (!v)
            return -1;
        // Finds the first entry dated after the date. Undated entries come first in the list, so
        // they serve when no dated row is early enough; asked with an empty date, the search can
        // end on undated rows alone.
        const auto after = std::upper_bound(v->begin(), v->end(), date,
                                            [](const QString &d, const VoceData &e) { return d < e.data; });
        if (after == v->begin())
            return -1;
        // The entry before has the best date but is the last row of a tie, so a second search goes
        // back to the first. With 20240101 in rows 4 and 9 and 20240301 in row 2, a lookup at
        // 20240215 stops before row 2, takes 20240101 and returns row 4.
        const QString &best = (after - 1)->data;
        return std::lower_bound(v->begin(), after, VoceData{best, -1}, primaDi)->riga;
    }
    qint64 found = -1;
    QString best;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        if (campo(row, S::NCD_DIVISA) != currency || campo(row, S::NCD_DIVISARIF) != reference)
            continue;
        const QString rowDate = campo(row, S::NCD_DATA);
        if (date < rowDate)
            continue;
        // The strict comparison keeps the first row on a tie, as the index does. The test on found
        // lets an undated row in, whose empty date is not greater than the initial best.
        if (found < 0 || best < rowDate) {
            found = i;
            best = rowDate;
        }
    }
    return found;
}

// The rows dated exactly at the date that quote the currency or are quoted
// against it, in table order.
QVector<int> legamiAllaData(const RigaList &rows, const QString &date, const QString &currency)
{
    if (const IndiceCambi *idx = indice(rows)) {
        const QVector<int> *v = idx->Legami(date, currency);
        // Returned by value, so a caller can run further lookups while it walks the list, even if
        // they replace the index in the cache. The index has no entry for an empty currency; both
        // callers refuse one beforehand.
        return v ? *v : QVector<int>();
    }
    QVector<int> out;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        if (campo(row, S::NCD_DATA) == date
            && (campo(row, S::NCD_DIVISA) == currency || campo(row, S::NCD_DIVISARIF) == currency))
            out.append(int(i));
    }
    return out;
}

// The row that quotes a currency against itself.
void rigaUnitaria(const QString &currency, TipoRiga &out)
{
    // Clears whatever the caller's row held. The multiplier stays empty, which the conversions
    // count as 1, so an amount converts to itself apart from rounding.
    out = TipoRiga();
    out.CampoDatiSet(S::NCD_CAMBIO, QStringLiteral("1"));
    out.CampoDatiSet(S::NCD_DIVISA, currency);
    out.CampoDatiSet(S::NCD_DIVISARIF, currency);
}

// m of a rate row: empty or zero counts as 1.
CDecimal moltiplicatore(const QString &text)
{
    // The sign of the result carries the direction. Positive: the rate is the amount of currency
    // for m units of the reference. Negative: it is the amount of reference for |m| units of the
    // currency. Callers split it with GetSign and Abs, and dividing by the absolute value is
    // possible because zero never comes back.
    CDecimal m(text);
    if (text.isEmpty() || m.IsZero() || !m.IsFinite())
        return CDecimal(QStringLiteral("1"));
    return m;
}

CStringW scrivi(const CDecimal &value, const CArrotonda &rounding)
{
    CStringW out;
    out.ConvFromNum(value, rounding);
    return out;
}

// Tries the pair as quoted, then the opposite quotation turned round, so a row written in the
// wanted direction wins even over a later dated opposite one. With storico the rows valid at the
// date count, otherwise those dated exactly at it.
bool diretto(const RigaList &rows, const CStringW &date, const QString &reference, const QString &currency,
             TipoRiga &out, bool storico)
{
    // Equal currencies need no row in the table. Two empty codes are equal too and also give the
    // unit row.
    if (reference == currency) {
        rigaUnitaria(currency, out);
        return true;
    }
    if (storico) {
        if (S::TrovaRigaCambio_Storico_Diretto_Diretto(rows, date, reference, currency, out))
            return true;
        return S::TrovaRigaCambio_Storico_Diretto_Inverso(rows, date, reference, currency, out);
    }
    if (S::TrovaRigaCambio_Diretto_Diretto(rows, date, reference, currency, out))
        return true;
    return S::TrovaRigaCambio_Diretto_Inverso(rows, date, reference, currency, out);
}

// Empty means that no folder was set and the application's standard directory is used; otherwise
// it ends with a slash.
QString g_cartellaStandard;

} // namespace

// Brings the record back to "no finding" for the given row, so that the flags of an earlier check
// do not add to the new one.
void TipoCambiConta::AzzeraValori(long row)
{
    StatoErrore = 0;
    NrRiga = row;
    CambioSenzaDataMancante = false;
    CambioDoppio = false;
    MoltiplicatoreDiverso = false;
}

void CambiConta::SetIndiceCambiAttivo(bool active)
{
    g_indiceAttivo = active;
}

// ---------------------------------------------------------------------------
// Reversing rows

bool CambiConta::RaddrizzaCambio(const QString &currency, TipoRiga &row)
{
    // On success the given currency is the row's reference. The reference side is tested first, so
    // a row that already stands right, or quotes the currency against itself, is left as it is. On
    // false the row is unchanged.
    if (campo(row, NCD_DIVISARIF) == currency)
        return true;
    if (campo(row, NCD_DIVISA) != currency)
        return false;
    invertiVersoCambio(row);
    return true;
}

bool CambiConta::RaddrizzaCambioAzzeraMolt(const CArrotonda &rounding, const QString &currency, TipoRiga &row)
{
    // Both sides are read before anything is turned, since turning the row exchanges them.
    const bool isReference = campo(row, NCD_DIVISARIF) == currency;
    const bool isCurrency = campo(row, NCD_DIVISA) == currency;
    if (!isReference && !isCurrency)
        return false;
    // Unlike RaddrizzaCambio, a row quoting the currency against itself is
    // turned too: its empty multiplier becomes -1, so its rates are rewritten
    // with twelve decimals like those of every other row.
    if (isCurrency)
        invertiVersoCambio(row);
    // Read after the turn, so a row that was turned has a multiplier here even if it had none
    // before. A row that needed no turn and has no multiplier keeps its rates exactly as written.
    const QString m = campo(row, NCD_MOLTIPLICATORE);
    const CArrotonda twelve(12, rounding.GetRoundingType());
    if (!m.isEmpty()) {
        // Only the size goes into the rates: with multiplier 100 a rate of 125 becomes 1.25, and
        // with -100 a rate of 80 becomes 0.8. Afterwards the multiplier is emptied, so the rates
        // stand for one unit.
        const CDecimal divisor = CDecimal(m).Abs();
        for (qint32 ncd : {qint32(NCD_CAMBIO), qint32(NCD_CAMBIOAPERTURA)}) {
            CDecimal rate = row.CampoDatiGetDecimal(ncd);
            if (!divisor.IsZero())
                rate /= divisor;
            row.CampoDatiSet(ncd, scrivi(rate, twelve));
        }
    }
    row.CampoDatiSet(NCD_MOLTIPLICATORE, QString());
    return true;
}

// ---------------------------------------------------------------------------
// Direct lookups

bool CambiConta::TrovaRigaCambio_Diretto_Diretto(const RigaList &rows, const CStringW &date,
                                                   const QString &reference, const QString &currency, TipoRiga &out)
{
    // An empty currency is refused, while an empty reference is allowed and finds the rows that
    // leave the reference blank.
    if (currency.isEmpty())
        return false;
    const qint64 i = primaAllaData(rows, date, currency, reference);
    if (i < 0)
        return false;
    out = rows.at(i);
    return true;
}

bool CambiConta::TrovaRigaCambio_Diretto_Inverso(const RigaList &rows, const CStringW &date,
                                                   const QString &reference, const QString &currency, TipoRiga &out)
{
    if (reference.isEmpty() || currency.isEmpty())
        return false;
    // Currency and reference change places in the search, to find the row that quotes the pair the
    // other way.
    const qint64 i = primaAllaData(rows, date, reference, currency);
    if (i < 0)
        return false;
    out = rows.at(i);
    // Works on the copy in out, so the table keeps its row. The rate is not inverted; the changed
    // sign of the multiplier tells the conversions to divide where they would have multiplied.
    RaddrizzaCambio(reference, out);
    return true;
}

bool CambiConta::TrovaRigaCambio_Diretto(const RigaList &rows, const CStringW &date, const QString &reference,
                                           const QString &currency, TipoRiga &out)
{
    return diretto(rows, date, reference, currency, out, false);
}

bool CambiConta::TrovaRigaCambio_Storico_Diretto_Diretto(const RigaList &rows, const CStringW &date,
                                                           const QString &reference, const QString &currency,
                                                           TipoRiga &out)
{
    if (currency.isEmpty())
        return false;
    // Differs from the plain lookup in taking the latest row not after the date; an undated row is
    // the fallback.
    const qint64 i = validaAllaData(rows, date, currency, reference);
    if (i < 0)
        return false;
    out = rows.at(i);
    return true;
}

bool CambiConta::TrovaRigaCambio_Storico_Diretto_Inverso(const RigaList &rows, const CStringW &date,
                                                           const QString &reference, const QString &currency,
                                                           TipoRiga &out)
{
    if (reference.isEmpty() || currency.isEmpty())
        return false;
    const qint64 i = validaAllaData(rows, date, reference, currency);
    if (i < 0)
        return false;
    out = rows.at(i);
    // As in the plain lookup, the caller gets a row whose reference is the requested one.
    RaddrizzaCambio(reference, out);
    return true;
}

bool CambiConta::TrovaRigaCambio_Storico_Diretto(const RigaList &rows, const CStringW &date,
                                                   const QString &reference, const QString &currency, TipoRiga &out)
{
    return diretto(rows, date, reference, currency, out, true);
}

// ---------------------------------------------------------------------------
// Indirect lookups

bool CambiConta::TrovaRigaCambio_Indiretto_TrovaRighe(const RigaList &rows, const CStringW &date,
                                                        const QString &first, const QString &second, TipoRiga &leg1,
                                                        TipoRiga &leg2)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    // Each row at the date that involves first proposes its other side as the link, and the first
    // link with a direct rate to second wins. For first EUR and second GBP, a row USD against EUR
    // proposes USD, and leg2 must then be a row between USD and GBP.
    for (int i : legamiAllaData(rows, date, first)) {
        const TipoRiga &row = rows.at(i);
        bool found = false;
        if (campo(row, NCD_DIVISARIF) == first)
            found = TrovaRigaCambio_Diretto(rows, date, second, campo(row, NCD_DIVISA), leg2);
        if (campo(row, NCD_DIVISA) == first)
            found = TrovaRigaCambio_Diretto(rows, date, second, campo(row, NCD_DIVISARIF), leg2);
        if (found) {
            // leg1 is set only once leg2 exists, and turned so that first is its reference, as
            // leg2 has second as its reference.
            leg1 = row;
            RaddrizzaCambio(first, leg1);
            return true;
        }
    }
    return false;
}

bool CambiConta::TrovaRigaCambio_Storico_Indiretto_TrovaRighe(const RigaList &rows, const CStringW &date,
                                                                const QString &first, const QString &second,
                                                                TipoRiga &leg1, TipoRiga &leg2)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    // The linking candidates are the undated rows.
    bool found = false;
    // These rows only say which currencies are linked; the rates used come from the lookups at the
    // date below.
    for (int i : legamiAllaData(rows, QString(), first)) {
        const TipoRiga &row = rows.at(i);
        if (campo(row, NCD_DIVISARIF) == first) {
            const QString x = campo(row, NCD_DIVISA);
            if (TrovaRigaCambio_Storico_Diretto(rows, date, second, x, leg2)) {
                // The result needs no check: the undated row at hand is itself a row of this pair
                // and counts as valid at every date, so at least that one is found. A later dated
                // row takes its place when there is one.
                TrovaRigaCambio_Storico_Diretto_Diretto(rows, date, first, x, leg1);
                found = true;
            }
        }
        if (campo(row, NCD_DIVISA) == first) {
            const QString x = campo(row, NCD_DIVISARIF);
            if (TrovaRigaCambio_Storico_Diretto(rows, date, second, x, leg2)) {
                // Here first is the quoted currency and x the reference, so the arguments change
                // places to find the same pair as the undated row.
                TrovaRigaCambio_Storico_Diretto_Diretto(rows, date, x, first, leg1);
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    if (!found)
        return false;
    RaddrizzaCambio(first, leg1);
    return true;
}

// Joins two rows sharing a currency x into one row for second against first. Both legs are turned
// in place into a chain, x against first and second against x, so that the formulas below have to
// deal with the signs of the multipliers alone.
bool CambiConta::Cambio_CalcolaIndiretto(TipoRiga &out, TipoRiga &leg1, TipoRiga &leg2, const QString &first,
                                           const QString &second, const CArrotonda &rounding)
{
    RaddrizzaCambio(first, leg1);
    // Must be read after the turn above: only then is the currency side of leg1 the shared one.
    const QString x = campo(leg1, NCD_DIVISA);
    RaddrizzaCambio(x, leg2);

    // Starting from leg1 keeps first as the reference and carries over the fields not set below,
    // such as the date.
    out = leg1;
    out.CampoDatiSet(NCD_DIVISAINTERMEDIA, x);
    // The unit rates are made on copies, because folding empties the multiplier and the
    // calculation below still needs the multipliers of both legs.
    TipoRiga folded1 = leg1;
    RaddrizzaCambioAzzeraMolt(rounding, x, folded1);
    out.CampoDatiSet(NCD_CAMBIOUNITARIO1, campo(folded1, NCD_CAMBIO));
    out.CampoDatiSet(NCD_CAMBIOAPERTURAUNITARIO1, campo(folded1, NCD_CAMBIOAPERTURA));
    TipoRiga folded2 = leg2;
    RaddrizzaCambioAzzeraMolt(rounding, x, folded2);
    out.CampoDatiSet(NCD_CAMBIOUNITARIO2, campo(folded2, NCD_CAMBIO));
    out.CampoDatiSet(NCD_CAMBIOAPERTURAUNITARIO2, campo(folded2, NCD_CAMBIOAPERTURA));

    out.CampoDatiSet(NCD_DIVISA, second);
    // The limits copied from leg1 belong to its own pair and mean nothing for the combined one.
    out.CampoDatiSet(NCD_CAMBIOMIN, QString());
    out.CampoDatiSet(NCD_CAMBIOMAX, QString());
    // The combined rate keeps the mark only when both legs carry it.
    if (campo(leg1, NCD_FISSO).isEmpty() || campo(leg2, NCD_FISSO).isEmpty())
        out.CampoDatiSet(NCD_FISSO, QString());

    // The texts are kept beside the numbers because an empty multiplier and a written "1"
    // calculate alike but choose different branches below.
    const QString m1Text = campo(leg1, NCD_MOLTIPLICATORE);
    const QString m2Text = campo(leg2, NCD_MOLTIPLICATORE);
    const CDecimal m1 = moltiplicatore(m1Text);
    const CDecimal m2 = moltiplicatore(m2Text);
    const CDecimal i = m1.Abs();
    const CDecimal k = m2.Abs();
    const int s1 = m1.GetSign();
    const int s2 = m2.GetSign();
    CDecimal d(QStringLiteral("1"));
    CArrotonda rateRounding = rounding;
    // With both multipliers written, the result gets one too: negative when both are negative,
    // otherwise positive. Its size is the larger one when both legs have that sign, else that of
    // the leg that has it. 100 and 1 give 100, -1 and -100 give -100, 1 and -100 give 1.
    if (!m1Text.isEmpty() && !m2Text.isEmpty()) {
        if (s1 < 0 && s2 < 0)
            d = CDecimal(QStringLiteral("-1"));
        const int sd = d.GetSign();
        if (s1 == sd && s2 == sd)
            d *= (i < k ? k : i);
        else if (s1 == sd)
            d *= i;
        else if (s2 == sd)
            d *= k;
        // The multiplier and the rates get twelve decimals here; when a leg has no multiplier
        // text, the caller's rounding stays in force.
        rateRounding = CArrotonda(12, rounding.GetRoundingType());
        out.CampoDatiSet(NCD_MOLTIPLICATORE, scrivi(d, rateRounding));
    } else {
        // If either leg has no multiplier, neither has the result; d stays 1, so the rates below
        // are for one unit.
        out.CampoDatiSet(NCD_MOLTIPLICATORE, QString());
    }
    const int sd = d.GetSign();
    const CDecimal absD = d.Abs();
    // Used for the rate and the opening rate alike; an empty one counts as 1.
    auto combina = [&](qint32 ncd) {
        const QString t1 = campo(leg1, ncd);
        const QString t2 = campo(leg2, ncd);
        const CDecimal r1 = t1.isEmpty() ? CDecimal(QStringLiteral("1")) : CDecimal(t1);
        const CDecimal r2 = t2.isEmpty() ? CDecimal(QStringLiteral("1")) : CDecimal(t2);
        CDecimal rate;
        if (s1 == sd && s2 == sd)
            rate = r1 * r2 / (i * k) * absD;
        else if (s1 == sd)
            rate = r1 * k / (r2 * i) * absD;
        else if (s2 == sd)
            rate = r2 * i / (r1 * k) * absD;
        else
            rate = i * k / (r1 * r2) * absD;
        out.CampoDatiSet(ncd, scrivi(rate, rateRounding));
    };
    combina(NCD_CAMBIO);
    combina(NCD_CAMBIOAPERTURA);
    return true;
}

bool CambiConta::TrovaRigaCambio_Indiretto(const RigaList &rows, const CStringW &date, const QString &first,
                                             const QString &second, TipoRiga &out, const CArrotonda &rounding)
{
    TipoRiga leg1;
    TipoRiga leg2;
    if (!TrovaRigaCambio_Indiretto_TrovaRighe(rows, date, first, second, leg1, leg2))
        return false;
    // The legs are local copies, so the turning done by the calculation does not reach the table.
    return Cambio_CalcolaIndiretto(out, leg1, leg2, first, second, rounding);
}

bool CambiConta::TrovaRigaCambio_Storico_Indiretto(const RigaList &rows, const CStringW &date,
                                                     const QString &first, const QString &second, TipoRiga &out,
                                                     const CArrotonda &rounding)
{
    TipoRiga leg1;
    TipoRiga leg2;
    if (!TrovaRigaCambio_Storico_Indiretto_TrovaRighe(rows, date, first, second, leg1, leg2))
        return false;
    // Same calculation as for the undated rates; the two lookups differ only in how the legs are
    // chosen.
    return Cambio_CalcolaIndiretto(out, leg1, leg2, first, second, rounding);
}

// ---------------------------------------------------------------------------
// The rate of a currency in an accounting

namespace {

bool trovaRiga(const DatiBaseConta &dati, ZDTabDati *table, const CStringW &date, const QString &currency,
               TipoRiga &out, bool storico)
{
    // An accounting with a second currency but no rate table knows just that currency. The row is
    // made up from the settings, with the same rate for the opening, and the date plays no part.
    if (dati.MultiDivisa && !table) {
        out = TipoRiga();
        // Only the requested code is put in upper case, so the match relies on Divisa2 being
        // stored that way.
        if (currency.toUpper() != dati.Divisa2)
            return false;
        out.CampoDatiSet(S::NCD_FISSO, QStringLiteral("1"));
        out.CampoDatiSet(S::NCD_DIVISARIF, dati.DivisaBase);
        out.CampoDatiSet(S::NCD_DIVISA, dati.Divisa2);
        out.CampoDatiSet(S::NCD_MOLTIPLICATORE, dati.Divisa2_Molt);
        out.CampoDatiSet(S::NCD_CAMBIO, dati.Divisa2_Cambio);
        out.CampoDatiSet(S::NCD_CAMBIOAPERTURA, dati.Divisa2_Cambio);
        return true;
    }
    if (!table)
        return false;
    const RigaList &rows = *table->GetRigaList();
    if (storico) {
        // The order sets the precedence: a row with a blank reference, then one naming the base
        // currency, and a rate through a third currency only when no direct one exists.
        if (S::TrovaRigaCambio_Storico_Diretto(rows, date, QString(), currency, out))
            return true;
        if (S::TrovaRigaCambio_Storico_Diretto(rows, date, dati.DivisaBase, currency, out))
            return true;
        return S::TrovaRigaCambio_Storico_Indiretto(rows, date, dati.DivisaBase, currency, out,
                                                    dati.ArrotondaDivisaBase);
    }
    // The same three steps on undated rows only; the date parameter is not used on this path.
    if (S::TrovaRigaCambio_Diretto(rows, CStringW(), QString(), currency, out))
        return true;
    if (S::TrovaRigaCambio_Diretto(rows, CStringW(), dati.DivisaBase, currency, out))
        return true;
    return S::TrovaRigaCambio_Indiretto(rows, CStringW(), dati.DivisaBase, currency, out, dati.ArrotondaDivisaBase);
}

} // namespace

bool CambiConta::Cambio_TrovaRiga(const DatiBaseConta &dati, ZDTabDati *table, const QString &currency,
                                    TipoRiga &out)
{
    return trovaRiga(dati, table, CStringW(), currency, out, false);
}

bool CambiConta::Cambio_Storico_TrovaRiga(const DatiBaseConta &dati, ZDTabDati *table, const CStringW &date,
                                            const QString &currency, TipoRiga &out)
{
    return trovaRiga(dati, table, date, currency, out, true);
}

// ---------------------------------------------------------------------------
// Conversions

bool CambiConta::Cambio_CambiaInDivisaBase(const CArrotonda &rounding, const TipoRiga &row, const CStringW &amount,
                                             CStringW &out)
{
    // Cleared before any test, so a failure leaves no old amount behind. An empty amount converts
    // to an empty one and succeeds without looking at the rate.
    out.clear();
    if (amount.isEmpty())
        return true;
    const CDecimal rate = row.CampoDatiGetDecimal(NCD_CAMBIO);
    // A missing, zero or non-finite rate is a failure here, and the test also keeps the division
    // below from dividing by zero.
    if (campo(row, NCD_CAMBIO).isEmpty() || rate.IsZero() || !rate.IsFinite())
        return false;
    const CDecimal m = moltiplicatore(campo(row, NCD_MOLTIPLICATORE));
    const CDecimal q = rate / m.Abs();
    const CDecimal value = amount.ConvToDecimal();
    // The multiplier's sign picks the operation: with 1 and rate 1.25, 125 becomes 125 / 1.25 =
    // 100; with -100 and rate 80, 50 becomes 50 * 0.8 = 40.
    out = scrivi(m.GetSign() > 0 ? value / q : value * q, rounding);
    return true;
}

bool CambiConta::Cambio_CambiaInDivisa(const CArrotonda &rounding, const TipoRiga &row, CStringW &out,
                                         const CStringW &amount)
{
    out.clear();
    const CDecimal rate = row.CampoDatiGetDecimal(NCD_CAMBIO);
    // Unlike the conversion into the base currency, a missing or unusable rate is no failure: the
    // result is true with an empty amount, so a caller must look at out.
    if (amount.isEmpty() || campo(row, NCD_CAMBIO).isEmpty() || rate.IsZero() || !rate.IsFinite())
        return true;
    const CDecimal m = moltiplicatore(campo(row, NCD_MOLTIPLICATORE));
    const CDecimal q = rate / m.Abs();
    const CDecimal value = amount.ConvToDecimal();
    // The inverse of the other conversion: with multiplier 1 and rate 1.25, 100 becomes 125; with
    // -100 and rate 80, 40 becomes 40 / 0.8 = 50.
    out = scrivi(m.GetSign() > 0 ? value * q : value / q, rounding);
    return true;
}

bool CambiConta::Cambio_TrovaIlCambio(const CArrotonda &rounding, const CStringW &multiplier, CStringW &out,
                                        const CStringW &amountCurrency, const CStringW &amountReference)
{
    out.clear();
    // With one amount still missing there is nothing to work out, which counts as success with an
    // empty rate; a zero amount below is a failure.
    if (amountCurrency.isEmpty() || amountReference.isEmpty())
        return true;
    const CDecimal c = amountCurrency.ConvToDecimal();
    const CDecimal r = amountReference.ConvToDecimal();
    if (c.IsZero() || r.IsZero())
        return false;
    const CDecimal m = moltiplicatore(multiplier);
    // Gives the rate that turns one amount into the other. For 125 in currency and 100 in
    // reference, multiplier 100 gives 125 / 100 * 100 = 125, and -100 gives 100 / 125 * 100 = 80.
    const CDecimal rate = m.GetSign() > 0 ? c / r * m : r / c * m.Abs();
    // Twelve decimals whatever the caller's precision; only the rounding type is taken over, so
    // converting with this rate comes back close to the given amounts.
    out = scrivi(rate, CArrotonda(12, rounding.GetRoundingType()));
    return true;
}

bool CambiConta::Cambio_CambiaInDivisaBaseIndirettoEuro(const CArrotonda &rounding, TipoRiga &row,
                                                          const CStringW &amount, CStringW &out)
{
    const QString euro = ContaText(ContaText::EURO_SIGLA).source();
    const QString intermediate = campo(row, NCD_DIVISAINTERMEDIA);
    // Applies only to a row combined through the euro, as Cambio_CalcolaIndiretto marks it. On
    // false neither out nor the row has been touched.
    if (intermediate.isEmpty() || intermediate != euro)
        return false;
    TipoRiga toEuro;
    toEuro.CampoDatiSet(NCD_MOLTIPLICATORE, campo(row, NCD_MOLTIPLICATORE));
    toEuro.CampoDatiSet(NCD_CAMBIO, campo(row, NCD_CAMBIOUNITARIO2));
    // The euro amount in the middle is rounded to three decimals before the second step, so the
    // result can differ from a single conversion with the combined rate.
    const CArrotonda three(3, rounding.GetRoundingType() == 1 ? 1 : 3);
    CStringW euros;
    Cambio_CambiaInDivisaBase(three, toEuro, amount, euros);
    // No multiplier is set, so it counts as 1 and the euro amount is multiplied by the first leg's
    // unit rate.
    TipoRiga fromEuro;
    fromEuro.CampoDatiSet(NCD_CAMBIO, campo(row, NCD_CAMBIOUNITARIO1));
    Cambio_CambiaInDivisa(rounding, fromEuro, out, euros);
    CStringW rate;
    // The row's rate is worked out again from the two final amounts, so that it agrees with them
    // after the rounding in between. An empty amount leaves both out and the row's rate empty.
    Cambio_TrovaIlCambio(rounding, campo(row, NCD_MOLTIPLICATORE), rate, amount, out);
    row.CampoDatiSet(NCD_CAMBIO, rate);
    return true;
}

// ---------------------------------------------------------------------------
// Lists and checks

bool CambiConta::Cambio_TrovaDecimali(const RigaList &rows, const QString &currency, CStringW &out)
{
    if (currency.isEmpty())
        return false;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        // Decimals are read from the undated row of the currency, the first one in the table. Its
        // field may be empty and the result is still true; on false out keeps its value.
        if (campo(row, NCD_DATA).isEmpty() && campo(row, NCD_DIVISA) == currency) {
            out = campo(row, NCD_DECIMALI);
            return true;
        }
    }
    return false;
}

bool CambiConta::GetListaSigleDivise(const RigaList &rows, ListaContCampo &list)
{
    for (qint64 i = 0; i < rows.count(); ++i) {
        const QString currency = campo(rows.at(i), NCD_DIVISA);
        // The first row of a code supplies the description. Entries already in the list count as
        // well, since the list is not cleared here.
        if (currency.isEmpty() || list.FindValueUguale(ListaContCampo::NcdReturnValue, currency) >= 0)
            continue;
        ContCampo entry;
        entry.CampoDatiSet(ListaContCampo::NcdReturnValue, currency);
        entry.CampoDatiSet(ListaContCampo::NcdText, currency + QLatin1Char(' ') + campo(rows.at(i), NCD_DESCRIZIONE));
        entry.CampoDatiSet(ListaContCampo::NcdSortValue, currency);
        list.AddContCampo(entry);
    }
    // A row quoted against the basic currency (empty reference) adds, once,
    // an empty entry: the choice of no currency.
    for (qint64 i = 0; i < rows.count(); ++i) {
        // The loop passes over rows with a reference and stops at the first without one, because a
        // single such row is enough.
        if (!campo(rows.at(i), NCD_DIVISARIF).isEmpty())
            continue;
        if (list.FindValueUguale(ListaContCampo::NcdReturnValue, QString()) < 0)
            list.AddContCampo(ContCampo());
        break;
    }
    list.Sort_ncdSortValue(true);
    return true;
}

void CambiConta::SetCartellaCambiStandard(const QString &folder)
{
    g_cartellaStandard = folder;
    // The file name is appended directly to the folder, so a missing slash is added; an empty
    // folder stays empty and restores the standard directory.
    if (!g_cartellaStandard.isEmpty() && !g_cartellaStandard.endsWith(QLatin1Char('/')))
        g_cartellaStandard += QLatin1Char('/');
}

QString CambiConta::GetCartellaCambiStandard()
{
    return g_cartellaStandard.isEmpty() ? Ru2App::GetStandardDirectory(1) : g_cartellaStandard;
}

bool CambiConta::GetFileCambiStandard(RigaList &out, bool report)
{
    // Emptied first, so on every failure the caller gets no rows instead of old ones.
    out.clear();
    const QString fileName = GetCartellaCambiStandard() + QStringLiteral("exchange.qv3");
    // One exit for all failures: the message is added only when the caller asked for it and a
    // message manager exists, and the result is false either way.
    auto fail = [report]() {
        if (report && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(CambiMsg(CambiMsg::MANCA_FILECAMBI), static_cast<ZelCartella *>(nullptr));
        return false;
    };
    ZelCartMgr *manager = ToolMgr::cartMgr;
    if (!manager || !QFileInfo::exists(fileName))
        return fail();
    ZelCartella *document = manager->LeggiDaFile(fileName, QString(), false, false, false, false, false);
    if (!document)
        return fail();
    // Only an exchange-rate history document is a currency list.
    const bool history = document->GetZelAction()
        && GruppiApplicazioni::GetClasseZelAction(document->GetAppDes()) == GruppiApplicazioni::CLASSE_STORICOCAMBI;
    ZDTabDati *table = document->GetTabDati(TAB_CAMBI);
    const bool usable = history && table;
    // The rows must be taken before the document is released, since the table belongs to it.
    if (usable)
        out = *table->GetRigaList();
    // Released whether or not it was usable; failing earlier would leave an opened document
    // behind.
    manager->RilasciaZelCartella(document, false);
    return usable ? true : fail();
}

QStringList CambiConta::TrovaRigaCambio_Date(const RigaList &rows, const CStringW &, const QString &currency)
{
    QStringList dates;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        const QString date = campo(row, NCD_DATA);
        // Rows count on either side of the quotation, and undated ones are left out. The date
        // parameter has no name because it does not limit the result.
        if (!date.isEmpty() && (campo(row, NCD_DIVISA) == currency || campo(row, NCD_DIVISARIF) == currency))
            dates.append(date);
    }
    // Sorting comes first because unique drops only neighbouring duplicates.
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

// Checks one rate row against the table and fills in the flags without reporting anything; the
// status is derived from them at the end. False means there was no table, with the record reset.
bool CambiConta::TipoCambi_RiempiTipoCambi(ZDTabDati *table, long rowNumber, const TipoRiga &row,
                                             TipoCambiConta &check)
{
    check.AzzeraValori(rowNumber);
    if (!table)
        return false;
    const RigaList &rows = *table->GetRigaList();
    const QString date = campo(row, NCD_DATA);
    const QString currency = campo(row, NCD_DIVISA);
    const QString reference = campo(row, NCD_DIVISARIF);
    // Only a dated row needs an undated partner of the same pair. The multipliers are compared as
    // text, so an empty one and "1" count as different.
    if (!date.isEmpty() && !currency.isEmpty()) {
        const qint64 undated = primaAllaData(rows, QString(), currency, reference);
        if (undated < 0)
            check.CambioSenzaDataMancante = true;
        else if (campo(rows.at(undated), NCD_MOLTIPLICATORE) != campo(row, NCD_MOLTIPLICATORE))
            check.MoltiplicatoreDiverso = true;
    }
    if (!currency.isEmpty()) {
        // Counts the rows with the same date and pair. A row that is in the table counts itself,
        // so two means a duplicate; undated rows are checked as well.
        qint64 same = 0;
        if (const IndiceCambi *idx = indice(rows)) {
            if (const QVector<VoceData> *v = idx->Coppia(currency, reference)) {
                // The comparison leaves out the position, so the range spans all rows of the date.
                const auto range = std::equal_range(v->begin(), v->end(), VoceData{date, -1},
                                                    [](const VoceData &a, const VoceData &b) { return a.data < b.data; });
                same = range.second - range.first;
            }
        } else {
            same = rows.ContaValoriUguali(NCD_DATA, date, NCD_DIVISARIF, reference, NCD_DIVISA, currency, 2);
        }
        if (same >= 2)
            check.CambioDoppio = true;
    }
    // The missing undated row outranks the other findings: a row that lacks it and is also a
    // duplicate gets 2, not 1.
    if (check.CambioSenzaDataMancante)
        check.StatoErrore = 2;
    else if (check.MoltiplicatoreDiverso || check.CambioDoppio)
        check.StatoErrore = 1;
    return true;
}

bool CambiConta::TipoCambi_VisualizzaErrori(ZDTabDati *table, const TipoCambiConta &check)
{
    // Only the missing undated row becomes a message, placed on the date column of the checked
    // row; the other two findings stay in the record.
    if (check.CambioSenzaDataMancante && ToolMgr::msgMgr)
        ToolMgr::msgMgr->AggiungiErrore(CambiMsg(CambiMsg::errCambioAperturaNonTrovato), table, check.NrRiga,
                                        NCD_DATA);
    return true;
}

bool CambiConta::CreaListaDate(const RigaList &rows, ListaContCampo &out)
{
    // The map keeps each date once; its values are not used. Rows without a currency add no date.
    QMap<QString, bool> dates;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        if (row.CampoDatiGet(NCD_DIVISA).isEmpty())
            continue;
        dates.insert(row.CampoDatiGet(NCD_DATA), true);
    }
    out.clear();
    for (auto it = dates.constBegin(); it != dates.constEnd(); ++it) {
        ContCampo entry;
        const QString &date = it.key();
        entry.CampoDatiSet(ListaContCampo::NcdReturnValue, date);
        if (date.isEmpty()) {
            entry.CampoDatiSet(ListaContCampo::NcdText, CambiText(CambiText::ULTIMICAMBI).translate());
            // Undated rates stand for the latest ones. The high sort value moves them to the other
            // end from where their empty date would put them, past dates written as eight digits.
            entry.CampoDatiSet(ListaContCampo::NcdSortValue, QStringLiteral("99999999"));
        } else {
            // Only the shown text is reformatted; the return value and the sort value keep the
            // stored form, which the lookups compare with.
            CStringW shown(date);
            shown.ConvSNumToIntDate_YearThousand();
            entry.CampoDatiSet(ListaContCampo::NcdText, shown);
            entry.CampoDatiSet(ListaContCampo::NcdSortValue, date);
        }
        out.AddContCampo(entry);
    }
    out.Sort_ncdSortValue(false);
    return true;
}
