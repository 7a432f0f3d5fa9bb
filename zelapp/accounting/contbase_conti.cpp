// The optional columns of an accounts table: the address of the account's
// holder (texts shared with the address book) and the two DATEV columns of
// German bookkeeping exports.
#include "zelapp/accounting/contbase.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/languagedll.h"
#include "zelapp/texts/rubrtext.h"


namespace {

// Address texts may be long (notes, several address lines).
constexpr qint32 kLunghezzaIndirizzo = 1024;

// Must stay equal to the context given in the two QT_TRANSLATE_NOOP lines. That macro only marks
// the text for extraction and leaves it in English; the lookup by context and source text happens
// in ColonneDatevCreate.
const char *const kDatevContesto = "ContBase";
const char *const kDatevAccountHeader = QT_TRANSLATE_NOOP("ContBase", "Datev Account");
const char *const kDatevAutoHeader = QT_TRANSLATE_NOOP("ContBase", "Datev Is Automatic");

} // namespace

// Builds the address columns as a separate system view with number 1 and returns it; the accounts
// table itself is not touched here. Without a document the language stays null and is handed on as
// such to the heading texts.
ColonnaList ContBase::CreateCampiConti_Address() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    ColonnaList list(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    list.nrVista = 1;
    list.vistaSistema = true;
    // The order of the rows is the order of the columns, since each one is appended at the end.
    // The numbers need not ascend: 1116 stands between 1101 and 1102.
    const struct {
        RubrText::TextId text;
        qint32 ncd;
        qint32 kind;
        double width;
    } columns[] = {
        {RubrText::CD_IND_CORTESIA, 1100, TVC_Testo, 250},
        {RubrText::CD_IND_NOME, 1101, TVC_Testo, 250},
        {RubrText::CD_IND_COGNOME, 1116, TVC_Testo, 250},
        {RubrText::CD_IND_DITTA, 1102, TVC_Testo, 450},
        {RubrText::CD_IND_INDIRIZZO1, 1104, TVC_Testo, 450},
        {RubrText::CD_IND_INDIRIZZO2, 1105, TVC_Testo, 450},
        {RubrText::CD_IND_INDIRIZZO3, 1106, TVC_Testo, 450},
        {RubrText::CD_IND_CAP, 1107, TVC_Testo, 150},
        {RubrText::CD_IND_CITTA, 1108, TVC_Testo, 250},
        {RubrText::CD_IND_PROV, 1109, TVC_Testo, 100},
        {RubrText::CD_IND_NAZIONE, 1110, TVC_Testo, 250},
        {RubrText::CD_IND_NAZIONE_CODICE, 1117, TVC_Testo, 250},
        {RubrText::CD_IND_LINGUA, 1118, TVC_Testo, 250},
        {RubrText::CD_IND_TEL, 1111, TVC_Testo, 250},
        {RubrText::CD_IND_MOBILE, 1113, TVC_Testo, 250},
        {RubrText::CD_IND_FAX, 1112, TVC_Testo, 250},
        {RubrText::CD_IND_EMAIL, 1114, TVC_Testo, 250},
        {RubrText::CD_IND_WWW, 1115, TVC_Testo, 250},
        {RubrText::CD_IND_DATANASCITA, 1124, TVC_Data, 250},
        {RubrText::CD_IND_DATAAVVISA, 1125, TVC_Data, 250},
        {RubrText::CD_IND_LIMITEDICREDITO, 1126, TVC_Importo, 250},
        {RubrText::CD_IND_IMPORTORICORRENTE, 1127, TVC_Importo, 250},
        {RubrText::CD_IND_BANK_NAME, 1130, TVC_Testo, 250},
        {RubrText::CD_IND_BANK_ACCOUNT, 1131, TVC_Testo, 250},
        {RubrText::CD_IND_BANK_CLEARING, 1132, TVC_Testo, 250},
        {RubrText::CD_IND_CODICE, 1122, TVC_Testo, 150},
        {RubrText::CD_IND_NOTES, 1123, TVC_Testo, 500},
    };
    for (const auto &c : columns) {
        // Only text columns get the longer limit; date and amount columns keep the definition that
        // their kind gives them.
        TipoDefCampo def(c.kind);
        if (c.kind == TVC_Testo)
            def.maxLunghezza = kLunghezzaIndirizzo;
        TipoColonna column(TipoNomeCampoCrea(RubrText(c.text), lang), c.ncd, def, c.width);
        column.colonnaSistema = true;
        // Of the whole block only 1122 and 1123 start out visible. The others exist but stay
        // hidden until a view shows them.
        column.visibile = c.ncd == 1122 || c.ncd == 1123;
        list.ColonnaInsertAt(column, list.count());
    }
    return list;
}

// Turns the given view into an address view. Everything is hidden first, so the result does not
// depend on what was visible before. 1011 and 1012 are not address columns and must come from the
// view itself; of the address columns 1106, 1122, 1125 and 1127 stay hidden.
void ContBase::CreateCampiConti_Address_VisualizzaCampi(ColonnaList &view)
{
    view.SetAllColonneNonVisibili();
    for (qint32 ncd : {1011, 1012, 1100, 1101, 1116, 1102, 1104, 1105, 1107, 1108, 1109, 1110, 1117, 1118, 1111, 1112,
                       1113, 1114, 1115, 1124, 1126, 1130, 1131, 1132, 1123})
        view.NcdSetVisibile(ncd, true);
}

// True only when both columns are found by XML name in the table's column definitions, so hiding
// one in a view does not matter. With just one present the answer is false, which lets
// ColonneDatevCreate add the other.
bool ContBase::ColonneDatevExist() const
{
    ZDTabDati *accounts = m_cartella ? m_cartella->GetTabDati(TAB_CONTI) : nullptr;
    if (!accounts)
        return false;
    const ColonnaList &columns = accounts->GetVisteList().GetDefinizioneColonne();
    // Needed only as an output argument; the numbers found are not used.
    qint32 ncd = 0;
    return columns.NomeCampoXMLGetNcd(DATEV_FIELD_ACCOUNT_XMLNAME, ncd, true)
           && columns.NomeCampoXMLGetNcd(DATEV_FIELD_ISAUTOMATIC_XMLNAME, ncd, true);
}

// Adds whichever DATEV column is missing, working on a copy of view 18 that is stored back at the
// end. When both are already defined nothing changes, so repeated calls do not add duplicates.
void ContBase::ColonneDatevCreate()
{
    ZDTabDati *accounts = m_cartella ? m_cartella->GetTabDati(TAB_CONTI) : nullptr;
    if (!accounts || ColonneDatevExist())
        return;
    // No null test is needed here: a table was found, so there is a document.
    const LangModule *lang = m_cartella->LangCurrent();
    ColonnaList view = accounts->GetVisteList().ColonnaListGet(18);
    const struct {
        const QString &xmlName;
        const char *header;
        qint32 kind;
    } datev[] = {
        {DATEV_FIELD_ACCOUNT_XMLNAME, kDatevAccountHeader, TVC_Testo},
        {DATEV_FIELD_ISAUTOMATIC_XMLNAME, kDatevAutoHeader, TVC_Bool},
    };
    ColonnaList changed;
    for (const auto &c : datev) {
        qint32 ncd = 0;
        // A column already in the view keeps its number and contents and is just made visible.
        if (view.NomeCampoXMLGetNcd(c.xmlName, ncd, true)) {
            view.NcdSetVisibile(ncd, true);
            continue;
        }
        // The number is sought in the working copy, where the first new column has already been
        // inserted when the second one asks for its own.
        ncd = view.GetNuovoNcd();
        // Every user column number taken: the column cannot be added.
        if (ncd == 0)
            continue;
        const QString header = lang ? lang->translate(kDatevContesto, c.header, nullptr)
                                    : QString::fromLatin1(c.header);
        TipoColonna column(c.xmlName, ncd, TipoDefCampo(c.kind), 400);
        // This name is what later searches go by; the translated header is for display, so it may
        // differ with the language.
        column.nomeCampoXML = c.xmlName;
        column.intestazione1 = header;
        column.descrizione = header;
        column.visibile = true;
        view.ColonnaInsertAt(column, view.count());
        changed.ColonnaInsertAt(column, changed.count());
    }
    accounts->VisteNotifyDatiCampoChange(changed);
    accounts->VisteList().ColonnaListSet(view);
    accounts->NotifyViewResetTable();
    accounts->SetModified(true);
    // Checked again instead of assumed, because a column is skipped above when no number is free.
    if (ColonneDatevExist())
        m_datiBaseConta.ConColonneDatev = true;
}
