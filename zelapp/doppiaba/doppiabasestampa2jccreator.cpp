#include "zelapp/doppiaba/doppiabasestampa2jccreator.h"

#include "base/common/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/tipofile.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/doppiaba/reportsezionidoppiagruppi.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/parametrireport.h"

namespace {
const int kD2jcNcdParametri = 15000;
}

DoppiaBaseStampa2JCCreator::DoppiaBaseStampa2JCCreator(ContDoppia *conta)
    : m_conta(conta)
    , m_parametri(new ReportBilancioPerGruppi_Parametri(static_cast<ContBase *>(conta), kD2jcNcdParametri))
    , m_report(new ReportSezioniDoppiaGruppi(conta, *m_parametri, kD2jcNcdParametri))
{
}

DoppiaBaseStampa2JCCreator::~DoppiaBaseStampa2JCCreator() = default;

bool DoppiaBaseStampa2JCCreator::ModificaParametri(QWidget *)
{
    return false;
}

bool DoppiaBaseStampa2JCCreator::SetParametri(const IPreferiti &list, const QString &name)
{
    return IReportCreator::SetParametri(list, name);
}

bool DoppiaBaseStampa2JCCreator::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    if (!m_conta || !m_conta->GetTabConti())
        return false;
    list.GetParametriPreferito(name, *m_parametri);
    // The tree the dialog edits is that of a statement computed now, with
    // the options of the loaded composition on its rows.
    m_report.reset(new ReportSezioniDoppiaGruppi(m_conta, *m_parametri, kD2jcNcdParametri));
    m_report->AggiornaDatiReport_Normale();
    IReportItem *root = m_report->Root();
    QString newName;
    if (!EseguiDialogo(list, name, newName, root, parent))
        return false;
    if (ZDTabDati *table = m_report->GetTabDati()) {
        root->SalvaParametriRiga(table, kD2jcNcdParametri, 0);
        m_parametri->LeggiParametriRiga(table);
        m_parametri->CancellaParametriRiga(table);
    }
    if (ParametriReport *options = root->Parametri())
        m_parametri->SetParametriReport(options->GetVariabile());
    if (newName != name && name != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        list.EliminaPreferito(name);
    list.SetParametriPreferito(newName, *m_parametri);
    name = newName;
    return true;
}

bool DoppiaBaseStampa2JCCreator::EseguiDialogo(IPreferiti &, const QString &, QString &, IReportItem *, QWidget *)
{
    return false;
}

ParametriDlgXML *DoppiaBaseStampa2JCCreator::paramDlgXml()
{
    return m_parametri.get();
}

bool DoppiaBaseStampa2JCCreator::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                               const QSizeF &, const QMarginsF &margins)
{
    m_errori.clear();
    if (!document || !styleSheet)
        return false;
    // A statement object computes once; a build takes a fresh one so that
    // every layout of the preview shows the books as they are now.
    m_report.reset(new ReportSezioniDoppiaGruppi(m_conta, *m_parametri, kD2jcNcdParametri));
    m_report->AggiornaDatiReport_Normale();
    if (m_report->Errori()) {
        if (MsgMgr *mgr = ToolMgr::GetMsgMgr()) {
            mgr->SetMsgDisplay(true);
            for (const TipoMessaggio &m : m_report->GetErrori())
                mgr->Aggiungi(m);
        }
    }
    return m_report->Stampa(*document, *styleSheet, margins);
}

Qt::Orientation DoppiaBaseStampa2JCCreator::OrientamentoPagina()
{
    const DatiStileReport &stile = m_parametri->parametriStile;
    QString testo = stile.csOrientamento;
    if (testo == QLatin1String("auto"))
        testo = stile.csOrientamentoAuto;
    return testo == QLatin1String("landscape") ? Qt::Horizontal : Qt::Vertical;
}

QString DoppiaBaseStampa2JCCreator::TitoloReport()
{
    QStringList parti;
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    const QString file = doc ? TipoFile::EstraiFileName(doc->GetNomeFile(), true) : QString();
    if (!file.isEmpty())
        parti << file;
    if (!m_parametri->csDescrizioneParametri.isEmpty())
        parti << m_parametri->csDescrizioneParametri;
    return parti.join(QLatin1Char(' '));
}
