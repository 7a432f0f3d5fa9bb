/*
 * Fills the options record of a balance statement with defaults, writes it as one XML element and
 * reads it back. The constructor fills in the defaults, so FromXml works on a complete record and
 * a sub-record absent from the node keeps its content. The row options and the custom row list are
 * instead replaced on each read, even by nothing. ToXml and FromXml are bound together only by the
 * element names, which have to agree on both sides.
 */
#include "zelapp/doppiaba/reportbilancioopzioni2_versione6.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "system/xmlserialiser.h"
#include "zelapp/doppiaba/reportbilanciotext.h"

// ToXml creates its element under this name and FromXml looks the record up by it.
const char *const ReportBilancioOpzioni2_Versione6::XML_NAME = "ReportBilancioOpzioni2";
// Names both the list element inside the record and the document that holds the list on its own.
const char *const ReportBilancioOpzioni2_Versione6::XML_CUSTOM_RIGA_LIST = "customRigaList";

namespace {
// An element holding the XML form of a sub-record, appended to parent.
void rbo6AppendSub(const QString &name, const QDomNode &content, QDomElement &parent)
{
    // The sub-record's own element ends up inside a wrapper called name. The wrapper is what tells
    // two records of the same type apart, such as ccTesti and ccTestiOri.
    XmlSerialiser::AppendCopy(XmlSerialiser::CreateNode(name, QString(), parent), content);
}

// The counterpart of rbo6AppendSub: it looks for the wrapper among the direct children only and
// hands the wrapper itself to the record. Without a wrapper the record is left untouched.
void rbo6ReadSub(const QDomNode &from, const QString &name, ContCampo &record)
{
    const QDomElement e = from.firstChildElement(name);
    if (!e.isNull())
        record.FromXml(e);
}

void rbo6ReadSub(const QDomNode &from, const QString &name, ParametriDlgXML &record)
{
    const QDomElement e = from.firstChildElement(name);
    if (!e.isNull())
        record.FromXml(e);
}
} // namespace

// The document is read only while the defaults are filled in; no pointer to it is stored here.
ReportBilancioOpzioni2_Versione6::ReportBilancioOpzioni2_Versione6(ZelCartella *document)
{
    RiempiValoriDiDefault(document);
}

ReportBilancioOpzioni2_Versione6::~ReportBilancioOpzioni2_Versione6() = default;

// Not a full reset: ccMargini and customRigaList are not touched, and with a null document the
// first two header rows and the texts also keep what they hold.
void ReportBilancioOpzioni2_Versione6::RiempiValoriDiDefault(ZelCartella *document)
{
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

    // The base settings may not exist yet; the font name is then empty.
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
    // The qualified call runs only the base class part, so the style's own settings keep their
    // values, whereas paramContiPeriodo above goes through its own InitValues.
    parametriStile.ParametriDlgXML::InitValues();

    if (document) {
        csIntestazione1 = document->GetDatiBase().intestazione1;
        csIntestazione2 = document->GetDatiBase().intestazione2;
        const LangModule *lang = document->LangCurrent();
        // The order here fixes the field numbers in ccTesti: profit goes to field 1, loss to 2,
        // profit and loss to 3, the zero amount to 4 and budget to 5. Stored records use the same
        // numbers, so a new text belongs at the end.
        const ReportBilancioText::TextId ids[] = {
            ReportBilancioText::REP_NCD_TXT_UTILE, ReportBilancioText::REP_NCD_TXT_PERDITA,
            ReportBilancioText::REP_NCD_TXT_UTILEPERDITA, ReportBilancioText::REP_NCD_TXT_IMPORTOZERO,
            ReportBilancioText::REP_NCD_TXT_BUDGET};
        // The bound has to follow the length of ids; the fields count from 1, hence i + 1.
        for (int i = 0; i < 5; ++i)
            ccTesti.CampoDatiSet(i + 1, ReportBilancioText(ids[i]).translate(lang));
    }
    // Keeps the starting texts beside the editable ones, so the two are equal until ccTesti
    // changes. It has to come after the loop, or it would miss the translated texts.
    ccTestiOri = ccTesti;
}

// Returns a document of its own with a deep copy of the list. DOM nodes are shared handles tied to
// their document, so keeping the found node would tie the record to the source. Without a list the
// result has no root element, which is what ToXml tests for.
QDomDocument ReportBilancioOpzioni2_Versione6::CopiaCustomRigaList(const QDomNode &element)
{
    QDomDocument doc{QLatin1String(XML_CUSTOM_RIGA_LIST)};
    const QDomElement list = element.firstChildElement(QLatin1String(XML_CUSTOM_RIGA_LIST));
    if (!list.isNull())
        doc.appendChild(doc.importNode(list, true));
    return doc;
}

// The element is created but not inserted in the thread's document; the caller places it.
QDomNode ReportBilancioOpzioni2_Versione6::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));

    XmlSerialiser::BoolToXml(QStringLiteral("conBudget"), conBudget, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conData"), conData, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conImportiInDivisa"), conImportiInDivisa, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conMovimentoConto"), conMovimentoConto, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conNumeriConto"), conNumeriConto, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conNumeriPagina"), conNumeriPagina, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conPaginaIniziale"), conPaginaIniziale, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conPercentuali"), conPercentuali, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conSaldiAZero"), conSaldiAZero, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conSaldoPrecedente"), conSaldoPrecedente, element);

    XmlSerialiser::StringToXml(QStringLiteral("csFontName"), csFontName, element);
    XmlSerialiser::StringToXml(QStringLiteral("csInt_CurrentBil"), csInt_CurrentBil, element);
    XmlSerialiser::StringToXml(QStringLiteral("csInt_CurrentBilPeriodo"), csInt_CurrentBilPeriodo, element);
    XmlSerialiser::StringToXml(QStringLiteral("csInt_CurrentCE"), csInt_CurrentCE, element);
    XmlSerialiser::StringToXml(QStringLiteral("csInt_CurrentCEPeriodo"), csInt_CurrentCEPeriodo, element);
    XmlSerialiser::StringToXml(QStringLiteral("csInt_PrecBil"), csInt_PrecBil, element);
    XmlSerialiser::StringToXml(QStringLiteral("csInt_PrecCE"), csInt_PrecCE, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione1"), csIntestazione1, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione2"), csIntestazione2, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione3"), csIntestazione3, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione4"), csIntestazione4, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione4Periodo"), csIntestazione4Periodo, element);

    // All row options travel as one string, which FromXml gives back to SetVariabile.
    XmlSerialiser::StringToXml(QStringLiteral("parametriReport"), parametriReport.GetVariabile(), element);

    // A copy: the record keeps its own list, so every call writes it.
    const QDomElement list = customRigaList.documentElement();
    // An empty list writes no element, and reading that record back gives an empty list again.
    if (!list.isNull())
        XmlSerialiser::AppendCopy(element, list);

    rbo6AppendSub(QStringLiteral("ccMargini"), ccMargini.ToXml(), element);
    rbo6AppendSub(QStringLiteral("ccTesti"), ccTesti.ToXml(), element);
    rbo6AppendSub(QStringLiteral("ccTestiOri"), ccTestiOri.ToXml(), element);
    rbo6AppendSub(QStringLiteral("parametriStile"), parametriStile.ToXml(), element);
    rbo6AppendSub(QStringLiteral("paramContiPeriodo"), paramContiPeriodo.ToXml(), element);

    // The base class adds its own element inside this one; FromXml hands the same record node to
    // the base class.
    XmlSerialiser::AppendCopy(element, ParametriDlgXML::ToXml());
    return element;
}

// A null node changes nothing, not even the row options and the list that a read otherwise
// replaces.
void ReportBilancioOpzioni2_Versione6::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    // Accepts either the record element itself or a node that has it as a child.
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    ParametriDlgXML::FromXml(from);

    XmlSerialiser::XmlToBool(from, QStringLiteral("conBudget"), conBudget);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conData"), conData);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conImportiInDivisa"), conImportiInDivisa);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conMovimentoConto"), conMovimentoConto);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conNumeriConto"), conNumeriConto);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conNumeriPagina"), conNumeriPagina);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conPaginaIniziale"), conPaginaIniziale);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conPercentuali"), conPercentuali);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conSaldiAZero"), conSaldiAZero);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conSaldoPrecedente"), conSaldoPrecedente);

    XmlSerialiser::XmlToQString(from, QStringLiteral("csFontName"), csFontName);
    // Pairs each element name with its member, because these headers are CStringW while the reader
    // fills a QString.
    const struct {
        const char *name;
        CStringW *text;
    } kHeaders[] = {{"csInt_CurrentBil", &csInt_CurrentBil},
                    {"csInt_CurrentBilPeriodo", &csInt_CurrentBilPeriodo},
                    {"csInt_CurrentCE", &csInt_CurrentCE},
                    {"csInt_CurrentCEPeriodo", &csInt_CurrentCEPeriodo},
                    {"csInt_PrecBil", &csInt_PrecBil},
                    {"csInt_PrecCE", &csInt_PrecCE}};
    for (const auto &header : kHeaders) {
        // Starts from the current text, so when the element is absent the assignment below puts
        // the same text back instead of clearing the header.
        QString text = *header.text;
        XmlSerialiser::XmlToQString(from, QLatin1String(header.name), text);
        *header.text = text;
    }
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione1"), csIntestazione1);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione2"), csIntestazione2);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione3"), csIntestazione3);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione4"), csIntestazione4);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione4Periodo"), csIntestazione4Periodo);

    // Unlike the other options, a composition without row options clears
    // them.
    QString flags;
    XmlSerialiser::XmlToQString(from, QStringLiteral("parametriReport"), flags);
    parametriReport.SetVariabile(flags);

    rbo6ReadSub(from, QStringLiteral("ccMargini"), ccMargini);
    rbo6ReadSub(from, QStringLiteral("ccTesti"), ccTesti);
    rbo6ReadSub(from, QStringLiteral("ccTestiOri"), ccTestiOri);
    rbo6ReadSub(from, QStringLiteral("paramContiPeriodo"), paramContiPeriodo);
    rbo6ReadSub(from, QStringLiteral("parametriStile"), parametriStile);

    // Assigned without a test: a record without a list drops the one held before. Being a copy, it
    // does not depend on the document that was read.
    customRigaList = CopiaCustomRigaList(from);
}
