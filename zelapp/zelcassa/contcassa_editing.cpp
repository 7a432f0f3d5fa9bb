// What the income-expense tables do while the user edits: completion of
// imported rows, the completion lists of account and category cells, the
// sign-inversion key of the amount columns, the file statistics and the
// clean-up after another document was merged in.
#include "zelapp/zelcassa/contcassa.h"

#include "system/contcampo.h"
#include "base/common/listacontcampo.h"
#include "base/common/zelkeysequence.h"
#include "base/data/rigalist.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tiporiga.h"
#include "base/document/structfaistatistica.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cstringw.h"
#include "zelapp/periodseries/parametrireportsezionidoppia.h"
#include "zelapp/texts/contatext.h"

#include <QKeySequence>

namespace {

// Answers the table view by table and column together, because one column number can stand in
// several tables. The completion methods must agree on the cells they cover, and the completion
// and macro methods hand what they do not handle to ContBase. For the macro key one method
// supplies the label, while the other reads the row, turns the amount and saves it with undo.
// After a merge the cash account is taken over first, then unused columns are emptied, and the
// recalculation comes last.
enum : qint32 {
    NCDE_SEZIONE = 4,
    NCDE_CONTO = 1011,
    NCDE_DES = 1012,
    NCDE_APERTURA = 1024,
    NCDE_APERTURADIVISA2 = 1055,
    NCDE_SALDODIVISA2 = 1058,
    NCDE_IVA_CONTO = 1017,
    NCDE_MOV_DATA = 1010,
    NCDE_MOV_DES = 1012,
    NCDE_MOV_CODIVA = 1111,
    NCDE_MOV_CATEGORIA = 1350,
    NCDE_MOV_ENTRATE = 1351,
    NCDE_MOV_USCITE = 1352,
    NCDE_MOV_CONTO = 1357
};

// Empties the columns from..to in every row of the table (also where the
// table no longer defines them).
void svuotaColonne(ZDTabDati *table, qint32 from, qint32 to)
{
    // MergeDatiNotifyEndMerge passes its tables unchecked, so a missing one ends here.
    if (!table)
        return;
    // Both ends are included: 1055 to 1058 empties four columns.
    for (qint32 ncd = from; ncd <= to; ++ncd)
        table->GetRigaList()->CampoDatiVuotaTutti(ncd);
}

} // namespace

void ContCassa::CompletaRiga(qint32 table, TipoRiga &row)
{
    // Without VAT the row stays as it came; with VAT it is completed in place through the
    // reference.
    if (table == TAB_MOVIMENTI && m_datiBaseConta.ConIva)
        ChangeNotifyTabMov_RiprendiCodIvaDaTabConti(row, -1, false);
}

bool ContCassa::HasSmartFill(qint32 table, qint64 row, qint32 column)
{
    // These cells get their list from GetSmartFills below. The section column is left to ContBase
    // here, although this class fills its list.
    if ((table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table))
        && (column == NCDE_MOV_CATEGORIA || column == NCDE_MOV_CONTO))
        return true;
    return ContBase::HasSmartFill(table, row, column);
}

bool ContCassa::SmartFillPropria(qint32 table, qint32 column) const
{
    // The columns GetSmartFills answers without handing them on.
    if (table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table))
        return column == NCDE_MOV_CATEGORIA || column == NCDE_MOV_CONTO;
    // Reached only for tables other than transactions, budget and templates, so column 4 in those
    // gives false. A new branch in GetSmartFills needs its counterpart here.
    return (table == TAB_CONTI || table == TAB_CATEGORIE) && column == NCDE_SEZIONE;
}

void ContCassa::GetSmartFills(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor,
                              bool filter, ZelPairModel &model)
{
    // The branches below and ContBase all get the upper-cased text, so the case the user typed is
    // lost from here on.
    const QString text = typed.toUpper();
    if (table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table)) {
        if (column == NCDE_MOV_CATEGORIA) {
            // Accounts and categories are both offered, because decoding looks a category up in
            // both tables: an account used as category makes the row a transfer.
            GetSmartFills_ContoNormale(text, cursor, true, true, model);
            return;
        }
        if (column == NCDE_MOV_CONTO) {
            // The account part lists accounts only; a segment part lists
            // the segments, which may stand in either table.
            const bool segmento = GetCampoConParti().GetIndextAtPos(text, int(cursor)) > 0;
            GetSmartFills_ContoNormale(text, cursor, true, segmento, model);
            return;
        }
    } else if ((table == TAB_CONTI || table == TAB_CATEGORIE) && column == NCDE_SEZIONE) {
        // Without the filter the typed text is withheld, so it cannot narrow the list.
        GetSmartFills_Sezione(filter ? text : QString(), cursor, row, model);
        return;
    }
    // Other columns of the transaction tables also end up here, since their branch returns only
    // for the two cells it knows.
    ContBase::GetSmartFills(table, row, column, text, cursor, filter, model);
}

void ContCassa::GetSmartFills_Sezione(const QString &text, uint cursor, qint64 row, ZelPairModel &model)
{
    ContBase::GetSmartFills_Sezione(text, cursor, row, model);
}

ListaContCampo ContCassa::GetSmartFills_SezioniReport() const
{
    // The statement with groups of these books uses the double-entry
    // sections.
    return ParametriReportSezioniDoppia().GetSezioni();
}

bool ContCassa::IsCampoConParti(qint32 table, qint32 column)
{
    if ((table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table))
        && (column == NCDE_MOV_CATEGORIA || column == NCDE_MOV_CONTO))
        return true;
    // The account of a VAT code has parts as well, though this class offers no completion list of
    // its own for it.
    return table == TAB_IVACOD && column == NCDE_IVA_CONTO;
}

bool ContCassa::IsTextSeparatorChar(qint32 table, qint64 row, qint32 column, QChar c)
{
    // The separator comes from the same GetCampoConParti that finds the part under the cursor, so
    // typing and completion rely on one definition.
    Q_UNUSED(row)
    if (table == TAB_MOVIMENTI && (column == NCDE_MOV_CATEGORIA || column == NCDE_MOV_CONTO))
        return c == GetCampoConParti().GetSeparator();
    return false;
}

bool ContCassa::EseguiMacroEnabled(QString &text, qint32 table, qint64 row, qint32 column)
{
    // Cleared first, so that a refusal leaves no label from an earlier call.
    text.clear();
    // Also guards the language lookup below, which uses m_cartella unchecked.
    if (!m_cartella || !m_cartella->GetTabDati(quint32(table)))
        return false;
    if (table == TAB_MOVIMENTI && (column == NCDE_MOV_ENTRATE || column == NCDE_MOV_USCITE)) {
        const QString key =
            zelKeySequence::get(zelKeySequence::keyExecuteMacro).toString(QKeySequence::NativeText);
        // The text is translated before arg inserts the key, so each translation has to keep the
        // placeholder.
        text = ContaText(ContaText::TXT_INVERIIMPORTO).translate(m_cartella->LangCurrent()).arg(key);
        return true;
    }
    return ContBase::EseguiMacroEnabled(text, table, row, column);
}

// Inverts the sign of a transaction amount. Income and expenses are first joined into one signed
// amount, so it does not matter which column held it: an expense of 50 counts as -50 and becomes
// 50, an income.
bool ContCassa::EseguiMacro(StruEseguiMacro &macro)
{
    const bool importo = macro.ncd == NCDE_MOV_ENTRATE || macro.ncd == NCDE_MOV_USCITE;
    if (macro.tipo == 1 && (macro.tabDati == TAB_MOVIMENTI || macro.tabDati == TAB_BUDGET) && importo
        && macro.view && m_cartella) {
        ZDTabDati *data = m_cartella->GetTabDati(quint32(macro.tabDati));
        // The row must exist and be unprotected; otherwise the request goes on to ContBase like
        // one for another column.
        if (data && macro.riga >= 0 && macro.riga < data->count()
            && !EseguiMacro_RigaProtetta(macro.tabDati, macro.riga)) {
            // The change is made on a local row and reaches the table through the save with undo
            // and notification.
            TipoRiga riga = data->GetRigaList()->at(macro.riga);
            CStringW netto = CalcolaImportoMov(CStringW(riga.CampoDatiGet(NCDE_MOV_ENTRATE)),
                                               CStringW(riga.CampoDatiGet(NCDE_MOV_USCITE)));
            netto.ImportoInvertiSegno();
            // When the amount is refused nothing is saved here, and ContBase gets its turn.
            if (RigaMovimenti_SetImporto(riga, netto, CStringW(), macro.view->CampoVisibile(NCDE_MOV_ENTRATE),
                                         macro.view->CampoVisibile(NCDE_MOV_USCITE)))
                return m_cartella->TabDatiSalvaRigaConUndoEConNotify(data, macro.riga, riga);
        }
    }
    return ContBase::EseguiMacro(macro);
}

void ContCassa::FaiStatistica(StructFaiStatistica &stat)
{
    // Start and end enclose the lines added in between, so a new line belongs before
    // FaiStatistica_Fine.
    FaiStatistica_Inizio(stat);
    const DatiBaseConta &d = m_datiBaseConta;
    if (d.MultiDivisa) {
        stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_DIVISA2), d.Divisa2);
        stat.AggiungiRiga_li(ContaText(ContaText::STAT_BASE_DECNONBASE), d.ArrotondaDivisaBase.GetDecimals());
        stat.AggiungiRiga_li(ContaText(ContaText::STAT_BASE_DECDIVISA2), d.ArrotondaDivisa2.GetDecimals());
        // The single multiplier and rate are listed only when the document has no exchange rate
        // table.
        if (!m_tabCambi) {
            stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_DIVISA2MOLT), d.Divisa2_Molt.toString());
            stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_DIVISA2CAMBIO), d.Divisa2_Cambio.toString());
        }
        stat.AggiungiRiga_VeroFalso(ContaText(ContaText::STAT_BASE_CAMBIOVALIDODIVISABASE), d.CambioValidoDivisaBase);
    }
    // Converted on a copy, because the stored difference goes on being summed during posting.
    CStringW difference = d.DifferenzaMovimenti;
    difference.ConvSNumToIntImporto();
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_DIFFMOVIMENTI), difference.toString());

    FaiStatistica_TabConto(stat, m_tabConti);
    FaiStatistica_TabConto(stat, m_tabCategorie);
    if (m_tabMov) {
        // The digest columns by role: date, description, income, expenses,
        // category, VAT code.
        ContCampo columns;
        // Roles run from 1 to 6 in the order of the list, so that order must be kept: role 3 holds
        // "1351", the income column.
        int role = 1;
        for (qint32 ncd : {NCDE_MOV_DATA, NCDE_MOV_DES, NCDE_MOV_ENTRATE, NCDE_MOV_USCITE, NCDE_MOV_CATEGORIA,
                           NCDE_MOV_CODIVA})
            columns.CampoDatiSet(role++, QString::number(ncd));
        FaiStatistica_TabMov(stat, columns);
    }
    if (d.ConIva)
        FaiStatistica_TabIvaCod(stat);
    FaiStatistica_Fine(stat);
}

bool ContCassa::MergeDatiNotifyEndMerge(ZelCartella *source)
{
    // Without a source there is nothing to take over, but the clean-up and the recalculation below
    // still run. The test against this keeps a document from copying onto itself.
    auto *other = source ? ContCassa::GetContCassa(source->GetZelAction()) : nullptr;
    if (other && other != this && IsCassa() && other->IsCassa() && m_tabConti && other->m_tabConti) {
        const qint64 mine = GetContoCassa_Riga();
        const qint64 theirs = other->GetContoCassa_Riga();
        // Both books need a cash account row; a negative index on either side leaves the account
        // here as it is.
        if (mine >= 0 && theirs >= 0) {
            for (qint32 ncd : {NCDE_CONTO, NCDE_DES, NCDE_APERTURA}) {
                QString value;
                other->m_tabConti->CampoDatiGet(theirs, ncd, value);
                // Straight into the protected row: the recalculation below
                // posts the new opening.
                m_tabConti->GetRigaList()->CampoDatiSet(mine, ncd, value);
            }
        }
    }
    // Merged rows can bring values for features this document does not use, and those would stay
    // behind in its columns.
    if (!m_datiBaseConta.ConIva)
        Cancella_DatiColonneIva();
    if (!m_datiBaseConta.MultiDivisa) {
        svuotaColonne(m_tabCategorie, NCDE_APERTURADIVISA2, NCDE_SALDODIVISA2);
        // In Accounts the opening in the second currency stays.
        svuotaColonne(m_tabConti, NCDE_APERTURADIVISA2 + 1, NCDE_SALDODIVISA2);
    }
    DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    // Has to come last, as it must see the copied opening and the emptied columns.
    RicalcolaTutto();
    return true;
}
