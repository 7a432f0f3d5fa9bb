/*
 * Fills the statement's options with defaults and moves them to and from two stored forms, XML and
 * a record of numbered fields. Three tables of member pointers pair the flags and texts with their
 * XML names and field numbers, and the four conversion methods loop over them, so one entry serves
 * both directions. The constructor sets up styles and translated texts first; a later read then
 * overwrites members in place. The style parameters travel through the XML methods here, the
 * period through both forms.
 */
#include "zelapp/zelcassa/reportsempliceopzioni.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "system/xmlserialiser.h"
#include "zelapp/periodseries/reportbilancioopzioni_xml.h"
#include "zelapp/reportlayout/styledefault.h"
#include "zelapp/zelcassa/reportsemplicetext.h"

// Names the element that ToXml writes and that FromXml looks for, so a changed value would no
// longer match compositions already stored.
const char *const ReportSempliceOpzioni::XML_NAME = "ReportSempliceOpzioni";

namespace {

// The text of each statement text 1..14.
const ReportSempliceText::TextId kRsoTestiDefault[ReportSempliceOpzioni::TESTI_NUMERO] = {
    ReportSempliceText::REP_NCD_TXT_CAT_TIT,       ReportSempliceText::REP_NCD_TXT_CAT_TIT_IMPORTO1,
    ReportSempliceText::REP_NCD_TXT_CAT_TIT_IMPORTO2, ReportSempliceText::REP_NCD_TXT_CAT_TOT,
    ReportSempliceText::REP_NCD_TXT_CAT_UTILE,     ReportSempliceText::REP_NCD_TXT_CAT_PERDITA,
    ReportSempliceText::REP_NCD_TXT_CONTI_TIT,     ReportSempliceText::REP_NCD_TXT_CONTI_TOT,
    ReportSempliceText::REP_NCD_TXT_CONTI_UTILE,   ReportSempliceText::REP_NCD_TXT_CONTI_PERDITA,
    ReportSempliceText::REP_NCD_TXT_PERC_TIT,      ReportSempliceText::REP_NCD_TXT_IMPORTOZERO,
    ReportSempliceText::REP_NCD_TXT_DIFFERENZA,    ReportSempliceText::REP_NCD_TXT_BUDGET,
};

// A bool is the number 1 when on and no value when off.
void rsoBoolToCc(ContCampo &record, int n, bool value)
{
    record.CampoDatiSetli(n, value ? 1 : 0);
}

bool rsoCcToBool(const ContCampo &record, int n)
{
    // Any non-zero number counts as on, not just the 1 that rsoBoolToCc writes.
    return record.CampoDatiGeti(n) != 0;
}

// The flags in the order of the XML form, with their field numbers.
struct RsoFlag
{
    // Stored compositions are read by this name, so it has to stay the same even if the member is
    // renamed.
    const char *name;
    bool ReportSempliceOpzioni::*member;
    // Offset added to the caller's base: with base 200, the 37 of conBudget lands in field 237.
    int field;
};
// The order here is the order of the elements in the XML, where the texts of kRsoTesti come
// between this table and kRsoFlagsStampa. Field numbers need not follow it, but must stay unique
// across the three tables because all are added to the same base.
const RsoFlag kRsoFlagsCon[] = {
    {"conBudget", &ReportSempliceOpzioni::conBudget, 37},
    {"conData", &ReportSempliceOpzioni::conData, 38},
    {"conMovimentoConto", &ReportSempliceOpzioni::conMovimentoConto, 36},
    {"conNumeriConto", &ReportSempliceOpzioni::conNumeriConto, 30},
    {"conNumeriPagina", &ReportSempliceOpzioni::conNumeriPagina, 39},
    {"conPaginaIniziale", &ReportSempliceOpzioni::conPaginaIniziale, 34},
    {"conPercentuali", &ReportSempliceOpzioni::conPercentuali, 32},
    {"conSaldiAZero", &ReportSempliceOpzioni::conSaldiAZero, 35},
    {"conSaldoPrecedente", &ReportSempliceOpzioni::conSaldoPrecedente, 31},
};
const RsoFlag kRsoFlagsStampa[] = {
    {"finePaginaDopoConti", &ReportSempliceOpzioni::finePaginaDopoConti, 22},
    {"stampaCategorie", &ReportSempliceOpzioni::stampaCategorie, 21},
    {"stampaConti", &ReportSempliceOpzioni::stampaConti, 20},
};

struct RsoTesto
{
    const char *name;
    QString ReportSempliceOpzioni::*member;
    int field; // 0: no numbered field
};
// The numbered texts take offsets 10 to 19, just below the flags, which start at 20. csFontName
// has 0 and so is skipped by the numbered form.
const RsoTesto kRsoTesti[] = {
    {"csFontName", &ReportSempliceOpzioni::csFontName, 0},
    {"csInt_Cat_Prec", &ReportSempliceOpzioni::csInt_Cat_Prec, 16},
    {"csInt_Conti_Importo1", &ReportSempliceOpzioni::csInt_Conti_Importo1, 14},
    {"csInt_Conti_Importo1Periodo", &ReportSempliceOpzioni::csInt_Conti_Importo1Periodo, 18},
    {"csInt_Conti_Importo2", &ReportSempliceOpzioni::csInt_Conti_Importo2, 15},
    {"csInt_Conti_Importo2Periodo", &ReportSempliceOpzioni::csInt_Conti_Importo2Periodo, 19},
    {"csIntestazione1", &ReportSempliceOpzioni::csIntestazione1, 10},
    {"csIntestazione2", &ReportSempliceOpzioni::csIntestazione2, 11},
    {"csIntestazione3", &ReportSempliceOpzioni::csIntestazione3, 12},
    {"csIntestazione4", &ReportSempliceOpzioni::csIntestazione4, 13},
    {"csIntestazione4Periodo", &ReportSempliceOpzioni::csIntestazione4Periodo, 17},
};

} // namespace

ReportSempliceOpzioni::ReportSempliceOpzioni(ZelCartella *document)
{
    CreaStili();
    const LangModule *lang = document ? document->LangCurrent() : nullptr;
    // Fields count from 1 and the table from 0: index 10 holds REP_NCD_TXT_PERC_TIT and fills
    // field 11, TESTO_PERCENTUALE, although that text's own id is 6. The table's order decides the
    // field, not the id.
    for (int i = 0; i < TESTI_NUMERO; ++i)
        ccTesti.CampoDatiSet(i + 1, ReportSempliceText(kRsoTestiDefault[i]).translate(lang));
    // Taken after the loop, so that both records start with the same translated defaults.
    ccTestiOri = ccTesti;
    // The base settings may not exist yet; the font name is then left empty.
    csFontName = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->fontName : QString();
}

ReportSempliceOpzioni::~ReportSempliceOpzioni() = default;

void ReportSempliceOpzioni::CreaStili()
{
    // Emptying the list first lets the method be called again without adding the ids 0 to 5 a
    // second time.
    parametriStile.CancellaTuttiStili();
    parametriStile.AggiungiStile(0, new StyleDefault());
    parametriStile.AggiungiStile(1, new StyleColor1());
    parametriStile.AggiungiStile(2, new StyleColor2());
    parametriStile.AggiungiStile(3, new StyleClassic1());
    parametriStile.AggiungiStile(4, new StyleColor3());
    parametriStile.AggiungiStile(5, new StyleColor4());
    // Set on each call, so rebuilding the styles also drops a selection made earlier; id 2 is
    // StyleColor2.
    parametriStile.stileSelezionato = 2;
}

QDomNode ReportSempliceOpzioni::ToXml() const
{
    QDomDocument own = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME));
    QDomElement element = own.createElement(QLatin1String(XML_NAME));
    for (const RsoFlag &f : kRsoFlagsCon)
        XmlSerialiser::BoolToXml(QLatin1String(f.name), this->*f.member, element);
    for (const RsoTesto &t : kRsoTesti)
        XmlSerialiser::StringToXml(QLatin1String(t.name), this->*t.member, element);
    for (const RsoFlag &f : kRsoFlagsStampa)
        XmlSerialiser::BoolToXml(QLatin1String(f.name), this->*f.member, element);
    ReportBilancioXml::PartiPaginaToXml(*this, element);
    XmlSerialiser::NodeToXml(QStringLiteral("parametriStile"), parametriStile.ToXml(), element);
    XmlSerialiser::NodeToXml(QStringLiteral("periodo"), periodo.ToXml(), element);
    // The settings of the base class go into this same element, which is why FromXml hands its
    // element to ParametriDlgXML::FromXml as well.
    XmlSerialiser::AppendCopy(element, ParametriDlgXML::ToXml());
    return element;
}

void ReportSempliceOpzioni::FromXml(const QDomNode &node)
{
    // A null node leaves the whole record as it was.
    if (node.isNull())
        return;
    // The caller may pass either the options element itself or a node that contains it.
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    ParametriDlgXML::FromXml(from);
    for (const RsoFlag &f : kRsoFlagsCon)
        XmlSerialiser::XmlToBool(from, QLatin1String(f.name), this->*f.member);
    for (const RsoTesto &t : kRsoTesti)
        XmlSerialiser::XmlToQString(from, QLatin1String(t.name), this->*t.member);
    for (const RsoFlag &f : kRsoFlagsStampa)
        XmlSerialiser::XmlToBool(from, QLatin1String(f.name), this->*f.member);

    ReportBilancioXml::PartiPaginaFromXml(from, *this);
    // The constructor has already run CreaStili, so the predefined styles exist when the stored
    // style parameters are read over them.
    XmlSerialiser::ChildFromXml(from, QStringLiteral("parametriStile"), parametriStile);
    XmlSerialiser::ChildFromXml(from, QStringLiteral("periodo"), periodo);
}

// Everything is written relative to base, so several records can share one ContCampo if their
// bases lie far enough apart. With base 2000, csIntestazione1 goes to 2010, stampaConti to 2020
// and the period starts from 3100.
void ReportSempliceOpzioni::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    for (const RsoTesto &t : kRsoTesti) {
        if (t.field != 0)
            record.CampoDatiSet(base + t.field, this->*t.member);
    }
    for (const RsoFlag &f : kRsoFlagsStampa)
        rsoBoolToCc(record, base + f.field, this->*f.member);
    for (const RsoFlag &f : kRsoFlagsCon)
        rsoBoolToCc(record, base + f.field, this->*f.member);
    // The distance of 1100 keeps the period's numbers away from this class's own offsets 10 to 39;
    // ConvertFrom_ContCampo must use the same one.
    periodo.ConvertTo_ContCampo(record, base + 1100);
}

// Mirrors ConvertTo_ContCampo offset by offset. Unlike FromXml it assigns every numbered text and
// flag whatever the record holds, so none of them keeps its earlier value.
void ReportSempliceOpzioni::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    for (const RsoTesto &t : kRsoTesti) {
        if (t.field != 0)
            this->*t.member = record.CampoDatiGet(base + t.field);
    }
    for (const RsoFlag &f : kRsoFlagsStampa)
        this->*f.member = rsoCcToBool(record, base + f.field);
    for (const RsoFlag &f : kRsoFlagsCon)
        this->*f.member = rsoCcToBool(record, base + f.field);
    periodo.ConvertFrom_ContCampo(record, base + 1100);
}
