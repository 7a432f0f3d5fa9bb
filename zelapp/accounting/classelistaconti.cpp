/*
 * Builds the lists of accounts, groups, segments and plain values offered for choice, and keeps
 * the selection marks on them. The Add methods scan a table and append one ContCampo for each row
 * that passes their filters, with text, id, sort key and position stored as cells; the segment
 * methods also add entries for which the table has no row. AddConti() and AddGruppi() skip ids
 * already listed, using a set rebuilt from the list at the start of each call. Selecting, sorting
 * and exporting then work on the finished entries.
 */
#include "zelapp/accounting/classelistaconti.h"

#include "base/data/tipocampoconparti.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/accounting/contbase.h"

#include <QMap>

namespace {

// A row counts as an account when its clcNcdConto cell is filled and as a group when its
// clcNcdGruppo cell is.
constexpr qint32 clcNcdGruppo = 1010;
constexpr qint32 clcNcdConto = 1011;
constexpr qint32 clcNcdDescrizione = 1012;
constexpr qint32 clcNcdBClass = 1013;
constexpr qint32 clcNcdGr = 1014;
constexpr qint32 clcNcdDivisa = 1050;

// Keeps rows of two tables apart within one list: row 5 has position "1.5" in a table of type 100,
// "2.5" in one of type 101 and plain "5" in others.
QString clcPrefisso(const ZDTabDati *tabella)
{
    switch (tabella->GetTipoDataUnit()) {
    case 100:
        return QStringLiteral("1.");
    case 101:
        return QStringLiteral("2.");
    default:
        return QString();
    }
}

// There is no range check here: riga must be from 0 to count() - 1, as in the loops below.
QString clcCella(const ZDTabDati *tabella, qint64 riga, qint32 ncd)
{
    return tabella->GetRigaList()->at(riga).CampoDatiGet(ncd);
}

// "1000" and "Cash" give "1000 Cash"; with tab set, a tab follows the space. The space stays even
// when the description is empty.
QString clcTesto(const QString &id, bool tab, const QString &descrizione)
{
    QString t = id + QLatin1Char(' ');
    if (tab)
        t += QLatin1Char('\t');
    return t + descrizione;
}

// Either the id or the position is enough. The range includes both ends, and one with prima above
// ultima, such as 0 to -1, selects nothing.
bool clcSelezionato(const QString &id, qint64 pos, const QString &idSelezionato, qint32 prima, qint32 ultima)
{
    return (!idSelezionato.isEmpty() && id == idSelezionato) || (pos >= prima && pos <= ultima);
}

bool clcCentroDiCosto(const QString &id)
{
    return id.startsWith(QLatin1Char('.')) || id.startsWith(QLatin1Char(',')) || id.startsWith(QLatin1Char(';'));
}

// The entry of table row p: its text, id, selection mark, sort key and
// position.
template <class Param>
ContCampo clcVoce(const QString &id, const QString &descrizione, qint64 p, const QString &prefisso,
                  const QString &sort, const Param &param)
{
    ContCampo c;
    c.CampoDatiSet(ClasseListaConti::NCD_TESTO, clcTesto(id, param.tab, descrizione));
    c.CampoDatiSet(ClasseListaConti::NCD_ID, id);
    if (clcSelezionato(id, p, param.idSelezionato, param.primaPosSelezionata, param.ultimaPosSelezionata))
        c.CampoDatiSet(ClasseListaConti::NCD_SELEZIONATO, QStringLiteral("1"));
    c.CampoDatiSet(ClasseListaConti::NCD_SORT, sort);
    c.CampoDatiSet(ClasseListaConti::NCD_POSIZIONE, prefisso + QString::number(p));
    return c;
}

// Clearing empties the cell instead of writing "0", which matches clcVoce(), where an unselected
// entry has no mark at all.
void clcMarca(ContCampo &c, bool seleziona)
{
    if (seleziona)
        c.CampoDatiSet(ClasseListaConti::NCD_SELEZIONATO, QStringLiteral("1"));
    else
        c.CampoDatiVuota(ClasseListaConti::NCD_SELEZIONATO);
}

} // namespace

void ClasseListaConti::AddConti(ZDTabDati *tabella, const ParamAddConti &param)
{
    // Takes in the ids already listed, so an account found in an earlier table is not added a
    // second time.
    RiempiListaValoriEsistenti();
    if (!tabella)
        return;
    const QString prefisso = clcPrefisso(tabella);
    const quint32 tipo = tabella->GetTipoDataUnit();
    const QString nrTabella = tipo == 100 ? QStringLiteral("1") : tipo == 101 ? QStringLiteral("2") : QString();
    for (qint64 p = 0; p < tabella->count(); ++p) {
        const QString id = clcCella(tabella, p, clcNcdConto);
        if (id.isEmpty())
            continue;
        const QString bClass = clcCella(tabella, p, clcNcdBClass);
        const bool bilancio = bClass == QLatin1String("1") || bClass == QLatin1String("2");
        const bool pp = bClass == QLatin1String("3") || bClass == QLatin1String("4");
        // With both switches set no row passes, since a class cannot be in both pairs. With
        // soloBilancio alone, class "3" is dropped, and so is an empty class.
        if ((param.soloBilancio && !bilancio) || (param.soloPerditeProfitti && !pp))
            continue;
        if (param.senzaCentriDiCosto && clcCentroDiCosto(id))
            continue;
        if (!param.divisa.isEmpty() && clcCella(tabella, p, clcNcdDivisa) != param.divisa)
            continue;
        // Ids that begin with a colon, such as the title "::", are not listed as accounts;
        // AddSegmenti() deals with segments.
        if (id.startsWith(QLatin1Char(':')))
            continue;
        // Must stay after the filters because it records the id: a rejected row would otherwise
        // block a later row with the same id that passes.
        if (!AggiungiChiaveSeNonEsisteGia(id))
            continue;
        // The space put before ordinary ids sorts them ahead of cost centres when compared by
        // character code: " 1000" comes before ".CC1", while a bare "1000" would come after it.
        ContCampo c = clcVoce(id, clcCella(tabella, p, clcNcdDescrizione), p, prefisso,
                              clcCentroDiCosto(id) ? id : QLatin1Char(' ') + id, param);
        c.CampoDatiSet(NCD_TABELLA, nrTabella);
        listaConti.append(c);
    }
}

void ClasseListaConti::AddGruppi(ZDTabDati *tabella, const ParamAddGruppi &param)
{
    RiempiListaValoriEsistenti();
    if (!tabella)
        return;
    const QString prefisso = clcPrefisso(tabella);
    for (qint64 p = 0; p < tabella->count(); ++p) {
        const QString id = clcCella(tabella, p, clcNcdGruppo);
        if (id.isEmpty())
            continue;
        // GruppoDelBilancio() scans the table again for each group, so it is called only when a
        // filter needs it. With both filters set no group passes.
        if (param.soloGruppiBilancio || param.soloAltriGruppi) {
            const bool bilancio = GruppoDelBilancio(tabella, id);
            if ((param.soloGruppiBilancio && !bilancio) || (param.soloAltriGruppi && bilancio))
                continue;
        }
        if (!AggiungiChiaveSeNonEsisteGia(id))
            continue;
        listaConti.append(clcVoce(id, clcCella(tabella, p, clcNcdDescrizione), p, prefisso, id, param));
    }
}

// Appends in this order: the segment rows, one "not assigned" entry per level if asked for, then
// the titles. Ids already in the list are not checked, so a second call adds the entries again.
void ClasseListaConti::AddSegmenti(ZDTabDati *tabella, const ParamAddSegmenti &param)
{
    if (!tabella || !tabella->GetZelCartella() || tabella->count() == 0)
        return;
    const QString prefisso = clcPrefisso(tabella);
    // Type 0 asks for both segments and titles.
    const bool segmenti = param.tipo == 0 || param.tipo == ContBase::TIPOCONTO_SEGMENTO;
    const QString nonAssegnato = ContaText(ContaText::TXT_NON_ASSEGNATO).translate(tabella->GetZelCartella()->LangCurrent());
    const QString asterisco = TipoCampoConParti::GetSegmentNotAssigned();
    // A livello below 1 asks for every level: 0 accepts 1, 2 and 3, while 2 accepts only 2. Ids
    // without a segment number never pass.
    auto livelloChiesto = [&param](int n) { return n >= 1 && (param.livello < 1 || n == param.livello); };

    // Label of the "not assigned" entry by level; the map gives one entry per level, in ascending
    // order.
    QMap<int, QString> etichette;
    if (param.nonAssegnati && segmenti) {
        for (qint64 p = 0; p < tabella->count(); ++p) {
            const QString id = clcCella(tabella, p, clcNcdConto);
            if (ContBase::GetTipoConto(id) != ContBase::TIPOCONTO_SEGMENTO)
                continue;
            const int n = ContBase::GetNumeroSegmento(id);
            if (!livelloChiesto(n) || etichette.contains(n))
                continue;
            // The user's own "not assigned" row supplies the label. If an ordinary segment of the
            // level comes first while such a row exists further on, nothing is inserted yet and
            // the loop goes on to that row. The standard text is used only for levels without one.
            if (id.contains(asterisco))
                etichette.insert(n, clcCella(tabella, p, clcNcdDescrizione));
            else if (!TrovaSegmentoVuotoUtente(tabella, n))
                etichette.insert(n, nonAssegnato);
        }
    }
    if (segmenti) {
        for (qint64 p = 0; p < tabella->count(); ++p) {
            const QString id = clcCella(tabella, p, clcNcdConto);
            // Rows with the "not assigned" mark are left out here, since their level gets its
            // entry from etichette below.
            if (ContBase::GetTipoConto(id) != ContBase::TIPOCONTO_SEGMENTO || id.contains(asterisco))
                continue;
            if (!livelloChiesto(ContBase::GetNumeroSegmento(id)))
                continue;
            const QString descrizione = clcCella(tabella, p, clcNcdDescrizione);
            ContCampo c = clcVoce(id, descrizione, p, prefisso, QString::number(p), param);
            c.CampoDatiSet(NCD_DESCRIZIONE, descrizione);
            listaConti.append(c);
        }
    }
    for (auto it = etichette.cbegin(); it != etichette.cend(); ++it) {
        const QString id = TipoCampoConParti::ConstructIdNotAssigned(it.key());
        ContCampo c;
        c.CampoDatiSet(NCD_ID, id);
        c.CampoDatiSet(NCD_DESCRIZIONE, it.value());
        c.CampoDatiSet(NCD_TESTO, clcTesto(id, param.tab, it.value()));
        // These entries are tied to no single row, so the position is the bare table prefix and
        // there is no sort key.
        c.CampoDatiSet(NCD_POSIZIONE, prefisso);
        listaConti.append(c);
    }
    if (param.tipo == 0 || param.tipo == ContBase::TIPOCONTO_SOLODUEPUNTI)
        AddSegmentiTitoli(tabella, param);
}

void ClasseListaConti::AddSegmentiTitoli(ZDTabDati *tabella, const ParamAddSegmenti &param)
{
    if (!tabella || tabella->count() == 0)
        return;
    const QString prefisso = clcPrefisso(tabella);
    auto livelloChiesto = [&param](int n) { return n >= 1 && (param.livello < 1 || n == param.livello); };
    // Per level: whether the table has its title row, and its first row.
    QMap<int, QPair<bool, qint64>> livelli;
    for (qint64 p = 0; p < tabella->count(); ++p) {
        // Counts ordinary segments as well as titles, so a level whose title row is missing is
        // found too.
        const int n = ContBase::GetNumeroSegmento(clcCella(tabella, p, clcNcdConto));
        if (n >= 1 && !livelli.contains(n))
            livelli.insert(n, qMakePair(TrovaTitoloSegmento(tabella, n), p));
    }
    for (qint64 p = 0; p < tabella->count(); ++p) {
        const QString id = clcCella(tabella, p, clcNcdConto);
        if (ContBase::GetTipoConto(id) != ContBase::TIPOCONTO_SOLODUEPUNTI)
            continue;
        if (!livelloChiesto(ContBase::GetNumeroSegmento(id)))
            continue;
        const QString descrizione = clcCella(tabella, p, clcNcdDescrizione);
        ContCampo c = clcVoce(id, descrizione, p, prefisso, QString::number(p), param);
        c.CampoDatiSet(NCD_DESCRIZIONE, descrizione);
        listaConti.append(c);
    }
    for (auto it = livelli.cbegin(); it != livelli.cend(); ++it) {
        // Levels with a title row were listed by the loop above; the others get a made-up title of
        // as many colons as the level. If level 2 first appears in row 14 of a table of type 100,
        // the entry has id "::", sort key "14" and position "1.14".
        if (it.value().first || !livelloChiesto(it.key()))
            continue;
        const QString id(it.key(), QLatin1Char(':'));
        ContCampo c;
        c.CampoDatiSet(NCD_ID, id);
        c.CampoDatiSet(NCD_TESTO, clcTesto(id, param.tab, QString()));
        c.CampoDatiSet(NCD_SORT, QString::number(it.value().second));
        c.CampoDatiSet(NCD_POSIZIONE, prefisso + QString::number(it.value().second));
        listaConti.append(c);
    }
}

// Adds the bare id, without text, sort key or position, and without looking for duplicates.
void ClasseListaConti::AddConto(const QString &id)
{
    ContCampo c;
    c.CampoDatiSet(NCD_ID, id);
    listaConti.append(c);
}

void ClasseListaConti::AddGruppo(const QString &id)
{
    AddConto(id);
}

// tipo picks the entries: 0 all, 1 accounts, 2 categories, 3 cost centres; other values touch
// nothing. Categories are known by the "2" that AddConti() stores, so entries without it fall
// under 1 unless they are cost centres.
void ClasseListaConti::Seleziona(int tipo, bool seleziona)
{
    for (ContCampo &c : listaConti) {
        const QString id = c.CampoDatiGet(NCD_ID);
        const bool categoria = c.CampoDatiGet(NCD_TABELLA) == QLatin1String("2");
        const bool cc = ContBase::IsContoCentroDiCosto(id);
        bool tocca = false;
        switch (tipo) {
        case 0:
            tocca = true;
            break;
        case 1:
            tocca = !categoria && !cc;
            break;
        case 2:
            tocca = categoria && !cc;
            break;
        case 3:
            tocca = cc;
            break;
        default:
            break;
        }
        if (tocca)
            clcMarca(c, seleziona);
    }
}

// Marks or clears every entry whose id occurs in lista; the others keep their state, so successive
// calls add up.
void ClasseListaConti::Seleziona(const ListaContCampo &lista, bool seleziona)
{
    std::set<QString> ids;
    for (const ContCampo &c : lista)
        ids.insert(c.CampoDatiGet(NCD_ID));
    for (ContCampo &c : listaConti) {
        if (ids.count(c.CampoDatiGet(NCD_ID)))
            clcMarca(c, seleziona);
    }
}

void ClasseListaConti::Seleziona(const QStringList &lista, bool seleziona)
{
    const std::set<QString> ids(lista.cbegin(), lista.cend());
    for (ContCampo &c : listaConti) {
        if (ids.count(c.CampoDatiGet(NCD_ID)))
            clcMarca(c, seleziona);
    }
}

void ClasseListaConti::SortPerPosizioneNellaTabConti()
{
    StruCampiChiaviSort chiavi;
    chiavi.ncd[0] = NCD_POSIZIONE;
    chiavi.ascending[0] = true;
    listaConti.Sort(chiavi);
}

void ClasseListaConti::SortPerNumeroConto()
{
    listaConti.Sort_ncdSortValue(true);
}

// Removes the leading characters found in caratteri: with ":." the id "::A.1" becomes "A.1", as
// the inner dot stays. An id made only of such characters gives an empty string, so out still
// grows by one per entry.
void ClasseListaConti::GetAsLista(QStringList &out, const QString &caratteri) const
{
    for (const ContCampo &c : listaConti) {
        const QString id = c.CampoDatiGet(NCD_ID);
        int i = 0;
        while (i < id.size() && caratteri.contains(id.at(i)))
            ++i;
        out << id.mid(i);
    }
}

// A group belongs to the balance sheet if at least one row of class 1 or 2 falls under it; a
// result of 0 or more from AppartieneAlGruppo() counts as belonging.
bool ClasseListaConti::GruppoDelBilancio(ZDTabDati *tabella, const QString &gruppo)
{
    if (!tabella)
        return false;
    for (qint64 p = 0; p < tabella->count(); ++p) {
        const QString bClass = clcCella(tabella, p, clcNcdBClass);
        if (bClass != QLatin1String("1") && bClass != QLatin1String("2"))
            continue;
        if (AppExtention::AppartieneAlGruppo(tabella, p, gruppo, clcNcdGruppo, clcNcdGr) >= 0)
            return true;
    }
    return false;
}

// The whole id must match: for level 2 only "::" counts, not "::A".
bool ClasseListaConti::TrovaTitoloSegmento(const ZDTabDati *tabella, int livello)
{
    if (!tabella || livello < 1)
        return false;
    const QString titolo(livello, QLatin1Char(':'));
    for (qint64 p = 0; p < tabella->count(); ++p) {
        if (clcCella(tabella, p, clcNcdConto) == titolo)
            return true;
    }
    return false;
}

bool ClasseListaConti::TrovaSegmentoVuotoUtente(const ZDTabDati *tabella, int livello)
{
    if (!tabella || livello < 1)
        return false;
    const QString asterisco = TipoCampoConParti::GetSegmentNotAssigned();
    for (qint64 p = 0; p < tabella->count(); ++p) {
        const QString id = clcCella(tabella, p, clcNcdConto);
        if (ContBase::GetTipoConto(id) == ContBase::TIPOCONTO_SEGMENTO && ContBase::GetNumeroSegmento(id) == livello
            && id.contains(asterisco))
            return true;
    }
    return false;
}

// True if the id was new. It is recorded by the same call, so asking twice gives false the second
// time.
bool ClasseListaConti::AggiungiChiaveSeNonEsisteGia(const QString &id)
{
    return listaValoriEsistenti.insert(id).second;
}

void ClasseListaConti::RiempiListaValoriEsistenti()
{
    listaValoriEsistenti.clear();
    for (const ContCampo &c : listaConti)
        listaValoriEsistenti.insert(c.CampoDatiGet(NCD_ID));
}

// Without a description the text is the value alone, with no trailing space. Repeated values are
// kept.
void ClasseListaValori::AddValore(const QString &valore, const QString &descrizione, const QString &chiave)
{
    ContCampo c;
    c.CampoDatiSet(NCD_VALORE, valore);
    c.CampoDatiSet(NCD_TESTO, descrizione.isEmpty() ? valore : clcTesto(valore, m_tab, descrizione));
    c.CampoDatiSet(NCD_SORT, valore);
    c.CampoDatiSet(NCD_CHIAVE, chiave);
    listaValori.append(c);
}

void ClasseListaValori::AddValori(const ZDTabDati *tabella, qint32 ncdValore, qint32 ncdDescrizione,
                                  const QString &prefisso)
{
    if (!tabella)
        return;
    for (qint64 p = 0; p < tabella->count(); ++p) {
        const QString valore = clcCella(tabella, p, ncdValore);
        // The key leads back to the table row: prefix "2." and row 7 give "2.7".
        if (!valore.isEmpty())
            AddValore(valore, clcCella(tabella, p, ncdDescrizione), prefisso + QString::number(p));
    }
}

// Marks the first match and leaves earlier marks alone; for a single selection call
// CancellaSelezione() before it. False means the value is not listed.
bool ClasseListaValori::SelezionaValore(const QString &valore)
{
    for (ContCampo &c : listaValori) {
        if (c.CampoDatiGet(NCD_VALORE) == valore) {
            c.CampoDatiSet(NCD_SELEZIONATO, QStringLiteral("1"));
            return true;
        }
    }
    return false;
}

void ClasseListaValori::CancellaSelezione()
{
    for (ContCampo &c : listaValori)
        c.CampoDatiVuota(NCD_SELEZIONATO);
}
