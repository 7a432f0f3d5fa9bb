// The series a statement asks for (from its report columns, or from its
// subdivision settings through CreaListaSerie) and the titles of the
// period tables once they are computed.
#include "zelapp/periodseries/calcolaserieperiodi.h"

#include "base/data/tipocampoconparti.h"
#include "base/data/tipodefcampo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cperiod.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/periodseries/crealistaserie.h"

namespace {

// Ids of the two cells read from a table row: the first is compared with an account id in
// csSerieRiga, the second is returned by csSerieDescrizione.
constexpr qint32 csSerieNcdConto = 1011;
constexpr qint32 csSerieNcdDescrizione = 1012;

// The candidates of one call of AggiungiSerie with columns.
enum CsSerieCandidato {
    // The values index the arrays periodi, candidati and idCandidati in AggiungiSerie, so they
    // must run from 0 without gaps and csNrCandidati must stay last. A new candidate also needs
    // its period, file and value origin set there.
    csCorrente,
    csCorrenteDivisa,
    csDaInizioAnno,
    csBudget,
    csPeriodoPrec,
    csBudgetPeriodoPrec,
    csAnnoPrec,
    csBudgetAnnoPrec,
    csDueAnniPrec,
    csNrCandidati
};

// A difference: first minus second candidate.
struct CsSerieDifferenza
{
    // Both members are CsSerieCandidato values, not series ids. The ids exist only after
    // registraCandidato has run for each of them.
    int a;
    int b;
};
// csSerieColonne refers to these entries by position, so a new difference belongs at the end.
// Inserting one earlier would silently shift the meaning of the numbers 0 to 5 used there.
const CsSerieDifferenza csSerieDifferenze[] = {
    {csCorrente, csPeriodoPrec}, {csCorrente, csAnnoPrec},       {csAnnoPrec, csDueAnniPrec},
    {csCorrente, csBudget},      {csPeriodoPrec, csBudgetPeriodoPrec}, {csAnnoPrec, csBudgetAnnoPrec},
};

// Column identifier -> the candidate it shows, or the difference (index
// into csSerieDifferenze) when diff is 0 or more.
struct CsSerieColonna
{
    const char *id;
    // Holds -1 in the entries that show a difference. AggiungiSerie tests diff first, so that -1
    // is never used as an index.
    int candidato;
    int diff;
};
using CsCR = ColonnaReport;
// Several identifiers may lead to one candidate or difference: the plain and the percentage column
// of the current period both name csCorrente, and so share one series. An identifier absent from
// this table counts as a column without a series.
const CsSerieColonna csSerieColonne[] = {
    {CsCR::COL_ACTUAL, csCorrente, -1},
    {CsCR::COL_ACTUAL_ROWPERCENTAGE, csCorrente, -1},
    {CsCR::COL_ACTUAL_OPENING, csCorrente, -1},
    {CsCR::COL_ACTUAL_OPENING_ROWPERCENTAGE, csCorrente, -1},
    {CsCR::COL_ACTUAL_FOREIGNCURRENCY, csCorrenteDivisa, -1},
    {CsCR::COL_ACTUAL_PREVPERIOD, csPeriodoPrec, -1},
    {CsCR::COL_ACTUAL_PREVPERIOD_ROWPERCENTAGE, csPeriodoPrec, -1},
    {CsCR::COL_ACTUAL_DIFF_PREVPERIOD, -1, 0},
    {CsCR::COL_ACTUAL_DIFFPERC_PREVPERIOD, -1, 0},
    {CsCR::COL_ACTUAL_PREVYEAR, csAnnoPrec, -1},
    {CsCR::COL_ACTUAL_PREVYEAR_ROWPERCENTAGE, csAnnoPrec, -1},
    {CsCR::COL_ACTUAL_DIFF_PREVYEAR, -1, 1},
    {CsCR::COL_ACTUAL_DIFFPERC_PREVYEAR, -1, 1},
    {CsCR::COL_ACTUAL_PREV2YEARS, csDueAnniPrec, -1},
    {CsCR::COL_ACTUAL_PREV2YEARS_ROWPERCENTAGE, csDueAnniPrec, -1},
    {CsCR::COL_ACTUAL_PREVYEAR_DIFF_PREV2YEARS, -1, 2},
    {CsCR::COL_ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS, -1, 2},
    {CsCR::COL_ACTUAL_YTD, csDaInizioAnno, -1},
    {CsCR::COL_BUDGET, csBudget, -1},
    {CsCR::COL_BUDGET_DIFF_ACTUAL, -1, 3},
    {CsCR::COL_BUDGET_DIFFPERC_ACTUAL, -1, 3},
    {CsCR::COL_BUDGET_PREVPERIOD, csBudgetPeriodoPrec, -1},
    {CsCR::COL_BUDGET_DIFF_PREVPERIOD, -1, 4},
    {CsCR::COL_BUDGET_DIFFPERC_PREVPERIOD, -1, 4},
    {CsCR::COL_BUDGET_PREVYEAR, csBudgetAnnoPrec, -1},
    {CsCR::COL_BUDGET_DIFF_PREVYEAR, -1, 5},
    {CsCR::COL_BUDGET_DIFFPERC_PREVYEAR, -1, 5},
};

DatiSelezionaPeriodo csSeriePeriodo(const CPeriod &p)
{
    DatiSelezionaPeriodo d;
    d.SetPeriodo(p.GetDataInizio(), p.GetDataFine());
    return d;
}

// The row of the table whose account is the id; -1 when none (or no table).
qint64 csSerieRiga(const ZDTabDati *tabella, const QString &id)
{
    // A missing table gives the same answer as a missing row, so callers can pass a table that has
    // not been made yet and test only for -1.
    if (!tabella)
        return -1;
    const RigaList *righe = tabella->GetRigaList();
    // Linear scan in row order; when an id occurs twice, the first row wins.
    for (qint64 i = 0; i < righe->count(); ++i) {
        if (righe->at(i).CampoDatiGet(csSerieNcdConto) == id)
            return i;
    }
    return -1;
}

// The row must be a valid index into an existing table, as there is no check here. Callers pass
// only a result of csSerieRiga that is 0 or more.
QString csSerieDescrizione(const ZDTabDati *tabella, qint64 riga)
{
    return tabella->GetRigaList()->at(riga).CampoDatiGet(csSerieNcdDescrizione);
}

// The segments of a level found in two tables, in the work list's order,
// without their colons.
QList<QString> csSerieSegmenti(ZDTabDati *prima, ZDTabDati *seconda, int livello, ClasseListaConti &lista)
{
    // The caller's list is only a work area: its former content is dropped, and after the call it
    // holds the segments gathered from both tables.
    lista.VuotaLista();
    ClasseListaConti::ParamAddSegmenti param;
    param.tipo = ContBase::TIPOCONTO_SEGMENTO;
    param.livello = livello;
    lista.AddSegmenti(prima, param);
    lista.AddSegmenti(seconda, param);
    lista.SortPerNumeroConto();
    QStringList ids;
    lista.GetAsLista(ids, QStringLiteral(":"));
    return ids;
}

} // namespace

// Prepares every candidate for the period, but registers a series only when a column needs it,
// then files a copy of each accepted column, with its series id, in the balance, profit and loss
// or notes list. chiamataTotale admits the columns marked stampaSoloTotale; tieniColonneSenzaSerie
// keeps columns that csSerieColonne does not know.
void CalcolaSeriePeriodi::AggiungiSerie(const DatiSelezionaPeriodo &periodo, QList<ColonnaReport> colonne,
                                        StruRigheEstrai &filtroRighe, bool chiamataTotale,
                                        bool tieniColonneSenzaSerie, qint32 nrLivelloSegmento,
                                        QStringList listaSegmenti)
{
    auto sigla = [this](const DatiSelezionaPeriodo &p) {
        return m_journal.GetSiglaFilePeriod(CPeriod(p.GetDataInizio(), p.GetDataFine()));
    };
    const QString f0 = sigla(periodo);
    // Without a journal file for the requested period the call ends here, before a series or a
    // column has been added.
    if (f0.isEmpty())
        return;

    const QString inizio = periodo.GetDataInizio();
    const QString fine = periodo.GetDataFine();
    DatiSelezionaPeriodo periodi[csNrCandidati];
    periodi[csCorrente] = periodo;
    periodi[csCorrenteDivisa] = periodo;
    periodi[csBudget] = periodo;
    // The year-to-date start is the accounting's first date, found by a
    // walk over every transaction: it is set only when a column asks for
    // that series (see registraCandidato).
    periodi[csDaInizioAnno] = periodo;
    // Only the end date is final at this point. The start is still that of the requested period
    // until registraCandidato replaces it.
    periodi[csDaInizioAnno].csPeriodo_DataFine = fine;
    // The comparison periods are derived from the dates of the requested one, and each budget
    // candidate takes the same dates as its accounting counterpart, so that their differences
    // compare like with like.
    periodi[csPeriodoPrec] = csSeriePeriodo(CPeriod::PeriodoPrecedente(inizio, fine));
    periodi[csBudgetPeriodoPrec] = periodi[csPeriodoPrec];
    periodi[csAnnoPrec] = csSeriePeriodo(CPeriod::AnnoPrecedente(inizio, fine, 1));
    periodi[csBudgetAnnoPrec] = periodi[csAnnoPrec];
    periodi[csDueAnniPrec] = csSeriePeriodo(CPeriod::AnnoPrecedente(inizio, fine, 2));

    ParametriCalcoloSerie candidati[csNrCandidati];
    // Fills in the parameters of all candidates; nothing is registered in this loop.
    for (int i = 0; i < csNrCandidati; ++i) {
        ParametriCalcoloSerie &c = candidati[i];
        c.periodo = periodi[i];
        c.filtroRighe = filtroRighe;
        // A level of 0 and an empty segment list leave the defaults of ParametriCalcoloSerie in
        // place.
        if (nrLivelloSegmento > 0)
            c.nrLivelloSegmento = nrLivelloSegmento;
        if (!listaSegmenti.isEmpty())
            c.listaSegmenti = listaSegmenti;
        c.abbrevPeriodo = c.periodo.AbbrevPeriodo_Get();
        // The four candidates built on the requested period reuse the file already found for it.
        // The earlier periods may belong to another year's file, so each one is looked up by its
        // own dates.
        c.siglaFile = i == csCorrente || i == csCorrenteDivisa || i == csDaInizioAnno || i == csBudget
                          ? f0
                          : sigla(c.periodo);
        c.origineValori = i == csBudget || i == csBudgetPeriodoPrec || i == csBudgetAnnoPrec
                              ? JournalBase::Budget
                              : JournalBase::Accounting;
        // This flag is the only thing that tells csCorrenteDivisa from csCorrente: same period,
        // file and origin.
        c.inDivisaConto = i == csCorrenteDivisa ? 1 : 0;
    }

    // The ids given in this call; 0 while not registered.
    qint32 idCandidati[csNrCandidati] = {};
    qint32 idDifferenze[sizeof(csSerieDifferenze) / sizeof(csSerieDifferenze[0])] = {};
    // Registers a candidate on first request and returns the stored id afterwards. If both
    // COL_ACTUAL and COL_ACTUAL_DIFF_PREVYEAR are asked for, the current period is still added
    // once by this call.
    auto registraCandidato = [&](int i) {
        if (!idCandidati[i]) {
            if (i == csDaInizioAnno) {
                ParametriCalcoloSerie &c = candidati[i];
                c.periodo.csPeriodo_DataInizio = DatiSelezionaPeriodo::GetPeriodoConta(m_cont, false).GetDataInizio();
                // The abbreviation was made from the provisional start date, so it has to be made
                // again once the start has changed.
                c.abbrevPeriodo = c.periodo.AbbrevPeriodo_Get();
            }
            // A copy is handed over, so the prepared candidate stays as it is; registraDifferenza
            // still reads its period afterwards.
            ParametriCalcoloSerie s = candidati[i];
            idCandidati[i] = AggiungiSerie(s);
        }
        return idCandidati[i];
    };
    // Registers both operands before the difference, because the difference refers to them by id.
    // They are added even when no column shows them. For COL_BUDGET_DIFF_ACTUAL, diff is 3, which
    // gives csCorrente minus csBudget.
    auto registraDifferenza = [&](int d) {
        const CsSerieDifferenza &diff = csSerieDifferenze[d];
        const qint32 a = registraCandidato(diff.a);
        const qint32 b = registraCandidato(diff.b);
        if (!idDifferenze[d]) {
            ParametriCalcoloSerie s;
            s.tipoSerie = ParametriCalcoloSerie::SerieDifferenza;
            s.idSerieA = a;
            s.idSerieB = b;
            // A difference carries the period of its first operand: for entry 2, previous year
            // minus two years back, that is the previous year.
            s.periodo = candidati[diff.a].periodo;
            idDifferenze[d] = AggiungiSerie(s);
        }
        return idDifferenze[d];
    };

    for (const ColonnaReport &colonna : colonne) {
        if (colonna.stampaSoloTotale && !chiamataTotale)
            continue;
        // Work on a copy: callers pass the same column list once per part or segment, and each
        // pass must give the column its own series id.
        ColonnaReport copia = colonna;
        const CsSerieColonna *voce = nullptr;
        for (const CsSerieColonna &v : csSerieColonne) {
            if (copia.idColonna == QLatin1String(v.id)) {
                voce = &v;
                break;
            }
        }
        // Columns with a series get the id here. The others, such as text columns, are dropped
        // unless the caller keeps them, in which case their idSerie stays as it came.
        if (voce)
            copia.idSerie = voce->diff >= 0 ? registraDifferenza(voce->diff) : registraCandidato(voce->candidato);
        else if (!tieniColonneSenzaSerie)
            continue;
        // The group decides which list receives the column, and the order of the request is kept
        // within each list. A column of another group goes into none of them, though its series
        // has been registered by now.
        if (copia.grColonna == QLatin1String(ColonnaReport::GR_BALANCE))
            m_colonneBalance.append(copia);
        else if (copia.grColonna == QLatin1String(ColonnaReport::GR_PL))
            m_colonnePL.append(copia);
        else if (copia.grColonna == QLatin1String(ColonnaReport::GR_NOTES))
            m_colonneNotes.append(copia);
    }
}

// Splits the overall period into parts of contiPeriodiNrMesi months, adds the columns once per
// part and then, if wanted, once for the whole. Returns the number of parts, without the total.
// complessivo is both input and output: the caller gets back the period that was really divided.
int CalcolaSeriePeriodi::AggiungiSeriePeriodi(const CreaListaSerie_Parametri &sub, DatiSelezionaPeriodo &complessivo,
                                              const QList<ColonnaReport> &colonne, StruRigheEstrai &filtroRighe,
                                              bool totaleChiamataTotale)
{
    complessivo = complessivo.GetPeriodoComplessivo(sub.contiPeriodiNrMesi, sub.maxNrPeriodi);

    qint32 livello = 0;
    QStringList segmenti;
    if (!sub.csSegmentoPeriodi.isEmpty()) {
        // The level is also the number of leading characters to remove: at level 2, "::P1" becomes
        // "P1". When no level results, the series are not limited to a segment.
        livello = ContBase::GetNumeroSegmento(sub.csSegmentoPeriodi);
        if (livello > 0)
            segmenti << sub.csSegmentoPeriodi.mid(livello);
        else
            livello = 0;
    }

    // Text columns are added once, ahead of the parts. The calls below pass false for
    // tieniColonneSenzaSerie, so they drop them instead of repeating them for every part.
    AggiungiColonneTesto(colonne);
    const CStringW inizio = complessivo.GetDataInizio();
    const QString fine = complessivo.GetDataFine();
    int aggiunti = 0;
    // Part numbers start at 1 and each part is computed from the same overall start, not from the
    // end of the part before. A maxNrPeriodi below 1 adds no part and returns 0.
    for (int n = 1; n <= sub.maxNrPeriodi; ++n) {
        DatiSelezionaPeriodo parte;
        parte.SetDateDaPeriodoNumero(inizio, sub.contiPeriodiNrMesi, n);
        AggiungiSerie(parte, colonne, filtroRighe, false, false, livello, segmenti);
        ++aggiunti;
        // An empty end (past the last date a year can have) ends the run too.
        if (parte.GetDataFine().toString() >= fine || parte.GetDataFine().isEmpty())
            break;
    }
    // With a single part the total would repeat it, so at least two are required. The count is of
    // the parts tried, including those for which AggiungiSerie found no journal file.
    if (sub.colonnaTotalePeriodi && aggiunti >= 2)
        AggiungiSerie(complessivo, colonne, filtroRighe, totaleChiamataTotale, false, livello, segmenti);
    return aggiunti;
}

// The counterpart of AggiungiSeriePeriodi for segments: the period stays the same and the segment
// filter changes from call to call.
void CalcolaSeriePeriodi::AggiungiSerieSegmenti(const CreaListaSerie_Parametri &sub,
                                                const DatiSelezionaPeriodo &periodo, const QList<QString> &lista,
                                                const QList<ColonnaReport> &colonne, StruRigheEstrai &filtroRighe,
                                                bool totaleChiamataTotale)
{
    const qint32 livello = sub.nrLivelloSegmento;
    AggiungiColonneTesto(colonne);
    for (const QString &segmento : lista)
        AggiungiSerie(periodo, colonne, filtroRighe, false, false, livello, QStringList{segmento});
    // The total is one more call with the whole list as filter. For the segments A and B the calls
    // are A, B, then A and B together; a list of one gets no total.
    if (sub.colonnaTotaleSegmenti && lista.count() >= 2)
        AggiungiSerie(periodo, colonne, filtroRighe, totaleChiamataTotale, false, livello, QStringList(lista));
}

// Returns the segments of the chosen level that exist in the accounts or categories table, reduced
// to the user's selection where there is one. lista is overwritten on the way.
QList<QString> CalcolaSeriePeriodi::GetListaSegmenti(CreaListaSerie_Parametri parametri, ClasseListaConti &lista)
{
    const qint32 livello = parametri.nrLivelloSegmento;
    if (livello < 1)
        return {};
    const QList<QString> ids = csSerieSegmenti(m_cont ? m_cont->GetTabConti() : nullptr,
                                               m_cont ? m_cont->GetTabCategorie() : nullptr, livello, lista);
    const auto tutti = parametri.listaSelezionaTuttiSegmenti.constFind(livello);
    // Only an explicit false for this level turns on the selection. A level missing from the map
    // counts as having all its segments selected.
    if (tutti == parametri.listaSelezionaTuttiSegmenti.cend() || tutti.value())
        return ids;
    const QString nrLivello = QString::number(livello);
    QList<QString> scelti;
    for (const QString &id : ids) {
        // The selection is keyed by the level as text and the segment without colons, for example
        // "1" with "P1". Going through ids keeps the table order and leaves out selected segments
        // that no longer exist.
        if (parametri.listaSegmenti.count(qMakePair(nrLivello, id)))
            scelti << id;
    }
    return scelti;
}

// Records in the table's attributes the period and the kind of subdivision it was computed with.
// The numbers identify the attributes, so they must not change meaning between here and their
// readers.
void CalcolaSeriePeriodi::TabellaSetAttributi(ZDTabDati *tabella, CreaListaSerie_Parametri parametri)
{
    ZelCartella *doc = m_cont ? m_cont->GetZelCartella() : nullptr;
    if (!tabella || !doc)
        return;
    const LangModule *lang = doc->LangCurrent();
    const qint32 tipo = parametri.tipoSuddivisione;
    // The id of the level itself, built with an empty segment text. The description of its row, if
    // the table has one, serves as the name of the level.
    const QString idLivello = TipoCampoConParti::ConstructId(QString(), parametri.nrLivelloSegmento);
    const qint64 rigaLivello = csSerieRiga(tabella, idLivello);
    const QString descrizioneLivello = rigaLivello >= 0 ? csSerieDescrizione(tabella, rigaLivello) : QString();

    parametri.periodo.SetAttributePeriodTabDati(tabella);
    // Written in both cases, so that a "1" from an earlier computation does not survive when no
    // period is specified.
    tabella->SetAttribute(3, parametri.periodo.periodoSpecificato ? QStringLiteral("1") : QString());
    if (tipo == CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI && !parametri.csSegmentoPeriodi.isEmpty()) {
        tabella->SetAttribute(11, parametri.csSegmentoPeriodi);
        const qint64 riga = csSerieRiga(tabella, parametri.csSegmentoPeriodi);
        if (riga >= 0)
            tabella->SetAttribute(12, csSerieDescrizione(tabella, riga));
        if (!descrizioneLivello.isEmpty())
            tabella->SetAttribute(13, descrizioneLivello);
    }
    for (int n : {14, 15, 16})
        tabella->SetAttribute(n, QString());
    // Attribute 2 depends on attribute 9: months per part when that is "1", segment level when it
    // is "2". Zero is written as an empty text.
    qint32 valore2 = 0;
    if (tipo == CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI) {
        tabella->SetAttribute(9, QStringLiteral("1"));
        valore2 = parametri.contiPeriodiNrMesi;
    } else if (tipo == CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI) {
        tabella->SetAttribute(9, QStringLiteral("2"));
        valore2 = parametri.nrLivelloSegmento;
    } else {
        tabella->SetAttribute(9, QString());
    }
    tabella->SetAttribute(2, valore2 ? QString::number(valore2) : QString());
    if (tipo == CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI) {
        tabella->SetAttribute(7, parametri.periodoComplessivo.GetFrequencyEsatta(lang));
    } else if (tipo == CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI) {
        // Prefers the description found in the table; without one, a translated generic text with
        // the level's id takes its place.
        tabella->SetAttribute(7, !descrizioneLivello.isEmpty()
                                     ? descrizioneLivello
                                     : ContaText(ContaText::LIVELLO_SEGMENTO).translate(lang).arg(idLivello));
    }
}

// Joins up to three pieces with "; ": the specified period, the segment a period subdivision is
// limited to, and the subdivision itself. The long form also ends with a semicolon: pieces A and B
// give "A; B" when corto is true and "A; B;" otherwise. The result is empty when there is no
// document or nothing to tell.
QString CalcolaSeriePeriodi::TabellaGetDescrizione(CreaListaSerie_Parametri parametri, bool corto)
{
    ZelCartella *doc = m_cont ? m_cont->GetZelCartella() : nullptr;
    if (!doc)
        return QString();
    const LangModule *lang = doc->LangCurrent();
    const qint32 tipo = parametri.tipoSuddivisione;
    QString testo;
    auto aggiungi = [&testo](const QString &parte) {
        if (!testo.isEmpty())
            testo += QStringLiteral("; ");
        testo += parte;
    };
    // The description of the row of an account in the first period table
    // that has it; false when neither has.
    auto descrizione = [this](const QString &id, QString &out) {
        // Accounts come before categories, so an id present in both takes the accounts
        // description. A table not yet made is simply passed over, since csSerieRiga answers -1
        // for it.
        for (const ZDTabDati *t : {m_tabContiPeriodo, m_tabCatPeriodo}) {
            const qint64 riga = csSerieRiga(t, id);
            if (riga >= 0) {
                out = csSerieDescrizione(t, riga);
                return true;
            }
        }
        return false;
    };

    if (parametri.periodo.periodoSpecificato) {
        QString nome = parametri.periodo.CreaString_PeriodoEsatto(corto, lang);
        // Not every period has an exact name; the general description then fills in, so the piece
        // is not left blank.
        if (nome.isEmpty())
            nome = parametri.periodo.CreaString_Periodo();
        aggiungi(nome);
    }
    if (tipo == CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI && !parametri.csSegmentoPeriodi.isEmpty()) {
        QString parte = parametri.csSegmentoPeriodi;
        QString des;
        // An id made of colons alone stands for the unassigned segment, so it gets a translated
        // text instead of a description looked up in the tables.
        if (ContBase::GetTipoConto(parte) == ContBase::TIPOCONTO_SOLODUEPUNTI)
            parte += QLatin1Char(' ') + ContaText(ContaText::TXT_NON_ASSEGNATO).translate(lang);
        else if (descrizione(parte, des))
            parte += QLatin1Char(' ') + des;
        aggiungi(parte);
    }
    if (tipo == CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI) {
        const QString idLivello = TipoCampoConParti::ConstructId(QString(), parametri.nrLivelloSegmento);
        QString des;
        if (!descrizione(idLivello, des))
            des = ContaText(ContaText::LIVELLO_SEGMENTO).translate(lang).arg(idLivello);
        const ContaText::TextId col = corto ? ContaText::TXT_SUDDIVSIONE_PER_CORTO : ContaText::TXT_SUDDIVSIONE_PER;
        aggiungi(ContaText(col).translate(lang) + QLatin1Char(' ') + des);
    }
    if (tipo == CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI) {
        // A temporary object, used only to turn the number of months into the frequency text.
        DatiSelezionaPeriodo frequenza;
        frequenza.intFrequency = parametri.contiPeriodiNrMesi;
        if (corto)
            aggiungi(frequenza.GetFrequency());
        else
            aggiungi(ContaText(ContaText::TXT_SUDDIVSIONE_PER).translate(lang) + QLatin1Char(' ')
                     + frequenza.GetFrequencyEsatta(lang));
    }
    if (!corto && !testo.isEmpty())
        testo += QLatin1Char(';');
    return testo;
}

// Sets the attributes, the header and the descriptive text of a computed period table. The header
// takes the short description in brackets, while attribute 17 and the program text take the long
// one.
void CalcolaSeriePeriodi::TabellaSetIntestazione(ZDTabDati *tabella, CreaListaSerie_Parametri parametri)
{
    ZelCartella *doc = m_cont ? m_cont->GetZelCartella() : nullptr;
    if (!tabella || !doc)
        return;
    TabellaSetAttributi(tabella, parametri);
    // Any table other than the categories one is titled as the accounts table.
    const ContaText::TextId nome = tabella->GetTipoDataUnit() == TAB_CATEGORIE_PERIODO
                                       ? ContaText::PROSP_CATEGORIE_NOMETAB
                                       : ContaText::PROSP_CONTI_NOMETAB;
    const QString titolo = TipoNomeCampoCrea(ContaText(nome), doc->LangCurrent()).header;
    const QString lunga = TabellaGetDescrizione(parametri, false);
    // With nothing to describe, the plain title is used and the texts of an earlier computation
    // are cleared.
    if (lunga.isEmpty()) {
        tabella->SetHeader(titolo);
        tabella->SetAttribute(17, QString());
        tabella->SetTestoProgr(tabella->GetName(), QString());
        return;
    }
    // Both replaced in one pass: a "%2" in the title stays as it is.
    tabella->SetHeader(QStringLiteral("%1 [%2]").arg(titolo, TabellaGetDescrizione(parametri, true)));
    tabella->SetAttribute(17, lunga);
    tabella->SetTestoProgr(tabella->GetName(), lunga);
}

// ---------------------------------------------------------------------------
// CreaListaSerie

void CreaListaSerie::CreaLista(CreaListaSerie_Parametri &param)
{
    // The methods below read the request from this member, not from an argument, so it must be set
    // before any of them runs.
    parametri = param;
    JournalTransactions &journal = calcolaSerie.GetJournal();
    const QStringList sigle = journal.GetAnni().keys();
    for (const QString &sigla : sigle) {
        if (JTransactionsSingleYearInfo *anno = journal.GetJournalList(sigla))
            CreaLista(anno);
    }
}

// Makes the series of one year, first from the accounting values and then from the budget, with
// the same subdivision for both. A null year is skipped and still returns true.
bool CreaListaSerie::CreaLista(JTransactionsSingleYearInfo *anno)
{
    if (!anno)
        return true;
    for (JournalBase::ValueOrigin origine : {JournalBase::Accounting, JournalBase::Budget}) {
        switch (parametri.tipoSuddivisione) {
        case CreaListaSerie_Parametri::SUDDIVISIONE_NESSUNA:
            CreaLista_PeriodoSingolo(anno->siglaFile, origine);
            break;
        case CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI:
            CreaLista_Periodi(anno, origine);
            break;
        case CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI:
            CreaLista_Segmenti(anno->siglaFile, origine);
            break;
        // An unknown kind of subdivision yields no series, and the second origin is not tried
        // either.
        default:
            return true;
        }
    }
    return true;
}

bool CreaListaSerie::CreaLista_PeriodoSingolo(const QString &siglaFile, JournalBase::ValueOrigin origine)
{
    ParametriCalcoloSerie s;
    s.periodo = parametri.periodo;
    s.siglaFile = siglaFile;
    s.origineValori = origine;
    s.abbrevPeriodo = s.periodo.AbbrevPeriodo_Get();
    calcolaSerie.AggiungiSerie(s);
    return true;
}

void CreaListaSerie::CreaLista_Periodi(JTransactionsSingleYearInfo *anno, JournalBase::ValueOrigin origine)
{
    if (!anno)
        return;
    // A reference, so the overall period worked out here remains in parametri. It is reset from
    // the requested period first, because the pass for the previous year or origin has already
    // changed it.
    DatiSelezionaPeriodo &complessivo = parametri.periodoComplessivo;
    complessivo = parametri.periodo;
    // When no overall period can be set from the year's own period, this year adds nothing for
    // this origin.
    if (!complessivo.SetPeriodoComplessivo(anno->periodo, parametri.periodiAnnoCompleto))
        return;
    ParametriCalcoloSerie modello;
    // What all parts and the total have in common; each series starts as a copy of it and gets its
    // own dates.
    modello.siglaFile = anno->siglaFile;
    modello.origineValori = origine;
    complessivo = complessivo.GetPeriodoComplessivo(parametri.contiPeriodiNrMesi, parametri.maxNrPeriodi);
    const QString &segmento = parametri.csSegmentoPeriodi;
    const int livello = ContBase::GetNumeroSegmento(segmento);
    if (!segmento.isEmpty() && livello > 0) {
        modello.nrLivelloSegmento = livello;
        modello.listaSegmenti = QStringList{segmento.mid(livello)};
    }
    int fatti = 0;
    DatiSelezionaPeriodo primo;
    for (int n = 1; n <= parametri.maxNrPeriodi; ++n) {
        // Counts over all years and origins, unlike nrPeriodo, which restarts at 1 here. Four
        // parts in one year raise it by 8, four for accounting and four for budget.
        ++parametri.nrPeriodiCreati;
        DatiSelezionaPeriodo p;
        p.SetDateDaPeriodoNumero(complessivo.GetDataInizio(), parametri.contiPeriodiNrMesi, n);
        ParametriCalcoloSerie s = modello;
        s.periodo = p;
        s.nrPeriodo = n;
        s.abbrevPeriodo = p.AbbrevPeriodo_Get();
        calcolaSerie.AggiungiSerie(s);
        if (++fatti == 1)
            primo = p;
        // Stops once a part reaches the end of the overall period; otherwise maxNrPeriodi ends the
        // loop.
        if (!(complessivo.GetDataFine().toString() > p.GetDataFine().toString()))
            break;
    }
    if (!parametri.colonnaTotalePeriodi)
        return;
    // A single part with exactly the dates of the whole makes the total redundant. If its dates
    // differ, the total is still added.
    if (fatti == 1 && primo.GetDataInizio() == complessivo.GetDataInizio()
        && primo.GetDataFine() == complessivo.GetDataFine())
        return;
    ParametriCalcoloSerie s = modello;
    s.periodo = complessivo;
    // Parts are numbered from 1, so 0 marks the total.
    s.nrPeriodo = 0;
    s.abbrevPeriodo = complessivo.AbbrevPeriodo_Get();
    calcolaSerie.AggiungiSerie(s);
}

// Adds one series per segment of the level and, on request, one for all of them together. Returns
// false only for level 0; a level without segments adds nothing and returns true.
bool CreaListaSerie::CreaLista_Segmenti(const QString &siglaFile, JournalBase::ValueOrigin origine)
{
    const qint32 livello = parametri.nrLivelloSegmento;
    if (livello == 0)
        return false;
    ParametriCalcoloSerie modello;
    modello.periodo = parametri.periodo;
    modello.abbrevPeriodo = parametri.periodo.AbbrevPeriodo_Get();
    modello.siglaFile = siglaFile;
    modello.origineValori = origine;
    modello.nrLivelloSegmento = livello;
    // The period tables once a computation made them; before that the
    // accounts and categories tables, whose segment rows they copy.
    ZDTabDati *prima = calcolaSerie.GetTabContiPeriodo();
    ZDTabDati *seconda = calcolaSerie.GetTabCatPeriodo();
    ContBase *conta = calcolaSerie.GetContBase();
    // The accounts and categories are a fallback only when neither period table exists; if just
    // one exists, it is used alone.
    if (!prima && !seconda && conta) {
        prima = conta->GetTabConti();
        seconda = conta->GetTabCategorie();
    }
    ClasseListaConti lista;
    const QList<QString> segmenti = livello > 0 ? csSerieSegmenti(prima, seconda, livello, lista) : QList<QString>();
    for (const QString &id : segmenti) {
        ParametriCalcoloSerie s = modello;
        s.listaSegmenti = QStringList{id};
        calcolaSerie.AggiungiSerie(s);
    }
    // The total lists all the segments found, so amounts without a segment at this level are not
    // asked for. One segment alone needs no total.
    if (parametri.colonnaTotaleSegmenti && segmenti.size() >= 2) {
        ParametriCalcoloSerie s = modello;
        s.listaSegmenti = segmenti;
        calcolaSerie.AggiungiSerie(s);
    }
    return true;
}

// Adds a fixed set of series: three of values and two differences between them. The year is put in
// front of month and day, so "2024" gives 20240101 as the first date.
void CreaListaSerie::CreaLista_Test(const QString &anno)
{
    const QString abbrev = parametri.periodo.AbbrevPeriodo_Get();
    auto valori = [&](const QString &inizio, const QString &fine, JournalBase::ValueOrigin origine) {
        ParametriCalcoloSerie s;
        s.siglaFile = QStringLiteral("C");
        s.abbrevPeriodo = abbrev;
        s.origineValori = origine;
        s.periodo.csPeriodo_DataInizio = inizio;
        s.periodo.csPeriodo_DataFine = fine;
        // Must follow the two dates, since it works on what they hold.
        s.periodo.SetPeriodo_IfDatePeriodo();
        return calcolaSerie.AggiungiSerie(s);
    };
    // Takes the ids returned by valori, so the value series have to be added before their
    // differences.
    auto differenza = [&](int a, int b) {
        ParametriCalcoloSerie s;
        s.siglaFile = QStringLiteral("C");
        s.abbrevPeriodo = abbrev;
        s.tipoSerie = ParametriCalcoloSerie::SerieDifferenza;
        s.idSerieA = a;
        s.idSerieB = b;
        calcolaSerie.AggiungiSerie(s);
    };
    const int s1 = valori(anno + QStringLiteral("0101"), anno + QStringLiteral("0330"), JournalBase::Accounting);
    const int s2 = valori(anno + QStringLiteral("0401"), anno + QStringLiteral("0630"), JournalBase::Accounting);
    // The budget half year ends in the year given.
    const int s3 = valori(anno + QStringLiteral("0401"), anno + QStringLiteral("0630"), JournalBase::Budget);
    // The first difference compares two date ranges of the accounting; the second keeps the dates
    // of s2 and compares accounting with budget.
    differenza(s2, s1);
    differenza(s2, s3);
}
