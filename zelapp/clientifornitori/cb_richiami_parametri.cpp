/*
 * Keeps the settings of a payment reminder run and builds the style sheet of its letters. A new
 * record starts from the defaults, reading XML then overlays what the node holds, and writing
 * gives the fields back; one table drives the flags in both directions, so the two stay in step.
 * Loading and saving in a document go through the static helpers of the customer record, under
 * this record's own list id. The style part shares no state with the settings: it adds a fixed
 * rule table to the sheet it is given, after the base styles.
 */
#include "zelapp/clientifornitori/cb_richiami_parametri.h"

#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/xmlserialiser.h"
#include "zelapp/periodseries/reportbilancioopzioni_xml.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

#include <initializer_list>
#include <utility>

const char *const Richiami_Parametri::XML_NAME = "RichiamiParam";
// Key of the list the record is stored under in a document: with another value, records already
// saved under this one would no longer be found.
const char *const Richiami_Parametri::ID_PREFERITI = "RICHIAMI_CLIENTI";

namespace {

// The five flags in the order of their XML form.
struct RpFlag
{
    const char *name;
    // A pointer to member, not an address: one constant table serves every record, and
    // this->*member picks the field of the record at hand.
    bool Richiami_Parametri::*member;
};
// FromXml looks the flags up by name, so the row order shapes only what ToXml writes. A new flag
// needs a row here and a default in InitValues.
const RpFlag kRpFlags[] = {
    {"creaRegistrazioniRichiami", &Richiami_Parametri::creaRegistrazioniRichiami},
    {"soloFattureScadute", &Richiami_Parametri::soloFattureScadute},
    {"stampaEstratto", &Richiami_Parametri::stampaEstratto},
    {"stampaIntestazionePagina", &Richiami_Parametri::stampaIntestazionePagina},
    {"stampaTabellaRiepilogo", &Richiami_Parametri::stampaTabellaRiepilogo},
};

// The letters are Italian by default, whatever the program's language: the
// user edits them on the dialog's texts page.
const char kRpVerifica[] = "Vi preghiamo di verificare e di regolare le fatture scadute entro 10 giorni. "
                           "Se il vostro versamento si \xc3\xa8 incrociato con questo scritto, vogliate "
                           "considerarlo nullo.";
// The accented letter is written as its two UTF-8 bytes, hence fromUtf8 where the text is used. A
// hex escape swallows every hex digit that follows it: the blank after \xa8 keeps the "a" of
// "ancora" out of the escape.
const char kRpMalgrado[] = "Malgrado i nostri solleciti, constatiamo che l'importo menzionato di seguito "
                           "\xc3\xa8 ancora scoperto. ";

} // namespace

Richiami_Parametri::Richiami_Parametri()
{
    // A virtual call in a constructor never reaches an override of a further derived class; the
    // qualified name makes that plain.
    Richiami_Parametri::InitValues();
}

QString Richiami_Parametri::TestoPredefinito(int key)
{
    switch (key) {
    case TESTO_TITOLO_1:
        return QStringLiteral("Estratto conto");
    case TESTO_CORPO_1:
        return QStringLiteral("In allegato vi inviamo un estratto del vostro conto che presenta un saldo in nostro "
                              "favore. ")
               + QString::fromUtf8(kRpVerifica);
    case TESTO_TITOLO_2:
        return QStringLiteral("2. Richiamo");
    // Levels 2 and 3 share one default body and differ only in their title. Both end with the same
    // request to pay as the first letter, so a change to kRpVerifica alters the default of all
    // three bodies.
    case TESTO_CORPO_2:
    case TESTO_CORPO_3:
        return QString::fromUtf8(kRpMalgrado) + QString::fromUtf8(kRpVerifica);
    case TESTO_TITOLO_3:
        return QStringLiteral("3. Richiamo");
    case TESTO_SALUTI:
        return QStringLiteral("Cordiali saluti.");
    case TESTO_ZERO:
        return QStringLiteral("0.00");
    default:
        return QString();
    }
}

void Richiami_Parametri::InitValues()
{
    ParametriDlgXML::InitValues();
    // Starts from an empty record, so that no field outside keys 1 to NR_TESTI survives a reset.
    ccTesti = ContCampo();
    for (int key = 1; key <= NR_TESTI; ++key)
        ccTesti.CampoDatiSet(key, TestoPredefinito(key));
    // Taken after the loop, so that both records start with the same eight texts; from here on
    // they are separate and an edit of ccTesti leaves ccTestiOri as it is.
    ccTestiOri = ccTesti;
    creaRegistrazioniRichiami = true;
    soloFattureScadute = false;
    stampaEstratto = false;
    stampaIntestazionePagina = true;
    stampaTabellaRiepilogo = true;
}

void Richiami_Parametri::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    ParametriDlgXML::FromXml(from);
    // The field itself is passed, so a value found in the node lands directly in the record; the
    // defaults set by the constructor stand for whatever the node does not name.
    for (const RpFlag &f : kRpFlags)
        XmlSerialiser::XmlToBool(from, QLatin1String(f.name), this->*f.member);
    XmlSerialiser::ChildFromXml(from, QStringLiteral("ccMargini"), ccMargini);
    // Empty fields are left out of a field record's XML form: without
    // emptying first, a text the user cleared would come back as its
    // default on the next reading.
    if (!from.firstChildElement(QStringLiteral("ccTesti")).isNull())
        ccTesti = ContCampo();
    XmlSerialiser::ChildFromXml(from, QStringLiteral("ccTesti"), ccTesti);
    XmlSerialiser::ChildFromXml(from, QStringLiteral("ccTestiOri"), ccTestiOri);
}

QDomNode Richiami_Parametri::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    for (const RpFlag &f : kRpFlags)
        XmlSerialiser::BoolToXml(QLatin1String(f.name), this->*f.member, element);
    // Writes the margins and the two text records, the counterpart of the three ChildFromXml calls
    // in FromXml: the element names have to agree on both sides.
    ReportBilancioXml::PartiPaginaToXml(*this, element);
    const QDomNode base = ParametriDlgXML::ToXml();
    if (!base.isNull())
        XmlSerialiser::AppendCopy(element, base);
    return element;
}

bool Richiami_Parametri::CaricaDaDocumento(const ZelCartella *document)
{
    // The helper sees only the base type and the id. The id is what keeps this record apart from
    // the customer settings stored in the same document.
    return ClientiFornitori_Parametri::CaricaPreferitoDefault(document, QLatin1String(ID_PREFERITI), *this);
}

bool Richiami_Parametri::SalvaNelDocumento(ZelCartella *document) const
{
    return ClientiFornitori_Parametri::SalvaPreferitoDefault(document, QLatin1String(ID_PREFERITI), *this);
}

// ---- style sheet ------------------------------------------------------------

namespace {

struct RsRule
{
    const char *selector;
    // An initializer_list does not own its pairs. They live as long as the static table below
    // because each list is initialised in place there; an RsRule filled from a temporary list
    // would be left pointing at pairs that are gone.
    std::initializer_list<std::pair<const char *, const char *>> attributes;
};

} // namespace

void Richiami_Stile::ApplyStyle(Report::CssStyleSheet &sheet)
{
    // The base styles go in first, so that the letter's rules are added on top of them and not the
    // other way round.
    StyleBuilder::ApplyStyle(sheet);
    // Properties by the report engine's attribute names, values as written.
    static const RsRule rules[] = {
        {"body", {{"font-family", "verdana,arial,helvetica"}, {"font-size", "10"}}},
        {"phead", {{"border-bottom", "0px"}}},
        {"phead.table.header", {{"border-bottom", "0px"}, {"padding-bottom", "2em"}}},
        {"pfoot", {{"border-top", "0px"}}},
        {"table", {{"width", "auto"}}},
        {"table.header", {{"width", "100%"}}},
        {"td.header_left", {{"text-align", "left"}}},
        {"td.header_right", {{"text-align", "right"}}},
        {".header1", {{"font-size", "14"}, {"font-weight", "bold"}}},
        {".header2", {{"font-size", "11"}}},
        {".header3", {{"font-size", "10"}, {"text-align", "right"}}},
        {".address", {{"padding-left", "23em"}, {"padding-bottom", "8em"}}},
        {".closure", {{"padding-top", "2em"}}},
        {".date", {{"padding-left", "23em"}, {"padding-bottom", "2em"}}},
        {".title", {{"font-size", "14"}, {"font-weight", "bold"}, {"padding-bottom", "2em"}}},
        {".title2", {{"font-size", "14"}, {"font-weight", "bold"}}},
        {".title3", {{"font-size", "8"}, {"padding-top", "2em"}}},
        {"table.details", {{"margin-top", "2em"}, {"width", "100%"}}},
        {"thead td", {{"border-bottom", "1pt solid black"}, {"font-weight", "bold"}}},
        {"thead td.date", {{"font-size", "10"}, {"padding-left", "1em"}, {"text-align", "left"}}},
        {"thead td.description", {{"font-size", "10"}, {"text-align", "left"}}},
        {"thead td.amount", {{"font-size", "10"}, {"text-align", "right"}}},
        {"tr", {{"padding-bottom", "0.2em"}}},
        {"td.date", {{"padding-left", "1em"}}},
        {"td.description", {{"font-size", "10"}, {"text-align", "left"}}},
        {"td.amount", {{"font-size", "10"}, {"text-align", "right"}}},
        {"td.group", {{"font-weight", "bold"}, {"padding-top", "1em"}, {"text-align", "left"}}},
        {"tr.total td.description", {{"font-weight", "bold"}, {"text-decoration", "none"}}},
        {"tr.total td.amount",
         {{"border-top", "1px solid black"},
          {"border-bottom", "double-strong black"},
          {"font-weight", "bold"},
          {"padding-top", "0.5em"}}},
        {"tr.partial_total td.description", {{"font-weight", "bold"}}},
        {"tr.partial_total td.amount",
         {{"font-weight", "bold"}, {"border-top", "1px solid black"}, {"padding-bottom", "0.5em"}}},
        {"p.error", {{"color", "red"}}},
    };
    for (const RsRule &rule : rules) {
        // One style per table row, filled with that row's pairs: ".closure" gets a single
        // attribute, "tr.total td.amount" four. Names are turned into the engine's attribute ids,
        // while values are passed on as text.
        Report::CssStyle *style = sheet.AddStyle(QString::fromLatin1(rule.selector));
        for (const auto &attribute : rule.attributes)
            style->SetAttribute(Report::CssAttr::GetAttributeId(QString::fromLatin1(attribute.first)),
                                QString::fromLatin1(attribute.second));
    }
}
