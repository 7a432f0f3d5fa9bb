/*
 * Builds a cash flow table from the journal, with opening, in, out, balance and movement columns
 * for each series. Esegui copies the accounts table, generates the journal lines and defines the
 * series; each line is then booked on a work row found through m_indiceConti. Rows with in or out
 * amounts move to m_righeOutput, behind two group rows, and are totalled by group. The steps share
 * these members and must keep their order: account rows before amounts, amounts before the copy,
 * rows and columns in the table before totals and views.
 */
#include "zelapp/periodseries/cashflow.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/stileriga.h"
#include "base/data/tipovistelist.h"
#include "base/document/strucalcolalivelli.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/jtransactionscrea.h"

#include <QCoreApplication>


namespace {

using JB = JournalBase;

// Falls back to a half-up rounding when there is no document, so amounts are rounded in either
// case.
CArrotonda cfArrotonda(const ContBase *conta)
{
    ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    return doc ? doc->GetArrotonda() : CArrotonda(2, CArrotonda::ARROT_HALF_UP);
}

// Adds (or subtracts) an amount to a cell; a cell that reaches zero is
// emptied.
void cfAggiungi(TipoRiga &row, qint32 ncd, const CDecimal &amount, const CArrotonda &rounding, bool subtract)
{
    CStringW text;
    text.ConvFromNum(amount, rounding, true);
    row.CampoDatiSetNumber(ncd, text, rounding, subtract ? TIPOSCRIVI_SOTTRAI : TIPOSCRIVI_AGGIUNGI);
}

} // namespace

CashFlow::CashFlow(ContBase *conta)
    : m_conta(conta), m_giornale(conta)
{
}

int CashFlow::AggiungiSerie(ParametriCalcoloSerie serie)
{
    // Ids start at 1 and grow, so walking the map visits the series in the order they were added.
    // Each series reserves NCD_PER_SERIE column numbers, which must cover the five columns at
    // offsets 0 to 4.
    const int id = m_serie.isEmpty() ? 1 : m_serie.lastKey() + 1;
    serie.idSerie = id;
    serie.ncdIniziale = m_prossimaColonna;
    m_prossimaColonna += NCD_PER_SERIE;
    m_serie.insert(id, serie);
    return id;
}

bool CashFlow::CreaTabella()
{
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    // Without a document or an accounts table there is nothing to copy, and Esegui ends before it
    // changes anything.
    if (!doc || !m_conta->GetTabConti())
        return false;
    m_tabella = doc->CreateTabDatiCopia(TAB_CASHFLOW, ContBase::TAB_CONTI);
    if (!m_tabella)
        return false;
    m_tabella->SetCopiaDi(ContBase::TAB_CONTI);
    m_tabella->SetOrdine(98);
    m_tabella->SetName(TipoNomeCampoCrea(ContaText(ContaText::CONTIPERIODO_NOMETAB), doc->LangCurrent()));
    // New columns are collected in this member and reach the table only when Esegui and
    // CreaVisteBase set them as its definitions.
    m_colonne = m_tabella->GetColonnaList();
    return true;
}

bool CashFlow::Esegui()
{
    if (!CreaTabella())
        return false;
    WaitToolStep progress(AppMsg(AppMsg::RICALCOLOINCORSO).translate(), 3);

    // A reference to the journal's own parameters: they must be set before JTransactionsCrea
    // starts, because it generates the lines from this journal object.
    JournalTransactionsParam &options = m_giornale.GetParam();
    options.addOpeningAmounts = true;
    options.addTransactions = true;
    options.addBudget = true;
    options.addInfoIva = true;
    m_regolaCashFlow = true;
    m_contiCassa = {QStringLiteral("1000"), QStringLiteral("1010"), QStringLiteral("1020"), QStringLiteral("1021")};
    m_contiContropartita = {QStringLiteral("100.A"), QStringLiteral("100.B")};
    m_giornale.Clear();
    JTransactionsCrea(m_conta, m_giornale).Start();

    // The first series has no period and so counts every date; the other two are limited to one
    // month each.
    const struct {
        const char *inizio;
        const char *fine;
    } periodi[] = {{"", ""}, {"20120101", "20120131"}, {"20120201", "20120229"}};
    for (const auto &p : periodi) {
        ParametriCalcoloSerie serie;
        serie.siglaFile = QStringLiteral("C");
        serie.origineValori = JB::Accounting;
        if (*p.inizio)
            serie.periodo.SetPeriodo(QString::fromLatin1(p.inizio), QString::fromLatin1(p.fine));
        AggiungiSerie(serie);
    }

    // The table changes its rows and columns from here on, so views are told to wait until the
    // matching end call.
    m_tabella->NotifyViewBeginResetTable();
    // Comes before the accounts are copied, so that the two group rows stand first in the output.
    CreaRaggruppamentoConti();
    // Accounts come before categories. A code present in both keeps the description from the
    // accounts, since CreaListaConti skips codes it already has.
    CreaListaConti(m_giornale.GetContiCopia());
    CreaListaConti(m_giornale.GetCategorieCopia());
    CalcolaSerieValori();
    CopiaContiCashFlow();
    TipoVisteList views;
    views.definizioneColonne = m_colonne;
    views.SetNrRigheAltTitCol(m_tabella->GetVisteList().GetNrRigheAltTitCol());
    m_tabella->SetVisteList(views);
    // The totals work on the table's own rows, so the output rows have to be set before
    // CalcolaTotali.
    m_tabella->SetRighe(m_righeOutput);
    CalcolaTotali();
    CreaVisteBase();
    m_tabella->NotifyViewEndResetTable();
    progress.Riuscito();
    return true;
}

void CashFlow::CreaRaggruppamentoConti()
{
    TipoRiga cash;
    cash.stile = StileRiga::StileNrGetDefaultBold();
    // The group code in column 1010 is what ties a row to its total: account rows carry the same
    // code in column 1014.
    cash.CampoDatiSet(1010, m_gruppoCassa);
    cash.CampoDatiSet(1012, QCoreApplication::translate("CashFlow", "Cash accounts"));
    m_righeOutput.AddRiga(cash, true);
    TipoRiga changes;
    changes.stile = StileRiga::StileNrGetDefaultBold();
    changes.CampoDatiSet(1010, m_gruppoVariazioni);
    changes.CampoDatiSet(1012, QCoreApplication::translate("CashFlow", "Cash flow total changes"));
    changes.CampoDatiSet(1014, QString());
    m_righeOutput.AddRiga(changes, true);
}

void CashFlow::CreaListaConti(const RigaList &rows)
{
    for (qint64 i = 0; i < rows.count(); ++i) {
        const QString account = rows.at(i).CampoDatiGet(1011);
        // Only plain accounts get a work row, and only the first time they occur.
        if (ContBase::GetTipoConto(account) != ContBase::TIPOCONTO_CONTO || m_indiceConti.contains(account))
            continue;
        TipoRiga work;
        work.CampoDatiSet(1011, account);
        work.CampoDatiSet(1012, rows.at(i).CampoDatiGet(1012));
        // Every account that is not a cash account falls into the changes group.
        work.CampoDatiSet(1014, m_contiCassa.count(account) ? m_gruppoCassa : m_gruppoVariazioni);
        // The count before the insertion is the position the row is about to take. The index stays
        // valid only while no work row is removed or moved.
        m_indiceConti.insert(account, m_righeLavoro.count());
        m_righeLavoro.AddRiga(work, true);
    }
}

void CashFlow::CalcolaSerieValori()
{
    // Two steps for each series: one for its columns, one for its amounts.
    WaitToolStep progress(2 * qint64(m_serie.count()));
    auto step = [&]() { return progress.Step(); };
    for (const ParametriCalcoloSerie &serie : m_serie) {
        if (serie.tipoSerie != ParametriCalcoloSerie::SerieValori)
            continue;
        CalcolaSerieValori_AggiungiColonna(serie);
        // A false result from the step ends the work, keeping the columns and amounts made so far.
        if (!step())
            return;
        CalcolaSerieValori_PassaMovimenti(serie);
        if (!step())
            return;
    }
}

void CashFlow::CalcolaSerieValori_AggiungiColonna(const ParametriCalcoloSerie &serie)
{
    const LangModule *lang = m_conta && m_conta->GetZelCartella() ? m_conta->GetZelCartella()->LangCurrent() : nullptr;
    const CArrotonda rounding = cfArrotonda(m_conta);
    // The position in this list is the column's offset in the series, so the order must agree with
    // the COL_ constants used when the amounts are booked.
    const ContaText::TextId texts[] = {ContaText::CD_CONTI_IMP_APER, ContaText::CASHFLOW_COLUMN_IN,
                                       ContaText::CASHFLOW_COLUMN_OUT, ContaText::CD_CONTI_IMP_PERIODO_FINESALDO,
                                       ContaText::CD_CONTI_IMP_PERIODO_FINEMOV};
    TipoDefCampo amount(TVC_Importo);
    amount.arrotonda = rounding;
    for (int k = 0; k < 5; ++k) {
        const qint32 ncd = serie.ncdIniziale + k;
        TipoColonna column(TipoNomeCampoCrea(ContaText(texts[k]), lang), ncd, amount, 280);
        column.colonnaSistema = true;
        column.protezioneSistema = true;
        // A column number that already exists keeps its definition, but it is still registered for
        // the totals.
        if (!m_colonne.NcdColExist(ncd))
            m_colonne.ColonnaInsertAt(column, m_colonne.count());
        m_colonneTotale.insert(ncd, rounding);
    }
}

void CashFlow::CalcolaSerieValori_PassaMovimenti(const ParametriCalcoloSerie &serie)
{
    if (serie.tipoSerie != ParametriCalcoloSerie::SerieValori)
        return;
    JournalLinee &lines = m_giornale.GetLinee();
    const qint32 base = serie.ncdIniziale;
    for (qint64 i = 0; i < lines.count(); ++i) {
        if (lines.CampoDatiGetli(i, JB::JCValueOrigin) != serie.origineValori
            || lines.CampoDatiGet(i, JB::JCFileOrigin) != serie.siglaFile)
            continue;
        // Sorts the line by date. In a series for February, a January line counts towards the
        // opening, a February line is a movement and a March line is left out. Lines marked as
        // openings count as such whatever their date.
        qint32 kind = 0;
        const QString date = lines.CampoDatiGet(i, 1010);
        if (lines.CampoDatiGetli(i, JB::JCOperationType) == JB::Opening)
            kind = KIND_APERTURA;
        else if (!serie.periodo.periodoSpecificato || serie.periodo.DataEntro_Periodo(date))
            kind = KIND_MOVIMENTO;
        else if (serie.periodo.DataPrima_Periodo(date))
            kind = KIND_APERTURA;
        else
            continue;

        const CDecimal amount = CStringW(lines.CampoDatiGet(i, JB::JCAmount)).ConvToDecimal();
        const QString account = lines.CampoDatiGet(i, JB::JCAccountID);
        const QString contra = lines.CampoDatiGet(i, JB::JCContraAccount);
        // A line on a cash account is booked with its own sign, as opening or as movement, and is
        // not looked at from the contra side.
        if (m_contiCassa.count(account)) {
            lines.CampoDatiSet(i, JB::JCCashFlowContraAccount, account);
            CalcolaSerieValori_PassaMovimenti_RegistraMov(base, true, false, account, amount, kind);
            continue;
        }
        // Other accounts show only what moved in the period, so their openings are of no use.
        if (kind != KIND_MOVIMENTO)
            continue;
        if (m_contiCassa.count(contra)) {
            lines.CampoDatiSet(i, JB::JCCashFlowContraAccount, account);
            // Seen from cash the sign is the opposite: a line of -100 on an income account against
            // cash brought in 100, which is booked as 100 in.
            CalcolaSerieValori_PassaMovimenti_RegistraMov(base, false, false, account, amount.GetInvertSign(), kind);
        } else if (m_regolaCashFlow) {
            const bool accountCounter = m_contiContropartita.count(account) > 0;
            const bool contraCounter = m_contiContropartita.count(contra) > 0;
            // With cash on neither side, a line counts only if one of its two accounts is in the
            // counterpart list.
            if (!accountCounter && !contraCounter)
                continue;
            // Here the counterpart account takes the place of cash, so the sign is turned as for a
            // cash contra account.
            if (contraCounter && !accountCounter)
                CalcolaSerieValori_PassaMovimenti_RegistraMov(base, false, false, account, amount.GetInvertSign(), kind);
            else
                CalcolaSerieValori_PassaMovimenti_RegistraMov(base, false, true, account, amount, kind);
            lines.CampoDatiSet(i, JB::JCCashFlowContraAccount, account);
        }
    }
}

void CashFlow::CalcolaSerieValori_PassaMovimenti_RegistraMov(qint32 base, bool opening, bool invert,
                                                             const QString &account, const CDecimal &amount,
                                                             qint32 kind)
{
    const auto found = m_indiceConti.constFind(account);
    // An account without a work row is reported by its code, if there is a message manager, and
    // its amount is not booked.
    if (found == m_indiceConti.constEnd()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::CONTONONTR).translate(), account, nullptr);
        return;
    }
    const CArrotonda rounding = cfArrotonda(m_conta);
    // A copy of the row; the changes take effect only through RigaSet at the end.
    TipoRiga row = m_righeLavoro.at(found.value());
    if (opening) {
        // The closing balance takes openings and movements alike: an opening of 500 and a movement
        // of -200 leave 300, while the opening column holds just the 500.
        cfAggiungi(row, base + COL_FINE, amount, rounding, false);
        if (kind == KIND_APERTURA)
            cfAggiungi(row, base + COL_APERTURA, amount, rounding, false);
    }
    // Zero amounts are not written, so the in and out cells stay empty for accounts that did not
    // move; CopiaContiCashFlow relies on that.
    if (kind == KIND_MOVIMENTO && !amount.IsZero()) {
        cfAggiungi(row, base + COL_MOVIMENTO, amount, rounding, false);
        const CDecimal turned = invert ? amount.GetInvertSign() : amount;
        // Outflows are kept as positive figures: an amount of -80 is subtracted from the out cell,
        // which grows by 80, while the movement falls by 80.
        if (amount.GetSign() < 0)
            cfAggiungi(row, base + COL_USCITE, turned, rounding, true);
        else
            cfAggiungi(row, base + COL_ENTRATE, turned, rounding, false);
    }
    m_righeLavoro.RigaSet(found.value(), row);
}

void CashFlow::CopiaContiCashFlow()
{
    // The first series alone decides which accounts are shown. Having no period, it includes the
    // movements of the monthly series as well.
    const qint32 in = m_serie.isEmpty() ? 0 : m_serie.first().ncdIniziale + COL_ENTRATE;
    const qint32 out = m_serie.isEmpty() ? 0 : m_serie.first().ncdIniziale + COL_USCITE;
    for (qint64 i = 0; i < m_righeLavoro.count(); ++i) {
        const TipoRiga &work = m_righeLavoro.at(i);
        const QString account = work.CampoDatiGet(1011);
        if (ContBase::GetTipoConto(account) != ContBase::TIPOCONTO_CONTO)
            continue;
        const bool hasIn = !work.CampoDatiGet(in).isEmpty();
        const bool hasOut = !work.CampoDatiGet(out).isEmpty();
        // Accounts without in or out amounts are dropped, even a cash account that has an opening.
        if (!hasIn && !hasOut)
            continue;
        // A cash account stays on one row even with both amounts, so its balance can be read in
        // one line.
        if (m_contiCassa.count(account)) {
            m_righeOutput.AddRiga(work, true);
            continue;
        }
        if (!hasIn || !hasOut) {
            m_righeOutput.AddRiga(work, true);
            continue;
        }
        // In and Out on rows of their own: the In row carries every other
        // figure, the Out row only the Out amounts of each series, so that
        // the group totals count each amount once.
        TipoRiga inRow = work;
        // Starts empty, so the opening, balance and movement of the account stay on the in row
        // only.
        TipoRiga outRow;
        for (qint32 ncd : {1011, 1012, 1014})
            outRow.CampoDatiSet(ncd, work.CampoDatiGet(ncd));
        for (const ParametriCalcoloSerie &serie : m_serie) {
            const qint32 ncdOut = serie.ncdIniziale + COL_USCITE;
            // Read from the untouched work row. With 300 in and 80 out, the in row keeps 300 and
            // the movement of 220, and the out row gets the 80.
            outRow.CampoDatiSet(ncdOut, work.CampoDatiGet(ncdOut));
            inRow.CampoDatiVuota(ncdOut);
        }
        m_righeOutput.AddRiga(inRow, true);
        m_righeOutput.AddRiga(outRow, true);
    }
}

void CashFlow::CalcolaTotali()
{
    if (!m_tabella)
        return;
    StruCalcolaLivelli livelli(cfArrotonda(m_conta));
    livelli.ncdGruppo = 1010;
    livelli.ncdGr = 1014;
    livelli.ncdIndicatore = 1019;
    livelli.riordina = true;
    // Filled while the series columns were added, so this has to run after CalcolaSerieValori.
    for (auto it = m_colonneTotale.cbegin(); it != m_colonneTotale.cend(); ++it)
        livelli.AddCampoTotale(it.key(), it.value());
    livelli.RicalcolaTotali(m_tabella);
}

void CashFlow::CreaVisteBase()
{
    if (!m_tabella)
        return;
    const LangModule *lang = m_conta && m_conta->GetZelCartella() ? m_conta->GetZelCartella()->LangCurrent() : nullptr;
    ColonnaList shown = m_colonne;
    // Everything is hidden first, so columns inherited from the accounts table do not appear
    // unless they are listed here.
    shown.SetAllColonneNonVisibili();
    for (qint32 ncd : {1011, 1010, 1012, 1014})
        shown.NcdSetVisibile(ncd, true);
    for (const ParametriCalcoloSerie &serie : m_serie) {
        const qint32 b = serie.ncdIniziale;
        for (qint32 ncd : {b + COL_APERTURA, b + COL_ENTRATE, b + COL_USCITE, b + COL_MOVIMENTO, b + COL_FINE})
            shown.NcdSetVisibile(ncd, true);
    }
    TipoVisteList views = m_tabella->GetVisteList();
    // Each view starts from its own copy of the same visible columns; the three differ in number
    // and name.
    auto add = [&](qint32 number, const TextDef &name) {
        ColonnaList view = shown;
        view.nrVista = number;
        view.SetNomeVista(TipoNomeCampoCrea(name, lang), true);
        views.ColonnaListSet(view);
    };
    add(2, AppText(AppText::NOMEVISTACOMPLETA));
    add(202, ContaText(ContaText::CONTI_VISTA_SALDI));
    add(201, ContaText(ContaText::CONTI_VISTA_TOTALI));
    views.definizioneColonne = m_colonne;
    // View 2, the complete one, is the one added first above and becomes the default.
    views.SetDefaultNrVista(2);
    m_tabella->SetVisteList(views);
    m_tabella->NotifyViewResetTable();
}
