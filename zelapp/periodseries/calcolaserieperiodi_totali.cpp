// The second half of a period-series run: group totals, differences
// between series, row percentages, the views of the two period tables, the
// balance-check columns and the column properties of the statement's
// report columns.
#include "zelapp/periodseries/calcolaserieperiodi.h"

#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tipocolonna.h"
#include "base/document/strucalcolalivelli.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/cperiod.h"
#include "system/cstringw.h"
#include "system/languagedll.h"
#include "zelapp/texts/contatext.h"

#include <QCoreApplication>

namespace {

// The column of each row that names its percentage base row.
constexpr qint32 calcTotNcdBasePerc = 15002;
// Group code, belongs-to group and flag columns of the period tables.
constexpr qint32 calcTotNcdGruppo = 1010;
constexpr qint32 calcTotNcdGr = 1014;
constexpr qint32 calcTotNcdIndicatore = 1019;
// The columns every view of a period table opens with.
constexpr qint32 calcTotColonneBase[] = {4, 1010, 1011, 1012, 1013, 1014, 1050};
// Section, group, account and description: the start of a check view.
constexpr qint32 calcTotColonneBaseControllo[] = {4, 1010, 1011, 1012};
// Check columns: the first of year file 0, the step between year files.
constexpr qint32 calcTotNcdControlloPrimo = 15050;
// Year file 0 starts at 15050, file 1 at 15100. A file fills 40 of its 50 numbers, eight groups of
// five columns, so neighbouring files cannot overlap as long as this step stays above 39.
constexpr qint32 calcTotNcdControlloPerAnno = 50;

// A null cont gives a null document; the two helpers below test for it, so columns can still be
// built without a document.
const ZelCartella *calcTotDoc(const ContBase *cont)
{
    return cont ? cont->GetZelCartella() : nullptr;
}

const LangModule *calcTotLang(const ContBase *cont)
{
    const ZelCartella *doc = calcTotDoc(cont);
    return doc ? doc->LangCurrent() : nullptr;
}

// Without a document the default CArrotonda applies, so the columns get a rounding in either case.
CArrotonda calcTotArrotonda(const ContBase *cont)
{
    const ZelCartella *doc = calcTotDoc(cont);
    return doc ? doc->GetArrotonda() : CArrotonda();
}

// An amount column of a period table named from an accounting text: field
// and XML name followed by "_" and the suffix, the document's amount
// rounding, width 280, property 210 given, system-protected, appended at
// the end of the table's column definitions (an existing number stays).
void calcTotAggiungiColonna(const ContBase *cont, ZDTabDati *tabella, qint32 ncd, ContaText::TextId testo,
                            qint32 suffisso, const QString &intestazione1, const QString &intestazione2,
                            const QString &parametro)
{
    const TipoNomeCampoCrea nomi(ContaText(testo), calcTotLang(cont));
    TipoDefCampo def(TVC_Importo);
    def.arrotonda = calcTotArrotonda(cont);
    TipoColonna colonna(nomi, ncd, def, 280);
    // The suffix keeps names apart when one text serves several columns: suffixes 1 and 2 turn the
    // same field name into two that end in "_1" and "_2".
    const QString fine = QLatin1Char('_') + QString::number(suffisso);
    colonna.nomeCampo = nomi.nome + fine;
    colonna.SetNomeCampoXML(nomi.nomeXml + fine);
    colonna.intestazione1 = intestazione1;
    colonna.intestazione2 = intestazione2;
    colonna.SetColonnaParametro(CalcolaSeriePeriodi::PARAMETRO_TIPO_COLONNA, parametro);
    colonna.colonnaSistema = true;
    colonna.protezioneSistema = true;
    tabella->VisteList().definizioneColonne.ColonnaInsertAt(colonna, -1);
}

// A column of a series at an offset: the header prefixed "B. " for budget
// values, the series' period as second header, the offset as property 210.
void calcTotAggiungiColonnaSerie(const ContBase *cont, const ParametriCalcoloSerie &serie, ZDTabDati *tabella,
                                 int offset, ContaText::TextId testo)
{
    QString intestazione = TipoNomeCampoCrea(ContaText(testo), calcTotLang(cont)).header;
    if (serie.origineValori == JournalBase::Budget)
        intestazione.prepend(QStringLiteral("B. "));
    // The suffix here is the series id, not the offset: within a series each offset has a text of
    // its own, so the id is enough to tell the columns apart. Offset 0 is passed as an empty
    // parameter rather than as "0".
    calcTotAggiungiColonna(cont, tabella, serie.ncdIniziale + offset, testo, serie.idSerie, intestazione,
                           serie.periodo.CreaString_Periodo(), offset ? QString::number(offset) : QString());
}

void calcTotScriviImporto(RigaList *righe, qint64 riga, qint32 ncd, const CDecimal &valore,
                          const CArrotonda &arrotonda)
{
    // The value is formatted first because the text decides the write mode: an empty text is
    // written with TIPOSCRIVI_VUOTA, any other text replaces what the cell held.
    CStringW testo(valore.GetAsQString(arrotonda, false));
    righe->CampoDatiSetNumber(riga, ncd, testo, arrotonda, testo.isEmpty() ? TIPOSCRIVI_VUOTA : TIPOSCRIVI_SOSTITUISCI);
}

// Turns a date in internal form into the international form used in headers. An empty date gives
// an empty header and never reaches the conversion.
QString calcTotData(const CStringW &data)
{
    if (data.isEmpty())
        return QString();
    CStringW testo(data);
    testo.ConvSNumToIntDate_YearThousand();
    return testo.toString();
}

} // namespace

// ---------------------------------------------------------------------------
// Group totals

void CalcolaSeriePeriodi::RicalcolaTotali()
{
    // The two maps name the columns to total in each table. Difference columns enter them only
    // while CalcolaSerieDifferenzeFinali runs, so totals calculated before it would leave them
    // out.
    Calcola_RicalcolaTotali(m_tabContiPeriodo, m_arrotondaContiPeriodo);
    Calcola_RicalcolaTotali(m_tabCatPeriodo, m_arrotondaCatPeriodo);
}

void CalcolaSeriePeriodi::Calcola_RicalcolaTotali(ZDTabDati *tabella, const QMap<qint32, CArrotonda> &arrotonda)
{
    if (!tabella)
        return;
    // Rows are summed by matching codes: a row's belongs-to code in column 1014 names the group
    // whose code stands in column 1010. Every column of the map is added with its own rounding,
    // and a column missing from the map is not totalled.
    StruCalcolaLivelli livelli(arrotondaImporti());
    livelli.ncdGruppo = calcTotNcdGruppo;
    livelli.ncdGr = calcTotNcdGr;
    livelli.ncdIndicatore = calcTotNcdIndicatore;
    for (auto it = arrotonda.cbegin(); it != arrotonda.cend(); ++it)
        livelli.AddCampoTotale(it.key(), it.value());
    livelli.RicalcolaTotali(tabella);
}

// ---------------------------------------------------------------------------
// Percentages

CStringW CalcolaSeriePeriodi::CalcolaPercentuale(const CStringW &a, const CStringW &b) const
{
    // Gives a as a percentage of b, rounded with m_arrotondaPerc: 50 on a base of 200 is 50 * 100
    // / 200 = 25. The result is an empty text, not a zero, when the base is zero or not a number,
    // so the cell stays blank and nothing is divided by zero.
    if (a.isEmpty() && b.isEmpty())
        return CStringW();
    const CDecimal base = b.isEmpty() ? CDecimal() : b.ConvToDecimal();
    if (base.IsZero() || base.IsNaN())
        return CStringW();
    CDecimal valore = a.isEmpty() ? CDecimal() : a.ConvToDecimal();
    CDecimal cento;
    // Multiplying before dividing leaves the division as the last step, so a quotient such as 1 /
    // 3 is not cut short before it is scaled.
    cento.SetFromLong(100);
    valore *= cento;
    valore /= base;
    return CStringW(valore.GetAsQString(m_arrotondaPerc, false));
}

CStringW CalcolaSeriePeriodi::CalcolaPercentualeDiff(const CStringW &a, const CStringW &b) const
{
    // An empty base is handed on as it is, since it holds no number whose absolute value could be
    // taken.
    if (b.isEmpty())
        return CalcolaPercentuale(a, b);
    // The absolute base keeps the sign of the difference. Going from -200 to -150 is a difference
    // of 50, which gives 50 * 100 / 200 = 25; the signed base would turn this rise into -25.
    return CalcolaPercentuale(a, CStringW(b.ConvToDecimal().Abs().GetAsQString(false)));
}

void CalcolaSeriePeriodi::EseguiPercentualiRiga()
{
    // One step for each of the two tables. The step is counted even when a table is absent, so the
    // progress still reaches its end.
    WaitToolStep progress(AppMsg(AppMsg::RICALCOLOINCORSO), 2);
    if (m_tabContiPeriodo)
        CalcolaSeriePercentualiRiga_Tabella(m_tabContiPeriodo);
    progress.Step();
    if (m_tabCatPeriodo)
        CalcolaSeriePercentualiRiga_Tabella(m_tabCatPeriodo);
    progress.Step();
    progress.Riuscito();
}

void CalcolaSeriePeriodi::CalcolaSeriePercentualiRiga_Tabella(ZDTabDati *tabella)
{
    if (!tabella)
        return;
    // The percentages are worked out from the cells as they stand now, so a base row that is
    // itself a total must have been totalled before.
    RigaList *righe = tabella->GetRigaList();
    const qint64 n = righe->count();
    QString testo;
    for (qint64 i = 0; i < n; ++i) {
        righe->CampoDatiGet(i, calcTotNcdBasePerc, testo);
        // The cell holds the position of the base row in this same list, not a group code. With n
        // = 10 the positions 1 to 9 are accepted; an empty or non-numeric text, 0 and 10 leave the
        // row without percentages. The upper bound also keeps at(k) inside the list.
        bool ok = false;
        const qint64 k = testo.trimmed().toLongLong(&ok);
        if (!ok || k <= 0 || k >= n)
            continue;
        for (const ParametriCalcoloSerie &s : qAsConst(m_serie)) {
            const qint32 c = s.ncdIniziale;
            for (int valore : {0, 3, 4}) {
                const qint32 ncd = c + valore;
                // Both amounts come from the same column, one from this row and one from the base
                // row.
                const CStringW perc = CalcolaPercentuale(CStringW(righe->at(i).CampoDatiGet(ncd)),
                                                         CStringW(righe->at(k).CampoDatiGet(ncd)));
                // Offsets 0, 3 and 4 have their percentages at 5, 6 and 7. For a series starting
                // at 100, cell 103 of the row over cell 103 of the base row goes to cell 106.
                const qint32 dest = c + (valore == 0 ? 5 : valore == 3 ? 6 : 7);
                righe->CampoDatiSet(i, dest, perc.toString());
            }
        }
    }
    // The definitions are added for every series even if no row named a base, so the set of
    // columns does not depend on the data.
    for (auto it = m_serie.begin(); it != m_serie.end(); ++it) {
        for (int offset = 5; offset <= 7; ++offset)
            CalcolaSeriePercentualiRiga_AggiungiColonna(*it, tabella, offset);
    }
}

void CalcolaSeriePeriodi::CalcolaSeriePercentualiRiga_AggiungiColonna(ParametriCalcoloSerie &serie,
                                                                      ZDTabDati *tabella, int offset)
{
    if (!tabella)
        return;
    ContaText::TextId testo;
    // Only offsets 5 to 7 have a text here; another offset returns before testo is read, which
    // would otherwise be uninitialised.
    switch (offset) {
    case 5: testo = ContaText::CD_CONTI_IMP_PERIODO_APER_RIGAPERC; break;
    case 6: testo = ContaText::CD_CONTI_IMP_PERIODO_FINESALDO_RIGAPERC; break;
    case 7: testo = ContaText::CD_CONTI_IMP_PERIODO_FINEMOV_RIGAPERC; break;
    default: return;
    }
    calcTotAggiungiColonnaSerie(m_cont, serie, tabella, offset, testo);
}

// ---------------------------------------------------------------------------
// Differences

void CalcolaSeriePeriodi::CalcolaSerieDifferenzeFinali_Crea_AggiungiColonna(ParametriCalcoloSerie &serie,
                                                                            ZDTabDati *tabella, int offset)
{
    if (!tabella)
        return;
    ContaText::TextId testo;
    // A difference series uses its first four numbers in pairs: amount and percentage of the
    // balance at 0 and 1, then amount and percentage of the movement at 2 and 3.
    switch (offset) {
    case 0: testo = ContaText::CD_CONTI_IMP_PERIODO_FINESALDO_DIFF; break;
    case 1: testo = ContaText::CD_CONTI_IMP_PERIODO_FINESALDO_DIFF_PERC; break;
    case 2: testo = ContaText::CD_CONTI_IMP_PERIODO_FINEMOV_DIFF; break;
    case 3: testo = ContaText::CD_CONTI_IMP_PERIODO_FINEMOV_DIFF_PERC; break;
    default: return;
    }
    calcTotAggiungiColonnaSerie(m_cont, serie, tabella, offset, testo);
    // Percentages stay out of the total maps because they cannot be summed: rows of 10 and 20
    // percent do not make a group of 30 percent.
    if (offset != 0 && offset != 2)
        return;
    const qint32 ncd = serie.ncdIniziale + offset;
    // The type of the table decides which map gets the column, so that Calcola_RicalcolaTotali
    // later totals it in the table that really has it. A table of another type gets the column but
    // no total.
    if (tabella->GetTipoDataUnit() == TAB_CONTI_PERIODO)
        m_arrotondaContiPeriodo.insert(ncd, arrotondaImporti());
    else if (tabella->GetTipoDataUnit() == TAB_CATEGORIE_PERIODO)
        m_arrotondaCatPeriodo.insert(ncd, arrotondaImporti());
}

bool CalcolaSeriePeriodi::CalcolaSerieDifferenzeFinali_Crea(ParametriCalcoloSerie &serie, ZDTabDati *tabella)
{
    // Both compared series must exist; otherwise the table is left as it was, with no columns
    // added.
    if (!tabella || !m_serie.contains(serie.idSerieA) || !m_serie.contains(serie.idSerieB))
        return false;
    const qint32 a = m_serie.value(serie.idSerieA).ncdIniziale;
    const qint32 b = m_serie.value(serie.idSerieB).ncdIniziale;
    // A first column of 0 means that the series has no columns to read from.
    if (a == 0 || b == 0)
        return false;
    const qint32 d = serie.ncdIniziale;
    for (int offset = 0; offset <= 3; ++offset)
        CalcolaSerieDifferenzeFinali_Crea_AggiungiColonna(serie, tabella, offset);

    // With A at 100, B at 200 and the difference at 300, each row gets 103 - 203 in 300 and its
    // percentage in 301, then 104 - 204 in 302 and its percentage in 303.
    const CArrotonda arrotonda = arrotondaImporti();
    RigaList *righe = tabella->GetRigaList();
    const qint64 n = righe->count();
    WaitToolStep progress(QString(), n);
    for (qint64 i = 0; i < n; ++i) {
        progress.Step();
        for (int valore : {3, 4}) {
            const TipoRiga &riga = righe->at(i);
            const CStringW vb(riga.CampoDatiGet(b + valore));
            const CDecimal differenza = riga.CampoDatiGetDecimal(a + valore) - riga.CampoDatiGetDecimal(b + valore);
            // Source offset 3 goes to the pair at 0 and source offset 4 to the pair at 2; the
            // percentage follows its amount directly.
            const qint32 dest = d + (valore == 3 ? 0 : 2);
            calcTotScriviImporto(righe, i, dest, differenza.Arrotonda(arrotonda), arrotonda);
            // The difference is read back from the row after it was written, so the percentage
            // rests on the rounded amount that the table shows. The base is the amount of series
            // B.
            const CStringW perc = CalcolaPercentualeDiff(CStringW(righe->at(i).CampoDatiGet(dest)), vb);
            righe->CampoDatiSet(i, dest + 1, perc.toString());
        }
    }
    return true;
}

void CalcolaSeriePeriodi::CalcolaSerieDifferenzeFinali()
{
    for (auto it = m_serie.begin(); it != m_serie.end(); ++it) {
        // Value series are skipped, but they must be filled by now, because the differences are
        // taken from their cells.
        if (it->tipoSerie != ParametriCalcoloSerie::SerieDifferenza)
            continue;
        // The result is not needed: a missing table or compared series skips just that one
        // calculation.
        CalcolaSerieDifferenzeFinali_Crea(*it, m_tabContiPeriodo);
        CalcolaSerieDifferenzeFinali_Crea(*it, m_tabCatPeriodo);
    }
}

QList<int> CalcolaSeriePeriodi::TestGetNcdColonne(int offset) const
{
    QList<int> out;
    for (const ParametriCalcoloSerie &s : m_serie) {
        // Keeps value series in base currency only. With such series starting at 100 and 120, an
        // offset of 4 gives 104 and 124.
        if (s.tipoSerie == ParametriCalcoloSerie::SerieValori && s.inDivisaConto == 0)
            out << s.ncdIniziale + offset;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Report columns and views

void CalcolaSeriePeriodi::ColonneAggiornaProprieta(QList<ColonnaReport> &colonne)
{
    const LangModule *lang = calcTotLang(m_cont);
    for (ColonnaReport &c : colonne) {
        // A column with a negative series id belongs to no series and keeps the number and headers
        // it came with.
        if (c.idSerie < 0)
            continue;
        const auto it = m_serie.constFind(c.idSerie);
        if (it == m_serie.cend())
            continue;
        const ParametriCalcoloSerie &s = it.value();
        // Resolves series and offset into the real column number. ColonneRiordina looks columns up
        // by this number, so it has to run after this method.
        c.ncd = s.ncdIniziale + c.ncdIncrPeriodo;

        if (!s.listaSegmenti.isEmpty() && s.periodo.intFrequency < 1) {
            // A single segment shows its own code and descriptions, with the "not assigned" code
            // standing in for an empty id. Several segments together are headed as a total.
            if (s.listaSegmenti.size() == 1) {
                const QString &id = s.listaSegmenti.first();
                c.intestazioneSegmentoCodice = id.isEmpty() ? TipoCampoConParti::GetSegmentNotAssigned() : id;
                c.intestazioneSegmentoDescrizione = s.testoSegmentoDescrizione;
                c.intestazioneSegmentoTestoAlt = s.testoSegmentoAlt;
            } else {
                // The macro only marks the text for the translation tools; the translation itself
                // happens below, in the document's language if there is one, else in that of the
                // application.
                static const char *const totale = QT_TRANSLATE_NOOP("CalcolaSeriePeriodi", "Total");
                const QString testo = lang ? lang->translate("CalcolaSeriePeriodi", totale, nullptr)
                                           : QCoreApplication::translate("CalcolaSeriePeriodi", totale);
                c.intestazioneSegmentoCodice = testo;
                c.intestazioneSegmentoDescrizione = testo;
            }
        }

        if (!c.visualizzaTestoPeriodo) {
            c.intestazionePeriodo.clear();
            continue;
        }
        const QString inizio = s.periodo.GetDataInizio().toString();
        const QString fine = s.periodo.GetDataFine().toString();
        // Openings show the start date, balances the end date, movements
        // and differences the name of the period.
        const int offset = c.ncdIncrPeriodo;
        // In a difference series offsets 0 to 3 are differences and their percentages, so the
        // offset rules for openings and balances must not apply to it.
        const bool valori = s.tipoSerie != ParametriCalcoloSerie::SerieDifferenza;
        // The tests run in order of priority. Offset 0 shows the start date even in a balance
        // column, and the balance group then wins over offsets 1, 2 and 4. A value column at
        // offset 5 to 7 in neither group matches no test and keeps the period header it had.
        if (valori && offset == 0)
            c.intestazionePeriodo = calcTotData(inizio);
        else if (valori && (c.grColonna == ColonnaReport::GR_BALANCE || offset == 3))
            c.intestazionePeriodo = calcTotData(fine);
        else if (!valori || c.grColonna == ColonnaReport::GR_PL || offset == 1 || offset == 2 || offset == 4)
            c.intestazionePeriodo = CPeriod(inizio, fine).CreaString_PeriodoEsatto(true, lang);
    }
}

void CalcolaSeriePeriodi::ColonneRiordina(ColonnaList &sorgente, ColonnaList &vista, QList<ColonnaReport> colonne)
{
    // The source is changed for the caller too: its columns stay hidden afterwards, and in that
    // state CreaVisteBase hands them on to the views at its end.
    sorgente.SetAllColonneNonVisibili();
    int visibili = 0;
    for (const ColonnaReport &c : qAsConst(colonne)) {
        // A column without a definition is passed over. The caller can therefore list offsets 5 to
        // 7 even when no row percentages were added.
        const TipoColonna *trovata = sorgente.NcdFindColonna(c.ncd);
        if (!trovata)
            continue;
        // Works on a copy, so the visibility and header of this view do not leak into the source,
        // which the next view reads again.
        TipoColonna colonna = *trovata;
        colonna.visibile = c.visibile;
        // The first text that is not empty becomes the second header: segment description, then
        // segment code, then period. If all three are empty, the header of the definition remains.
        for (const QString *testo :
             {&c.intestazioneSegmentoDescrizione, &c.intestazioneSegmentoCodice, &c.intestazionePeriodo}) {
            if (!testo->isEmpty()) {
                colonna.intestazione2 = *testo;
                break;
            }
        }
        vista.ColonnaInsertAt(colonna, -1);
        if (c.visibile)
            ++visibili;
    }
    // Landscape starts at nine visible columns. The seven fixed columns and one amount still print
    // upright; a second amount turns the page.
    if (visibili > 8)
        vista.defStampa.orizzontale = true;
}

void CalcolaSeriePeriodi::AggiungiColonneTesto(QList<ColonnaReport> colonne)
{
    for (const ColonnaReport &c : qAsConst(colonne)) {
        // Keeps visible columns of the text and virtual kinds and sorts them by column group into
        // the member lists. Those lists are added to, not replaced, and a column of another group
        // is dropped.
        if (!c.visibile || (c.gr2Colonna != ColonnaReport::GR2_COLTEXT && c.gr2Colonna != ColonnaReport::GR2_COLVIRTUAL))
            continue;
        if (c.grColonna == ColonnaReport::GR_BALANCE)
            m_colonneBalance << c;
        else if (c.grColonna == ColonnaReport::GR_PL)
            m_colonnePL << c;
        else if (c.grColonna == ColonnaReport::GR_NOTES)
            m_colonneNotes << c;
    }
}

void CalcolaSeriePeriodi::CreaVisteBase(ZDTabDati *tabella)
{
    if (!tabella)
        return;
    // The three lists describe the complete, balance and total views. Their order is the order of
    // the columns in the view.
    QList<ColonnaReport> completa, saldi, totali;
    for (qint32 ncd : calcTotColonneBase) {
        completa << ColonnaReport(ncd, true);
        saldi << ColonnaReport(ncd, true);
        totali << ColonnaReport(ncd, true);
    }
    // Only the first series in base currency shows its opening; series in
    // account currency are there for the user to show, hidden.
    bool primaInBase = true;
    for (const ParametriCalcoloSerie &s : qAsConst(m_serie)) {
        const bool inBase = s.inDivisaConto == 0;
        // With two series in base currency, the first gets a visible opening and the second a
        // hidden one. A series in account currency does not use up the first place.
        const bool apertura = inBase && primaInBase;
        if (inBase)
            primaInBase = false;
        const int id = s.idSerie;
        completa << ColonnaReport(id, 0, apertura);
        // The balance at offset 3 comes straight after the opening, ahead of offsets 1, 2 and 4;
        // the row percentages close the series.
        for (int offset : {3, 1, 2, 4, 5, 6, 7})
            completa << ColonnaReport(id, offset, inBase);
        saldi << ColonnaReport(id, 0, apertura) << ColonnaReport(id, 3, inBase);
        totali << ColonnaReport(id, 4, inBase);
    }

    // Taken once, when the method starts, so every column must already be defined: one added later
    // would be missing from the lookups in ColonneRiordina.
    ColonnaList sorgente = tabella->GetVisteList().GetDefinizioneColonne();
    tabella->VisteList().viste.clear();
    const LangModule *lang = calcTotLang(m_cont);
    const struct
    {
        qint32 nr;
        TextDef testo;
        QList<ColonnaReport> *colonne;
    } viste[] = {{2, AppText(AppText::NOMEVISTACOMPLETA), &completa},
                 {202, ContaText(ContaText::CONTI_VISTA_SALDI), &saldi},
                 {201, ContaText(ContaText::CONTI_VISTA_TOTALI), &totali}};
    for (const auto &v : viste) {
        ColonnaList vista;
        vista.nrVista = v.nr;
        vista.SetNomeVista(TipoNomeCampoCrea(v.testo, lang), true);
        // Numbers and headers have to be settled first, because the reordering finds the columns
        // by number and copies their headers.
        ColonneAggiornaProprieta(*v.colonne);
        ColonneRiordina(sorgente, vista, *v.colonne);
        tabella->VisteList().ColonnaListSet(vista);
    }
    // Needs the columns of AggiungiColonneSaldiControllo in the source; without them the check
    // views would hold only their fixed columns.
    if (m_journal.GetParam().controlloSaldi)
        CreaVistaControllo(tabella, sorgente);
    // Every column of the table stays reachable, hidden, in every view.
    tabella->VisteNotifyDatiCampoChange(sorgente);
    tabella->NotifyViewResetTable();
}

void CalcolaSeriePeriodi::CreaViste()
{
    // Both tables get the same views, each built from its own column definitions.
    CreaVisteBase(m_tabContiPeriodo);
    CreaVisteBase(m_tabCatPeriodo);
}

// ---------------------------------------------------------------------------
// Balance-check columns and views

namespace {

// The first check column of a year file: as the journal build recorded it,
// else from the file's index.
qint32 calcTotBaseControllo(const JTransactionsSingleYearInfo &anno)
{
    if (anno.ncdInizioControllo > 0)
        return anno.ncdInizioControllo;
    // Year file 2 without a recorded start gives 2 * 50 + 15050 = 15150.
    return anno.indiceFile * calcTotNcdControlloPerAnno + calcTotNcdControlloPrimo;
}

} // namespace

void CalcolaSeriePeriodi::AggiungiColonneSaldiControllo(ZDTabDati *tabella)
{
    if (!tabella || !m_journal.GetParam().controlloSaldi)
        return;
    // The year files come in the order of their codes as texts.
    for (auto it = m_journal.GetAnni().begin(); it != m_journal.GetAnni().end(); ++it) {
        // Eight groups, 0 to 35 in steps of five; gruppo is the offset of a group's first column,
        // not a running number.
        for (int gruppo = 0; gruppo <= 35; gruppo += 5)
            AggiungiColonneSaldiControllo_AggiungiSerie(tabella, &it.value(), gruppo);
    }
}

void CalcolaSeriePeriodi::AggiungiColonneSaldiControllo_AggiungiSerie(ZDTabDati *tabella,
                                                                     JTransactionsSingleYearInfo *anno, int gruppo)
{
    for (int tipo = 0; tipo <= 4; ++tipo)
        AggiungiColonneSaldiControllo_AggiungiColonna(tabella, anno, gruppo, tipo);
}

void CalcolaSeriePeriodi::AggiungiColonneSaldiControllo_AggiungiColonna(ZDTabDati *tabella,
                                                                       JTransactionsSingleYearInfo *anno, int gruppo,
                                                                       int tipo)
{
    // The limits protect the array below and keep the column inside the 40 numbers of its year
    // file.
    if (!tabella || !anno || gruppo < 0 || gruppo > 35 || gruppo % 5 != 0 || tipo < 0 || tipo > 4)
        return;
    static const char *const intestazioni[] = {"Opening", "Period Debit", "Period Credit", "Balance", "Movement"};
    // Group 10 takes the third text, 10 / 5 = 2 after the first. The eight text ids must therefore
    // stay consecutive and in group order.
    const auto testo = ContaText::TextId(ContaText::CD_CONTI_JOURNALCALC_CONTROLLOSALDI + gruppo / 5);
    // With a base of 15100, group 10 and type 3 give column 15113.
    const qint32 ncd = calcTotBaseControllo(*anno) + gruppo + tipo;
    const QString intestazione1 = TipoNomeCampoCrea(ContaText(testo), calcTotLang(m_cont)).header;
    // The column number itself is the suffix, so names differ between types and year files
    // although they share a text.
    calcTotAggiungiColonna(m_cont, tabella, ncd, testo, ncd, intestazione1, QString::fromLatin1(intestazioni[tipo]),
                           gruppo ? QString::number(gruppo) : QString());
}

void CalcolaSeriePeriodi::CreaVistaControllo(ZDTabDati *tabella, ColonnaList &sorgente)
{
    if (!tabella)
        return;
    // The trailing space separates the name from the year file's key, which is appended below.
    static const char *const nomi[] = {"JC Balances ", "Opening Difference Check ", "Balance Difference Check ",
                                       "Next Year Difference Check "};
    // The lists grow over the year files: a later file's views show the
    // earlier files' check columns before its own.
    QList<ColonnaReport> liste[4];
    for (QList<ColonnaReport> &lista : liste) {
        for (qint32 ncd : calcTotColonneBaseControllo)
            lista << ColonnaReport(ncd, true);
    }
    for (auto it = m_journal.GetAnni().cbegin(); it != m_journal.GetAnni().cend(); ++it) {
        const qint32 base = calcTotBaseControllo(it.value());
        for (int v = 0; v < 4; ++v) {
            // Each view takes two groups of five: with a base of 15050, view 1 shows 15060 to
            // 15069.
            for (int k = 0; k < 10; ++k)
                liste[v] << ColonnaReport(base + v * 10 + k, true);
        }
        for (int v = 0; v < 4; ++v) {
            ColonnaList vista;
            // The views take the numbers base to base + 3. Year files lie 50 apart, so their views
            // do not replace each other.
            vista.nrVista = base + v;
            vista.SetNomeVista(QString::fromLatin1(nomi[v]) + it.key(), false);
            // The lists hold final column numbers, so no pass through ColonneAggiornaProprieta is
            // needed before.
            ColonneRiordina(sorgente, vista, liste[v]);
            tabella->VisteList().ColonnaListSet(vista);
        }
    }
}
