/*
 * Holds the choices that drive the balance sheet report and carries them between the program, an
 * XML node and a flat record of numbered fields. The constructor fills in the defaults through
 * InitValues, which takes header lines and translated texts from the document file and builds the
 * list of styles. ToXml and FromXml share the common options and page parts with helpers in
 * ReportBilancioXml and handle the options of this statement themselves. The ContCampo pair
 * addresses its fields by offsets from a base number, and both directions must use the same
 * offsets. ReportBilancio later reads the resulting values while printing.
 */
#include "zelapp/doppiaba/reportbilancioopzioni.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "system/xmlserialiser.h"
#include "zelapp/periodseries/reportbilancioopzioni_xml.h"
#include "zelapp/reportlayout/styledefault.h"
#include "zelapp/texts/reportbilanciotext.h"

const char *const ReportBilancioOpzioni::XML_NAME = "ReportBilancioOpzioni";

namespace {

// The text of each statement text 1..20. Fields 13 to 17 take the
// off-balance texts and 18 to 20 budget and the two titles.
const ReportBilancioText::TextId kRboTestiDefault[ReportBilancioOpzioni::TESTI_NUMERO] = {
    ReportBilancioText::REP_NCD_TXT_ATTIVI,
    ReportBilancioText::REP_NCD_TXT_TOTATTIVI,
    ReportBilancioText::REP_NCD_TXT_PASSIVI,
    ReportBilancioText::REP_NCD_TXT_TOTPASSIVI,
    ReportBilancioText::REP_NCD_TXT_COSTI,
    ReportBilancioText::REP_NCD_TXT_TOTCOSTI,
    ReportBilancioText::REP_NCD_TXT_RICAVI,
    ReportBilancioText::REP_NCD_TXT_TOTRICAVI,
    ReportBilancioText::REP_NCD_TXT_UTILE,
    ReportBilancioText::REP_NCD_TXT_PERDITA,
    ReportBilancioText::REP_NCD_TXT_UTILEPERDITA,
    ReportBilancioText::REP_NCD_TXT_IMPORTOZERO,
    ReportBilancioText::REP_NCD_TXT_FUORIBILANCIO,
    ReportBilancioText::REP_NCD_TXT_FUORIBILANCIO_ATTIVI,
    ReportBilancioText::REP_NCD_TXT_FUORIBILANCIO_ATTIVI_TOT,
    ReportBilancioText::REP_NCD_TXT_FUORIBILANCIO_PASSIVI,
    ReportBilancioText::REP_NCD_TXT_FUORIBILANCIO_PASSIVI_TOT,
    ReportBilancioText::REP_NCD_TXT_BUDGET,
    ReportBilancioText::REP_NCD_TXT_BILANCIO,
    ReportBilancioText::REP_NCD_TXT_CONTO_ECONOMICO,
};

// Stores the flag as the number 1 or 0, so that false is written explicitly instead of leaving the
// field untouched.
void rboBoolToCc(ContCampo &record, int n, bool value)
{
    record.CampoDatiSetli(n, value ? 1 : 0);
}

// Any number other than 0 counts as true, not just the 1 written by rboBoolToCc.
bool rboCcToBool(const ContCampo &record, int n)
{
    return record.CampoDatiGeti(n) != 0;
}

} // namespace

// The document must be stored before InitValues runs, because the header lines, the language and
// the statement texts are read through it.
ReportBilancioOpzioni::ReportBilancioOpzioni(ZelCartella *document)
    : m_cartella(document)
{
    InitValues();
}

ReportBilancioOpzioni::~ReportBilancioOpzioni() = default;

// Brings the options back to their defaults and can be called again on a record already in use,
// which is why texts are cleared and flags set one by one.
void ReportBilancioOpzioni::InitValues()
{
    // Goes first, so that the defaults set below prevail over those of the base class.
    ParametriDlgXML::InitValues();

    // By default the statement prints classes 1 to 4; the two off-balance classes are set to false
    // further down and must be asked for.
    stampaAttivi = true;
    stampaPassivi = true;
    stampaCosti = true;
    stampaRicavi = true;

    csInt_CurrentBil.clear();
    csInt_CurrentBilPeriodo.clear();
    csInt_PrecBil.clear();
    csInt_CurrentCE.clear();
    csInt_CurrentCEPeriodo.clear();
    csInt_PrecCE.clear();
    csIntestazione1.clear();
    csIntestazione2.clear();
    csIntestazione3.clear();
    csIntestazione4.clear();
    csIntestazione4Periodo.clear();

    stampaFuoriBilancioAttivi = false;
    stampaFuoriBilancioPassivi = false;
    conNumeriConto = false;
    conSaldoPrecedente = false;
    conPaginaIniziale = false;
    conSaldiAZero = false;
    dueClassiPerPagina = false;
    conData = false;
    conNumeriPagina = false;
    // Affects the title of the result in the liabilities table: with a previous-year column and
    // opposite signs, the combined profit or loss text is used.
    perditaNeiPassivi = true;
    conPercentuali = true;
    conImportiInDivisa = true;
    conMovimentoConto = true;

    parametriReport.EscludiConti(TriStateBool(false));
    parametriReport.IncludiContiConMovimenti(TriStateBool(false));
    parametriReport.IncludiContiSaldoZero(TriStateBool(false));

    CreaStili();

    // Without a document the header lines remain empty and the statement texts are not filled,
    // since there is neither a file nor a language to take them from.
    if (m_cartella) {
        csIntestazione1 = m_cartella->GetDatiBase().intestazione1;
        csIntestazione2 = m_cartella->GetDatiBase().intestazione2;
        const LangModule *lang = m_cartella->LangCurrent();
        // Array positions start at 0 and text fields at 1: position 8, the profit text, goes to
        // field 9, where the printing looks for it. Inserting an entry in the array would shift
        // every text after it.
        for (int i = 0; i < TESTI_NUMERO; ++i)
            ccTesti.CampoDatiSet(i + 1, ReportBilancioText(kRboTestiDefault[i]).translate(lang));
    }
    // Copied only after the translation, so that the default texts remain available once ccTesti
    // is changed.
    ccTestiOri = ccTesti;

    // The global settings may not exist, in which case the font name is left empty.
    csFontName = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->fontName : QString();
}

// Rebuilds the list of styles under fixed numbers. The selected style is kept as such a number and
// is used by the printing to find the builder, so renumbering the styles would change what a
// stored selection means.
void ReportBilancioOpzioni::CreaStili()
{
    // InitValues may run more than once; emptying the list first keeps the styles from being added
    // a second time.
    parametriStile.CancellaTuttiStili();
    parametriStile.AggiungiStile(0, new StyleDefault());
    parametriStile.AggiungiStile(1, new StyleColor1());
    parametriStile.AggiungiStile(2, new StyleColor2());
    parametriStile.AggiungiStile(3, new StyleClassic1());
    parametriStile.AggiungiStile(4, new StyleColor3());
    parametriStile.AggiungiStile(5, new StyleColor4());
    // Number 2 is StyleColor2 in the list above; the default must be a number that was added, or
    // the printing finds no builder.
    parametriStile.stileSelezionato = 2;
}

// Builds one element named after XML_NAME, with the options as its children. The element names are
// repeated as literals in FromXml, so a change to one of them has to be made in both methods.
QDomNode ReportBilancioOpzioni::ToXml() const
{
    QDomDocument own = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME));
    QDomElement element = own.createElement(QLatin1String(XML_NAME));

    ReportBilancioXml::OpzioniComuniToXml(*this, element);

    XmlSerialiser::BoolToXml(QStringLiteral("dueClassiPerPagina"), dueClassiPerPagina, element);
    XmlSerialiser::BoolToXml(QStringLiteral("perditaNeiPassivi"), perditaNeiPassivi, element);
    XmlSerialiser::BoolToXml(QStringLiteral("stampaAttivi"), stampaAttivi, element);
    XmlSerialiser::BoolToXml(QStringLiteral("stampaCosti"), stampaCosti, element);
    XmlSerialiser::BoolToXml(QStringLiteral("stampaFuoriBilancioAttivi"), stampaFuoriBilancioAttivi, element);
    XmlSerialiser::BoolToXml(QStringLiteral("stampaFuoriBilancioPassivi"), stampaFuoriBilancioPassivi, element);
    XmlSerialiser::BoolToXml(QStringLiteral("stampaPassivi"), stampaPassivi, element);
    XmlSerialiser::BoolToXml(QStringLiteral("stampaRicavi"), stampaRicavi, element);

    // The flags about which accounts to include travel as one string, which FromXml hands back to
    // SetVariabile unread.
    XmlSerialiser::StringToXml(QStringLiteral("parametriReport"), parametriReport.GetVariabile(), element);

    ReportBilancioXml::PartiPaginaToXml(*this, element);
    XmlSerialiser::NodeToXml(QStringLiteral("periodo"), periodo.ToXml(), element);
    XmlSerialiser::NodeToXml(QStringLiteral("parametriStile"), parametriStile.ToXml(), element);

    // The base class writes a node of its own, and this is placed inside the element rather than
    // merged with the options around it.
    XmlSerialiser::AppendCopy(element, ParametriDlgXML::ToXml());
    return element;
}

// Reads into the existing record instead of resetting it first: a null node leaves each option as
// it was.
void ReportBilancioOpzioni::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    ParametriDlgXML::FromXml(from);

    ReportBilancioXml::OpzioniComuniFromXml(from, *this);

    XmlSerialiser::XmlToBool(from, QStringLiteral("dueClassiPerPagina"), dueClassiPerPagina);
    XmlSerialiser::XmlToBool(from, QStringLiteral("perditaNeiPassivi"), perditaNeiPassivi);
    XmlSerialiser::XmlToBool(from, QStringLiteral("stampaAttivi"), stampaAttivi);
    XmlSerialiser::XmlToBool(from, QStringLiteral("stampaCosti"), stampaCosti);
    XmlSerialiser::XmlToBool(from, QStringLiteral("stampaFuoriBilancioAttivi"), stampaFuoriBilancioAttivi);
    XmlSerialiser::XmlToBool(from, QStringLiteral("stampaFuoriBilancioPassivi"), stampaFuoriBilancioPassivi);
    XmlSerialiser::XmlToBool(from, QStringLiteral("stampaPassivi"), stampaPassivi);
    XmlSerialiser::XmlToBool(from, QStringLiteral("stampaRicavi"), stampaRicavi);

    // Without this element the flags keep their present values. An element that is there but empty
    // still counts, and passes an empty text on.
    const QDomElement flags = from.firstChildElement(QStringLiteral("parametriReport"));
    if (!flags.isNull())
        parametriReport.SetVariabile(flags.text());

    ReportBilancioXml::PartiPaginaFromXml(from, *this);
    XmlSerialiser::ChildFromXml(from, QStringLiteral("periodo"), periodo);
    XmlSerialiser::ChildFromXml(from, QStringLiteral("parametriStile"), parametriStile);
}

// Writes the options at fixed distances from base: with a base of 2000, stampaAttivi goes to field
// 2020 and the period starts from 3100. Records written with different bases into the same
// ContCampo must be far enough apart for these ranges not to overlap.
void ReportBilancioOpzioni::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    record.CampoDatiSet(base + 10, csIntestazione1);
    record.CampoDatiSet(base + 11, csIntestazione2);
    record.CampoDatiSet(base + 12, csIntestazione3);
    record.CampoDatiSet(base + 13, csIntestazione4);
    record.CampoDatiSet(base + 14, csInt_CurrentBil);
    record.CampoDatiSet(base + 15, csInt_PrecBil);
    record.CampoDatiSet(base + 16, csInt_CurrentCE);
    record.CampoDatiSet(base + 17, csInt_PrecCE);
    // The period variants come after the four plain captions instead of beside them, so offsets 14
    // to 19 do not follow the order in which the captions are declared in InitValues.
    record.CampoDatiSet(base + 18, csInt_CurrentBilPeriodo);
    record.CampoDatiSet(base + 19, csInt_CurrentCEPeriodo);
    rboBoolToCc(record, base + 20, stampaAttivi);
    rboBoolToCc(record, base + 21, stampaPassivi);
    rboBoolToCc(record, base + 22, stampaCosti);
    rboBoolToCc(record, base + 23, stampaRicavi);
    rboBoolToCc(record, base + 24, stampaFuoriBilancioAttivi);
    rboBoolToCc(record, base + 25, stampaFuoriBilancioPassivi);
    rboBoolToCc(record, base + 26, perditaNeiPassivi);
    rboBoolToCc(record, base + 30, conNumeriConto);
    rboBoolToCc(record, base + 31, conSaldoPrecedente);
    rboBoolToCc(record, base + 32, conPercentuali);
    rboBoolToCc(record, base + 33, conImportiInDivisa);
    rboBoolToCc(record, base + 34, conPaginaIniziale);
    rboBoolToCc(record, base + 35, conSaldiAZero);
    rboBoolToCc(record, base + 36, conMovimentoConto);
    rboBoolToCc(record, base + 37, dueClassiPerPagina);
    record.CampoDatiSet(base + 50, csIntestazione4Periodo);
    periodo.ConvertTo_ContCampo(record, base + 1100);
}

// Mirror of ConvertTo_ContCampo, offset by offset. Nothing checks the fields, so an offset changed
// on one side only would silently load the value of another option.
void ReportBilancioOpzioni::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    csIntestazione1 = record.CampoDatiGet(base + 10);
    csIntestazione2 = record.CampoDatiGet(base + 11);
    csIntestazione3 = record.CampoDatiGet(base + 12);
    csIntestazione4 = record.CampoDatiGet(base + 13);
    csInt_CurrentBil = record.CampoDatiGet(base + 14);
    csInt_PrecBil = record.CampoDatiGet(base + 15);
    csInt_CurrentCE = record.CampoDatiGet(base + 16);
    csInt_PrecCE = record.CampoDatiGet(base + 17);
    csInt_CurrentBilPeriodo = record.CampoDatiGet(base + 18);
    csInt_CurrentCEPeriodo = record.CampoDatiGet(base + 19);
    // Each flag is assigned whatever the field holds, so the record should have been filled by
    // ConvertTo_ContCampo with the same base.
    stampaAttivi = rboCcToBool(record, base + 20);
    stampaPassivi = rboCcToBool(record, base + 21);
    stampaCosti = rboCcToBool(record, base + 22);
    stampaRicavi = rboCcToBool(record, base + 23);
    stampaFuoriBilancioAttivi = rboCcToBool(record, base + 24);
    stampaFuoriBilancioPassivi = rboCcToBool(record, base + 25);
    perditaNeiPassivi = rboCcToBool(record, base + 26);
    conNumeriConto = rboCcToBool(record, base + 30);
    conSaldoPrecedente = rboCcToBool(record, base + 31);
    conPercentuali = rboCcToBool(record, base + 32);
    conImportiInDivisa = rboCcToBool(record, base + 33);
    conPaginaIniziale = rboCcToBool(record, base + 34);
    conSaldiAZero = rboCcToBool(record, base + 35);
    conMovimentoConto = rboCcToBool(record, base + 36);
    dueClassiPerPagina = rboCcToBool(record, base + 37);
    csIntestazione4Periodo = record.CampoDatiGet(base + 50);
    // The period reads its own fields from the same starting point at which it was written.
    periodo.ConvertFrom_ContCampo(record, base + 1100);
}
