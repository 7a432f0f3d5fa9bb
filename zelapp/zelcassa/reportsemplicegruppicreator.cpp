#include "zelapp/zelcassa/reportsemplicegruppicreator.h"

#include "base/common/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/tipofile.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/parametrireport.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsezionisemplicegruppi.h"

namespace {
const int kRsgcNcdParametri = 15000;

// A tree's row options into the record: through the options column of its
// period table, which is left empty; then the tree's report-wide options.
void rsgcRiprendiOpzioni(ReportBilancioPerGruppi_Parametri &parametri, IReportItem *root, ZDTabDati *table)
{
    if (!root)
        return;
    if (table) {
        root->SalvaParametriRiga(table, kRsgcNcdParametri, 0);
        parametri.LeggiParametriRiga(table);
        parametri.CancellaParametriRiga(table);
    }
    if (ParametriReport *options = root->Parametri())
        parametri.SetParametriReport(options->GetVariabile());
}
} // namespace

ReportSempliceGruppiCreator::ReportSempliceGruppiCreator(ContCassa *conta)
    : m_conta(conta)
    , m_parametri(new ReportBilancioPerGruppi_Parametri(static_cast<ContBase *>(conta), kRsgcNcdParametri))
    , m_report(new ReportSezioniSempliceGruppi(conta, *m_parametri, kRsgcNcdParametri))
{
}

ReportSempliceGruppiCreator::~ReportSempliceGruppiCreator()
{
    // The statement holds a reference to the record: it goes first.
    m_report.reset();
}

bool ReportSempliceGruppiCreator::ModificaParametri(QWidget *)
{
    return false;
}

bool ReportSempliceGruppiCreator::SetParametri(const IPreferiti &list, const QString &name)
{
    return IReportCreator::SetParametri(list, name);
}

bool ReportSempliceGruppiCreator::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    if (!m_conta)
        return false;
    list.GetParametriPreferito(name, *m_parametri);
    // The trees the dialog edits are those of a statement computed now,
    // with the options of the loaded composition on their rows.
    m_report.reset(new ReportSezioniSempliceGruppi(m_conta, *m_parametri, kRsgcNcdParametri));
    m_report->AggiornaDatiReport();
    m_serieValide = false;
    QString newName;
    bool serieValide = true;
    if (!EseguiDialogo(list, name, newName, serieValide, parent))
        return false;
    CalcolaSeriePeriodi &calcolo = m_report->Serie().GetCalcolaSerie();
    rsgcRiprendiOpzioni(*m_parametri, m_report->RootConti(), calcolo.GetTabContiPeriodo());
    rsgcRiprendiOpzioni(*m_parametri, m_report->RootCategorie(), calcolo.GetTabCatPeriodo());
    m_serieValide = serieValide && m_report->Serie().IsCalcolato();
    if (newName != name && name != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        list.EliminaPreferito(name);
    list.SetParametriPreferito(newName, *m_parametri);
    name = newName;
    return true;
}

bool ReportSempliceGruppiCreator::EseguiDialogo(IPreferiti &, const QString &, QString &, bool &, QWidget *)
{
    return false;
}

ParametriDlgXML *ReportSempliceGruppiCreator::paramDlgXml()
{
    return m_parametri.get();
}

bool ReportSempliceGruppiCreator::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                                const QSizeF &, const QMarginsF &margins)
{
    if (!document || !styleSheet || !m_conta)
        return false;
    // The statement computed for the dialog serves one build when the
    // dialog changed nothing the series compute; every other build takes
    // a fresh statement, so that the preview shows the books as they are.
    if (!m_serieValide)
        m_report.reset(new ReportSezioniSempliceGruppi(m_conta, *m_parametri, kRsgcNcdParametri));
    m_serieValide = false;
    m_report->AggiornaDatiReport();
    if (m_report->Errori()) {
        if (MsgMgr *mgr = ToolMgr::GetMsgMgr()) {
            mgr->SetMsgDisplay(true);
            for (const TipoMessaggio &m : m_report->GetErrori())
                mgr->Aggiungi(m);
        }
    }
    return m_report->Stampa(*document, *styleSheet, margins);
}

Qt::Orientation ReportSempliceGruppiCreator::OrientamentoPagina()
{
    const DatiStileReport &stile = m_parametri->parametriStile;
    QString testo = stile.csOrientamento;
    if (testo == QLatin1String("auto"))
        testo = stile.csOrientamentoAuto;
    return testo == QLatin1String("landscape") ? Qt::Horizontal : Qt::Vertical;
}

QString ReportSempliceGruppiCreator::TitoloReport()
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
