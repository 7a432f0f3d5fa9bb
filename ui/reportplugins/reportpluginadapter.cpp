/*
 * Lets a report plug-in act as a report creator by feeding it an in-memory XML export of the
 * document. A flag decides whether the next layout needs a new export: an accepted parameter
 * dialog clears it, a successful AggiornaDati sets it, and CreaDocumento exports first when it is
 * clear. ParametriDlgAdapter loads and saves the plug-in's parameters as XML for stored
 * compositions.
 */
#include "ui/reportplugins/reportpluginadapter.h"

#include "base/common/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/xmlserialiser.h"
#include "zelapp/archive/cb_archiviato.h"
#include "zelapp/plugins/ireportplugin.h"

#include <QBuffer>
#include <QDomDocument>
#include <QDomElement>

ParametriDlgAdapter::ParametriDlgAdapter(IReportPlugin *plugin)
    : m_plugin(plugin)
{
}

void ParametriDlgAdapter::FromXml(const QDomNode &node)
{
    // A null node leaves both the base record and the plug-in as they were.
    if (node.isNull())
        return;
    const QDomNode own = XmlSerialiser::ChildOrSelf(node, m_plugin->GetClassId());
    ParametriDlgXML::FromXml(own);
    m_plugin->SetParametri(own);
}

QDomNode ParametriDlgAdapter::ToXml() const
{
    const QString id = m_plugin->GetClassId();
    QDomDocument doc(id);
    QDomElement root = doc.createElement(id);
    doc.appendChild(root);
    XmlSerialiser::AppendCopy(root, m_plugin->GetParametri());
    XmlSerialiser::AppendCopy(root, ParametriDlgXML::ToXml());
    return root;
}

const char *const ReportPluginAdapter::INCLUDI_INIZIALE = "aBcdefghilmn";
const char *const ReportPluginAdapter::OPZIONI_XML_INIZIALI = "abC";

// Esporta is virtual, but called from here it runs this class's version, not an override in a
// derived class.
ReportPluginAdapter::ReportPluginAdapter(ZelCartella *document, IReportPlugin *plugin)
    : m_cartella(document)
    , m_plugin(plugin)
{
    // The plug-in gets data at once; it stays marked old, so the first
    // layout exports again with the plug-in's own options.
    if (m_cartella
        && Esporta({{QStringLiteral("export_include"), QLatin1String(INCLUDI_INIZIALE)},
                    {QStringLiteral("export_op_xml"), QLatin1String(OPZIONI_XML_INIZIALI)}}))
        m_plugin->SetDati(&m_dati);
}

bool ReportPluginAdapter::Esporta(const QMap<QString, QString> &options)
{
    if (!m_cartella)
        return false;
    CB_ArchiviaTo driver(m_cartella, ConvertTo_Parametri::Xml);
    if (!driver.Parametri())
        return false;
    // Defaults go first so that the caller's options, applied last, override them.
    driver.Parametri_GetValoriDefault();
    driver.Parametri()->shellExecute = false;
    driver.Parametri()->ConvertFrom_Map(options);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !driver.Archivia(&buffer))
        return false;
    buffer.close();
    // Replaced only after success, so a failed export leaves the previous bytes intact.
    m_dati = bytes;
    return true;
}

bool ReportPluginAdapter::AggiornaDati()
{
    if (!Esporta(m_plugin->GetParametriEsportazione()))
        return false;
    m_plugin->SetDati(&m_dati);
    m_datiAggiornati = true;
    return true;
}

bool ReportPluginAdapter::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                        const QSizeF &pageSize, const QMarginsF &margins)
{
    // The first layout exports, a second one without changes reuses the bytes, and after an
    // accepted dialog the next one exports again.
    if (!m_datiAggiornati && !AggiornaDati()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->AggiungiErrore(AppMsg(AppMsg::ERR_SCONOSCIUTO), m_plugin->GetClassName(), m_cartella);
        return false;
    }
    return m_plugin->CreaDocumento(document, styleSheet, pageSize, margins);
}

bool ReportPluginAdapter::ModificaParametri(QWidget *parent)
{
    if (!m_cartella || !m_plugin->ModificaParametri(parent))
        return false;
    m_datiAggiornati = false;
    return true;
}

bool ReportPluginAdapter::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    if (!m_cartella)
        return false;
    // The record holds no plug-in parameters itself; its FromXml and ToXml work on the live
    // plug-in. That is why the dialog's edits are in it when the favourite is stored, with no
    // copying in between.
    ParametriDlgAdapter record(m_plugin);
    list.GetParametriPreferito(name, record);
    if (!ModificaParametri(parent))
        return false;
    if (!list.SetParametriPreferito(name, record))
        return false;
    list.Salva(true);
    return true;
}

Qt::Orientation ReportPluginAdapter::OrientamentoPagina()
{
    // The plug-in's number is mapped, not cast: 1 is horizontal, and any other value, 0 included,
    // is vertical.
    return m_plugin->OrientamentoPagina() == 1 ? Qt::Horizontal : Qt::Vertical;
}

ZelCartella *ReportPluginAdapter::CartellaReport() const
{
    return m_cartella;
}

QString ReportPluginAdapter::TitoloReport()
{
    return m_plugin->GetClassName();
}
