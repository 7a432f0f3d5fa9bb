// Renaming a code everywhere it is used: the code's own cell, the cells of
// other tables that refer to it, the base-data settings and the stored
// report compositions by groups.
//
// A rename is all or nothing. The replacements themselves stop at the first
// protected row they meet, which would leave the tables changed before it
// renamed and the later ones not; so every table step is first tried on a
// copy of its rows, and only a rename that no protected row stops changes
// anything. The whole rename, settings included, is one undo step.
#include "zelapp/accounting/contbase.h"

#include "base/common/domandautente.h"
#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/document/ipreferiti.h"
#include "base/document/rinomina_parametri.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"

namespace {

// Columns of the tables a rename reaches.
constexpr qint32 RIN_NCD_GRUPPO = 1010;
constexpr qint32 RIN_NCD_CODICE = 1011;
constexpr qint32 RIN_NCD_GR_CONTI = 1014;
constexpr qint32 RIN_NCD_GR_IVACOD = 1013;
constexpr qint32 RIN_NCD_DIVISA_RIF = 1018;

// The composition list of the report by groups.
const char *const kPreferitiGruppi = "ReportEnhancedGruppi";

// One replacement of a rename: the listed columns of one table, the part
// (0 the whole code or its account, n segment n) and whether a leading "-"
// of a cell is kept aside.
struct PassoRinomina
{
    ZDTabDati *table = nullptr;
    QList<qint32> columns;
    int partIndex = 0;
    bool allowMinus = false;
};

// Whether every step can be done: each is tried on copies of the table's
// rows and example rows, with the old and new parts cleaned up for the
// step's columns as the replacement cleans them. On a protected row that
// would change, the record holds the error (table and row) and the result
// is false; nothing of the document has changed.
bool provaPassi(Rinomina_Parametri &rename, ZelAction *action, const QList<PassoRinomina> &steps)
{
    const QString oldPart = rename.parteVecchia;
    const QString newPart = rename.parteNuova;
    const bool inUse = rename.valoreNuovoTrovato;
    bool ok = true;
    for (const PassoRinomina &step : steps) {
        if (!step.table)
            continue;
        if (action) {
            for (qint32 ncd : step.columns) {
                action->ChangeNotifyTestValore_Pulisci(qint32(step.table->GetTipoDataUnit()), ncd,
                                                       rename.parteVecchia);
                action->ChangeNotifyTestValore_Pulisci(qint32(step.table->GetTipoDataUnit()), ncd,
                                                       rename.parteNuova);
            }
        }
        RigaList rows(*step.table->GetRigaList());
        rename.Rinomina_CambiaValoreNcd(rows, step.columns, step.partIndex, step.allowMinus);
        if (!rename.HasErrore()) {
            RigaList examples(*step.table->GetRigaListEsempi());
            rename.Rinomina_CambiaValoreNcd(examples, step.columns, step.partIndex, step.allowMinus);
        }
        if (rename.HasErrore()) {
            rename.erroreTab = step.table;
            ok = false;
            break;
        }
    }
    rename.parteVecchia = oldPart;
    rename.parteNuova = newPart;
    rename.valoreNuovoTrovato = inUse;
    return ok;
}

// Runs the steps after a successful trial; false at the first error (which
// the trial rules out, but a refusal must never be reported as success).
bool eseguiPassi(Rinomina_Parametri &rename, const QList<PassoRinomina> &steps)
{
    for (const PassoRinomina &step : steps) {
        if (!step.table)
            continue;
        rename.Rinomina_CambiaValoreNcd(step.table, step.columns, step.partIndex, step.allowMinus);
        if (rename.HasErrore())
            return false;
    }
    return true;
}

// The copy of every system key, as the first operation of the rename's
// undo step: undoing the step puts back the base-data settings, the stored
// compositions and the recalculation mark the rename changed.
void salvaChiaviDiSistema(Rinomina_Parametri &rename)
{
    ZelCartella *doc = rename.GetZelCartella();
    if (!doc || !doc->HasSysKeyTable() || !doc->GetStoriaUndo()->isActiveUndo())
        return;
    doc->SysKey_SetSysKeyConValoriVariabili();
    OperazioneUndo *op = rename.GetUndo()->AddUndo(UNDO_OTHER, doc);
    op->sysKeySalvate.reset(new RigaList(*doc->GetSysKeyTable()->GetRigaList()));
}

// The splitter of codes that have no parts.
TipoCampoConParti codiceIntero()
{
    return TipoCampoConParti(QChar());
}

} // namespace

bool ContBase::Rinomina_IsAvailable(qint32 table, qint64 row, qint32 column)
{
    bool renameable = false;
    switch (table) {
    case TAB_CONTI:
    case TAB_CATEGORIE:
    case TAB_IVACOD: renameable = column == RIN_NCD_CODICE || column == RIN_NCD_GRUPPO; break;
    case TAB_CAMBI: renameable = column == RIN_NCD_GRUPPO || column == RIN_NCD_DIVISA_RIF; break;
    default: break;
    }
    ZDTabDati *unit = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!renameable || !unit)
        return false;
    QString text;
    unit->CampoDatiGet(row, column, text);
    return !text.isEmpty();
}

bool ContBase::Rinomina(qint32 table, qint64 row, qint32 column, const QString &newValue)
{
    if (!Rinomina_IsAvailable(table, row, column))
        return false;
    Rinomina_Parametri rename(m_cartella, table, row, column);
    rename.valoreNuovo = newValue;
    // Accounts are split into segments; every other code is replaced whole.
    // A whole code must not be split: with "-" as segment separator the
    // minus of "-V1" or of a cost centre "-P1", or a group "G-1", would
    // leave no part equal to the old code.
    rename.campoConParti = column == RIN_NCD_CODICE && table != TAB_IVACOD ? GetCampoConParti() : codiceIntero();
    if (column == RIN_NCD_GRUPPO && table != TAB_CAMBI) {
        rename.gruppo = 1;
        return Rinomina_Gruppo(rename);
    }
    switch (table) {
    case TAB_CONTI:
    case TAB_CATEGORIE: return Rinomina_Conto(rename);
    case TAB_IVACOD: return Rinomina_CodiceIva(rename);
    case TAB_CAMBI: return Rinomina_CodiceMoneta(rename);
    default: return false;
    }
}

// The common start of every rename: both values set; the settings written
// into the system keys, so that the copies taken for undo hold them.
static bool inizioRinomina(Rinomina_Parametri &rename)
{
    if (!rename.IsValoriValidi() || !rename.GetZelCartella())
        return false;
    rename.GetZelCartella()->SysKey_SetSysKeyConValoriVariabili();
    return true;
}

// When the new code already exists in its own table the user confirms that
// the two codes become one; the merge then needs a full recalculation,
// which the end of a successful rename marks.
static bool accettaCodiceEsistente(Rinomina_Parametri &rename, ZDTabDati *table, qint32 ncd)
{
    if (!table || table->ContaRighe(ncd, rename.valoreNuovo) <= 0)
        return true;
    if (!DomandaUtente::Continue(AppText(AppText::RINOMINA_VALOREESISTENTE)))
        return false;
    rename.valoreNuovoTrovato = true;
    return true;
}

// The code's own row is one the rename changes: protected, it refuses the
// rename before anything is asked or changed.
static bool rigaPropriaProtetta(const Rinomina_Parametri &rename, ZDTabDati *table)
{
    if (!table || !table->GetRigaList()->IsRigaProtetta(rename.GetRiga()))
        return false;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->AggiungiErrore(AppMsg(AppMsg::ERR_RIGHEPROT), QString(), table, rename.GetRiga(), 0);
    return true;
}

// A refused rename: its error posted once, its undo step emptied.
static bool rifiuta(Rinomina_Parametri &rename)
{
    rename.ContinuaElaborazione();
    return false;
}

bool ContBase::Rinomina_Conto(Rinomina_Parametri &rename)
{
    if (!inizioRinomina(rename))
        return false;
    ZDTabDati *table = m_cartella->GetTabDati(quint32(rename.GetNrTab()));
    if (!table || rigaPropriaProtetta(rename, table))
        return false;
    if (!accettaCodiceEsistente(rename, table, RIN_NCD_CODICE))
        return false;

    const qint32 oldKind = GetTipoConto(rename.valoreVecchio);
    const qint32 newKind = GetTipoConto(rename.valoreNuovo);
    if (oldKind != newKind || GetNumeroSegmento(rename.valoreVecchio) != GetNumeroSegmento(rename.valoreNuovo)) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->AggiungiErrore(AppMsg(AppMsg::ERR_RINOMINA_VALORENONVALIDO), rename.valoreNuovo, table,
                                            rename.GetRiga(), rename.GetColonna());
        return false;
    }

    if (oldKind == TIPOCONTO_CC1 || oldKind == TIPOCONTO_CC2 || oldKind == TIPOCONTO_CC3)
        Rinomina_Conto_CentroDiCosto(rename, oldKind);
    else if (oldKind == TIPOCONTO_CONTO || oldKind == TIPOCONTO_SEGMENTO)
        Rinomina_Conto_Normale(rename);
    else
        salvaChiaviDiSistema(rename);
    if (rename.HasErrore())
        return rifiuta(rename);

    if (rename.valoreNuovoTrovato)
        m_datiBaseConta.DeveRicalcolareTutto = true;
    Rinomina_RinominaParametriReport(rename, 2);
    OperazioneUndo *op = rename.GetUndo()->AddUndo(UNDO_MODIFY, table, qint32(rename.GetRiga()), 1, RIN_NCD_CODICE);
    op->SalvaRiga(table->GetRigaList()->at(rename.GetRiga()), quint64(rename.GetRiga()));
    // The rows that use the account carry the new id already, with their
    // postings: the id that leaves the chart here takes none away.
    const bool recheck = m_datiBaseConta.DeveRicalcolareTutto;
    table->CampoDatiSet(rename.GetRiga(), RIN_NCD_CODICE, rename.valoreNuovo);
    m_datiBaseConta.DeveRicalcolareTutto = recheck;
    ChangeNotifyAfterCommand(true);
    return true;
}

bool ContBase::Rinomina_Conto_Normale(Rinomina_Parametri &rename)
{
    const int segment = GetNumeroSegmento(rename.valoreVecchio);
    // A segment's id in the accounts table is written with ":" whatever the
    // separator of the composite codes ("::B" is segment 2, code "B").
    const TipoCampoConParti ids(QLatin1Char(':'));
    const TipoCampoConParti &code = segment > 0 ? ids : rename.campoConParti;
    rename.parteVecchia = code.GetPartByIndex(rename.valoreVecchio, segment);
    rename.parteNuova = code.GetPartByIndex(rename.valoreNuovo, segment);

    const QList<qint32> accounts = IsDoppia() ? QList<qint32>{1114, 1350, 1351} : QList<qint32>{1114, 1350, 1357};
    const QList<PassoRinomina> steps = {{m_tabMov, accounts, segment, false},
                                        {m_tabIvaCod, {1017}, segment, false}};
    if (!provaPassi(rename, this, steps))
        return false;

    salvaChiaviDiSistema(rename);
    if (!eseguiPassi(rename, steps))
        return false;

    // The base-data accounts are accounts without segments: they follow a
    // rename of an account, never that of a segment (whose part could equal
    // an account's code by chance).
    bool changed = false;
    if (segment == 0)
        for (QString *account : {&m_datiBaseConta.ContoIva, &m_datiBaseConta.ContoUtiliDiCambio,
                             &m_datiBaseConta.ContoPerditeDiCambio}) {
        if (!account->isEmpty() && rename.Rinomina_CambiaConto(*account, 0, false))
            changed = true;
    }
    if (changed)
        m_cartella->SysKey_SetSysKeyConValoriVariabili();
    return true;
}

bool ContBase::Rinomina_Conto_CentroDiCosto(Rinomina_Parametri &rename, qint32 tipoConto)
{
    qint32 column = 0;
    switch (tipoConto) {
    case TIPOCONTO_CC1: column = 1020; break;
    case TIPOCONTO_CC2: column = 1021; break;
    case TIPOCONTO_CC3: column = 1022; break;
    default: return false;
    }
    rename.campoConParti = codiceIntero();
    rename.parteVecchia = rename.valoreVecchio;
    rename.parteNuova = rename.valoreNuovo;
    const QList<PassoRinomina> steps = {{m_tabMov, {column}, 0, true}};
    if (!provaPassi(rename, this, steps))
        return false;
    salvaChiaviDiSistema(rename);
    return eseguiPassi(rename, steps);
}

bool ContBase::Rinomina_Gruppo(Rinomina_Parametri &rename)
{
    if (!inizioRinomina(rename))
        return false;
    ZDTabDati *table = m_cartella->GetTabDati(quint32(rename.GetNrTab()));
    if (!table)
        return false;
    const qint32 belongsTo = rename.GetNrTab() == TAB_IVACOD ? RIN_NCD_GR_IVACOD : RIN_NCD_GR_CONTI;

    rename.parteVecchia = rename.valoreVecchio;
    rename.parteNuova = rename.valoreNuovo;
    if (!provaPassi(rename, this, {{table, {belongsTo}, 0, false}}))
        return rifiuta(rename);
    if (rigaPropriaProtetta(rename, table))
        return false;

    // The data model asks about an existing group, replaces the belongs-to
    // column and sets the group's own cell; it posts its own error.
    salvaChiaviDiSistema(rename);
    const bool renamed = rename.Rinomina_Gruppo(table, belongsTo);
    if (rename.HasErrore())
        return false;
    if (!renamed) {
        // Answered no: drop the copy of the keys, nothing else was recorded.
        rename.GetUndo()->VuotaUndo();
        return false;
    }
    if (rename.valoreNuovoTrovato)
        m_datiBaseConta.DeveRicalcolareTutto = true;
    if (rename.GetNrTab() == TAB_IVACOD)
        return renamed;
    const bool reports = Rinomina_RinominaParametriReport(rename, 1);
    return renamed || reports;
}

bool ContBase::Rinomina_CodiceIva(Rinomina_Parametri &rename)
{
    if (!inizioRinomina(rename) || !m_tabIvaCod || rigaPropriaProtetta(rename, m_tabIvaCod))
        return false;
    if (!accettaCodiceEsistente(rename, m_tabIvaCod, RIN_NCD_CODICE))
        return false;
    rename.parteVecchia = rename.valoreVecchio;
    rename.parteNuova = rename.valoreNuovo;
    const QList<PassoRinomina> steps = {{m_tabMov, {1111}, 0, true},
                                        {m_tabConti, {1042}, 0, false},
                                        {m_tabCategorie, {1042}, 0, false}};
    if (!provaPassi(rename, this, steps))
        return rifiuta(rename);
    salvaChiaviDiSistema(rename);
    if (!eseguiPassi(rename, steps))
        return rifiuta(rename);

    if (rename.valoreNuovoTrovato)
        m_datiBaseConta.DeveRicalcolareTutto = true;
    OperazioneUndo *op = rename.GetUndo()->AddUndo(UNDO_MODIFY, m_tabIvaCod, qint32(rename.GetRiga()), 1,
                                                   RIN_NCD_CODICE);
    op->SalvaRiga(m_tabIvaCod->GetRigaList()->at(rename.GetRiga()), quint64(rename.GetRiga()));
    m_tabIvaCod->CampoDatiSet(rename.GetRiga(), RIN_NCD_CODICE, rename.valoreNuovo);
    ChangeNotifyAfterCommand(true);
    return true;
}

bool ContBase::Rinomina_CodiceMoneta(Rinomina_Parametri &rename)
{
    if (!m_tabCambi || !inizioRinomina(rename))
        return false;
    if (!accettaCodiceEsistente(rename, m_tabCambi, RIN_NCD_GRUPPO))
        return false;
    rename.parteVecchia = rename.valoreVecchio;
    rename.parteNuova = rename.valoreNuovo;
    // The exchange-rate step renames the cell itself as well.
    const QList<PassoRinomina> steps = {{m_tabMov, {1370}, 0, false},
                                        {m_tabCambi, {RIN_NCD_GRUPPO, RIN_NCD_DIVISA_RIF}, 0, false},
                                        {m_tabConti, {1050}, 0, false}};
    if (!provaPassi(rename, this, steps))
        return rifiuta(rename);
    salvaChiaviDiSistema(rename);
    if (!eseguiPassi(rename, steps))
        return rifiuta(rename);

    bool changed = false;
    for (QString *currency : {&m_datiBaseConta.DivisaBase, &m_datiBaseConta.Divisa2}) {
        if (*currency == rename.valoreVecchio) {
            *currency = rename.valoreNuovo;
            changed = true;
        }
    }
    if (changed)
        m_cartella->SysKey_SetSysKeyConValoriVariabili();
    if (rename.valoreNuovoTrovato)
        m_datiBaseConta.DeveRicalcolareTutto = true;
    ChangeNotifyAfterCommand(true);
    m_tabCambi->NotifyViewResetTable();
    return true;
}

bool ContBase::Rinomina_RinominaParametriReport(Rinomina_Parametri &rename, qint32 tipoOggetto)
{
    if (!m_cartella || !m_cartella->HasSysKeyTable())
        return false;
    const QString id = QString::fromLatin1(kPreferitiGruppi);
    ClasseListaPreferiti list(m_cartella, id);
    const auto kind = tipoOggetto == 1 ? ClasseListaPreferiti::Rinomina_Parametro2
                                       : ClasseListaPreferiti::Rinomina_Parametro1;
    if (!list.RinominaElemento(rename.valoreVecchio, rename.valoreNuovo, kind))
        return false;
    // Undo: the copy of every system key the rename took first covers this
    // key; a rename that took none (undo off) records nothing.
    list.SalvaInSyskey(m_cartella, id);
    return true;
}
