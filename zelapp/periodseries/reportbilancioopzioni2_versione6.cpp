/*
 * Fills the version 6 options of the balance sheet with defaults and carries them to and from XML.
 * The constructor calls RiempiValoriDiDefault, and FromXml then lays a stored composition over
 * those defaults, so the two must run in that order. The common options and the page parts go
 * through the functions of ReportBilancioXml, while the budget flag, the row flags, the row list,
 * the style and the subdivision are handled here.
 */
#include "zelapp/periodseries/reportbilancioopzioni2_versione6.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "system/xmlserialiser.h"
#include "zelapp/periodseries/reportbilancioopzioni_xml.h"
#include "zelapp/texts/reportbilanciotext.h"

const char *const ReportBilancioOpzioni2_Versione6::XML_NAME = "ReportBilancioOpzioni2";
const char *const ReportBilancioOpzioni2_Versione6::XML_CUSTOM_RIGA_LIST = "customRigaList";

ReportBilancioOpzioni2_Versione6::ReportBilancioOpzioni2_Versione6(ZelCartella *document)
{
    RiempiValoriDiDefault(document);
}

ReportBilancioOpzioni2_Versione6::~ReportBilancioOpzioni2_Versione6() = default;

void ReportBilancioOpzioni2_Versione6::RiempiValoriDiDefault(ZelCartella *document)
{
    // Named with its class because the InitValues of this record is empty: a plain call would
    // leave the base part as it was.
    ParametriDlgXML::InitValues();

    conNumeriConto = false;
    conSaldoPrecedente = false;
    conPaginaIniziale = false;
    conSaldiAZero = false;
    conBudget = false;
    conData = false;
    conNumeriPagina = false;
    conPercentuali = true;
    conImportiInDivisa = true;
    conMovimentoConto = true;

    parametriReport.EscludiConti(TriStateBool(false));
    parametriReport.IncludiContiConMovimenti(TriStateBool(false));
    parametriReport.IncludiContiSaldoZero(TriStateBool(false));
    parametriReport.IncludiGruppiSaldoZero(TriStateBool(false));

    csFontName = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->fontName : QString();

    csIntestazione3.clear();
    csIntestazione4.clear();
    csIntestazione4Periodo.clear();
    csInt_CurrentBil.clear();
    csInt_CurrentBilPeriodo.clear();
    csInt_PrecBil.clear();
    csInt_CurrentCE.clear();
    csInt_CurrentCEPeriodo.clear();
    csInt_PrecCE.clear();

    paramContiPeriodo.InitValues();
    // The qualified call resets the base part alone, whatever DatiStileReport does in an override.
    parametriStile.ParametriDlgXML::InitValues();

    // With a null document the first two header lines and the texts are left as they are.
    if (document) {
        csIntestazione1 = document->GetDatiBase().intestazione1;
        csIntestazione2 = document->GetDatiBase().intestazione2;
        const LangModule *lang = document->LangCurrent();
        const ReportBilancioText::TextId ids[] = {
            ReportBilancioText::REP_NCD_TXT_UTILE, ReportBilancioText::REP_NCD_TXT_PERDITA,
            ReportBilancioText::REP_NCD_TXT_UTILEPERDITA, ReportBilancioText::REP_NCD_TXT_IMPORTOZERO,
            ReportBilancioText::REP_NCD_TXT_BUDGET};
        // Text i goes to field i + 1: REP_NCD_TXT_UTILE to field 1, REP_NCD_TXT_BUDGET to field 5.
        // The limit has to follow the length of ids.
        for (int i = 0; i < 5; ++i)
            ccTesti.CampoDatiSet(i + 1, ReportBilancioText(ids[i]).translate(lang));
    }
    // Taken last, so that the original texts equal the defaults just filled in.
    ccTestiOri = ccTesti;
}

QDomDocument ReportBilancioOpzioni2_Versione6::CopiaCustomRigaList(const QDomNode &element)
{
    // A fresh document has no root element, which is what ToXml tests to leave the list out. Qt's
    // DOM nodes are handles to shared data, so the element is copied to keep the result
    // independent of the source tree.
    QDomDocument doc{QLatin1String(XML_CUSTOM_RIGA_LIST)};
    const QDomElement list = element.firstChildElement(QLatin1String(XML_CUSTOM_RIGA_LIST));
    if (!list.isNull())
        XmlSerialiser::AppendCopy(doc, list);
    return doc;
}

QDomNode ReportBilancioOpzioni2_Versione6::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));

    XmlSerialiser::BoolToXml(QStringLiteral("conBudget"), conBudget, element);
    ReportBilancioXml::OpzioniComuniToXml(*this, element);

    XmlSerialiser::StringToXml(QStringLiteral("parametriReport"), parametriReport.GetVariabile(), element);

    // A copy: the record keeps its own list, so every call writes it.
    const QDomElement list = customRigaList.documentElement();
    if (!list.isNull())
        XmlSerialiser::AppendCopy(element, list);

    ReportBilancioXml::PartiPaginaToXml(*this, element);
    XmlSerialiser::NodeToXml(QStringLiteral("parametriStile"), parametriStile.ToXml(), element);
    XmlSerialiser::NodeToXml(QStringLiteral("paramContiPeriodo"), paramContiPeriodo.ToXml(), element);

    XmlSerialiser::AppendCopy(element, ParametriDlgXML::ToXml());
    return element;
}

void ReportBilancioOpzioni2_Versione6::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    ParametriDlgXML::FromXml(from);

    XmlSerialiser::XmlToBool(from, QStringLiteral("conBudget"), conBudget);
    ReportBilancioXml::OpzioniComuniFromXml(from, *this);

    // Unlike the other options, a composition without row options clears
    // them.
    QString flags;
    XmlSerialiser::XmlToQString(from, QStringLiteral("parametriReport"), flags);
    parametriReport.SetVariabile(flags);

    ReportBilancioXml::PartiPaginaFromXml(from, *this);
    XmlSerialiser::ChildFromXml(from, QStringLiteral("paramContiPeriodo"), paramContiPeriodo);
    XmlSerialiser::ChildFromXml(from, QStringLiteral("parametriStile"), parametriStile);

    // Replaced, not merged: rows from an earlier reading don't survive.
    customRigaList = CopiaCustomRigaList(from);
}
