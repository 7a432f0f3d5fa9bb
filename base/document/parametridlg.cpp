/*
 * Moves dialog settings between memory, numbered fields in a document's system-key rows, and XML.
 * The row path goes from document to key table to row list and passes through a temporary field
 * record, filled or read by virtual converters, so a derived record that overrides them travels
 * the same way. The XML path writes one element per member. ParametriVisteXML replaces both XML
 * directions with a single held node, which its view methods edit in place.
 */
#include "base/document/parametridlg.h"

#include "base/data/rigalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/contcampo.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

const char *const ParametriDlgXML::XML_NAME = "ParametriDlgCC_default";

namespace {
// Gives null for a missing document and for one without the key table alike, so the document
// overloads need a single test.
RigaList *sysKeyRows(const ZelCartella *document)
{
    if (!document)
        return nullptr;
    ZDTabDati *table = document->GetSysKeyTable();
    return table ? table->GetRigaList() : nullptr;
}
} // namespace

void ParametriDlgCC::ConvertFrom_Map(const QMap<QString, QString> &options)
{
    Q_UNUSED(options)
}

void ParametriDlgCC::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    // Zero is stored as an absent field, so an absent field reads as 0.
    lastPage = qint32(record.CampoDatiGetli(base + 1));
}

void ParametriDlgCC::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    record.CampoDatiSetli(base + 1, lastPage);
}

bool ParametriDlgCC::SysKey_SetValue(RigaList *rows, const QString &section, const QString &key,
                                     const QString &subKey) const
{
    if (!rows)
        return false;
    // The record starts empty, so the rows receive just what the virtual converter writes. With
    // base 0, a lastPage of 3 goes into field 1.
    ContCampo record;
    ConvertTo_ContCampo(record, 0);
    return rows->SysKey_ContCampoSet(record, section, key, subKey);
}

bool ParametriDlgCC::SysKey_SetValue(ZelCartella *document, const QString &section, const QString &key) const
{
    RigaList *rows = sysKeyRows(document);
    return rows && SysKey_SetValue(rows, section, key, QString());
}

// A failed lookup leaves the members as they were. A record that is found overwrites lastPage even
// when its field is absent, which gives 0.
bool ParametriDlgCC::SysKey_GetValue(const RigaList *rows, const QString &section, const QString &key,
                                     const QString &subKey)
{
    if (!rows)
        return false;
    ContCampo record;
    if (!rows->SysKey_ContCampoGet(record, section, key, subKey))
        return false;
    ConvertFrom_ContCampo(record, 0);
    return true;
}

bool ParametriDlgCC::SysKey_GetValue(const ZelCartella *document, const QString &section, const QString &key)
{
    const RigaList *rows = sysKeyRows(document);
    return rows && SysKey_GetValue(rows, section, key, QString());
}

ParametriDlgXML::ParametriDlgXML()
{
    // A constructor cannot reach an override in a derived class, whose members do not exist yet. A
    // derived record must therefore set its own defaults in its own constructor.
    ParametriDlgXML::InitValues();
}

void ParametriDlgXML::InitValues()
{
    lastPage = 0;
    csDescrizioneParametri.clear();
    apriDialogoImpostazioni = true;
    soloLettura = false;
}

void ParametriDlgXML::FromXml(const QDomNode &node)
{
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    if (from.isNull())
        return;
    XmlSerialiser::XmlToi(from, QStringLiteral("lastPage"), lastPage);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csDescrizioneParametri"), csDescrizioneParametri);
    XmlSerialiser::XmlToBool(from, QStringLiteral("apriDialogoImpostazioni"), apriDialogoImpostazioni);
    XmlSerialiser::XmlToBool(from, QStringLiteral("soloLettura"), soloLettura);
}

QDomNode ParametriDlgXML::ToXml() const
{
    QDomElement element =
        XmlSerialiser::ThreadDoc(QStringLiteral("ParametriDlgXML")).createElement(QLatin1String(XML_NAME));
    // Zero is passed on as the text "0" here, unlike in the field record, where it is an absent
    // field.
    XmlSerialiser::CreateNode(QStringLiteral("lastPage"), QString::number(lastPage), element);
    XmlSerialiser::StringToXml(QStringLiteral("csDescrizioneParametri"), csDescrizioneParametri, element);
    XmlSerialiser::BoolToXml(QStringLiteral("apriDialogoImpostazioni"), apriDialogoImpostazioni, element);
    XmlSerialiser::BoolToXml(QStringLiteral("soloLettura"), soloLettura, element);
    return element;
}

void ParametriDlgXML::FromXmlChild(const QDomNode &node, const QString &name, ParametriDlgXML &record)
{
    const QDomElement child = node.firstChildElement(name);
    if (!child.isNull())
        record.FromXml(child);
}

void ParametriDlgXML::ToXmlChild(QDomNode parent, const QString &name, const ParametriDlgXML &record)
{
    XmlSerialiser::NodeToXml(name, record.ToXml(), parent);
}

void ParametriVisteXML::FromXml(const QDomNode &node)
{
    // The base reader is not called, so lastPage, the description and the two flags keep their
    // values whatever the node holds.
    m_contenuto = node;
}

QDomNode ParametriVisteXML::ToXml() const
{
    return m_contenuto;
}

void ParametriVisteXML::GetParamVistaList(ZDTabDati *table) const
{
    if (!table)
        return;
    // The content holds differences, so it is read over the table's current views and the whole
    // list is then set back.
    TipoVisteList views = table->GetVisteList();
    views.FromXml(m_contenuto);
    table->SetVisteList(views);
}

void ParametriVisteXML::ClearParamVista()
{
    const QDomElement old = m_contenuto.firstChildElement(QStringLiteral("tipoVisteList"));
    if (!old.isNull())
        m_contenuto.removeChild(old);
}

void ParametriVisteXML::SetParamDiffVistaList(const TipoVisteList *views, const TipoVisteList *reference)
{
    if (!views || !reference || m_contenuto.isNull())
        return;
    // Clearing comes before the null test on the difference: when there is none, an earlier stored
    // layout must go too.
    ClearParamVista();
    const QDomElement diff = views->DiffToXml(reference);
    if (diff.isNull())
        return;
    QDomDocument owner = m_contenuto.ownerDocument();
    // The import is deep: with false, the element would arrive without its children.
    m_contenuto.appendChild(owner.isNull() ? QDomNode(diff) : owner.importNode(diff, true));
}
