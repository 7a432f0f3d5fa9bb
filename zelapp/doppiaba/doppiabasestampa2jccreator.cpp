#include "zelapp/doppiaba/doppiabasestampa2jccreator.h"

#include "base/document/ipreferiti.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportsezionidoppiagruppi.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

DoppiaBaseStampa2JCCreator::DoppiaBaseStampa2JCCreator(ContDoppia *conta)
    : ReportPerGruppiCreator(conta)
    , m_conta(conta)
    , m_report(new ReportSezioniDoppiaGruppi(conta, *m_parametri, NCD_PARAMETRI))
{
}

DoppiaBaseStampa2JCCreator::~DoppiaBaseStampa2JCCreator() = default;

bool DoppiaBaseStampa2JCCreator::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    if (!m_conta || !m_conta->GetTabConti())
        return false;
    list.GetParametriPreferito(name, *m_parametri);
    // The tree the dialog edits is that of a statement computed now, with
    // the options of the loaded composition on its rows.
    m_report.reset(new ReportSezioniDoppiaGruppi(m_conta, *m_parametri, NCD_PARAMETRI));
    m_report->AggiornaDatiReport_Normale();
    IReportItem *root = m_report->Root();
    QString newName;
    if (!EseguiDialogo(list, name, newName, root, parent))
        return false;
    RiprendiOpzioni(root, m_report->GetTabDati());
    SalvaPreferito(list, name, newName);
    return true;
}

bool DoppiaBaseStampa2JCCreator::EseguiDialogo(IPreferiti &, const QString &, QString &, IReportItem *, QWidget *)
{
    return false;
}

bool DoppiaBaseStampa2JCCreator::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                               const QSizeF &, const QMarginsF &margins)
{
    m_errori.clear();
    if (!document || !styleSheet)
        return false;
    // A statement object computes once; a build takes a fresh one so that
    // every layout of the preview shows the books as they are now.
    m_report.reset(new ReportSezioniDoppiaGruppi(m_conta, *m_parametri, NCD_PARAMETRI));
    m_report->AggiornaDatiReport_Normale();
    if (m_report->Errori())
        SegnalaErrori(m_report->GetErrori());
    return m_report->Stampa(*document, *styleSheet, margins);
}
