#include "base/document/appextention.h"

#include "base/messages/apptext.h"
#include "base/data/colonnalist.h"
#include "base/settings/impostazionibase.h"
#include "base/common/listacontcampo.h"
#include "base/data/indicetesticolonna.h"
#include "base/data/rigalist.h"
#include "base/data/tipodefcampo.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "system/cstringconversione.h"

#include <limits>
#include "system/cstringtesto.h"
#include "system/cdate.h"
#include "system/csystem.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <vector>

ParamAddToListBox::ParamAddToListBox(RigaList *rows, const QString &typed, qint32 keyColumn,
                                     const QList<qint32> &columns)
    : ncdCercaIn(columns)
    , righe(rows)
    , testoDigitato(typed)
    , ncdChiave(keyColumn)
    , ncdMostra(columns)
{
}

ParamAddToListBox::ParamAddToListBox(RigaList *rows, const QString &typed, qint32 keyColumn, qint32 column)
    : ParamAddToListBox(rows, typed, keyColumn, QList<qint32>{column})
{
}

// ---------------------------------------------------------------------------
// Smart fill

namespace {

QString cell(const TipoRiga &row, qint32 ncd)
{
    return row.CampoDatiGet(ncd);
}

// The text of a cell without a copy (empty when unset).
QStringView vista(const TipoRiga &row, qint32 ncd)
{
    if (!ContCampo::IsNcdValid(ncd))
        return QStringView();
    const std::optional<QStringView> text = row.Valori().FindText(ncd);
    return text ? *text : QStringView();
}

bool full(const ZelPairModel &list, qint64 maximum)
{
    return maximum > 0 && list.rowCount() >= maximum;
}

// Whether text from position from, upper-cased, starts with prefix (already
// upper case). Upper case maps each character on its own, so the ASCII
// characters are compared in place and only the rest from the first other
// character on is upper-cased: a list over many rows allocates nothing for
// the rows that differ early.
bool upperStartsWith(QStringView text, int from, const QString &prefix)
{
    const QChar *t = text.data();
    const QChar *p = prefix.constData();
    const int size = int(text.size());
    const int n = prefix.size();
    int i = from;
    for (int j = 0; j < n; ++i, ++j) {
        if (i >= size)
            return false;
        const ushort c = t[i].unicode();
        if (c >= 128)
            return text.mid(i).toString().toUpper().startsWith(QStringRef(&prefix, j, n - j));
        const ushort upper = (c >= 'a' && c <= 'z') ? ushort(c - 32) : c;
        if (upper != p[j].unicode())
            return false;
    }
    return true;
}

// Whether text, upper-cased, contains search (already upper case); an ASCII
// text is searched without a copy.
bool upperContains(QStringView text, const QString &search)
{
    for (const QChar c : text) {
        if (c.unicode() >= 128)
            return text.toString().toUpper().contains(search);
    }
    for (const QChar c : search) {
        if (c.unicode() >= 128)
            return false;
    }
    return text.contains(search, Qt::CaseInsensitive);
}

// Whether the query asks only what the index of its key column knows: the
// texts of that one column, offered as they stand, matched on their own,
// with no condition on another column and no list of every row.
bool soloTestiDellaColonna(const ParamAddToListBox &q)
{
    if (q.parteChiave >= 0 || !q.caratteriEsclusi.isEmpty() || !q.caratteriPrefisso.isEmpty()
        || !q.prefissoDaAggiungere.isEmpty() || q.ncdEscludiSePieno > 0 || q.aggiungiTutte
        || !ContCampo::IsNcdValid(q.ncdChiave))
        return false;
    for (qint32 ncd : q.ncdCercaIn)
        if (ncd != q.ncdChiave)
            return false;
    for (qint32 ncd : q.ncdMostra)
        if (ncd != q.ncdChiave)
            return false;
    return true;
}

// Whether an earlier pass of the query offered the text. An earlier pass
// over a column index offered every text its rows (but the one left out)
// hold that matches the typed text, unless its list was full, and then no
// pass adds to that list again.
bool giaOfferto(const ParamAddToListBox &q, const QString &text)
{
    if (q.chiaviAggiunte.contains(text))
        return true;
    for (const auto &pass : q.indiciCercati) {
        qint64 rows = pass.first->Occorrenze(text);
        if (rows > 0 && pass.first->RigaHaTesto(pass.second, text))
            --rows;
        if (rows > 0)
            return true;
    }
    return false;
}

// The texts found appended to a list, those offered before left out, as
// long as the list has room; false when it was full before the first.
bool aggiungiTesti(ParamAddToListBox &q, const CoppieScelte &found, ZelPairModel &list)
{
    const qint64 room = q.maxRighe > 0 ? q.maxRighe - list.rowCount() : std::numeric_limits<qint64>::max();
    const bool checkEarlier = !q.chiaviAggiunte.isEmpty() || !q.indiciCercati.isEmpty();
    if (!checkEarlier && found.size() <= room) {
        // All of them: the list shares the pairs the index keeps.
        list.zelAddPairs(found);
        return !found.isEmpty();
    }
    QVector<qint32> rows;
    for (int i = 0; i < found.size(); ++i) {
        if (checkEarlier && giaOfferto(q, found.at(i).key))
            continue;
        if (rows.size() >= room)
            break;
        rows.append(found.tutte() ? i : found.righe().at(i));
    }
    list.zelAddPairs(CoppieScelte(found.coppie(), rows));
    return !rows.isEmpty();
}

// The scan of the rows for the texts of one column, read from the column's
// index: each text that starts with the typed text once, in the order in
// which the scan meets it first; when there is none and the column is also
// searched, the texts that contain the search text.
void trovaNellIndice(ParamAddToListBox &q, const QString &search)
{
    IndiceTestiColonna *index = q.righe->IndiceTesti(q.ncdChiave);
    IndiceTestiColonna::Ricerca r;
    // Without a limit, a list sorted afterwards does not depend on which
    // row shows a text first.
    r.ordinati = !(q.ordinaSuChiave && q.maxRighe == 0);
    r.dallaFine = q.dallaFine;
    r.rigaEsclusa = q.rigaEsclusa;
    r.flags = q.flagsCoppia;
    // A full list of matches ends the scan at the next new match.
    if (!full(q.listaChiavi, q.maxRighe)) {
        r.testo = q.testoDigitato;
        const bool added = aggiungiTesti(q, index->Cerca(r), q.listaChiavi);
        // Texts are searched for the content only while no text matched at
        // its start; a text that does matches so in every pass.
        if (!added && q.listaChiavi.rowCount() == 0 && !q.ncdCercaIn.isEmpty()
            && !full(q.listaContenuto, q.maxRighe)) {
            r.testo = search;
            r.contenuto = true;
            aggiungiTesti(q, index->Cerca(r), q.listaContenuto);
        }
    }
    q.indiciCercati.append(qMakePair(static_cast<const IndiceTestiColonna *>(index), q.rigaEsclusa));
}

void trovaNelleRighe(ParamAddToListBox &q, const QString &search)
{
    const RigaList &rows = *q.righe;
    const QChar prefix = q.caratteriPrefisso.isEmpty() ? QChar() : q.caratteriPrefisso.at(0);
    if (!q.indiciCercati.isEmpty()) {
        // Earlier passes read indexes: what they offered counts as added.
        for (const ZelPairModel *list : {&q.listaTutte, &q.listaChiavi, &q.listaContenuto})
            for (int i = 0; i < list->rowCount(); ++i)
                q.chiaviAggiunte.insert(list->zelGetKey(i), -1);
        q.indiciCercati.clear();
    }

    const qint64 n = rows.count();
    // Views into the rows, which do not change during the search.
    QSet<QStringView> seen;
    for (qint64 step = 0; step < n; ++step) {
        const qint64 i = q.dallaFine ? n - 1 - step : step;
        if (i == q.rigaEsclusa)
            continue;
        const TipoRiga &row = rows.at(i);

        // The key is read in place; only a part of it is copied out.
        QString part;
        QStringView key = vista(row, q.ncdChiave);
        if (q.parteChiave >= 0 && !key.isEmpty()) {
            part = CStringTesto::GetToken(key.toString(), q.parteChiave, QLatin1Char(':'));
            key = part;
        }
        int d = 0;
        if (!prefix.isNull()) {
            while (d < key.size() && key.at(d) == prefix)
                ++d;
        }
        if (key.isEmpty() || q.caratteriEsclusi.contains(key.at(0)))
            continue;
        if (!q.caratteriPrefisso.isEmpty() && (d != q.numeroPrefissi || key.size() <= d))
            continue;
        const bool keyStartsWithPrefix = q.caratteriPrefisso.contains(key.at(0));

        const bool keyMatch = q.testoDigitato.isEmpty() || upperStartsWith(key, d, q.testoDigitato);
        bool contentMatch = false;
        if (!keyMatch && !q.ncdCercaIn.isEmpty() && q.listaChiavi.rowCount() == 0) {
            for (qint32 ncd : qAsConst(q.ncdCercaIn)) {
                if (upperContains(ncd == q.ncdChiave && q.parteChiave < 0 ? key : vista(row, ncd), search)) {
                    contentMatch = true;
                    break;
                }
            }
        }
        if (!keyMatch && !contentMatch && !q.aggiungiTutte)
            continue;
        if (q.ncdEscludiSePieno > 0 && !cell(row, q.ncdEscludiSePieno).isEmpty())
            continue;

        // A key already offered in this pass gives the same candidate again:
        // dropped before any copy is made.
        if (q.parteChiave < 0) {
            if (seen.contains(key))
                continue;
            seen.insert(key);
        }
        QString candidate = cell(row, q.ncdChiave);
        if (q.parteChiave >= 0 && !candidate.isEmpty())
            candidate = CStringTesto::GetToken(candidate, 0, QLatin1Char(':'));
        if (keyStartsWithPrefix)
            candidate.remove(0, d);
        if (!q.prefissoDaAggiungere.isEmpty() && !candidate.isEmpty())
            candidate.prepend(q.prefissoDaAggiungere);
        if (q.chiaviAggiunte.contains(candidate))
            continue;
        q.chiaviAggiunte.insert(candidate, qint32(i));

        QStringList parts;
        for (qint32 ncd : qAsConst(q.ncdMostra)) {
            if (ncd == q.ncdChiave)
                continue;
            const QString text = cell(row, ncd);
            if (!text.isEmpty())
                parts.append(text);
        }
        const QString description = parts.isEmpty() ? candidate : parts.join(QStringLiteral("; "));

        if (q.aggiungiTutte && !full(q.listaTutte, q.maxRighe))
            q.listaTutte.zelAddPair(candidate, description, q.flagsCoppia);
        if (keyMatch) {
            if (full(q.listaChiavi, q.maxRighe))
                break;
            q.listaChiavi.zelAddPair(candidate, description, q.flagsCoppia);
        } else if (contentMatch && !full(q.listaContenuto, q.maxRighe)) {
            q.listaContenuto.zelAddPair(candidate, description, q.flagsCoppia);
        }
    }
}

} // namespace

void AppExtention::TrovaRighe(ParamAddToListBox &q, ZelPairModel &target)
{
    if (!q.righe)
        return;
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    if (settings && !settings->DoSmartFill(q.righe->count()))
        return;
    if (q.aggiungiTutte && q.maxRighe > 0 && q.righe->count() > q.maxRighe)
        q.aggiungiTutte = false;

    q.testoDigitato = q.testoDigitato.toUpper();
    QString search = q.testoDigitato;
    if (!search.isEmpty() && q.caratteriPrefisso.contains(search.at(0)))
        search.remove(0, 1);
    search = search.trimmed();

    // The texts of one column are looked up in the column's index, which
    // the list keeps up to date: no row is read.
    if (soloTestiDellaColonna(q))
        trovaNellIndice(q, search);
    else
        trovaNelleRighe(q, search);

    const bool keyMatches = q.listaChiavi.rowCount() > 0;
    const ZelPairModel *chosen;
    if (keyMatches)
        chosen = q.aggiungiTutte ? &q.listaTutte : &q.listaChiavi;
    else if (q.aggiungiTutte && q.testoDigitato.isEmpty() && q.listaContenuto.rowCount() == 0)
        chosen = &q.listaTutte;
    else
        chosen = &q.listaContenuto;
    target.zelSetPairs(*chosen);
    if (q.ordinaSuChiave)
        target.sortNormalOnKey();
}

// ---------------------------------------------------------------------------
// Codes

namespace {

// The most digits of the number part that ScomponiValoreAlphaNum reports:
// more would not fit a 64-bit integer, so the leading ones stay in the text
// part. The next-code functions work on the digits as text and have no limit.
constexpr int kMaxNumberDigits = 18;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The start of the trailing ASCII digits of code (code.size() when none).
// Other Unicode digits ("²", "½", Arabic-Indic) are text: they cannot be
// counted up as digits.
int trailingDigitsStart(const QString &code, int maxDigits = std::numeric_limits<int>::max())
{
    int start = code.size();
    while (start > 0 && isAsciiDigit(code.at(start - 1)) && code.size() - start < maxDigits)
        --start;
    return start;
}

qint64 readDigits(const QString &text, int from)
{
    qint64 value = 0;
    for (int i = from; i < text.size(); ++i)
        value = value * 10 + (text.at(i).unicode() - '0');
    return value;
}

// digits + 1, as text, keeping the width ("009" -> "010"), one digit more
// when every digit carries ("99" -> "100").
QString incrementDigits(QString digits)
{
    int i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits.at(i) != QLatin1Char('9')) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

} // namespace

void AppExtention::ScomponiValoreAlphaNum(const QString &code, QString &text, qint64 &number)
{
    text.clear();
    number = -1;
    if (code.isEmpty())
        return;
    const int start = trailingDigitsStart(code, kMaxNumberDigits);
    if (start == code.size()) {
        text = code;
        return;
    }
    text = code.left(start);
    number = readDigits(code, start);
}

QString AppExtention::GetNextValoreAlphaNum(const QString &code)
{
    if (code.isEmpty())
        return QString();
    const int start = trailingDigitsStart(code);
    if (start == code.size())
        return code + QLatin1Char('1');
    return code.left(start) + incrementDigits(code.mid(start));
}

namespace {

struct Highest
{
    QString digits;   // the number part, as written
    QString code;     // the code that holds it
};

// The same, read in place from the codes.
struct HighestView
{
    QStringView part;
    QStringView digits;
    QStringView code;
};

// Compares two strings of ASCII digits by the numbers they write, however
// long: leading zeros do not count.
int compareDigitViews(QStringView a, QStringView b)
{
    int ia = 0, ib = 0;
    while (ia < a.size() - 1 && a.at(ia) == QLatin1Char('0'))
        ++ia;
    while (ib < b.size() - 1 && b.at(ib) == QLatin1Char('0'))
        ++ib;
    const qsizetype la = a.size() - ia, lb = b.size() - ib;
    if (la != lb)
        return la < lb ? -1 : 1;
    return a.mid(ia).compare(b.mid(ib));
}

// For every text part of the codes, in the order given, the code with the
// highest number part (the first of equal ones), compared as digit strings
// so that no length of number wraps. The codes without text part also take
// the leading integer of codes such as "120abc". A code given again after
// its first time changes nothing, so the codes of a column can be given
// each once, in the order of the rows that first hold them.
QMap<QString, Highest> highestByTextPart(const std::vector<QStringView> &codes)
{
    QHash<QStringView, int> byPart;
    std::vector<HighestView> best;
    const auto offer = [&byPart, &best](QStringView part, QStringView digits, QStringView code) {
        const auto it = byPart.constFind(part);
        if (it == byPart.constEnd()) {
            byPart.insert(part, int(best.size()));
            best.push_back(HighestView{part, digits, code});
        } else if (compareDigitViews(digits, best[size_t(*it)].digits) > 0) {
            best[size_t(*it)].digits = digits;
            best[size_t(*it)].code = code;
        }
    };
    // The leading integers are offered after every code's number part:
    // noted on the way, offered once the codes are through.
    std::vector<QStringView> leading;
    for (const QStringView code : codes) {
        qsizetype start = code.size();
        while (start > 0 && isAsciiDigit(code.at(start - 1)))
            --start;
        if (start < code.size())
            offer(code.left(start), code.mid(start), code);
        qsizetype end = 0;
        while (end < code.size() && isAsciiDigit(code.at(end)))
            ++end;
        if (end == 0 || end == code.size())
            continue;   // no leading integer, or an all-digit code offered above
        const QStringView digits = code.left(end);
        bool zero = true;
        for (const QChar c : digits)
            zero = zero && c == QLatin1Char('0');
        if (!zero)
            leading.push_back(digits);
    }
    for (const QStringView digits : leading)
        offer(QStringView(), digits, digits);
    QMap<QString, Highest> byText;
    for (const HighestView &h : best)
        byText.insert(h.part.toString(), Highest{h.digits.toString(), h.code.toString()});
    return byText;
}

QMap<QString, Highest> highestByTextPart(const RigaList &rows, qint32 ncd)
{
    std::vector<QStringView> codes;
    if (rows.IndiceTestiPronto(ncd)) {
        // The column's index holds each code once, in the order of the rows
        // that first hold it.
        codes = rows.IndiceTesti(ncd)->TestiNellOrdine();
    } else {
        codes.reserve(size_t(rows.count()));
        for (qint64 i = 0; i < rows.count(); ++i)
            codes.push_back(vista(rows.at(i), ncd));
    }
    return highestByTextPart(codes);
}

} // namespace

QStringList AppExtention::GetValoriAlphaNumMax(const RigaList &rows, qint32 ncd)
{
    QStringList out;
    const QMap<QString, Highest> byText = highestByTextPart(rows, ncd);
    for (const Highest &h : byText)
        out.append(h.code);
    return out;
}

QStringList AppExtention::GetValoriAlphaNumMax(const ZDTabDati &table, qint32 ncd)
{
    return GetValoriAlphaNumMax(*table.GetRigaList(), ncd);
}

QString AppExtention::GetNextValoreAlphaNum(const RigaList &rows, qint32 ncd, const QString &code)
{
    const QString text = code.left(trailingDigitsStart(code));
    const QMap<QString, Highest> byText = highestByTextPart(rows, ncd);
    const auto it = byText.constFind(text);
    if (it != byText.constEnd())
        return GetNextValoreAlphaNum(it->code);
    return GetNextValoreAlphaNum(text);
}

qint64 AppExtention::GetValoreMax(const RigaList &rows, qint32 ncd)
{
    qint64 max = 0;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const qint64 value = CStringConversione::toLong(rows.at(i).CampoDatiGet(ncd));
        if (i == 0 || value > max)
            max = value;
    }
    return max;
}

qint64 AppExtention::GetValoreMax(const ZDTabDati &table, qint32 ncd)
{
    return GetValoreMax(*table.GetRigaList(), ncd);
}

// ---------------------------------------------------------------------------
// Dates and periods

QString AppExtention::GetDateMax(const RigaList &rows, qint32 ncd)
{
    QString max;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const QString text = rows.at(i).CampoDatiGet(ncd);
        if (!text.isEmpty() && text > max)
            max = text;
    }
    return max;
}

QString AppExtention::GetDateMax(const ZDTabDati *table, qint32 ncd)
{
    return table ? GetDateMax(*table->GetRigaList(), ncd) : QString();
}

QString AppExtention::GetDateMin(const RigaList &rows, qint32 ncd, bool includeEmpty)
{
    static const QString none = QStringLiteral("999999999");
    QString min = none;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        const QString text = row.CampoDatiGet(ncd);
        if (text.isEmpty() && IsRigaDatiVuota(row))
            continue;
        if (text < min && (!text.isEmpty() || includeEmpty))
            min = text;
    }
    return min == none ? QString() : min;
}

QString AppExtention::GetDateMin(const ZDTabDati *table, qint32 ncd, bool includeEmpty)
{
    return table ? GetDateMin(*table->GetRigaList(), ncd, includeEmpty) : QString();
}

bool AppExtention::EliminaRigheFuoriPeriodo(RigaList &rows, const QString &start, const QString &end, qint32 ncd)
{
    if (start.isEmpty() && end.isEmpty())
        return true;
    // One pass into a new list: deleting rows one by one would move the
    // rest of the list for every row deleted.
    RigaList kept;
    kept.SetTipoLista(rows.GetTipoLista());
    kept.SetNrUnicoCounter(rows.GetNrUnicoCounter());
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        const QString date = row.CampoDatiGet(ncd);
        if (date < start || (!end.isEmpty() && date > end))
            continue;
        kept.AddRiga(row, false);
    }
    if (kept.count() != rows.count())
        rows = kept;
    return true;
}

QString AppExtention::CreaQStringPeriodo(const QString &start, const QString &end)
{
    auto shown = [](const QString &date) {
        if (date.isEmpty())
            return QStringLiteral("...");
        CStringW text(date);
        text.ConvSNumToIntDate();
        return text.toString();
    };
    QString out = shown(start);
    if (end != start)
        out += QLatin1Char('\\') + shown(end);
    return out;
}

// ---------------------------------------------------------------------------
// Rows and columns

bool AppExtention::IsRigaDatiVuota(const TipoRiga &row)
{
    return row.IsRigaVuota() || row.Valori().QueryMaxNcdUsed() < 999;
}

void AppExtention::CreateCampiBase(ColonnaList &view, const LangModule *lang)
{
    struct Base
    {
        qint32 ncd;
        AppText::TextId text;
        bool systemProtected;
    };
    const Base columns[] = {
        {1, AppText::CD_BASE_INDEX, true},
        {2, AppText::CD_BASE_SYSCOD, true},
        {4, AppText::CD_BASE_SECTION, false},
    };
    for (const Base &b : columns) {
        TipoColonna column(TipoNomeCampoCrea(AppText(b.text), lang), b.ncd, TipoDefCampo(TVC_Testo), 100);
        column.allineamento = 0;
        column.visibile = false;
        column.colonnaSistema = true;
        column.protezioneSistema = b.systemProtected;
        view.colonne.append(column);
    }
}

void AppExtention::GetListaCampiPerSort(const ZDTabDati &table, ListaContCampo &list, bool withEmptyFirst)
{
    list.clear();
    const ColonnaList &columns = table.GetColonnaList();
    for (int i = 0; i < columns.count(); ++i) {
        const TipoColonna &column = columns.at(i);
        ContCampo entry;
        entry.CampoDatiSet(1, QString::number(column.nrCampoDati));
        entry.CampoDatiSet(3, column.GetNomeCampo());
        entry.CampoDatiSet(4, column.GetNomeCampo());
        list.AddContCampo(entry);
    }
    StruCampiChiaviSort byName;
    byName.SetKey(0, 4);
    list.Sort(byName);
    if (withEmptyFirst)
        list.insert(0, ContCampo());
}

// ---------------------------------------------------------------------------
// Amounts

bool AppExtention::ImportoAddiziona(CStringW &amount, const CStringW &other, bool add, const CArrotonda &rounding)
{
    return add ? amount.ImportoAddiziona(other, rounding) : amount.ImportoSottrae(other, rounding);
}

bool AppExtention::ImportoSottrae(CStringW &amount, const CStringW &other, bool subtract, const CArrotonda &rounding)
{
    return subtract ? amount.ImportoSottrae(other, rounding) : amount.ImportoAddiziona(other, rounding);
}

QString AppExtention::CalcolaPercentuale(const QString &value, const QString &base, int decimals, qint64 limit)
{
    if (value.isEmpty() || base.isEmpty())
        return QString();
    const CDecimal divisor(base);
    if (divisor.IsZero() || !divisor.IsFinite())
        return QString();
    CDecimal percent = CDecimal(value) / divisor;
    percent *= CDecimal(QStringLiteral("100"));
    if (limit > 0) {
        const CDecimal whole = percent.Arrotonda(CArrotonda(0, ARROT_HALF_UP));
        CDecimal limitValue;
        limitValue.SetFromLong(limit);
        if (whole >= limitValue)
            return QStringLiteral("****");
    }
    return percent.GetAsQString(CArrotonda(decimals, ARROT_HALF_UP), false);
}

void AppExtention::AggiornaConfrontoImporti(ZDTabDati *table, qint32 ncdImporto, qint32 ncdConfronto,
                                            qint32 ncdDifferenza, const CArrotonda &rounding)
{
    if (!table || ncdImporto == 0 || ncdConfronto == 0 || ncdDifferenza == 0)
        return;
    RigaList &rows = *table->GetRigaList();
    rows.CampoDatiVuotaTutti(ncdDifferenza);
    rows.FormulaVuotaTutti(ncdDifferenza);
    bool anyComparison = false;
    for (qint64 i = 0; i < rows.count() && !anyComparison; ++i)
        anyComparison = !rows.at(i).CampoDatiGet(ncdConfronto).isEmpty();
    if (!anyComparison)
        return;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        const CDecimal difference = row.CampoDatiGetDecimal(ncdImporto) - row.CampoDatiGetDecimal(ncdConfronto);
        rows.CampoDatiSet(i, ncdDifferenza, difference.GetAsQString(rounding, false));
    }
}

bool AppExtention::ContabilitaTrasformaInCC(QString &account, QChar costCentre)
{
    if (account.isEmpty())
        return false;
    account.remove(QLatin1Char('['));
    account.remove(QLatin1Char(']'));
    if (account.startsWith(QLatin1Char('-'))) {
        if (costCentre.isNull())
            account.remove(0, 1);
        else
            account[0] = costCentre;
        return true;
    }
    if (!costCentre.isNull())
        account.prepend(costCentre);
    return false;
}

// ---------------------------------------------------------------------------
// Groups

namespace {

// Follows the belongs-to ids upward; find looks up the row defining an id.
template <class Find>
qint64 appartiene(const RigaList &rows, qint64 row, const QString &groupId, qint32 ncdGruppo, qint32 ncdGr,
                  Find find)
{
    QSet<QString> visited;
    while (rows.IsValidIndex(row)) {
        const TipoRiga &r = rows.at(row);
        if (r.CampoDatiGet(ncdGruppo) == groupId)
            return row;
        const QString parent = r.CampoDatiGet(ncdGr);
        if (parent.isEmpty() || visited.contains(parent))
            return -1;
        qint64 found = -1;
        if (!find(parent, found))
            return -1;
        visited.insert(parent);
        row = found;
    }
    return -1;
}

} // namespace

qint64 AppExtention::AppartieneAlGruppo(ZDTabDati *table, qint64 row, const QString &groupId, qint32 ncdGruppo,
                                        qint32 ncdGr)
{
    if (!table)
        return -1;
    return appartiene(*table->GetRigaList(), row, groupId, ncdGruppo, ncdGr,
                      [&](const QString &id, qint64 &found) { return table->GetNrRiga(ncdGruppo, id, found); });
}

qint64 AppExtention::AppartieneAlGruppo(const RigaList &rows, qint64 row, const QString &groupId, qint32 ncdGruppo,
                                        qint32 ncdGr)
{
    return appartiene(rows, row, groupId, ncdGruppo, ncdGr,
                      [&](const QString &id, qint64 &found) { return rows.GetNrRiga(ncdGruppo, id, found); });
}

QString AppExtention::AdattaDataDigitata(const QString &typed, QString written)
{
    const int n = qMin(typed.size(), written.size());
    for (int i = 0; i < n && i < written.size(); ++i) {
        const QChar t = typed.at(i);
        const QChar s = written.at(i);
        if (t == s)
            continue;
        // A leading zero the user left out: the typed digit follows it.
        if (s == QLatin1Char('0') && t != QLatin1Char('0') && i + 1 < written.size() && written.at(i + 1) == t) {
            written.remove(i, 1);
            continue;
        }
        if (!t.isDigit() && !s.isDigit()) {
            written[i] = t;
            continue;
        }
        break;
    }
    return written;
}

void AppExtention::SmartFillData(const QString &text, int year, int month, int day, ZelPairModel &model)
{
    const QString format = CSystem::GetFormatShortDateW(true);
    const QString typed = text.trimmed();
    int leadingDigits = 0;
    while (leadingDigits < typed.size() && typed.at(leadingDigits).isDigit())
        ++leadingDigits;
    if (format.startsWith(QLatin1Char('y')) && leadingDigits < 3) {
        CStringW date(typed);
        if (date.ConvIntDateToSNum(QStringLiteral("ddmmyyyy"), year, month, day) && !date.isEmpty()
            && CDate::TestaData(date)) {
            date.ConvSNumToIntDate(format);
            model.zelAddPair(date.toString());
        }
    }
    CStringW date(typed);
    if (date.ConvIntDateToSNum(format, year, month, day) && !date.isEmpty() && CDate::TestaData(date)) {
        date.ConvSNumToIntDate(format);
        const QString shown = AdattaDataDigitata(typed, date.toString());
        if (!shown.isEmpty())
            model.zelAddPair(shown);
    }
    model.setShowOnlyKey(true);
}
