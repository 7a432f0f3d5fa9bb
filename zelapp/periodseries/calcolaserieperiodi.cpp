/*
 * Turns journal lines into blocks of amount columns on copies of the accounts and categories
 * tables. Registered series each reserve a block of column numbers; Esegui then prepares the
 * tables, adds the columns, posts the lines, recalculates totals and finally computes differences.
 * Posting first tries passaGruppo, which sums each line once for all series that differ only in
 * period, and otherwise passes the lines series by series. Both ways collect into m_somme, which
 * scriviSomme writes to the cells and empties. The line list and the row positions are shared only
 * while posting lasts.
 */
#include "zelapp/periodseries/calcolaserieperiodi.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tipocolonna.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "system/cstringw.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/texts/doppiatext.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The journal holds the segments of levels 1 to 10 only.
constexpr int calcSerieLivelliMax = 10;
// The account column of the accounts and categories tables.
constexpr qint32 calcSerieNcdConto = 1011;

// Relies on the segment columns being numbered consecutively: level 3 gives JCSegment1 + 2. A
// level outside 1 to 10 gives 0.
qint32 calcSerieNcdSegmento(int livello)
{
    return livello >= 1 && livello <= calcSerieLivelliMax ? JournalBase::JCSegment1 + livello - 1 : 0;
}

} // namespace

// Only the rounding type is taken from the document, or from a default CArrotonda when there is
// none; the 2 is fixed here. A null conta is accepted.
CalcolaSeriePeriodi::CalcolaSeriePeriodi(ContBase *conta)
    : m_cont(conta), m_journal(conta)
{
    const ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    m_arrotondaPerc = CArrotonda(2, doc ? doc->GetArrotonda().GetRoundingType() : CArrotonda().GetRoundingType());
}

// Without this call between two runs, new series would be numbered after the old ones and the old
// ones posted again. The journal and the table pointers are left alone.
void CalcolaSeriePeriodi::Clear()
{
    m_serie.clear();
    m_arrotondaContiPeriodo.clear();
    m_arrotondaCatPeriodo.clear();
    m_colonneBalance.clear();
    m_colonnePL.clear();
    m_colonneNotes.clear();
    m_prossimoNcd = NCD_INIZIALE_PRIMO;
}

// Writes the column block and the id into the caller's object, then stores a copy, so later
// changes must go through m_serie. The first series gets id 1 and the block at NCD_INIZIALE_PRIMO,
// the second id 2 and the block NCD_PER_SERIE further on. A block must have room for the five
// offsets 0 to 4, and ids stay unique because series are only removed all together.
int CalcolaSeriePeriodi::AggiungiSerie(ParametriCalcoloSerie &serie)
{
    serie.ncdIniziale = m_prossimoNcd;
    m_prossimoNcd += NCD_PER_SERIE;
    serie.idSerie = m_serie.size() + 1;
    m_serie.insert(serie.idSerie, serie);
    return serie.idSerie;
}

CArrotonda CalcolaSeriePeriodi::arrotondaImporti() const
{
    const ZelCartella *doc = m_cont ? m_cont->GetZelCartella() : nullptr;
    return doc ? doc->GetArrotonda() : CArrotonda();
}

// Nothing is returned: without an accounting object, a document or a source table the run ends
// silently before any posting.
void CalcolaSeriePeriodi::Esegui()
{
    // Without an accounting object there is nothing to compute from.
    if (!m_cont || !Prepara_CreaTabelle())
        return;
    // The four steps are the values, the totals of each table and the differences; the column and
    // view work after them is not counted.
    WaitToolStep progress(AppMsg(AppMsg::RICALCOLOINCORSO), 4);
    CalcolaSerieValori();
    progress.Step();
    Calcola_RicalcolaTotali(m_tabContiPeriodo, m_arrotondaContiPeriodo);
    progress.Step();
    Calcola_RicalcolaTotali(m_tabCatPeriodo, m_arrotondaCatPeriodo);
    progress.Step();
    // Differences come after the totals, so a group row's difference is
    // that of its totals.
    for (auto it = m_serie.begin(); it != m_serie.end(); ++it) {
        if (it->tipoSerie != ParametriCalcoloSerie::SerieDifferenza)
            continue;
        CalcolaSerieDifferenzeFinali_Crea(*it, m_tabContiPeriodo);
        CalcolaSerieDifferenzeFinali_Crea(*it, m_tabCatPeriodo);
    }
    progress.Step();
    AggiungiColonneSaldiControllo(m_tabContiPeriodo);
    AggiungiColonneSaldiControllo(m_tabCatPeriodo);
    CreaVisteBase(m_tabContiPeriodo);
    CreaVisteBase(m_tabCatPeriodo);
    ColonneAggiornaProprieta(m_colonneBalance);
    ColonneAggiornaProprieta(m_colonnePL);
    ColonneAggiornaProprieta(m_colonneNotes);
    // The views are told once, after rows, columns and properties are all in place.
    for (ZDTabDati *t : {m_tabContiPeriodo, m_tabCatPeriodo}) {
        if (t)
            t->NotifyViewAllDataChanged();
    }
    progress.Riuscito();
}

namespace {

// A table already in the document is reused, so pointers to it stay valid from run to run. The
// views and rows are taken again each time, which removes the series columns of the previous run
// before new ones are added.
ZDTabDati *calcSeriePreparaTabella(ZelCartella *doc, quint32 unit, const ZDTabDati *sorgente, qint32 ordine,
                                   ContaText::TextId nome, const RigaList &righe)
{
    ZDTabDati *t = doc->GetTabDati(unit);
    if (t) {
        t->ClearAttributes();
    } else {
        t = new ZDTabDati(doc, unit);
        t->NrCampoChiaveSet(sorgente->GetNrCampoChiave());
        t->NrCampoChiaveSet2(sorgente->GetNrCampoChiave2());
        t->SetCopiaDi(qint32(sorgente->GetTipoDataUnit()));
        t->SetOrdine(ordine);
        t->SetName(TipoNomeCampoCrea(ContaText(nome), doc->LangCurrent()));
        // From here the document owns the new table.
        doc->AddZelDataUnit(t);
    }
    t->SetVisteList(sorgente->GetVisteList());
    t->SetRighe(righe);
    // The rows have just been replaced, so keys built on the former ones no longer apply.
    t->ChiaviDaRicostruire();
    return t;
}

} // namespace

// One of the two source tables is enough, but a document is required, since the period tables are
// stored in it.
bool CalcolaSeriePeriodi::Prepara_CreaTabelle()
{
    if (!m_cont)
        return false;
    const ZDTabDati *conti = m_cont->GetTabConti();
    const ZDTabDati *categorie = m_cont->GetTabCategorie();
    ZelCartella *doc = m_cont->GetZelCartella();
    if ((!conti && !categorie) || !doc)
        return false;
    // The rows come from the journal's copy of the accounts, while keys and views come from the
    // accounts table itself.
    if (conti)
        m_tabContiPeriodo = calcSeriePreparaTabella(doc, TAB_CONTI_PERIODO, conti, 98, ContaText::PROSP_CONTI_NOMETAB,
                                                   m_journal.GetContiCopia());
    if (categorie)
        m_tabCatPeriodo = calcSeriePreparaTabella(doc, TAB_CATEGORIE_PERIODO, categorie, 99,
                                                  ContaText::PROSP_CATEGORIE_NOMETAB, m_journal.GetCategorieCopia());
    return true;
}

void CalcolaSeriePeriodi::CalcolaSerieValori()
{
    // Only value series take steps here, so the progress reaches its end.
    qint64 valori = 0;
    for (const ParametriCalcoloSerie &s : m_serie) {
        if (s.tipoSerie == ParametriCalcoloSerie::SerieValori)
            ++valori;
    }
    // Each value series takes one step when its columns are added and one when it is posted: three
    // series make six steps.
    WaitToolStep progress(QString(), 2 * valori);
    // This may point into the journal's own list, so the journal must not change until the pointer
    // is reset below. It must also follow the preparation of the tables, because it stores row
    // numbers of them.
    m_lineeDaPassare = &lineeDaPassare(m_linee, m_posti);
    for (auto it = m_serie.begin(); it != m_serie.end(); ++it) {
        if (it->tipoSerie != ParametriCalcoloSerie::SerieValori)
            continue;
        CalcolaSerieValori_AggiungiColonna(*it);
        progress.Step();
    }
    // The series that read the same lines are posted together.
    QSet<qint32> passate;
    for (auto it = m_serie.begin(); it != m_serie.end(); ++it) {
        if (it->tipoSerie != ParametriCalcoloSerie::SerieValori || passate.contains(it->idSerie))
            continue;
        QVector<ParametriCalcoloSerie *> gruppo;
        // Members share origin, file, currency and segment choice and differ only in their period:
        // twelve monthly series of one file form one group. At level 0 the segment lists are not
        // compared, since the line filter ignores them there.
        for (auto altra = it; altra != m_serie.end(); ++altra) {
            if (altra->tipoSerie == ParametriCalcoloSerie::SerieValori && !passate.contains(altra->idSerie)
                && altra->origineValori == it->origineValori && altra->siglaFile == it->siglaFile
                && altra->inDivisaConto == it->inDivisaConto && altra->nrLivelloSegmento == it->nrLivelloSegmento
                && (it->nrLivelloSegmento == 0 || altra->listaSegmenti == it->listaSegmenti)) {
                // These pointers lead into m_serie, so no series may be added or removed while the
                // group is posted.
                gruppo << &*altra;
                passate.insert(altra->idSerie);
            }
        }
        // A refusal comes before any cell is written; otherwise the series passed one by one below
        // would count amounts twice.
        const bool insieme = passaGruppo(gruppo);
        for (ParametriCalcoloSerie *serie : gruppo) {
            if (!insieme)
                CalcolaSerieValori_PassaMovimenti(*serie);
            progress.Step();
        }
    }
    // With a null pointer, a later single pass collects its own lines instead of reading the lists
    // released here.
    m_lineeDaPassare = nullptr;
    m_linee = QVector<JournalImporto>();
    m_posti = QVector<Posto>();
}

void CalcolaSeriePeriodi::CalcolaSerieValori_AggiungiColonna(ParametriCalcoloSerie &serie)
{
    // The column types must be consecutive and in the order opening, debit, credit, balance,
    // movement, because the posting code uses their distance from the first as offsets 0 to 4.
    for (int tipo = COL_APERTURA; tipo <= COL_MOVIMENTO; ++tipo)
        CalcolaSerieValori_AggiungiColonna(serie, tipo);
}

void CalcolaSeriePeriodi::CalcolaSerieValori_AggiungiColonna(ParametriCalcoloSerie &serie, int tipo)
{
    const ZelCartella *doc = m_cont ? m_cont->GetZelCartella() : nullptr;
    const LangModule *lang = doc ? doc->LangCurrent() : nullptr;
    TipoNomeCampoCrea nomi;
    switch (tipo) {
    case COL_APERTURA: nomi = TipoNomeCampoCrea(ContaText(ContaText::CD_CONTI_IMP_APER), lang); break;
    case COL_DARE: nomi = TipoNomeCampoCrea(DoppiaText(DoppiaText::CD_CONTI_IMP_PERIODO_DARE), lang); break;
    case COL_AVERE: nomi = TipoNomeCampoCrea(DoppiaText(DoppiaText::CD_CONTI_IMP_PERIODO_AVERE), lang); break;
    case COL_SALDO: nomi = TipoNomeCampoCrea(ContaText(ContaText::CD_CONTI_IMP_SALDO), lang); break;
    case COL_MOVIMENTO: nomi = TipoNomeCampoCrea(ContaText(ContaText::CD_CONTI_IMP_MOV), lang); break;
    default: return;
    }
    // In a block that starts at 2000 the opening is column 2000 and the end balance, offset 3, is
    // column 2003.
    const qint32 ncd = serie.ncdIniziale + (tipo - COL_APERTURA);
    const CArrotonda arrotonda = arrotondaImporti();
    TipoDefCampo def(TVC_Importo);
    def.arrotonda = arrotonda;
    TipoColonna colonna(nomi, ncd, def, 280);
    // The series id keeps the names apart when several series add the same kind of column: the
    // second series ends in "_2".
    const QString suffisso = QLatin1Char('_') + QString::number(serie.idSerie);
    colonna.nomeCampo = nomi.nome + suffisso;
    colonna.SetNomeCampoXML(nomi.nomeXml + suffisso);
    colonna.SetColonnaParametro(PARAMETRO_TIPO_COLONNA, QString::number(tipo));
    QString intestazione = nomi.header;
    if (serie.origineValori == JournalBase::Budget)
        intestazione.prepend(QStringLiteral("Budget "));
    // A book without a basic currency names none: no blank is left for
    // it, or the header shown with its period would read "Opening  1/1/2026".
    const QString divisaBase = m_cont ? m_cont->GetDatiBaseConta().DivisaBase : QString();
    if (serie.inDivisaConto)
        intestazione += QStringLiteral(" Currency");
    else if (!divisaBase.isEmpty())
        intestazione += QLatin1Char(' ') + divisaBase;
    colonna.intestazione1 = intestazione;
    colonna.intestazione2 = serie.periodo.CreaString_Periodo();
    colonna.colonnaSistema = true;
    colonna.protezioneSistema = true;

    if (m_tabContiPeriodo) {
        m_tabContiPeriodo->VisteList().definizioneColonne.ColonnaInsertAt(colonna, -1);
        // Only base currency columns enter this map, which is what the recalculation of the totals
        // receives; account currency columns are left out of it.
        if (!serie.inDivisaConto)
            m_arrotondaContiPeriodo.insert(ncd, arrotonda);
    }
    if (m_tabCatPeriodo) {
        m_tabCatPeriodo->VisteList().definizioneColonne.ColonnaInsertAt(colonna, -1);
        if (!serie.inDivisaConto)
            m_arrotondaCatPeriodo.insert(ncd, arrotonda);
    }
}

// Decides which columns a line feeds. Opening lines always go to the opening, and without a
// specified period every other line belongs to the period. For 20260201 to 20260228, a movement of
// 20260115 adds to the opening, one of 20260228 still belongs to the period, and one of 20260301
// is left out. An empty limit does not restrict its side.
ContBase::TipoRegistra CalcolaSeriePeriodi::GetTipoRegistra(const QString &data,
                                                            JournalBase::OperationType operazione,
                                                            const DatiSelezionaPeriodo &periodo)
{
    if (operazione == JournalBase::Opening)
        return ContBase::REGISTRA_INIZIOPERIODO;
    if (!periodo.periodoSpecificato)
        return ContBase::REGISTRA_PERIODO;
    // Stored dates compare as texts; an empty date lies before every start.
    const QString &inizio = periodo.csPeriodo_DataInizio.toString();
    const QString &fine = periodo.csPeriodo_DataFine.toString();
    const bool primaInizio = !inizio.isEmpty() && data < inizio;
    const bool dopoFine = !fine.isEmpty() && data > fine;
    if (!primaInizio && !dopoFine)
        return ContBase::REGISTRA_PERIODO;
    // Tested before the end date: should the start lie after the end, a date between them counts
    // as opening.
    if (primaInizio)
        return ContBase::REGISTRA_INIZIOPERIODO;
    return ContBase::REGISTRA_NESSUNO;
}

// Lets the caller probe for a row quietly, whereas registra posts a message when the row is
// missing.
bool CalcolaSeriePeriodi::esisteRigaPeriodo(const QString &id) const
{
    long riga = -1;
    return TrovaTabConti(id, riga) != nullptr;
}

// Returns the journal's own amounts when it kept only those, else the list extracted into proprie.
// The result is a reference, so it lives only as long as the journal or proprie. An empty journal
// gives an empty list.
const QVector<JournalImporto> &CalcolaSeriePeriodi::lineeDaPassare(QVector<JournalImporto> &proprie,
                                                                   QVector<Posto> &posti) const
{
    const JournalLinee &journal = m_journal.GetLinee();
    const bool soloImporti = !journal.importi.isEmpty() || journal.righe.isEmpty();
    if (!soloImporti)
        estraiLinee(proprie);
    const QVector<JournalImporto> &linee = soloImporti ? journal.importi : proprie;
    // The rows of the period tables stay while the series are posted: each
    // line's account is looked up once here, not once per series.
    posti = QVector<Posto>(linee.size());
    // posti runs parallel to linee, index by index. Table 0 is the accounts table and 1 the
    // categories table, the same numbering as in m_somme; the posting code takes a negative table
    // as account not found.
    for (int i = 0; i < linee.size(); ++i) {
        long riga = -1;
        if (const ZDTabDati *t = TrovaTabConti(linee.at(i).conto, riga)) {
            posti[i].tabella = t == m_tabContiPeriodo ? 0 : 1;
            posti[i].riga = qint32(riga);
        }
    }
    return linee;
}

void CalcolaSeriePeriodi::estraiLinee(QVector<JournalImporto> &linee) const
{
    // Each line's own fields first, then those of its row.
    const JournalLinee &righe = m_journal.GetLinee();
    // Reads as many levels as the journal or any series needs, at most ten: a journal maximum of 2
    // and a series on level 3 give three levels.
    int livelli = m_journal.GetParam().addSegmenti ? m_journal.GetLivelloSegmentoMax() : 0;
    for (const ParametriCalcoloSerie &s : m_serie)
        livelli = qMax(livelli, s.nrLivelloSegmento);
    livelli = qBound(0, livelli, calcSerieLivelliMax);
    linee.clear();
    linee.resize(int(righe.count()));
    JournalTestiCondivisi condivisi;
    QString scratch;
    for (qint64 i = 0; i < righe.count(); ++i) {
        JournalImporto &l = linee[int(i)];
        l.origine = qint32(righe.CampoDatiGetli(i, JournalBase::JCValueOrigin));
        l.operazione = qint32(righe.CampoDatiGetli(i, JournalBase::JCOperationType));
        l.sigla = condivisi.Prendi(righe.FindText(i, JournalBase::JCFileOrigin));
        l.data = condivisi.Prendi(righe.FindText(i, JournalBase::JCTransactionDate));
        l.conto = condivisi.Prendi(righe.FindText(i, JournalBase::JCAccountID));
        // The amounts are read where they are stored, without a copy.
        if (const auto importo = righe.FindText(i, JournalBase::JCAmount)) {
            // The flag tells a missing amount from a zero one. The sign is taken from the text, so
            // the choice between debit and credit follows the minus as written.
            l.conImporto = true;
            l.importoNegativo = importo->startsWith(QLatin1Char('-'));
            // scratch only borrows the stored characters, so it must be converted at once, before
            // the row's text could change.
            scratch.setRawData(importo->data(), int(importo->size()));
            l.valore = CDecimal(scratch);
        }
        if (const auto importo = righe.FindText(i, JournalBase::JCAmountCurrency)) {
            l.conImportoDivisa = true;
            l.importoDivisaNegativo = importo->startsWith(QLatin1Char('-'));
            scratch.setRawData(importo->data(), int(importo->size()));
            l.valoreDivisa = CDecimal(scratch);
        }
        // Empty segments are added too, which keeps level n at index n - 1.
        for (int n = 1; n <= livelli; ++n)
            l.segmenti << righe.CampoDatiGet(i, calcSerieNcdSegmento(n));
    }
}

namespace {

// Whether a line feeds the series of that origin, file, segment choice and
// currency (its date aside), and with which amount.
struct CsFiltroLinee
{
    // Keeps a reference to the series, which must outlive the filter. The not-assigned mark and
    // whether the series wants it are worked out once for the whole pass.
    explicit CsFiltroLinee(const ParametriCalcoloSerie &serie)
        : serie(serie)
        , nonAssegnato(TipoCampoConParti::GetSegmentNotAssigned())
        , conNonAssegnati(serie.nrLivelloSegmento > 0 && serie.listaSegmenti.contains(nonAssegnato))
    {
    }
    // A line with no amount in the currency of the series is refused, so Valore and Negativo are
    // meant for lines accepted here.
    bool Prende(const JournalImporto &l)
    {
        if (l.origine != serie.origineValori || l.sigla != serie.siglaFile)
            return false;
        if (serie.nrLivelloSegmento > 0) {
            segmento = l.segmenti.value(serie.nrLivelloSegmento - 1);
            // A line without segment takes the not-assigned mark only if the series lists that
            // mark; otherwise its empty segment must itself be in the list.
            if (segmento.isEmpty() && conNonAssegnati)
                segmento = nonAssegnato;
            if (!serie.listaSegmenti.contains(segmento))
                return false;
        }
        return serie.inDivisaConto ? l.conImportoDivisa : l.conImporto;
    }
    const CDecimal &Valore(const JournalImporto &l) const { return serie.inDivisaConto ? l.valoreDivisa : l.valore; }
    bool Negativo(const JournalImporto &l) const
    {
        return serie.inDivisaConto ? l.importoDivisaNegativo : l.importoNegativo;
    }

    const ParametriCalcoloSerie &serie;
    const QString nonAssegnato;
    const bool conNonAssegnati;
    QString segmento;
};

} // namespace

// Posts one series line by line, rounding after each addition. It also handles what passaGruppo
// refuses: amounts finer than the rounding, and accounts or segments without a row, which it
// reports.
void CalcolaSeriePeriodi::CalcolaSerieValori_PassaMovimenti(ParametriCalcoloSerie &serie)
{
    QVector<JournalImporto> proprie;
    QVector<Posto> postiPropri;
    const QVector<JournalImporto> &linee =
        m_lineeDaPassare ? *m_lineeDaPassare : lineeDaPassare(proprie, postiPropri);
    const QVector<Posto> &posti = m_lineeDaPassare ? m_posti : postiPropri;
    WaitToolStep progress(QString(), linee.size());
    CsFiltroLinee filtro(serie);
    const int livelliSegmenti = m_journal.GetParam().addSegmenti
                                    ? qMin(m_journal.GetLivelloSegmentoMax(), calcSerieLivelliMax)
                                    : 0;
    // The sums of the rows collect the whole pass and are written at its end.
    for (int t = 0; t < 2; ++t) {
        // One entry per table row, addressed by row number, so rows must not be added or moved
        // before the sums are written.
        const ZDTabDati *tabella = t == 0 ? m_tabContiPeriodo : m_tabCatPeriodo;
        m_somme[t] = QVector<SommeRiga>(tabella ? int(tabella->count()) : 0);
    }
    // While this is set, aggiungiSomma collects into m_somme instead of writing each cell.
    m_inPassaggio = true;
    for (int i = 0; i < linee.size(); ++i) {
        const JournalImporto &l = linee.at(i);
        const Posto &posto = posti.at(i);
        progress.Step();
        if (!filtro.Prende(l))
            continue;
        const ContBase::TipoRegistra tipo =
            GetTipoRegistra(l.data, JournalBase::OperationType(l.operazione), serie.periodo);
        if (tipo == ContBase::REGISTRA_NESSUNO)
            continue;
        const CDecimal &valore = filtro.Valore(l);
        const bool negativo = filtro.Negativo(l);
        // A known position spares a second search; without one, registra searches again and posts
        // the message for the missing account.
        if (posto.tabella >= 0)
            registraSuRiga(posto.tabella == 0 ? m_tabContiPeriodo : m_tabCatPeriodo, posto.riga, serie, valore,
                           negativo, tipo);
        else
            registra(serie, l.conto, valore, negativo, tipo);

        // Every segment row collects the amounts of its segment; a line
        // without segment of a level reaches that level's not-assigned row
        // only where the chart of accounts has one.
        for (int n = 1; n <= livelliSegmenti; ++n) {
            const QString s = l.segmenti.value(n - 1);
            if (!s.isEmpty()) {
                registra(serie, TipoCampoConParti::ConstructId(s, n), valore, negativo, tipo);
            } else {
                const QString id = TipoCampoConParti::ConstructIdNotAssigned(n);
                if (esisteRigaPeriodo(id))
                    registra(serie, id, valore, negativo, tipo);
            }
        }
    }
    m_inPassaggio = false;
    scriviSomme(serie);
}

namespace {

// The sums of one row of a period table over one stretch of dates: all
// movements, the debits (amounts without minus) and the credits (the
// others, with the sign turned), each with whether a line reached it.
struct CsSommaTratto
{
    CDecimal movimento;
    CDecimal dare;
    CDecimal avere;
    bool conMovimento = false;
    bool conDare = false;
    bool conAvere = false;
};

// A row's stretches, and the opening lines whatever their date.
struct CsSommeRiga
{
    QVector<CsSommaTratto> tratti;
    CDecimal apertura;
    bool conApertura = false;
};

} // namespace

// Posts all series of a group in one reading of the lines. It selects lines and their rows, cuts
// the dates into stretches within which no series changes its treatment, sums each row per
// stretch, and lets each series pick its stretches. It returns false when the result could differ
// from the line-by-line pass or a message is due.
bool CalcolaSeriePeriodi::passaGruppo(const QVector<ParametriCalcoloSerie *> &gruppo)
{
    if (gruppo.isEmpty() || !m_lineeDaPassare)
        return false;
    CsFiltroLinee filtro(*gruppo.first());
    const QVector<JournalImporto> &linee = *m_lineeDaPassare;
    const CArrotonda arrotonda = arrotondaImporti();
    const int livelliSegmenti = m_journal.GetParam().addSegmenti
                                    ? qMin(m_journal.GetLivelloSegmentoMax(), calcSerieLivelliMax)
                                    : 0;
    // Far below the 34 digits a sum can hold exactly.
    static const CDecimal limite(QStringLiteral("1E20"));

    // The lines of the group with their rows (account, then segments) and
    // dates; the rows of a line follow one another in righe.
    struct Scelta
    {
        int linea;
        int data;
        int primaRiga;
        int righe;
    };
    // Room for every line at once: grown line by line, the lists were
    // copied over and over on large books.
    QVector<Scelta> scelte;
    scelte.reserve(linee.size());
    QVector<QPair<qint32, qint32>> righe;
    righe.reserve(linee.size());
    QHash<QString, int> indiceDate;
    for (int i = 0; i < linee.size(); ++i) {
        const JournalImporto &l = linee.at(i);
        if (!filtro.Prende(l))
            continue;
        const CDecimal &valore = filtro.Valore(l);
        // Sums may be taken in any order only if rounding the partial sums changes nothing.
        // Rounded half up to 0.01, two amounts of 0.005 give 0.01 and then 0.02 line by line, but
        // 0.01 when added first, so such a line sends the whole group to the single passes.
        if (!valore.IsFinite() || valore.Arrotonda(arrotonda) != valore || !(valore.Abs() < limite))
            return false;
        const Posto &posto = m_posti.at(i);
        // The account has no row: the single pass will post the message.
        if (posto.tabella < 0)
            return false;
        // The date index -1 marks an opening line. A line with an account row and two segment
        // rows, met when righe holds 10 entries, gets first row 10 and count 3.
        Scelta scelta{i, -1, righe.size(), 1};
        righe << qMakePair(posto.tabella, posto.riga);
        for (int n = 1; n <= livelliSegmenti; ++n) {
            const QString s = l.segmenti.value(n - 1);
            const QString id = s.isEmpty() ? TipoCampoConParti::ConstructIdNotAssigned(n)
                                           : TipoCampoConParti::ConstructId(s, n);
            long riga = -1;
            const ZDTabDati *t = TrovaTabConti(id, riga);
            // A named segment without a row needs a message, so the group is refused; a missing
            // not-assigned row is merely skipped.
            if (!t && !s.isEmpty())
                return false;
            if (t) {
                righe << qMakePair(qint32(t == m_tabContiPeriodo ? 0 : 1), qint32(riga));
                ++scelta.righe;
            }
        }
        // Opening lines need no date, since they go to the opening of each series whatever their
        // date.
        if (l.operazione != JournalBase::Opening) {
            // A year has a few hundred dates for a hundred thousand lines:
            // one lookup for a date already seen.
            auto found = indiceDate.constFind(l.data);
            if (found == indiceDate.cend())
                found = indiceDate.insert(l.data, indiceDate.size());
            scelta.data = found.value();
        }
        scelte << scelta;
    }

    // The dates in order, cut into stretches wherever a series of the
    // group turns from opening to period or from period to after its end.
    QVector<QString> date(indiceDate.size());
    for (auto it = indiceDate.cbegin(); it != indiceDate.cend(); ++it)
        date[it.value()] = it.key();
    // Sorts indices rather than the dates, because the chosen lines refer to dates by their
    // original index.
    QVector<int> ordine(date.size());
    for (int k = 0; k < ordine.size(); ++k)
        ordine[k] = k;
    std::sort(ordine.begin(), ordine.end(), [&date](int a, int b) { return date.at(a) < date.at(b); });
    QVector<int> trattoDi(date.size());
    // Per series, the kind of each stretch.
    QVector<QVector<ContBase::TipoRegistra>> tipi(gruppo.size());
    int tratti = 0;
    QVector<ContBase::TipoRegistra> precedente;
    for (int k = 0; k < ordine.size(); ++k) {
        // One kind per series for this date; a new stretch starts when any of them changes. With a
        // January and a February series, the dates 20260115, 20260210 and 20260305 give period and
        // opening, then none and period, then none and none: three stretches.
        QVector<ContBase::TipoRegistra> tipo(gruppo.size());
        for (int g = 0; g < gruppo.size(); ++g)
            tipo[g] = GetTipoRegistra(date.at(ordine.at(k)), JournalBase::Movement, gruppo.at(g)->periodo);
        if (k == 0 || tipo != precedente) {
            for (int g = 0; g < gruppo.size(); ++g)
                tipi[g] << tipo.at(g);
            ++tratti;
            precedente = tipo;
        }
        trattoDi[ordine.at(k)] = tratti - 1;
    }

    // The sums of every row reached, per stretch: one addition per line
    // and row, whatever the number of series.
    QVector<int> blocco[2];
    for (int t = 0; t < 2; ++t) {
        const ZDTabDati *tabella = t == 0 ? m_tabContiPeriodo : m_tabCatPeriodo;
        // Maps each table row to its entry in somme; -1 means not reached yet, so only rows with
        // amounts take room.
        blocco[t] = QVector<int>(tabella ? int(tabella->count()) : 0, -1);
    }
    QVector<CsSommeRiga> somme;
    for (const Scelta &scelta : qAsConst(scelte)) {
        const JournalImporto &l = linee.at(scelta.linea);
        const CDecimal &valore = filtro.Valore(l);
        const bool negativo = filtro.Negativo(l);
        for (int r = scelta.primaRiga; r < scelta.primaRiga + scelta.righe; ++r) {
            const QPair<qint32, qint32> &riga = righe.at(r);
            // A row number outside the table ends the attempt while the cells are still untouched.
            if (riga.second < 0 || riga.second >= blocco[riga.first].size())
                return false;
            int &b = blocco[riga.first][riga.second];
            if (b < 0) {
                b = somme.size();
                somme.append(CsSommeRiga());
                somme.last().tratti.resize(tratti);
            }
            // Taken only after the append above, which may move the elements of somme.
            CsSommeRiga &s = somme[b];
            if (scelta.data < 0) {
                s.apertura += valore;
                s.conApertura = true;
                continue;
            }
            CsSommaTratto &tratto = s.tratti[trattoDi.at(scelta.data)];
            tratto.movimento += valore;
            tratto.conMovimento = true;
            if (!negativo) {
                tratto.dare += valore;
                tratto.conDare = true;
            } else {
                // Credits are kept positive: an amount of -25 raises this sum by 25.
                tratto.avere -= valore;
                tratto.conAvere = true;
            }
        }
    }

    // Each series takes the stretches of its period, in the cells as the
    // pass of every line would have left them.
    for (int g = 0; g < gruppo.size(); ++g) {
        // From here on cells are written, so the method can no longer refuse the group.
        const ParametriCalcoloSerie &serie = *gruppo.at(g);
        for (int t = 0; t < 2; ++t)
            m_somme[t] = QVector<SommeRiga>(blocco[t].size());
        for (int t = 0; t < 2; ++t) {
            ZDTabDati *tabella = t == 0 ? m_tabContiPeriodo : m_tabCatPeriodo;
            for (int r = 0; r < blocco[t].size(); ++r) {
                if (blocco[t].at(r) < 0)
                    continue;
                const CsSommeRiga &s = somme.at(blocco[t].at(r));
                CDecimal valori[5];
                bool con[5] = {false, false, false, false, false};
                if (s.conApertura) {
                    valori[0] += s.apertura;
                    con[0] = true;
                }
                for (int k = 0; k < tratti; ++k) {
                    const CsSommaTratto &tratto = s.tratti.at(k);
                    const ContBase::TipoRegistra tipo = tipi.at(g).at(k);
                    // Before the start of the period only the net movement matters, so debits and
                    // credits of such a stretch are not passed on. A stretch after the end matches
                    // neither branch.
                    if (tipo == ContBase::REGISTRA_INIZIOPERIODO && tratto.conMovimento) {
                        valori[0] += tratto.movimento;
                        con[0] = true;
                    } else if (tipo == ContBase::REGISTRA_PERIODO) {
                        if (tratto.conMovimento) {
                            valori[4] += tratto.movimento;
                            con[4] = true;
                        }
                        if (tratto.conDare) {
                            valori[1] += tratto.dare;
                            con[1] = true;
                        }
                        if (tratto.conAvere) {
                            valori[2] += tratto.avere;
                            con[2] = true;
                        }
                    }
                }
                // The balance is opening plus movement: opening 100, debits 50 and credits 20 give
                // a movement of 30 and a balance of 130. It is written as soon as either part was
                // reached, even when the sum is zero.
                if (con[0] || con[4]) {
                    valori[3] = valori[0];
                    valori[3] += valori[4];
                    con[3] = true;
                }
                SommeRiga &cella = m_somme[t][r];
                for (int offset = 0; offset < 5; ++offset) {
                    if (!con[offset])
                        continue;
                    // Bit n of letti marks offset n as touched, so the balance, offset 3, sets the
                    // value 8. What the cell already holds is read and included, because
                    // scriviSomme replaces the cell.
                    cella.letti |= quint8(1u << offset);
                    cella.valori[offset] =
                        tabella->GetRigaList()->at(r).CampoDatiGetDecimal(serie.ncdIniziale + offset);
                    cella.valori[offset] += valori[offset];
                    cella.valori[offset] = cella.valori[offset].Arrotonda(arrotonda);
                }
            }
        }
        // Empties m_somme as well, hence the fresh lists at the start of each series.
        scriviSomme(serie);
    }
    return true;
}

// The accounts table is searched first, so an id present in both tables resolves there. When
// neither has it, the result is null and riga is -1.
ZDTabDati *CalcolaSeriePeriodi::TrovaTabConti(const QString &conto, long &riga) const
{
    riga = -1;
    qint64 pos = -1;
    for (ZDTabDati *t : {m_tabContiPeriodo, m_tabCatPeriodo}) {
        if (t && ContBase::TrovaPrimaRiga(t, calcSerieNcdConto, conto, pos)) {
            riga = long(pos);
            return t;
        }
    }
    return nullptr;
}

// Takes the amount as text and reads the sign from it; an empty amount posts nothing.
void CalcolaSeriePeriodi::CalcolaSerieValori_PassaMovimenti_RegistraMov(ParametriCalcoloSerie &serie,
                                                                       const QString &conto,
                                                                       const CStringW &importo,
                                                                       ContBase::TipoRegistra tipo)
{
    if (importo.isEmpty())
        return;
    registra(serie, conto, importo.ConvToDecimal(), importo.toString().startsWith(QLatin1Char('-')), tipo);
}

void CalcolaSeriePeriodi::registra(const ParametriCalcoloSerie &serie, const QString &conto, const CDecimal &valore,
                                   bool negativo, ContBase::TipoRegistra tipo)
{
    long riga = -1;
    ZDTabDati *t = TrovaTabConti(conto, riga);
    if (!t) {
        // An empty account is dropped without a message, an unknown one with it; in both cases the
        // amount reaches no row.
        if (!conto.isEmpty() && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::CONTONONTR), conto, static_cast<ZelCartella *>(nullptr));
        return;
    }
    registraSuRiga(t, riga, serie, valore, negativo, tipo);
}

// Each accepted amount adds to the balance. Within the period -25 gives balance -25, movement -25
// and credit 25; before the start it gives balance -25 and opening -25.
void CalcolaSeriePeriodi::registraSuRiga(ZDTabDati *tabella, qint64 riga, const ParametriCalcoloSerie &serie,
                                         const CDecimal &valore, bool negativo, ContBase::TipoRegistra tipo)
{
    if (tipo == ContBase::REGISTRA_NESSUNO)
        return;
    aggiungiSomma(tabella, riga, serie, COL_SALDO - COL_APERTURA, valore, false);
    if (tipo == ContBase::REGISTRA_PERIODO) {
        aggiungiSomma(tabella, riga, serie, COL_MOVIMENTO - COL_APERTURA, valore, false);
        // Credits collect as a positive sum; "0" counts as a debit.
        if (!negativo)
            aggiungiSomma(tabella, riga, serie, COL_DARE - COL_APERTURA, valore, false);
        else
            aggiungiSomma(tabella, riga, serie, COL_AVERE - COL_APERTURA, valore, true);
    } else if (tipo == ContBase::REGISTRA_INIZIOPERIODO) {
        aggiungiSomma(tabella, riga, serie, 0, valore, false);
    }
}

// One addition, rounded as the cell arithmetic rounds (a sum that becomes
// zero is an empty cell). Outside a pass the cell is written at once.
void CalcolaSeriePeriodi::aggiungiSomma(ZDTabDati *tabella, qint64 riga, const ParametriCalcoloSerie &serie,
                                        int offset, const CDecimal &valore, bool sottrai)
{
    const CArrotonda arrotonda = arrotondaImporti();
    const qint32 ncd = serie.ncdIniziale + offset;
    const int t = tabella == m_tabContiPeriodo ? 0 : 1;
    // A row outside the collected range is also written directly, so its amount is not lost.
    if (!m_inPassaggio || riga < 0 || riga >= m_somme[t].size()) {
        CStringW testo(valore.GetAsQString(false));
        tabella->GetRigaList()->CampoDatiSetNumber(riga, ncd, testo, arrotonda,
                                                   sottrai ? TIPOSCRIVI_SOTTRAI : TIPOSCRIVI_AGGIUNGI);
        return;
    }
    SommeRiga &somme = m_somme[t][int(riga)];
    CDecimal &somma = somme.valori[offset];
    // The first addition to a cell starts from its present content, because the final write
    // replaces the cell with the whole sum.
    if (!(somme.letti & (1u << offset))) {
        somme.letti |= quint8(1u << offset);
        somma = tabella->GetRigaList()->at(riga).CampoDatiGetDecimal(ncd);
    }
    if (sottrai)
        somma -= valore;
    else
        somma += valore;
    somma = somma.Arrotonda(arrotonda);
}

// Writes only the cells marked in letti, so untouched cells keep their content. An empty text
// clears the cell instead of storing a zero.
void CalcolaSeriePeriodi::scriviSomme(const ParametriCalcoloSerie &serie)
{
    const CArrotonda arrotonda = arrotondaImporti();
    for (int t = 0; t < 2; ++t) {
        ZDTabDati *tabella = t == 0 ? m_tabContiPeriodo : m_tabCatPeriodo;
        if (!tabella)
            continue;
        RigaList *righe = tabella->GetRigaList();
        for (int r = 0; r < m_somme[t].size(); ++r) {
            const SommeRiga &somme = m_somme[t].at(r);
            for (int offset = 0; offset < 5; ++offset) {
                if (!(somme.letti & (1u << offset)))
                    continue;
                CStringW testo(somme.valori[offset].GetAsQString(arrotonda, false));
                righe->CampoDatiSetNumber(r, serie.ncdIniziale + offset, testo, arrotonda,
                                          testo.isEmpty() ? TIPOSCRIVI_VUOTA : TIPOSCRIVI_SOSTITUISCI);
            }
        }
        // Dropping the sums once written keeps them from entering the next series, whose cells lie
        // in another block.
        m_somme[t] = QVector<SommeRiga>();
    }
}
