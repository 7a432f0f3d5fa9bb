/*
 * Resets the four rates and the period and carries them to and from one XML element. ToXml and
 * FromXml use the same child names, so a name changed in one must change in the other, or the
 * stored value is no longer found. The period sits in a wrapper child of its own, while the base's
 * element is appended directly.
 */
#include "zelapp/plugins/resocontoivachasaldoparam.h"

#include "system/cdecimal.h"
#include "system/xmlserialiser.h"

const char *const ResocontoIvaChASaldoParam::XML_NAME = "resocontoIvaChASaldoParam";

namespace {

const char *const kPeriodo = "periodo";

} // namespace

ResocontoIvaChASaldoParam::ResocontoIvaChASaldoParam()
{
    // The rates start at 0 through their member initialisers, so the period is all that needs a
    // reset here.
    periodo.InitValues();
}

void ResocontoIvaChASaldoParam::InitValues()
{
    ParametriDlgXML::InitValues();
    percentualeAliquota1 = 0;
    percentualeAliquota2 = 0;
    percentualeAliquota1_2010 = 0;
    percentualeAliquota2_2010 = 0;
    periodo.InitValues();
}

void ResocontoIvaChASaldoParam::FromXml(const QDomNode &node)
{
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    if (from.isNull())
        return;
    // The base is handed this record's element, not its own, because ToXml appends the base's
    // element inside it.
    ParametriDlgXML::FromXml(from);
    XmlSerialiser::XmlToDouble(from, QStringLiteral("percentualeAliquota1"), percentualeAliquota1);
    XmlSerialiser::XmlToDouble(from, QStringLiteral("percentualeAliquota2"), percentualeAliquota2);
    XmlSerialiser::XmlToDouble(from, QStringLiteral("percentualeAliquota1_2010"), percentualeAliquota1_2010);
    XmlSerialiser::XmlToDouble(from, QStringLiteral("percentualeAliquota2_2010"), percentualeAliquota2_2010);
    ParametriDlgXML::FromXmlChild(from, QLatin1String(kPeriodo), periodo);
}

QDomNode ResocontoIvaChASaldoParam::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::DecimalToXml(QStringLiteral("percentualeAliquota1"), CDecimal(percentualeAliquota1), element);
    XmlSerialiser::DecimalToXml(QStringLiteral("percentualeAliquota2"), CDecimal(percentualeAliquota2), element);
    XmlSerialiser::DecimalToXml(QStringLiteral("percentualeAliquota1_2010"), CDecimal(percentualeAliquota1_2010),
                                element);
    XmlSerialiser::DecimalToXml(QStringLiteral("percentualeAliquota2_2010"), CDecimal(percentualeAliquota2_2010),
                                element);
    ParametriDlgXML::ToXmlChild(element, QLatin1String(kPeriodo), periodo);
    XmlSerialiser::AppendCopy(element, ParametriDlgXML::ToXml());
    return element;
}
