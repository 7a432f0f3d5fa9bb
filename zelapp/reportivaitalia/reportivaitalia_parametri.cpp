/*
 * Gives the options their defaults and carries them to and from XML. InitValues sets a complete
 * starting state, FromXml lays the elements it finds over the current values, and ToXml writes the
 * fields into one element together with those of the base class. Fields are listed by hand in each
 * of the three, so a new option needs its line in InitValues, FromXml and ToXml, with the same
 * element name in the last two.
 */
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

#include "system/xmlserialiser.h"
#include "zelapp/reportivaitalia/reportivaitalia.h"

#include <QDomDocument>
#include <QDomElement>

// ToXml creates its element under this name and FromXml searches for it, so a stored element with
// another name would no longer be found as a child.
const char *const ReportIvaItalia_Parametri::XML_NAME = "ReportIvaItaliaParametri";

namespace {
// A field record stored whole: a field written empty is not listed, so the
// record is emptied before reading, or an adapt flag turned off or an
// empty text would come back as the value the record held before.
void riLeggiCampi(const QDomNode &from, const QString &name, ContCampo &record)
{
    const QDomElement element = from.firstChildElement(name);
    // Tested before the record is emptied, so that XML without this element leaves the current
    // margins or texts in place.
    if (element.isNull())
        return;
    // For ccMargini the reference is to the ContCampo base, so the assignment resets that part of
    // the object.
    record = ContCampo();
    record.FromXml(element);
}
} // namespace

ReportIvaItalia_Parametri::ReportIvaItalia_Parametri()
{
    // Inside a constructor the virtual call runs this class's version, even when a derived object
    // is being built.
    InitValues();
}

void ReportIvaItalia_Parametri::InitValues()
{
    // The base defaults come first, so the values set below prevail over them.
    ParametriDlgXML::InitValues();
    visualizzaDataOra = false;
    numerazioneAutomaticaProtocollo = false;
    stampaDefinitiva = false;
    ccMargini.MarginTop(10);
    ccMargini.MarginBottom(10);
    ccMargini.MarginLeft(15);
    ccMargini.MarginRight(15);
    registroRichiesto = QLatin1String(ReportIvaItalia::REGISTRO_UNICO);
    // From text, so that the stored form is "3000" and not a double's
    // six decimals.
    limiteImportoConFattura = CDecimal(QStringLiteral("3000"));
    limiteImportoSenzaFattura = CDecimal(QStringLiteral("3600"));
    applicaSoglia = true;
    ccTesti.CampoDatiSet(TESTO_IMPORTO_VUOTO, QStringLiteral("0.00"));
    // Copied after the empty-amount text is set, or the originals would lack it.
    ccTestiOri = ccTesti;
    periodo.periodoSpecificato = false;
}

void ReportIvaItalia_Parametri::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    // The base class reads from the same element, because ToXml puts the base fields inside it.
    ParametriDlgXML::FromXml(from);
    // Nothing is reset to defaults first: if limiteImportoSenzaFattura holds 5000 and the XML has
    // no such element, it stays 5000 and does not return to 3600.
    XmlSerialiser::XmlToBool(from, QStringLiteral("visualizzaDataOra"), visualizzaDataOra);
    XmlSerialiser::XmlToBool(from, QStringLiteral("numerazioneAutomaticaProtocollo"), numerazioneAutomaticaProtocollo);
    XmlSerialiser::XmlToBool(from, QStringLiteral("stampaDefinitiva"), stampaDefinitiva);
    XmlSerialiser::XmlToQString(from, QStringLiteral("registroRichiesto"), registroRichiesto);
    XmlSerialiser::XmlToDecimal(from, QStringLiteral("limiteImportoConFattura"), limiteImportoConFattura);
    XmlSerialiser::XmlToDecimal(from, QStringLiteral("limiteImportoSenzaFattura"), limiteImportoSenzaFattura);
    XmlSerialiser::XmlToBool(from, QStringLiteral("applicaSoglia"), applicaSoglia);
    riLeggiCampi(from, QStringLiteral("ccMargini"), ccMargini);
    riLeggiCampi(from, QStringLiteral("ccTesti"), ccTesti);
    // ToXml leaves this field out, so reading back what it wrote keeps the ccTestiOri already
    // held.
    riLeggiCampi(from, QStringLiteral("ccTestiOri"), ccTestiOri);
    XmlSerialiser::ChildFromXml(from, QStringLiteral("periodo"), periodo);
}

QDomNode ReportIvaItalia_Parametri::ToXml() const
{
    QDomDocument own = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME));
    // createElement does not insert the element into the document; the returned node has no parent
    // until the caller places it.
    QDomElement element = own.createElement(QLatin1String(XML_NAME));
    XmlSerialiser::BoolToXml(QStringLiteral("visualizzaDataOra"), visualizzaDataOra, element);
    XmlSerialiser::BoolToXml(QStringLiteral("numerazioneAutomaticaProtocollo"), numerazioneAutomaticaProtocollo, element);
    XmlSerialiser::BoolToXml(QStringLiteral("stampaDefinitiva"), stampaDefinitiva, element);
    XmlSerialiser::StringToXml(QStringLiteral("registroRichiesto"), registroRichiesto, element);
    XmlSerialiser::DecimalToXml(QStringLiteral("limiteImportoConFattura"), limiteImportoConFattura, element);
    XmlSerialiser::DecimalToXml(QStringLiteral("limiteImportoSenzaFattura"), limiteImportoSenzaFattura, element);
    XmlSerialiser::BoolToXml(QStringLiteral("applicaSoglia"), applicaSoglia, element);
    XmlSerialiser::NodeToXml(QStringLiteral("ccMargini"), ccMargini.ToXml(), element);
    XmlSerialiser::NodeToXml(QStringLiteral("ccTesti"), ccTesti.ToXml(), element);
    XmlSerialiser::NodeToXml(QStringLiteral("periodo"), periodo.ToXml(), element);
    XmlSerialiser::AppendCopy(element, ParametriDlgXML::ToXml());
    return element;
}
