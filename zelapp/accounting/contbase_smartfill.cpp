// The completion lists of the accounting cells: which cell has one, and the
// proposals for the text typed so far (accounts and segments, cost centres,
// descriptions, dates, document types, repetitions, VAT codes, currencies);
// with them the index key of a code row and the scroll-bar tip.
#include "zelapp/accounting/contbase.h"

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/common/zelpairmodel.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tipocolonna.h"
#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cdate.h"
#include "system/csystem.h"
#include "system/cstringw.h"
#include "system/languagedll.h"
#include "zelapp/texts/doppiatext.h"

#include <QCoreApplication>

namespace {

// The same number stands for different columns in different tables: 1010 is SF_NCD_GRUPPO,
// SF_NCD_MOV_DATA, SF_NCD_CAMBI_DIVISA and SF_NCD_IVA_GRUPPO. A constant therefore means something
// only together with its table, and the table has to be tested before the column.
enum {
    SF_NCD_GRUPPO = 1010,
    SF_NCD_CONTO = 1011,
    SF_NCD_DES = 1012,
    SF_NCD_GR = 1014,
    SF_NCD_DISABILITA = 1021,
    SF_NCD_SEZIONE = 4,
    SF_NCD_CONTI_CODIVA = 1042,
    SF_NCD_MOV_DATA = 1010,
    SF_NCD_MOV_DOC = 1011,
    SF_NCD_MOV_DES = 1012,
    SF_NCD_MOV_DOCPROT = 1019,
    SF_NCD_MOV_CC1 = 1020,
    SF_NCD_MOV_CC2 = 1021,
    SF_NCD_MOV_CC3 = 1022,
    SF_NCD_MOV_TIPODOC = 1030,
    SF_NCD_MOV_DOCINVOICE = 1031,
    SF_NCD_MOV_RIPETI = 1061,
    SF_NCD_MOV_IVAEXTRA = 1110,
    SF_NCD_MOV_CODIVA = 1111,
    SF_NCD_MOV_IMPORTOBASEIS = 1131,
    SF_NCD_CAMBI_DIVISA = 1010,
    SF_NCD_CAMBI_DES = 1011,
    SF_NCD_CAMBI_DIVISARIF = 1018,
    SF_NCD_CAMBI_DATA = 1019,
    SF_NCD_IVA_GRUPPO = 1010,
    SF_NCD_IVA_CODICE = 1011,
    SF_NCD_IVA_DES = 1012,
    SF_NCD_IVA_GR = 1013,
    SF_NCD_IVA_CONTO = 1017,
    SF_NCD_IVA_IMPORTOBASEIS = 1018,
    SF_NCD_IVA_DISABILITA = 1027
};

// How many rows above the current one a date is looked for.
constexpr int kRigheDataSopra = 20;

// Gives 0 both without settings and for a limit that is not positive, so callers have one value
// for "no limit set". GetSmartFills_Conto_AddNcdCercaIn relies on this when it tests maxRighe > 0.
qint64 limiteSmartFill()
{
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    return settings && settings->limitSmartFill > 0 ? settings->limitSmartFill : 0;
}

// HasSmartFill, PreparaIndiciSmartFill and GetSmartFills all ask this one function, so a column
// added here gets its list, its index and its proposals together. Column 1042 is left out because
// it proposes VAT codes, not texts.
bool isAccountsColumnWithTexts(qint32 column)
{
    return column == 1040 || column == 1041 || (column >= 1100 && column <= 1110) || column == 1116
           || column == 1130;
}

// The range 1015 to 1022 takes in the date columns 1015 to 1018, the protocol column 1019 and the
// three cost centre columns 1020 to 1022. The VAT columns 1110 and 1111 are left out because their
// list depends on m_tabIvaCod being there.
bool isMovColumnWithList(qint32 column)
{
    return column == SF_NCD_MOV_DATA || column == SF_NCD_MOV_DOC || column == SF_NCD_MOV_DES
           || (column >= 1015 && column <= 1022) || column == SF_NCD_MOV_TIPODOC || column == SF_NCD_MOV_DOCINVOICE
           || column == SF_NCD_MOV_RIPETI || column == SF_NCD_MOV_IMPORTOBASEIS;
}

// These columns are also in isMovColumnWithList. GetSmartFills tests them before its switch, which
// has no case for them.
bool isDateColumn(qint32 column)
{
    return column == SF_NCD_MOV_DATA || (column >= 1015 && column <= 1018);
}

} // namespace

bool ContBase::IsSmartFillSeparatorMinus()
{
    return m_datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti;
}

// The answer depends on table and column alone. The tests follow the branches of GetSmartFills, so
// a column given a list there has to be accepted here too.
bool ContBase::HasSmartFill(qint32 table, qint64 row, qint32 column)
{
    Q_UNUSED(row)
    if (table == TAB_CONTI || table == TAB_CATEGORIE) {
        if (column == SF_NCD_GR || column == SF_NCD_SEZIONE)
            return true;
        if (column == SF_NCD_CONTI_CODIVA)
            return m_tabIvaCod != nullptr;
    }
    if (table == TAB_BUDGET && column == SF_NCD_MOV_RIPETI)
        return true;
    if (table == TAB_CONTI)
        return isAccountsColumnWithTexts(column);
    if (table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table)) {
        if (isMovColumnWithList(column))
            return true;
        if ((column == SF_NCD_MOV_IVAEXTRA || column == SF_NCD_MOV_CODIVA) && m_tabIvaCod)
            return true;
        // What is left has a list only if it is a text column. The definition is taken from the
        // transactions table for the budget and the examples as well. Without a VAT codes table,
        // columns 1110 and 1111 also end up here and are judged by their type.
        const TipoColonna *definition = m_tabMov ? m_tabMov->GetColonnaList().NcdFindColonna(column) : nullptr;
        return definition && definition->defCampo.tipoValore == TVC_Testo;
    }
    if (table == TAB_CAMBI)
        return column == SF_NCD_CAMBI_DATA;
    if (table == TAB_IVACOD)
        return column == SF_NCD_IVA_GR || column == SF_NCD_IVA_CONTO || column == SF_NCD_IVA_IMPORTOBASEIS;
    return false;
}

// Does the slow work before the first key: the models filled here are local and thrown away, and
// only what the lists and indexes keep from the search is wanted.
void ContBase::PreparaSmartFill(qint32 table, qint64 row, qint32 column)
{
    // The proposals of the transactions' text cells add the previous
    // year's texts: the list is read once, before the first keystroke in
    // any of them.
    const bool movimenti = table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table);
    if (movimenti && HasSmartFill(table, row, column))
        AggiornaListaMovAnnoPrec();
    // True only when the cell searches the texts of a list. Cells with dates or fixed lists answer
    // false, so no full search is run for them.
    if (PreparaIndiciSmartFill(table, column)) {
        // And the search of every text for the cell's row: a cell that
        // opens empty lists them all, and its first key looks among them.
        ZelPairModel model;
        GetSmartFills(table, row, column, QString(), 0, true, model);
    } else if (movimenti && m_tabMov && (column == SF_NCD_MOV_DOC || column == SF_NCD_MOV_DOCPROT)
               && !SmartFillPropria(table, column)) {
        // The next numbers of the column, worked out once for the rows.
        ZelPairModel model;
        GetSmartFills_DocProt(QString(), column, model);
    }
}

// Loads the previous year's transactions and then indexes the descriptions. The order matters,
// because PreparaIndiciSmartFill indexes the previous year's list only if it already holds rows.
// The index is asked for TAB_MOVIMENTI whichever table was passed, since the budget and the
// examples search the same m_tabMov.
void ContBase::PreparaSmartFillAnticipo(qint32 table)
{
    if (!(table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table)))
        return;
    const DatiBaseConta &d = m_datiBaseConta;
    // A list that already has rows is not read again. One that stayed empty, because the file
    // could not be had or holds no transactions, is tried again at the next call.
    if (d.RiprendiDesMovAnnoPrec && !d.NomeFileAnnoPrecedente.isEmpty() && m_movAnnoPrecedente.isEmpty()) {
        // The flag covers this one call of GetCartAnnoPrec and is cleared before the result is
        // looked at, so no path out of the method leaves it set.
        m_annoPrecSenzaDomande = true;
        ZelCartella *previous = GetCartAnnoPrec(false);
        m_annoPrecSenzaDomande = false;
        if (previous) {
            // The rows are taken while the cartella is still held, because mov is reached through
            // it. The release below comes last, and also happens when there is no transactions
            // table.
            if (ZDTabDati *mov = previous->GetTabDati(TAB_MOVIMENTI))
                m_movAnnoPrecedente = *mov->GetRigaList();
            ToolMgr::cartMgr->RilasciaZelCartella(previous, false);
        }
    }
    // The descriptions are the texts typed most: their index is made now,
    // not at the first key.
    PreparaIndiciSmartFill(TAB_MOVIMENTI, SF_NCD_MOV_DES);
}

// True would mean that the cell has proposals of its own: PreparaIndiciSmartFill would then build
// no index and PreparaSmartFill would not work out the next document numbers. With false for every
// cell, neither step is skipped.
bool ContBase::SmartFillPropria(qint32 table, qint32 column) const
{
    Q_UNUSED(table)
    Q_UNUSED(column)
    return false;
}

// Picks the same row list that GetSmartFills will search for the cell and has its texts indexed.
// The conditions repeat the choices made there, so both must change together. Returns false when
// the cell searches no such list.
bool ContBase::PreparaIndiciSmartFill(qint32 table, qint32 column)
{
    if (SmartFillPropria(table, column))
        return false;
    // The lists whose texts of the column the cell's proposals search, as
    // GetSmartFills chooses them.
    const RigaList *rows = nullptr;
    // Matches the last argument that GetSmartFills passes to GetSmartFills_Texts: false for
    // accounts, true for transactions.
    bool previousYear = false;
    if (table == TAB_CONTI && isAccountsColumnWithTexts(column)) {
        rows = m_tabConti ? m_tabConti->GetRigaList() : nullptr;
    } else if (IsTabExempiMov(table) && column == SF_NCD_MOV_DOC) {
        rows = m_tabMov ? m_tabMov->GetRigaListEsempi() : nullptr;
        previousYear = true;
    } else if ((table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table)) && m_tabMov
               && !isDateColumn(column) && !isMovColumnWithList(column)
               && !((column == SF_NCD_MOV_IVAEXTRA || column == SF_NCD_MOV_CODIVA) && m_tabIvaCod)) {
        // The condition above has already turned away dates, columns with a list of their own and
        // VAT cells with a codes table. A column that is not text leaves rows null, and the method
        // then returns false before previousYear is read.
        const TipoColonna *definition = m_tabMov->GetColonnaList().NcdFindColonna(column);
        if (definition && definition->defCampo.tipoValore == TVC_Testo)
            rows = m_tabMov->GetRigaList();
        previousYear = true;
    } else if ((table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table)) && m_tabMov
               && column == SF_NCD_MOV_DES) {
        // The description is one of the columns of isMovColumnWithList, so the branch before
        // rejects it. It needs this one because GetSmartFills_Des searches the texts of the column
        // all the same.
        rows = m_tabMov->GetRigaList();
        previousYear = true;
    }
    if (!rows)
        return false;
    rows->IndiceTesti(column);
    const DatiBaseConta &d = m_datiBaseConta;
    // Only a list already in memory is indexed; nothing is loaded here. Callers that want the
    // previous year included have to load it first, as PreparaSmartFill does with
    // AggiornaListaMovAnnoPrec.
    if (previousYear && d.RiprendiDesMovAnnoPrec && !d.NomeFileAnnoPrecedente.isEmpty()
        && !m_movAnnoPrecedente.isEmpty())
        m_movAnnoPrecedente.IndiceTesti(column);
    return true;
}

// Finds the one source that suits the cell and adds its proposals to the model, which is not
// emptied here. The branches run from the particular to the general, each returning when done, so
// a new special case has to stand before the general transactions block.
void ContBase::GetSmartFills(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor, bool filter,
                             ZelPairModel &model)
{
    // The setting can switch the proposals off; without a settings object they stay on.
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    if (settings && !settings->DoSmartFill(0))
        return;
    const QString text = typed.toUpper();
    // With filter off, "ab" gives the text "AB" but an empty search. Branches that use search then
    // look for nothing in particular, while those that use text, such as the descriptions, still
    // go by what was typed.
    const QString search = filter ? text : QString();

    if ((table == TAB_CONTI || table == TAB_CATEGORIE) && column == SF_NCD_GR) {
        ZDTabDati *data = table == TAB_CONTI ? m_tabConti : m_tabCategorie;
        if (!data)
            return;
        ParamAddToListBox query(data->GetRigaList(), search, SF_NCD_GRUPPO, SF_NCD_DES);
        query.ncdEscludiSePieno = SF_NCD_DISABILITA;
        query.aggiungiTutte = true;
        AppExtention::TrovaRighe(query, model);
        return;
    }
    if ((table == TAB_CONTI || table == TAB_CATEGORIE) && column == SF_NCD_CONTI_CODIVA) {
        if (!m_tabIvaCod)
            return;
        ParamAddToListBox query(m_tabIvaCod->GetRigaList(), search, SF_NCD_IVA_CODICE, SF_NCD_IVA_DES);
        query.ncdEscludiSePieno = SF_NCD_IVA_DISABILITA;
        query.aggiungiTutte = true;
        AppExtention::TrovaRighe(query, model);
        return;
    }
    if (table == TAB_CONTI && isAccountsColumnWithTexts(column)) {
        // The previous year's list holds transactions, not accounts: its
        // column of the same number would offer unrelated texts.
        GetSmartFills_Texts(m_tabConti ? m_tabConti->GetRigaList() : nullptr, column, text, model, row, false);
        return;
    }
    // Has to come before the transactions block, which accepts the example tables too and would
    // send this column to GetSmartFills_Doc instead of the texts of the example rows.
    if (IsTabExempiMov(table) && column == SF_NCD_MOV_DOC) {
        GetSmartFills_Texts(m_tabMov ? m_tabMov->GetRigaListEsempi() : nullptr, column, search, model, row, true);
        model.setShowOnlyKey(true);
        return;
    }
    if (table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table)) {
        if (isDateColumn(column)) {
            GetSmartFills_Data(m_tabMov, m_datiBaseConta, text, row, column, model);
            return;
        }
        // The three cost centre columns share one method and differ only in the mark that begins
        // their codes: a full stop, a comma or a semicolon.
        switch (column) {
        case SF_NCD_MOV_DOC: GetSmartFills_Doc(text, true, model); return;
        case SF_NCD_MOV_DES: GetSmartFills_Des(text, model, row); return;
        case SF_NCD_MOV_DOCPROT: GetSmartFills_DocProt(text, SF_NCD_MOV_DOCPROT, model); return;
        case SF_NCD_MOV_CC1: GetSmartFills_ContoCC(text, QLatin1Char('.'), model); return;
        case SF_NCD_MOV_CC2: GetSmartFills_ContoCC(text, QLatin1Char(','), model); return;
        case SF_NCD_MOV_CC3: GetSmartFills_ContoCC(text, QLatin1Char(';'), model); return;
        case SF_NCD_MOV_TIPODOC: GetSmartFills_TipoDoc(text, model); return;
        case SF_NCD_MOV_DOCINVOICE: GetSmartFills_DocInvoice(text, model, row); return;
        case SF_NCD_MOV_RIPETI: GetSmartFills_Ripetizione(text, model); return;
        case SF_NCD_MOV_IMPORTOBASEIS: GetSmartFills_ImportoBaseIs(model); return;
        default: break;
        }
        if (column == SF_NCD_MOV_CODIVA && m_tabIvaCod) {
            // "-" before a code asks for the code with the sign inverted:
            // every key keeps it.
            QString code = search;
            QString prefix;
            // The sign is looked for in text, not in search, so it is kept with filter off too.
            // "-v20" gives the code "V20" and the prefix "-"; with filter off the code is empty
            // and the prefix is still "-". That is why the code is tested again before its first
            // character is removed.
            if (text.startsWith(QLatin1Char('-'))) {
                prefix = QStringLiteral("-");
                if (code.startsWith(QLatin1Char('-')))
                    code.remove(0, 1);
            }
            ParamAddToListBox query(m_tabIvaCod->GetRigaList(), code, SF_NCD_IVA_CODICE, SF_NCD_IVA_DES);
            query.prefissoDaAggiungere = prefix;
            query.caratteriEsclusi = QStringLiteral(":");
            query.ncdEscludiSePieno = SF_NCD_IVA_DISABILITA;
            query.aggiungiTutte = true;
            AppExtention::TrovaRighe(query, model);
            return;
        }
        if (column == SF_NCD_MOV_IVAEXTRA && m_tabIvaCod) {
            // Several codes may follow one another separated by blanks: a
            // trailing blank offers every code after what is there.
            QString code = search;
            QString prefix;
            // The prefix is taken from typed rather than from the upper-case text, so codes
            // already in the cell keep their case: "v20 " searches for an empty code and puts "v20
            // " before every proposal.
            if (text.endsWith(QLatin1Char(' '))) {
                code.clear();
                prefix = typed;
            }
            ParamAddToListBox query(m_tabIvaCod->GetRigaList(), code, SF_NCD_IVA_CODICE, QList<qint32>{SF_NCD_IVA_DES});
            query.ncdCercaIn.clear();
            query.caratteriPrefisso = QStringLiteral(":");
            query.numeroPrefissi = 1;
            query.prefissoDaAggiungere = prefix;
            query.aggiungiTutte = true;
            AppExtention::TrovaRighe(query, model);
            return;
        }
        // Reached by text columns without a list of their own, and by the two VAT columns when
        // there is no codes table, just as HasSmartFill decides.
        const TipoColonna *definition = m_tabMov ? m_tabMov->GetColonnaList().NcdFindColonna(column) : nullptr;
        if (definition && definition->defCampo.tipoValore == TVC_Testo)
            GetSmartFills_Texts(m_tabMov->GetRigaList(), column, text, model, row, true);
        return;
    }
    if (table == TAB_CAMBI && column == SF_NCD_CAMBI_DATA) {
        GetSmartFills_Data(m_tabCambi, m_datiBaseConta, text, row, column, model);
        return;
    }
    if (table == TAB_IVACOD && m_tabIvaCod) {
        if (column == SF_NCD_IVA_GR) {
            ParamAddToListBox query(m_tabIvaCod->GetRigaList(), text, SF_NCD_IVA_GRUPPO, SF_NCD_IVA_DES);
            query.aggiungiTutte = true;
            AppExtention::TrovaRighe(query, model);
        } else if (column == SF_NCD_IVA_CONTO) {
            // The only branch that needs the cursor: an account may consist of several segments,
            // and the one under the cursor is completed.
            GetSmartFills_ContoNormale(text, cursor, true, true, model);
        } else if (column == SF_NCD_IVA_IMPORTOBASEIS) {
            GetSmartFills_ImportoBaseIs(model);
        }
    }
}

// Proposes the texts already used in a column, first from the given rows and then, if wanted, from
// the previous year. One query serves both searches, so whatever belongs to the first list only
// must be reset before the second.
void ContBase::GetSmartFills_Texts(RigaList *rows, qint32 column, const QString &text, ZelPairModel &model,
                                   qint64 skipRow, bool previousYear)
{
    if (!rows)
        return;
    ParamAddToListBox query(rows, text, column, column);
    // The cell's own row is left out, or the text being edited would be proposed to itself.
    query.rigaEsclusa = skipRow;
    AppExtention::TrovaRighe(query, model);
    const DatiBaseConta &d = m_datiBaseConta;
    if (previousYear && d.RiprendiDesMovAnnoPrec && !d.NomeFileAnnoPrecedente.isEmpty()) {
        AggiornaListaMovAnnoPrec();
        if (!m_movAnnoPrecedente.isEmpty()) {
            query.righe = &m_movAnnoPrecedente;
            // skipRow is a position in the first list. Kept for the previous year's list, it would
            // hide an unrelated row.
            query.rigaEsclusa = -1;
            query.dallaFine = true;
            AppExtention::TrovaRighe(query, model);
        }
    }
    // Key and description are the same column here, so showing both would print every text twice.
    model.setShowOnlyKey(true);
}

void ContBase::GetSmartFills_Des(const QString &text, ZelPairModel &model, qint64 row)
{
    if (!m_tabMov)
        return;
    ParamAddToListBox query(m_tabMov->GetRigaList(), text, SF_NCD_MOV_DES, SF_NCD_MOV_DES);
    // The search is asked to start from the last row and not to sort by key, since sorting would
    // undo that order. The previous year's rows are searched afterwards with the same settings.
    query.dallaFine = true;
    query.ordinaSuChiave = false;
    query.rigaEsclusa = row;
    query.maxRighe = limiteSmartFill();
    AppExtention::TrovaRighe(query, model);
    const DatiBaseConta &d = m_datiBaseConta;
    if (d.RiprendiDesMovAnnoPrec && !d.NomeFileAnnoPrecedente.isEmpty()) {
        AggiornaListaMovAnnoPrec();
        if (!m_movAnnoPrecedente.isEmpty()) {
            query.righe = &m_movAnnoPrecedente;
            query.rigaEsclusa = -1;
            AppExtention::TrovaRighe(query, model);
        }
    }
    model.setShowOnlyKey(true);
}

// Takes its reference from the nearest filled cell of the column above the row, then from the
// start date of the accounts, then from today.
void ContBase::GetSmartFills_Data(ZDTabDati *table, const DatiBaseConta &datiBase, const QString &text, qint64 row,
                                  qint32 column, ZelPairModel &model)
{
    // The reference date supplies what was not typed.
    QString reference;
    if (table) {
        const RigaList &rows = *table->GetRigaList();
        // The row may lie beyond the last one, so the start is held to the end of the list. For
        // row 50 of 100 it looks at rows 49 down to 30; for row 7 of a list of 5 it starts at row
        // 4. When the list ends more than 20 rows above, the loop does not run at all.
        for (qint64 i = qMin(row - 1, qint64(rows.count()) - 1); i >= 0 && i >= row - kRigheDataSopra; --i) {
            reference = rows.at(i).CampoDatiGet(column);
            if (!reference.isEmpty())
                break;
        }
    }
    if (reference.isEmpty())
        reference = datiBase.DataInizio.toString();
    // TestaData works on the string itself, so it is tested for emptiness again afterwards: a date
    // left empty by the check is replaced by today as well.
    if (reference.isEmpty() || !CDate::TestaData(reference) || reference.isEmpty())
        reference = CDate::DataOggi();
    const int year = CDate::GetAnno(reference);
    const int month = CDate::GetMese(reference);
    const int day = CDate::GetGiorno(reference);

    AppExtention::SmartFillData(text, year, month, day, model);
}

void ContBase::GetSmartFills_TipoDoc(const QString &text, ZelPairModel &model)
{
    RigaList rows;
    // Counts through the text identifiers, so those from DOCTYPE_TXT_01 to DOCTYPE_TXT_29 must
    // stay consecutive: any other identifier put between them would be read as a document type.
    for (int id = ContaText::DOCTYPE_TXT_01; id <= ContaText::DOCTYPE_TXT_29; ++id) {
        const ContaText entry(static_cast<ContaText::TextId>(id));
        const QString both = m_cartella ? m_cartella->GetResString(entry) : entry.translate();
        // Each text holds code and description, parted by the first semicolon: "A;B;C" gives "A"
        // and "B;C". The test below skips a text without a semicolon (-1) and one that begins with
        // it (0).
        const int split = both.indexOf(QLatin1Char(';'));
        if (split <= 0)
            continue;
        TipoRiga row;
        row.CampoDatiSet(SF_NCD_CONTO, both.left(split).trimmed());
        row.CampoDatiSet(SF_NCD_DES, both.mid(split + 1).trimmed());
        // A code made only of blanks gets past the test of the semicolon and is empty only after
        // trimming.
        if (row.CampoDatiGet(SF_NCD_CONTO).isEmpty())
            continue;
        rows.AddRiga(row, true);
    }
    ParamAddToListBox query(&rows, text, SF_NCD_CONTO, SF_NCD_DES);
    AppExtention::TrovaRighe(query, model);
}

// A fixed list, offered whole whatever has been typed. The keys are what goes into the cell and do
// not depend on the language; only the descriptions do.
void ContBase::GetSmartFills_Ripetizione(const QString &text, ZelPairModel &model)
{
    Q_UNUSED(text)
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    model.zelAddPair(QStringLiteral("M"), CDate::NomeMese(0, lang));
    model.zelAddPair(QStringLiteral("3M"), CDate::NomeTrimestre(0, lang));
    model.zelAddPair(QStringLiteral("6M"), CDate::NomeSemestre(0, lang));
    model.zelAddPair(QStringLiteral("Y"), CDate::NomeAnno(lang));
    model.zelAddPair(QStringLiteral("D"), CDate::NomeGiorno(0, lang));
    model.zelAddPair(QStringLiteral("W"), CDate::NomeSettimana(lang));
    // The macro only marks the text for translation and leaves it as it is, so the same literal
    // can be looked up in the document's language or, without one, in the application's. Its key
    // is empty: not repeating means an empty cell.
    const char *never = QT_TRANSLATE_NOOP("ContBase", "Don't repeat");
    model.zelAddPair(QString(), lang ? lang->translate("ContBase", never, nullptr)
                                     : QCoreApplication::translate("ContBase", never));
}

void ContBase::GetSmartFills_ImportoBaseIs(ZelPairModel &model)
{
    // The position in the array becomes the key, 0 to 2, so changing the order of the texts would
    // change the meaning of the values in the cells.
    static const ContaText::TextId texts[3] = {ContaText::TXT_IVACOD_IMPORTOBASEIS_0,
                                               ContaText::TXT_IVACOD_IMPORTOBASEIS_1,
                                               ContaText::TXT_IVACOD_IMPORTOBASEIS_2};
    for (int i = 0; i < 3; ++i)
        model.zelAddPair(QString::number(i), ContaText(texts[i]).translate());
}

// Sets the columns searched besides the key. The list is cleared first because callers run this
// once for each table on the same query, and the columns would otherwise pile up. maxRighe has to
// be set before the call, since the account column is added only when there is a limit.
void ContBase::GetSmartFills_Conto_AddNcdCercaIn(ZDTabDati *table, ParamAddToListBox &query) const
{
    Q_UNUSED(table)
    query.ncdCercaIn.clear();
    query.ncdCercaIn.append(SF_NCD_DES);
    if (query.maxRighe > 0)
        query.ncdCercaIn.append(SF_NCD_CONTO);
    if (m_datiBaseConta.ConIva)
        query.ncdCercaIn << 1040 << 1041 << 1042;
    if (m_datiBaseConta.ConIndirizziInTabConti)
        query.ncdCercaIn << 1101 << 1102 << 1104 << 1105 << 1106 << 1107 << 1108 << 1110 << 1115 << 1114 << 1122
                         << 1123;
}

void ContBase::GetSmartFills_ContoCC(const QString &text, QChar marker, ZelPairModel &model)
{
    QList<ZDTabDati *> tables;
    if (m_tabConti && !IsCassa())
        tables.append(m_tabConti);
    if (m_tabCategorie)
        tables.append(m_tabCategorie);
    if (tables.isEmpty())
        return;
    QString search = text;
    QString prefix;
    // The sign is not part of the code: it is cut off for the search and put back before every
    // proposal. "-P1" searches for "P1" with the prefix "-".
    if (search.startsWith(QLatin1Char('-'))) {
        prefix = QStringLiteral("-");
        search.remove(0, 1);
    }
    ParamAddToListBox query(nullptr, search, SF_NCD_CONTO, SF_NCD_DES);
    query.ncdEscludiSePieno = SF_NCD_DISABILITA;
    query.caratteriPrefisso = QString(marker);
    query.numeroPrefissi = 1;
    query.prefissoDaAggiungere = prefix;
    query.maxRighe = limiteSmartFill();
    query.aggiungiTutte = true;
    model.setCompletionPrefix(QString(marker));
    // The query is built without rows, so each table has to be set before its search. The
    // proposals of both tables gather in one model, accounts first.
    for (ZDTabDati *table : qAsConst(tables)) {
        query.righe = table->GetRigaList();
        GetSmartFills_Conto_AddNcdCercaIn(table, query);
        AppExtention::TrovaRighe(query, model);
    }
}

// Completes only the part of the account under the cursor: the account itself when that is the
// first part, otherwise a segment of the matching level.
void ContBase::GetSmartFills_ContoNormale(const QString &text, uint cursor, bool accounts, bool categories,
                                          ZelPairModel &model)
{
    QList<ZDTabDati *> tables;
    if (accounts && m_tabConti && !IsCassa())
        tables.append(m_tabConti);
    if (categories && m_tabCategorie)
        tables.append(m_tabCategorie);
    if (tables.isEmpty())
        return;
    const TipoCampoConParti parts = GetCampoConParti();
    // A position outside the parts can give a negative index, which is treated as the first part.
    const int index = qMax(0, parts.GetIndextAtPos(text, int(cursor)));
    const QString part = parts.GetPartAtPos(text, int(cursor));

    ParamAddToListBox query(nullptr, part, SF_NCD_CONTO, SF_NCD_DES);
    query.ncdEscludiSePieno = SF_NCD_DISABILITA;
    query.maxRighe = limiteSmartFill();
    query.aggiungiTutte = true;
    // The index is also the number of colons a segment of that level begins with: in "1000:A:B"
    // with the cursor on "B" it is 2, so codes with two colons are looked for.
    if (index >= 1) {
        query.caratteriPrefisso = QStringLiteral(":");
        query.numeroPrefissi = index;
        query.prefissoDaAggiungere = QStringLiteral(":");
        model.setCompletionPrefix(QStringLiteral(":"));
    } else {
        // In the first part the marks that begin cost centres and segments are excluded, so that
        // only plain accounts are offered.
        query.caratteriEsclusi = QStringLiteral(".,;:");
    }
    for (ZDTabDati *table : qAsConst(tables)) {
        query.righe = table->GetRigaList();
        GetSmartFills_Conto_AddNcdCercaIn(table, query);
        AppExtention::TrovaRighe(query, model);
    }
    if (index >= 1) {
        const QString notAssigned = QStringLiteral(":") + TipoCampoConParti::GetSegmentNotAssigned();
        // Runs backwards because removing a pair moves up those after it; going forwards would
        // skip the next one.
        for (int i = model.rowCount() - 1; i >= 0; --i) {
            QString key, value;
            model.zelGetPair(i, key, value);
            if (key == notAssigned)
                model.zelRemovePair(i);
        }
    }
}

// Offers the currencies of the exchange rate table, and adds the base currency and the reference
// currencies that have no row of their own.
void ContBase::GetSmartFills_Divisa(const QString &text, ZelPairModel &model)
{
    if (!m_tabCambi)
        return;
    // A list of its own, so that the rows added below serve the search only and do not end up in
    // the exchange rate table.
    RigaList rows = *m_tabCambi->GetRigaList();
    QSet<QString> codes;
    for (qint64 i = 0; i < rows.count(); ++i)
        codes.insert(rows.at(i).CampoDatiGet(SF_NCD_CAMBI_DIVISA));
    const QString base = m_datiBaseConta.DivisaBase;
    // Taken before anything is added, so that the loop over the reference currencies goes through
    // the table's rows and not through a list that grows meanwhile.
    const RigaList original = rows;
    // The base currency comes before the reference currencies so that it gets its label. With EUR
    // as base and a USD row that refers to EUR, EUR is added here with its description and then
    // skipped in the loop.
    if (!base.isEmpty() && !codes.contains(base)) {
        TipoRiga row;
        row.CampoDatiSet(SF_NCD_CAMBI_DIVISA, base);
        const DoppiaText label(DoppiaText::PRO_TXT_DIVISABASE);
        row.CampoDatiSet(SF_NCD_CAMBI_DES, m_cartella ? m_cartella->GetResString(label) : label.translate());
        rows.AddRiga(row, true);
        codes.insert(base);
    }
    for (qint64 i = 0; i < original.count(); ++i) {
        const QString reference = original.at(i).CampoDatiGet(SF_NCD_CAMBI_DIVISARIF);
        // Each added code goes into the set, so a reference currency used by many rows is added
        // once.
        if (reference.isEmpty() || codes.contains(reference))
            continue;
        TipoRiga row;
        row.CampoDatiSet(SF_NCD_CAMBI_DIVISA, reference);
        rows.AddRiga(row, true);
        codes.insert(reference);
    }
    ParamAddToListBox query(&rows, text, SF_NCD_CAMBI_DIVISA, SF_NCD_CAMBI_DES);
    query.aggiungiTutte = true;
    AppExtention::TrovaRighe(query, model);
}

ListaContCampo ContBase::GetSmartFills_SezioniReport() const
{
    return ListaContCampo();
}

void ContBase::GetSmartFills_Sezione(const QString &text, uint cursor, qint64 row, ZelPairModel &model)
{
    Q_UNUSED(cursor)
    Q_UNUSED(row)
    const ListaContCampo sections = GetSmartFills_SezioniReport();
    for (const ContCampo &section : sections) {
        const QString code = section.CampoDatiGet(2);
        // An empty text is the beginning of every code, so an empty cell gets all sections that
        // have one. The comparison respects upper and lower case.
        if (code.isEmpty() || !code.startsWith(text))
            continue;
        model.zelAddPair(code, code + QLatin1Char('\t') + section.CampoDatiGet(3));
    }
}

// Builds the index key of a row from the table's key and the row's codes, after the base class has
// had its turn. True means that the table is dealt with here, not that a key was made: a row
// without codes returns true and leaves index as it was.
bool ContBase::IndexGet(ZDTabDati *table, TipoRiga &row, const QString &key, QString &index)
{
    if (ZelAction::IndexGet(table, row, key, index))
        return true;
    if (!table)
        return false;
    const QChar s = CSystem::GetFieldSeparator();
    // A fixed word, not translated, so keys do not change with the language. It also keeps a group
    // apart from an account with the same code.
    const QString gruppo = QStringLiteral("Group");
    switch (table->GetTipoDataUnit()) {
    case TAB_CONTI:
    case TAB_CATEGORIE:
    case 151:
    case 152: {
        QString account = row.CampoDatiGet(SF_NCD_CONTO);
        const QString group = row.CampoDatiGet(SF_NCD_GRUPPO);
        if (account.isEmpty() && group.isEmpty())
            return true;
        index = key;
        // The mark in front of the code becomes a number of its own. With key K and "/" as
        // separator, ".P1" gives "K/1/P1", ",P1" gives "K/2/P1" and ";P1" gives "K/3/P1".
        if (account.startsWith(QLatin1Char('.')) || account.startsWith(QLatin1Char(','))
            || account.startsWith(QLatin1Char(';'))) {
            const QChar c = account.at(0);
            index += s + QString::number(c == QLatin1Char('.') ? 1 : c == QLatin1Char(',') ? 2 : 3);
            account.remove(0, 1);
        } else if (account.startsWith(QLatin1Char(':'))) {
            index += s;
            // One 4 for each colon, without separators between them, so the level of the segment
            // shows in the key: ":A" gives "K/4/A" and "::A" gives "K/44/A".
            while (account.startsWith(QLatin1Char(':'))) {
                index += QLatin1Char('4');
                account.remove(0, 1);
            }
        }
        // Nothing is left when the code was only a mark. A row with both account and group gets an
        // extra separator between them: "1000" in group "G1" gives "K/1000//Group/G1", while the
        // group alone gives "K/Group/G1".
        if (!account.isEmpty()) {
            index += s + account;
            if (!group.isEmpty())
                index += s;
        }
        if (!group.isEmpty())
            index += s + gruppo + s + group;
        return true;
    }
    case TAB_IVACOD: {
        const QString code = row.CampoDatiGet(SF_NCD_IVA_CODICE);
        const QString group = row.CampoDatiGet(SF_NCD_IVA_GRUPPO);
        if (code.isEmpty() && group.isEmpty())
            return true;
        index = key;
        if (!code.isEmpty())
            index += s + code;
        if (!group.isEmpty())
            index += s + gruppo + s + group;
        return true;
    }
    case TAB_RIASSUNTOIVA: {
        const QString value = row.CampoDatiGet(1135);
        if (!value.isEmpty())
            index = key + s + value;
        return true;
    }
    case TAB_CAMBI: {
        const QString currency = row.CampoDatiGet(SF_NCD_CAMBI_DIVISA);
        const QString reference = row.CampoDatiGet(SF_NCD_CAMBI_DIVISARIF);
        if (currency.isEmpty() && reference.isEmpty())
            return true;
        index = key;
        // The reference currency goes before the currency: USD with the reference EUR gives
        // "K/EUR/USD". If one is missing, only the other follows the key.
        if (!reference.isEmpty())
            index += s + reference;
        if (!currency.isEmpty())
            index += s + currency;
        return true;
    }
    default: return false;
    }
}

// Adds a line about the row under the scroll bar to the caller's text, which is kept; the line
// break comes first for that reason. False means there is no such row or the table has no tip.
bool ContBase::NotifyVScrollThumbTrack(qint32 table, qint64 row, QString &text) const
{
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!data || row < 0 || row >= data->count())
        return false;
    TipoRiga riga;
    if (!data->RigaGet(row, riga))
        return false;
    switch (table) {
    // These three tables can share one branch because date and document have the same column
    // numbers in each.
    case TAB_MOVIMENTI:
    case TAB_RIASSUNTOIVA:
    case TAB_SCHEDACONTO: {
        CStringW date(riga.CampoDatiGet(SF_NCD_MOV_DATA));
        date.ConvSNumToIntDate_YearThousand();
        text += QLatin1Char('\n') + data->NcdGetNomeCampo(SF_NCD_MOV_DATA) + QStringLiteral(": ") + date.toString()
                + QStringLiteral("   ") + data->NcdGetNomeCampo(SF_NCD_MOV_DOC) + QStringLiteral(": ")
                + riga.CampoDatiGet(SF_NCD_MOV_DOC);
        return true;
    }
    case TAB_CONTI:
    case TAB_CATEGORIE: {
        const QString account = riga.CampoDatiGet(SF_NCD_CONTO);
        // A row without an account adds nothing but still returns true, and so does an exchange
        // rate row without a currency below.
        if (!account.isEmpty())
            text += QLatin1Char('\n') + data->NcdGetNomeCampo(SF_NCD_CONTO) + QStringLiteral(": ") + account
                    + QStringLiteral("  ") + riga.CampoDatiGet(SF_NCD_DES);
        return true;
    }
    case TAB_CAMBI: {
        const QString currency = riga.CampoDatiGet(SF_NCD_CAMBI_DIVISA);
        if (!currency.isEmpty())
            text += QLatin1Char('\n') + data->NcdGetNomeCampo(SF_NCD_CAMBI_DIVISA) + QStringLiteral(": ") + currency
                    + QStringLiteral("  ") + riga.CampoDatiGet(SF_NCD_CAMBI_DES);
        return true;
    }
    default: return false;
    }
}
