// The collection of file-information rows and the ZelCartella members that
// fill it and build the document's file-information table from it.
#include "base/document/structfaistatistica.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/stileriga.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/appextention.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cprogrversion.h"
#include "system/cstringconversione.h"
#include "system/cstringw.h"
#include "system/languagedll.h"
#include "system/tipofile.h"

namespace {

// A collection made without a document yields a null language here, and the callers pass that null
// straight on to the text lookups.
const LangModule *linguaDi(const ZelCartella *document)
{
    return document ? document->LangCurrent() : nullptr;
}

// Zero becomes an empty text, so a missing number shows as a blank cell: 0 gives "" and 12 gives
// "12". Rows that must show a zero format their number themselves.
QString numeroOVuoto(qint64 number)
{
    return number == 0 ? QString() : QString::number(number);
}

} // namespace

// ---------------------------------------------------------------------------
// StructFaiStatistica

StructFaiStatistica::StructFaiStatistica(ZelCartella *document)
    : cartella(document)
{
}

// The section stays in force for the rows added afterwards until another SetSection or
// ResetAllValues, because adding a row does not clear it.
void StructFaiStatistica::SetSection(const TextDef &text)
{
    const TipoNomeCampoCrea names(text, linguaDi(cartella));
    sectionText = names.nome;
    sectionXml = names.nomeXml;
}

// For names taken from data, such as a table's own name. Both are converted to field-name form,
// where the TextDef overload takes its two names ready-made.
void StructFaiStatistica::SetSection(const QString &name, const QString &xmlName)
{
    sectionText = CStringConversione::ConvertiPerNomeCampo(name);
    sectionXml = CStringConversione::ConvertiPerNomeCampo(xmlName);
}

// One text definition supplies three fields: its name form becomes the id, its XML name the XML
// id, and its header the description shown to the user.
void StructFaiStatistica::SetID(const TextDef &text)
{
    const TipoNomeCampoCrea names(text, linguaDi(cartella));
    id = names.nome;
    idXml = names.nomeXml;
    descrizione = names.header;
}

// The first text is used twice, unchanged as the description and converted as the id. The second
// text, converted, becomes the XML id.
void StructFaiStatistica::SetID(const QString &idText, const QString &description)
{
    descrizione = idText;
    id = CStringConversione::ConvertiPerNomeCampo(idText);
    idXml = CStringConversione::ConvertiPerNomeCampo(description);
}

// The value arrives in stored form. Display and XML value both start as that form, and the kind
// then decides which of them is replaced, so a plain text or an unknown kind goes through
// unchanged.
void StructFaiStatistica::SetValue(const QString &value, int kind)
{
    valore = value;
    valoreXml = value;
    // An empty value stops here with both forms empty, so the date, time and amount conversions
    // are not run on it.
    if (value.isEmpty())
        return;
    switch (kind) {
    case ValoreData: {
        CStringW display(value);
        display.ConvSNumToIntDate_YearThousand();
        CStringW xml(value);
        xml.ConvSNumToXMLDate();
        valore = display;
        valoreXml = xml;
        break;
    }
    case ValoreOra: {
        CStringW display(value);
        display.ConvSNumToIntTime(QStringLiteral("hh:mm:ss"));
        CStringW xml(value);
        xml.ConvSNumToXMLTime();
        valore = display;
        valoreXml = xml;
        break;
    }
    // Amounts convert the display form alone; the XML value keeps the number as stored,
    // independent of local number formatting.
    case ValoreImporto: {
        CStringW display(value);
        display.ConvSNumToIntImporto();
        valore = display;
        break;
    }
    default:
        break;
    }
}

void StructFaiStatistica::SetValue(const QString &value, const QString &xmlValue)
{
    valore = value;
    valoreXml = xmlValue;
}

// Takes a snapshot of the current fields as a new row. The fields are left as they are, so
// whatever the caller does not set again, section and style included, carries over into the next
// row.
void StructFaiStatistica::AggiungiRiga()
{
    TipoRiga row;
    row.CampoDatiSet(NcdSectionText, sectionText);
    row.CampoDatiSet(NcdId, id);
    row.CampoDatiSet(NcdSectionXml, sectionXml);
    row.CampoDatiSet(NcdIdXml, idXml);
    row.CampoDatiSet(NcdDescription, descrizione);
    row.CampoDatiSet(NcdValue, valore);
    row.CampoDatiSet(NcdValueXml, valoreXml);
    // Style 0 means no style of its own: the new row keeps the one it was constructed with.
    if (stile != 0)
        row.stile = stile;
    righe.AddRiga(row, true);
}

// A spacer row. It neither uses nor changes the current fields, so the section set before it still
// applies after it.
void StructFaiStatistica::AggiungiRiga_Vuota()
{
    righe.AddRiga(TipoRiga(), true);
}

void StructFaiStatistica::AggiungiRiga(const TextDef &text, const QString &value)
{
    AggiungiRiga(text, value, ValoreTesto, 0);
}

void StructFaiStatistica::AggiungiRiga(const TextDef &text, const QString &value, int kind)
{
    AggiungiRiga(text, value, kind, 0);
}

// The style is written to the member and outlasts the call. A later row added without a style
// parameter of its own inherits it, while the TextDef overloads set it anew.
void StructFaiStatistica::AggiungiRiga(const TextDef &text, const QString &value, int kind, qint32 style)
{
    stile = style;
    SetID(text);
    SetValue(value, kind);
    AggiungiRiga();
}

void StructFaiStatistica::AggiungiRiga(const TextDef &text, const QString &value, const QString &xmlValue,
                                       qint32 style)
{
    stile = style;
    SetID(text);
    SetValue(value, xmlValue);
    AggiungiRiga();
}

// Takes no style, so the row gets the one left by the previous call; after a bold heading, set
// stile to 0 first.
void StructFaiStatistica::AggiungiRiga(const QString &idText, const QString &value, int kind)
{
    SetID(idText, idText);
    SetValue(value, kind);
    AggiungiRiga();
}

void StructFaiStatistica::AggiungiRiga_li(const TextDef &text, qint64 number)
{
    AggiungiRiga(text, numeroOVuoto(number));
}

// Leaves the bold style in stile, which matters to callers that continue with SetID, SetValue and
// the plain AggiungiRiga.
void StructFaiStatistica::AggiungiRiga_Bold(const TextDef &text, const QString &value)
{
    AggiungiRiga(text, value, ValoreTesto, StileRiga::StileNrGetDefaultBold());
}

// The answer is translated twice: into the document's language for display and into the
// source-code language for XML, so the XML value does not change with the document's language.
void StructFaiStatistica::AggiungiRiga_VeroFalso(const TextDef &text, bool flag)
{
    const AppText answer(flag ? AppText::STAT_VARIA_YES : AppText::STAT_VARIA_NO);
    AggiungiRiga(text, answer.translate(linguaDi(cartella)),
                 answer.translate(LanguageDll::GetInstance()->GetSourceCodeLanguage()), 0);
}

// The order of calls matters, since each result feeds the next. A first text "a" is both start and
// addition, giving the digest of "aa"; a following "b" gives the digest of that result followed by
// "b". Empty texts leave the chain untouched.
void StructFaiStatistica::CumulaHash(const QString &text)
{
    if (text.isEmpty())
        return;
    if (hashCumulato.isEmpty())
        hashCumulato = text;
    hashCumulato = CStringConversione::HashString(hashCumulato + text, QCryptographicHash::Md5);
}

// Concerns the row being prepared: rows already collected and the cumulative hash are kept.
void StructFaiStatistica::ResetAllValues()
{
    sectionText.clear();
    id.clear();
    sectionXml.clear();
    idXml.clear();
    descrizione.clear();
    valore.clear();
    stile = 0;
}

// ---------------------------------------------------------------------------
// ZelCartella: the file-information table

namespace {

// The name of a language for display and for the XML value: its module's,
// or the locale's when no module has the language.
void nomeLingua(const QLocale &locale, QString &display, QString &xml)
{
    // The strict lookup may find no module for the locale. The names then come from the locale
    // itself, and the XML value is a locale name such as "it_IT" instead of the module's
    // abbreviation.
    const LangModule *module = LanguageDll::GetInstance()->GetLanguageStrict(locale);
    display = module ? module->Language() : locale.nativeLanguageName();
    xml = module ? module->LanguageAbbreviation() : locale.name();
}

} // namespace

// Collects in a fixed sequence: general facts, file facts, free texts, then whatever the action
// adds. The hash total is filled in after that, and the table is built last from the finished
// rows.
void ZelCartella::FaiStatistica(StructFaiStatistica &stat)
{
    if (MsgMgr *messages = ToolMgr::msgMgr)
        messages->SetMsgDisplay(true);
    SysKey_SetSysKeyConValoriVariabili();

    const LangModule *lang = LangCurrent();
    // Descriptions that depend on a language are fetched in this one for the XML column, and in
    // the document's current one for display.
    const LangModule *source = LanguageDll::GetInstance()->GetSourceCodeLanguage();
    const DatiBaseCartella &d = m_datiBase;

    stat.SetSection(AppText(AppText::STAT_SECTION_BASE));
    stat.AggiungiRiga_Bold(AppText(AppText::STAT_TITOLO), QString());
    stat.AggiungiRiga(AppText(AppText::STAT_DATE), CDate::DataOggi(), StructFaiStatistica::ValoreData);
    stat.AggiungiRiga(AppText(AppText::STAT_TIME), CTime::OraAdesso(), StructFaiStatistica::ValoreOra);
    stat.AggiungiRiga(AppText(AppText::STAT_PROGRAMVERSION), CProgrVersion::GetCurrentVersionString());
    // The total hash is not known until the tables have been digested, yet its row belongs near
    // the top. The count before the addition is the index of the placeholder, which is filled in
    // at the end.
    const qint64 hashRow = stat.righe.count();
    stat.AggiungiRiga(AppText(AppText::STAT_HASHTOTALE), QString());
    stat.AggiungiRiga_Vuota();

    stat.AggiungiRiga_Bold(AppText(AppText::STAT_CARTELLA_NOME), QString());
    const QString fileName = TipoFile::GetNomeFileCompleto(GetNomeFile());
    stat.AggiungiRiga(AppText(AppText::STAT_CARTELLA_FILE), fileName);
    // One stamp supplies two rows: its first eight characters are the date, the remainder is the
    // time.
    const QString fileTime = TipoFile::GetFileTime(fileName);
    stat.AggiungiRiga(AppText(AppText::STAT_CARTELLA_SAVEDATE), fileTime.left(8), StructFaiStatistica::ValoreData);
    stat.AggiungiRiga(AppText(AppText::STAT_CARTELLA_SAVETIME), fileTime.mid(8), StructFaiStatistica::ValoreOra);
    stat.AggiungiRiga_li(AppText(AppText::STAT_CARTELLA_FILESIZE), TipoFile::GetFileSize(fileName));
    // Records whether a password is set, without putting the password itself into the table.
    stat.AggiungiRiga_VeroFalso(AppText(AppText::STAT_CARTELLA_FILEPWDPROTECTED), !d.password.isEmpty());
    stat.AggiungiRiga(AppText(AppText::STAT_CARTELLA_INTESTAZIONE1), d.intestazione1);
    stat.AggiungiRiga(AppText(AppText::STAT_CARTELLA_INTESTAZIONE2), d.intestazione2);
    stat.AggiungiRiga_li(AppText(AppText::STAT_CARTELLA_DECIMALIIMPORTI), d.arrotonda.GetDecimals());
    const int rounding = d.arrotonda.GetRoundingType();
    // The numeric rounding type precedes the description in both forms, so it can be read whatever
    // the language of the text after it.
    const QString roundingPrefix = QString::number(rounding) + QLatin1Char(':');
    stat.AggiungiRiga(AppText(AppText::STAT_CARTELLA_ARROTONDA05SU),
                      roundingPrefix + CArrotonda::GetDescription(rounding, lang),
                      roundingPrefix + CArrotonda::GetDescription(rounding, source), 0);
    QString display;
    QString xml;
    nomeLingua(d.LangCurrent(), display, xml);
    stat.AggiungiRiga(AppText(AppText::STAT_CARTELLA_LANGID_CURRENT), display, xml, 0);
    nomeLingua(d.LangCreation(), display, xml);
    stat.AggiungiRiga(AppText(AppText::STAT_CARTELLA_LANGID_CREAZIONE), display, xml, 0);
    stat.AggiungiRiga(AppText(AppText::STAT_PROGRAMVERSION_CREATED), m_versioneCreazione);
    stat.AggiungiRiga(AppText(AppText::STAT_PROGRAMVERSION_LASTSAVED), m_versioneUltimoSalvataggio);
    stat.AggiungiRiga(AppText(AppText::STAT_PROGRAMVERSION_MAXSAVED), m_versioneMax);
    stat.AggiungiRiga(AppText(AppText::STAT_CREAZIONE_TIPO), GruppiApplicazioni::GetAppDescrizione(d.appDes, lang),
                      GruppiApplicazioni::GetAppDescrizione(d.appDes, source), 0);
    stat.AggiungiRiga_li(AppText(AppText::STAT_CREAZIONE_GR), d.appDes.gruppo);
    stat.AggiungiRiga_li(AppText(AppText::STAT_CREAZIONE_APP), d.appDes.sottoTipo);
    stat.AggiungiRiga_li(AppText(AppText::STAT_CREAZIONE_VERSIONE), d.appDes.variante);

    stat.AggiungiRiga_Vuota();
    stat.SetSection(AppText(AppText::STAT_VARIA_VARLIBERE));
    stat.AggiungiRiga_Bold(AppText(AppText::STAT_VARIA_VARLIBERE), QString());
    // The free texts are plain rows, not in the bold style of their heading.
    stat.stile = 0;
    // Key and value of a free text share a field number, counted from 1. The highest number used
    // by a key sets the limit: with keys in 1 and 3, three rows are added, and a value stored
    // under 4 is not listed.
    const int lastKey = d.varLibereChiave.QueryMaxNcdUsed();
    for (int i = 1; i <= lastKey; ++i) {
        const QString key = d.varLibereChiave.CampoDatiGet(i);
        const QString value = d.varLibereValore.CampoDatiGet(i);
        stat.SetID(key, key);
        stat.SetValue(value, value);
        stat.AggiungiRiga();
    }
    stat.AggiungiRiga_Vuota();

    // Must run before the hash total is written, so that digests chained by the action are
    // included in it.
    if (m_action)
        m_action->FaiStatistica(stat);
    TipoRiga hashTotal;
    // The row is read, changed and written back as a copy, which keeps its section, id and
    // description. If no digest was chained, the value stays empty.
    if (stat.righe.RigaGet(hashRow, hashTotal)) {
        hashTotal.CampoDatiSet(StructFaiStatistica::NcdValue, stat.hashCumulato);
        hashTotal.CampoDatiSet(StructFaiStatistica::NcdValueXml, stat.hashCumulato);
        stat.righe.RigaSet(hashRow, hashTotal);
    }
    FaiStatistica_CreaTabdDati(stat);
}

// The collection ends with this call, but the returned table belongs to the document, so the
// caller must not delete it.
ZDTabDati *ZelCartella::FaiStatistica()
{
    StructFaiStatistica stat(this);
    FaiStatistica(stat);
    return stat.tabella;
}

// Adds the facts of one table to the collection. The columns given determine the digests; a null
// table adds nothing.
void ZelCartella::FaiStatistica_Tabella(StructFaiStatistica &stat, ZDTabDati *table, const ContCampo &columns)
{
    if (!table)
        return;
    stat.SetSection(table->GetName(), table->GetNameXML());
    stat.AggiungiRiga_Vuota();
    stat.AggiungiRiga_Bold(AppText(AppText::STAT_TABELLA_NOME), table->GetName());
    stat.AggiungiRiga(AppText(AppText::STAT_TABELLA_NOMEXML), table->GetNameXML());
    stat.AggiungiRiga(AppText(AppText::STAT_TABELLA_HEADER), table->GetHeader());

    const RigaList *rows = table->GetRigaList();
    const qint64 errors = rows->ContaRighe(RigaList::ContaErrori);
    const qint64 warnings = rows->ContaRighe(RigaList::ContaWarning);
    const qint64 protectedRows = rows->ContaRighe(RigaList::ContaProtette);
    const qint64 lockedRows = rows->ContaRighe(RigaList::ContaBloccate);
    QString hashAll;
    QString hashLocked;
    // Without columns there is nothing to digest: both texts stay empty, their rows are left out
    // below, and the cumulative hash is unchanged.
    if (columns.QueryMaxNcdUsed() > 0) {
        hashAll = rows->CalcolaMd5(columns, false);
        hashLocked = rows->CalcolaMd5(columns, true);
        // The digests are chained at full length and in this order, and shortened to 32 characters
        // for display afterwards. Shortening first or swapping the calls could change the
        // document's total hash.
        stat.CumulaHash(hashAll);
        stat.CumulaHash(hashLocked);
        hashAll = hashAll.left(32);
        hashLocked = hashLocked.left(32);
    }
    stat.AggiungiRiga_li(AppText(AppText::STAT_VARIA_RIGHE_NUMERO), rows->count());
    if (!hashAll.isEmpty())
        stat.AggiungiRiga(AppText(AppText::STAT_VARIA_HASHCOMPLETO), hashAll);
    // These four counts are formatted directly, so that 0 appears as "0"; the row count above goes
    // through AggiungiRiga_li and is blank for an empty table.
    stat.AggiungiRiga(AppText(AppText::STAT_VARIA_RIGHE_ERRORI), QString::number(errors));
    stat.AggiungiRiga(AppText(AppText::STAT_VARIA_RIGHE_WARNING), QString::number(warnings));
    stat.AggiungiRiga(AppText(AppText::STAT_VARIA_RIGHEPROTETTE), QString::number(protectedRows));
    stat.AggiungiRiga(AppText(AppText::STAT_VARIA_RIGHEBLOCCATE), QString::number(lockedRows));
    if (!hashLocked.isEmpty())
        stat.AggiungiRiga(AppText(AppText::STAT_VARIA_HASHBLOCCATE), hashLocked);
}

// Puts the collected rows into the document's table between the begin and end notifications of a
// reset, so that attached views see a single change.
void ZelCartella::FaiStatistica_CreaTabdDati(StructFaiStatistica &stat)
{
    stat.tabella = CreateTabDatiStatistics(stat);
    ZDTabDati *table = stat.tabella;
    if (!table)
        return;
    table->NotifyViewBeginResetTable();
    table->SetRighe(stat.righe);
    // A title set in the collection replaces the default name that CreateTabDatiStatistics has
    // just given the table.
    if (!stat.titolo.isEmpty())
        table->SetName(TipoNomeCampoCrea(stat.titolo, LangCurrent()));
    // Protection comes after rows and name are in place; CreateTabDatiStatistics had switched it
    // off for the filling.
    table->SetTabProtetta(true);
    table->NotifyViewEndResetTable();
}

// Reuses the document's existing table of this type, so repeated runs refresh one table instead of
// adding more. A new one is created when the lookup or the cast gives null.
ZDTabDati *ZelCartella::CreateTabDatiStatistics(StructFaiStatistica &stat)
{
    auto *table = qobject_cast<ZDTabDati *>(GetZelDataUnit(ZelDataUnit::TIPO_ESTRAI));
    if (!table) {
        table = new ZDTabDati(this, ZelDataUnit::TIPO_ESTRAI);
        AddZelDataUnit(table);
    }
    // The columns are set up again on each run, so a reused table gets its headings in the
    // document's current language.
    CreateTabDatiStatistics_CreaCampi(table);
    if (table->count() > 0)
        table->RigheDelete(0, table->count());
    table->SetCopiaDi(0);
    table->SetEsempiDi(0);
    table->SetOrdine(990);
    table->SetName(TipoNomeCampoCrea(AppText(AppText::STATISTICA_NOMETAB), LangCurrent()));
    // A reused table is still protected from the previous run; this opens it for the new rows.
    table->SetTabProtetta(false);
    table->SetVisible(stat.visibile);
    return table;
}

// Builds two views over the same columns. View 1 shows description and value; view 2 also shows
// the three XML columns. Section text and id are present but hidden in both.
void ZelCartella::CreateTabDatiStatistics_CreaCampi(ZDTabDati *table)
{
    if (!table)
        return;
    const ZelCartella *document = table->GetZelCartella();
    const LangModule *lang = document ? document->LangCurrent() : nullptr;
    ColonnaList base(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    base.nrVista = 1;
    // The basic columns go in first, so the columns of the list below follow them.
    AppExtention::CreateCampiBase(base, lang);
    // The order here is the column order, and the last flag is the visibility in view 1. A new
    // column also needs its field number in StructFaiStatistica and a line in AggiungiRiga.
    const struct {
        AppText::TextId text;
        qint32 ncd;
        double width;
        bool visible;
    } columns[] = {{AppText::CD_STAT_SECTION_TEXT, StructFaiStatistica::NcdSectionText, 400, false},
                   {AppText::CD_STAT_ID, StructFaiStatistica::NcdId, 400, false},
                   {AppText::CD_STAT_DESCRIPTION, StructFaiStatistica::NcdDescription, 800, true},
                   {AppText::CD_STAT_VALUE, StructFaiStatistica::NcdValue, 900, true},
                   {AppText::CD_STAT_SECTION_XML, StructFaiStatistica::NcdSectionXml, 600, false},
                   {AppText::CD_STAT_ID_XML, StructFaiStatistica::NcdIdXml, 600, false},
                   {AppText::CD_STAT_VALUE_XML, StructFaiStatistica::NcdValueXml, 900, false}};
    for (const auto &c : columns) {
        TipoColonna column(TipoNomeCampoCrea(AppText(c.text), lang), c.ncd, TipoDefCampo(TVC_Testo), c.width);
        column.visibile = c.visible;
        base.ColonnaInsertAt(column, base.count());
    }
    TipoVisteList views;
    views.ColonnaListSet(base);
    // Copied once all columns are in place, so the two views differ in number, name and visibility
    // but not in their columns.
    ColonnaList complete = base;
    complete.nrVista = 2;
    complete.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA), lang), true);
    for (qint32 ncd : {StructFaiStatistica::NcdSectionXml, StructFaiStatistica::NcdIdXml,
                       StructFaiStatistica::NcdValueXml})
        complete.NcdSetVisibile(ncd, true);
    views.ColonnaListSet(complete);
    views.SetDefaultNrVista(1);
    table->SetVisteList(views);
}
