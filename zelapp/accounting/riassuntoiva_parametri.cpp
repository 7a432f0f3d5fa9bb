/*
 * Holds the options of the VAT summary and moves them between three forms: the fields, a map of
 * text options and an XML element. Each conversion lets the base class handle its own part and
 * passes the nested period on to periodo, so both take part in every load and save. Defaults come
 * from one helper shared by the constructor and InitValues. The element names that ToXml writes
 * are the ones FromXml looks for, so a renamed option has to change in both.
 */
#include "zelapp/accounting/riassuntoiva_parametri.h"

#include "base/document/cmdexecute_param.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

const char *const RiassuntoIva_Parametri::XML_NAME = "RiassuntoIvaParametri";

RiassuntoIva_Parametri::RiassuntoIva_Parametri()
{
    initFlags();
    periodo.InitValues();
}

// With these defaults a transaction line stands under its code, the code under its rate and the
// rate under the fixed due or recoverable group; accounts add no level.
void RiassuntoIva_Parametri::initFlags()
{
    includiMov = true;
    includiCodici = true;
    includiConti = false;
    includiPerc = true;
    gruppiUtente = false;
    singoloCodice = false;
    singoloGruppo = false;
    tieniGruppiVuoti = false;
}

void RiassuntoIva_Parametri::InitValues()
{
    ParametriDlgXML::InitValues();
    initFlags();
    periodo.InitValues();
}

void RiassuntoIva_Parametri::ConvertFrom_Map(const QMap<QString, QString> &options)
{
    ParametriDlgXML::ConvertFrom_Map(options);
    // The letters B and C do not follow the order of the fields.
    const QString op = options.value(QStringLiteral("vat_op"));
    CmdExecute_param::SetBoolFromOptions(op, QLatin1Char('A'), includiMov);
    CmdExecute_param::SetBoolFromOptions(op, QLatin1Char('B'), includiConti);
    CmdExecute_param::SetBoolFromOptions(op, QLatin1Char('C'), includiCodici);
    CmdExecute_param::SetBoolFromOptions(op, QLatin1Char('D'), includiPerc);
    CmdExecute_param::SetBoolFromOptions(op, QLatin1Char('E'), gruppiUtente);
    CmdExecute_param::SetBoolFromOptions(op, QLatin1Char('F'), singoloCodice);
    CmdExecute_param::SetBoolFromOptions(op, QLatin1Char('G'), singoloGruppo);
    CmdExecute_param::SetBoolFromOptions(op, QLatin1Char('H'), tieniGruppiVuoti);
    // A missing key leaves the field as it was, while a key present with an empty value clears it.
    // Options can thus be laid over values loaded earlier.
    auto text = [&options](const char *key, QString &field) {
        const auto it = options.constFind(QLatin1String(key));
        if (it != options.constEnd())
            field = it.value();
    };
    text("vat_text", csSingoloCodice);
    text("group_text", csSingoloGruppo);
    text("vat_sort", csCampoPerSort);
    // The period gets the whole map and picks its own keys from it.
    periodo.ConvertFrom_Map(options);
}

void RiassuntoIva_Parametri::FromXml(const QDomNode &node)
{
    // The node may be the options element or its parent. If neither fits, the method returns
    // before touching a field, so the current values stay.
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    if (from.isNull())
        return;
    ParametriDlgXML::FromXml(from);
    XmlSerialiser::XmlToBool(from, QStringLiteral("includiMov"), includiMov);
    XmlSerialiser::XmlToBool(from, QStringLiteral("includiCodici"), includiCodici);
    XmlSerialiser::XmlToBool(from, QStringLiteral("includiConti"), includiConti);
    XmlSerialiser::XmlToBool(from, QStringLiteral("includiPerc"), includiPerc);
    XmlSerialiser::XmlToBool(from, QStringLiteral("gruppiUtente"), gruppiUtente);
    XmlSerialiser::XmlToBool(from, QStringLiteral("singoloCodice"), singoloCodice);
    XmlSerialiser::XmlToBool(from, QStringLiteral("singoloGruppo"), singoloGruppo);
    XmlSerialiser::XmlToBool(from, QStringLiteral("tieniGruppiVuoti"), tieniGruppiVuoti);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csSingoloCodice"), csSingoloCodice);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csSingoloGruppo"), csSingoloGruppo);
    FromXmlChild(from, QStringLiteral("periodo"), periodo);
}

QDomNode RiassuntoIva_Parametri::ToXml() const
{
    // The new element has no parent yet; the caller has to insert it into a tree.
    QDomElement e = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::BoolToXml(QStringLiteral("includiMov"), includiMov, e);
    XmlSerialiser::BoolToXml(QStringLiteral("includiCodici"), includiCodici, e);
    XmlSerialiser::BoolToXml(QStringLiteral("includiConti"), includiConti, e);
    XmlSerialiser::BoolToXml(QStringLiteral("includiPerc"), includiPerc, e);
    XmlSerialiser::BoolToXml(QStringLiteral("singoloCodice"), singoloCodice, e);
    XmlSerialiser::BoolToXml(QStringLiteral("singoloGruppo"), singoloGruppo, e);
    XmlSerialiser::BoolToXml(QStringLiteral("gruppiUtente"), gruppiUtente, e);
    XmlSerialiser::StringToXml(QStringLiteral("csSingoloCodice"), csSingoloCodice, e);
    XmlSerialiser::StringToXml(QStringLiteral("csSingoloGruppo"), csSingoloGruppo, e);
    XmlSerialiser::BoolToXml(QStringLiteral("tieniGruppiVuoti"), tieniGruppiVuoti, e);
    ToXmlChild(e, QStringLiteral("periodo"), periodo);
    // The base class's part goes into this same element, which is why FromXml hands from, and not
    // the node it was given, to the base class.
    XmlSerialiser::AppendCopy(e, ParametriDlgXML::ToXml());
    return e;
}
