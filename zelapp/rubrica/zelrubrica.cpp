// The address book's tables: table 100 of each kind with its three views,
// and the free tables the user adds.
#include "zelapp/rubrica/zelrubrica.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "zelapp/texts/rubrtext.h"

const char *const ZelRubrica::ID_PREFERITI_ETICHETTE = "RubricaStampaEtichette";
const char *const ZelRubrica::TESTO_NOME_NUOVA_TABELLA = "Insert table name";

namespace {

// Texts of address books and labels may be long (notes, address lines).
constexpr qint32 kLunghezzaTesto = 1024;
// Column numbers identify a column in the label texts ("<1010>") and in the calls below, whatever
// its place in a view. NCD_ERRORI has to stay equal to StruStampaEtichette::NCD_ERRORI, because
// the label print writes its error texts to that number.
constexpr qint32 NCD_CODSEL1 = 1000;
constexpr qint32 NCD_CODSEL2 = 1001;
constexpr qint32 NCD_CODSEL3 = 1002;
constexpr qint32 NCD_ERRORI = 1050;
constexpr qint32 NCD_SIGLA = 1010;
constexpr qint32 NCD_NUMERO_FISCALE = 1030;
constexpr qint32 NCD_NUMERO_IVA = 1031;
constexpr qint32 VISTA_BASE = 1;
constexpr qint32 VISTA_SELEZIONI = 10;
constexpr qint32 VISTA_COMPLETA = 2;

// Builds a column of any kind, not just text: the kind is passed in, and the length limit is set
// for TVC_Testo alone. Dates and amounts keep the limits their definition starts with.
TipoColonna colonnaTesto(const TextDef &text, qint32 ncd, qint32 kind, double width, bool visible,
                         const LangModule *lang)
{
    TipoDefCampo def(kind);
    if (kind == TVC_Testo)
        def.maxLunghezza = kLunghezzaTesto;
    TipoColonna column(TipoNomeCampoCrea(text, lang), ncd, def, width);
    column.colonnaSistema = true;
    column.visibile = visible;
    return column;
}

} // namespace

// The kind of address book is worked out once from the options and then decides the columns, name
// and key field in CreateUnitDati.
ZelRubrica::ZelRubrica(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
    , m_tipo(options.appDes)
    , m_tipoRubrica(TipoRubricaDi(options.appDes))
{
    if (document)
        document->SetStartTable(TABELLA);
}

ZelRubrica::~ZelRubrica() = default;

TextDef ZelRubrica::Testo(RubrText::TextId id) const
{
    return RubrText(id);
}

const char *ZelRubrica::ContestoPreset() const
{
    return "ZelRubrica";
}

qint32 ZelRubrica::TipoRubricaDi(const CartellaAppDes &type)
{
    // The subtypes have a meaning within group 400 only, so the group is tested first. Group 400
    // with subtype 120 gives TIPO_INDIRIZZI; the same subtype in another group gives TIPO_NIENTE.
    if (type.gruppo != 400)
        return TIPO_NIENTE;
    switch (type.sottoTipo) {
    case 110: return TIPO_ETICHETTE;
    case 120: return TIPO_INDIRIZZI;
    default: return TIPO_NIENTE;
    }
}

// Appends the columns hidden. CreateUnitDati makes some of them visible in the views that need
// them, while the third selection column stays hidden in all three.
void ZelRubrica::CreateCampiSelezione(ColonnaList &view) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const struct {
        RubrText::TextId text;
        qint32 ncd;
    } columns[] = {{RubrText::CD_CODSEL1, NCD_CODSEL1},
                   {RubrText::CD_CODSEL2, NCD_CODSEL2},
                   {RubrText::CD_CODSEL3, NCD_CODSEL3},
                   {RubrText::CD_ERRORE, NCD_ERRORI}};
    // Inserting at count() appends, so the order of the array is the order in the view.
    for (const auto &c : columns)
        view.ColonnaInsertAt(colonnaTesto(Testo(c.text), c.ncd, TVC_Testo, 150, false, lang), view.count());
}

// The common start of all three kinds: the base columns, then the selection columns. The columns
// of the kind are appended after these by the caller.
ColonnaList ZelRubrica::vistaBase() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    ColonnaList view(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    view.vistaSistema = true;
    AppExtention::CreateCampiBase(view, lang);
    CreateCampiSelezione(view);
    return view;
}

ColonnaList ZelRubrica::CreateCampiInd()
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    ColonnaList view = vistaBase();
    // The order of the entries is the order on screen and is independent of the numbers: 1024
    // comes before 1011. An entry can be moved freely, but a new number would detach it from the
    // label texts that refer to the old one.
    const struct {
        RubrText::TextId text;
        qint32 ncd;
        qint32 kind;
        double width;
        bool visible;
    } columns[] = {
        {RubrText::CD_IND_SIGLA, NCD_SIGLA, TVC_Testo, 250, false},
        {RubrText::CD_IND_CORTESIA, 1024, TVC_Testo, 250, true},
        {RubrText::CD_IND_NOME, 1011, TVC_Testo, 250, true},
        {RubrText::CD_IND_COGNOME, 1009, TVC_Testo, 250, true},
        {RubrText::CD_IND_DITTA, 1012, TVC_Testo, 450, true},
        {RubrText::CD_IND_INDIRIZZO1, 1014, TVC_Testo, 450, true},
        {RubrText::CD_IND_INDIRIZZO2, 1015, TVC_Testo, 450, true},
        {RubrText::CD_IND_INDIRIZZO3, 1016, TVC_Testo, 450, true},
        {RubrText::CD_IND_CAP, 1017, TVC_Testo, 150, true},
        {RubrText::CD_IND_CITTA, 1018, TVC_Testo, 250, true},
        {RubrText::CD_IND_PROV, 1019, TVC_Testo, 100, true},
        {RubrText::CD_IND_NAZIONE, 1020, TVC_Testo, 250, true},
        {RubrText::CD_IND_NAZIONE_CODICE, 1033, TVC_Testo, 250, true},
        {RubrText::CD_IND_LINGUA, 1032, TVC_Testo, 250, true},
        {RubrText::CD_IND_TEL, 1022, TVC_Testo, 250, true},
        {RubrText::CD_IND_MOBILE, 1037, TVC_Testo, 250, true},
        {RubrText::CD_IND_FAX, 1023, TVC_Testo, 250, true},
        {RubrText::CD_IND_EMAIL, 1026, TVC_Testo, 250, true},
        {RubrText::CD_IND_WWW, 1029, TVC_Testo, 250, true},
        {RubrText::CD_IND_NUMERO_FISCALE, NCD_NUMERO_FISCALE, TVC_Testo, 250, false},
        {RubrText::CD_IND_NUMERO_IVA, NCD_NUMERO_IVA, TVC_Testo, 250, false},
        {RubrText::CD_IND_DATANASCITA, 1027, TVC_Data, 250, false},
        {RubrText::CD_IND_DATAAVVISA, 1028, TVC_Data, 250, false},
        {RubrText::CD_IND_LIMITEDICREDITO, 1035, TVC_Importo, 250, false},
        {RubrText::CD_IND_IMPORTORICORRENTE, 1036, TVC_Importo, 250, false},
        {RubrText::CD_IND_BANK_NAME, 1040, TVC_Testo, 250, false},
        {RubrText::CD_IND_BANK_ACCOUNT, 1041, TVC_Testo, 250, false},
        {RubrText::CD_IND_BANK_CLEARING, 1042, TVC_Testo, 250, false},
        {RubrText::CD_IND_CODICE, 1025, TVC_Testo, 150, true},
        {RubrText::CD_IND_NOTES, 1021, TVC_Testo, 500, true},
    };
    for (const auto &c : columns) {
        TipoColonna column = colonnaTesto(Testo(c.text), c.ncd, c.kind, c.width, c.visible, lang);
        // An acronym is a short key: always written in capitals.
        if (c.ncd == NCD_SIGLA)
            column.defCampo.maiuscolo = true;
        view.ColonnaInsertAt(column, view.count());
    }
    // Called once the columns are complete; the view returned does not depend on its result.
    CreateEtichetteInd();
    return view;
}

ColonnaList ZelRubrica::CreateCampiEtic()
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    ColonnaList view = vistaBase();
    for (int i = 0; i < 9; ++i) {
        // Relies on the nine text identifiers from CD_ETIC_FIELD1 on being consecutive. Index 0
        // gives column 1010 and index 8 gives column 1018.
        const auto text = static_cast<RubrText::TextId>(RubrText::CD_ETIC_FIELD1 + i);
        view.ColonnaInsertAt(colonnaTesto(Testo(text), 1010 + i, TVC_Testo, 400, true, lang), view.count());
    }
    CreateEtichetteEtic();
    return view;
}

ColonnaList ZelRubrica::CreateCampiNiente()
{
    ColonnaList view = vistaBase();
    CreateEtichetteNiente();
    return view;
}

// Builds table 100 with its name, a first row and the three views, but does not add it to the
// document; CreateAllDataUnits does that. The base view is finished first because the two others
// start as copies of it.
ZDTabDati *ZelRubrica::CreateUnitDati()
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    auto *table = new ZDTabDati(m_cartella, TABELLA);
    RubrText::TextId name = RubrText::NIENTE_NOMETAB;
    if (m_tipoRubrica == TIPO_ETICHETTE)
        name = RubrText::ETIC_NOMETAB;
    else if (m_tipoRubrica == TIPO_INDIRIZZI)
        name = RubrText::IND_NOMETAB;
    table->SetName(TipoNomeCampoCrea(Testo(name), lang));
    table->GetRigaList()->AddRiga(TipoRiga(), true);
    // Addresses alone have a key field, the acronym that CreateCampiInd sets to capitals. In a
    // label table the same number, 1010, is the first free text field.
    if (m_tipoRubrica == TIPO_INDIRIZZI)
        table->NrCampoChiaveSet(NCD_SIGLA);

    ColonnaList base = m_tipoRubrica == TIPO_INDIRIZZI  ? CreateCampiInd()
                       : m_tipoRubrica == TIPO_ETICHETTE ? CreateCampiEtic()
                                                         : CreateCampiNiente();
    // The number is set before the view goes into the list, and each copy below gets its own
    // number in the same way. A copy that kept the number of the base view could not be told apart
    // from it.
    base.nrVista = VISTA_BASE;
    TipoVisteList views;
    views.ColonnaListSet(base);
    // A copy of the base view: the same columns in the same order, with a different name and more
    // of them visible.
    ColonnaList select = base;
    select.nrVista = VISTA_SELEZIONI;
    select.SetNomeVista(TipoNomeCampoCrea(Testo(RubrText::VISTA_SELEZIONI), lang), true);
    for (qint32 ncd : {NCD_CODSEL1, NCD_CODSEL2, NCD_ERRORI})
        select.NcdSetVisibile(ncd, true);
    views.ColonnaListSet(select);
    // Copied from the base view and not from the selection view, so the columns made visible there
    // have to be named again here.
    ColonnaList complete = base;
    complete.nrVista = VISTA_COMPLETA;
    complete.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA), lang), true);
    // Kinds without these columns: the request changes nothing.
    for (qint32 ncd : {NCD_SIGLA, NCD_NUMERO_FISCALE, NCD_NUMERO_IVA, NCD_CODSEL1, NCD_CODSEL2, NCD_ERRORI})
        complete.NcdSetVisibile(ncd, true);
    views.ColonnaListSet(complete);
    views.SetDefaultNrVista(VISTA_BASE);
    table->SetVisteList(views);
    table->SetSaveData(true);
    table->SetSaveStructure(true);
    // Addresses are added at the end of the table.
    table->SetAppendRighe(true);
    table->SetVisible(true);
    return table;
}

// Can be called again on a document that already has table 100: the table is kept with its data,
// and just its order, the member pointer and the start table are set anew.
bool ZelRubrica::CreateAllDataUnits()
{
    if (!m_cartella)
        return false;
    ZDTabDati *table = m_cartella->GetTabDati(TABELLA);
    if (!table) {
        table = CreateUnitDati();
        m_cartella->AddZelDataUnit(table);
    }
    table->SetOrdine(1);
    m_tabIndirizzi = table;
    m_cartella->SetStartTable(TABELLA);
    return true;
}

// Adds an empty free table under the given name and returns it, or null when there is no document,
// the name has fewer than 4 characters or the name is taken. The checks come before the table is
// created, so a refusal leaves the document unchanged.
ZDTabDati *ZelRubrica::AggiungiFunzioni_NuovaTabDati(const QString &name)
{
    if (!m_cartella || name.size() < 4)
        return nullptr;
    // The name must differ from both the names and the XML names in use, without regard to case:
    // "Clienti" is refused when "CLIENTI" exists.
    if (m_cartella->GetZelDataUnitFromName(name, Qt::CaseInsensitive)
        || m_cartella->GetZelDataUnitFromNameXml(name, Qt::CaseInsensitive))
        return nullptr;
    // Takes the lowest free number from PRIMA_TABELLA_LIBERA on. If the first two are in use, the
    // table gets the third; a gap left in the sequence is filled first.
    quint32 number = PRIMA_TABELLA_LIBERA;
    while (m_cartella->GetZelDataUnit(number))
        ++number;
    const LangModule *lang = m_cartella->LangCurrent();
    auto *table = new ZDTabDati(m_cartella, number);
    table->SetName(name);
    table->GetRigaList()->AddRiga(TipoRiga(), true);
    // A free table has this one view, with the base columns and without the selection columns that
    // vistaBase adds.
    ColonnaList base(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    base.vistaSistema = true;
    base.nrVista = VISTA_BASE;
    AppExtention::CreateCampiBase(base, lang);
    TipoVisteList views;
    views.ColonnaListSet(base);
    views.SetDefaultNrVista(VISTA_BASE);
    table->SetVisteList(views);
    table->SetSaveData(true);
    table->SetSaveStructure(true);
    table->SetAppendRighe(true);
    table->SetVisible(true);
    table->SetOrdine(1);
    // Unlike table 100 in CreateUnitDati, a table added here is marked as changed at once.
    table->SetModified(true);
    m_cartella->AddZelDataUnit(table);
    return table;
}

bool ZelRubrica::VerifyLettoTuttoDaFile()
{
    // The pointer is fetched again from the document as it stands after loading. It becomes null
    // when table 100 is absent, and the result is then false.
    m_tabIndirizzi = m_cartella ? m_cartella->GetTabDati(TABELLA) : nullptr;
    if (!m_tabIndirizzi)
        return false;
    // The flag is not kept in the file.
    m_tabIndirizzi->SetAppendRighe(true);
    return true;
}
