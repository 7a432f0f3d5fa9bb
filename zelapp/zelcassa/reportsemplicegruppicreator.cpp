#include "zelapp/zelcassa/reportsemplicegruppicreator.h"

#include "base/document/ipreferiti.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsezionisemplicegruppi.h"

ReportSempliceGruppiCreator::ReportSempliceGruppiCreator(ContCassa *conta)
    : ReportPerGruppiCreator(conta)
    , m_conta(conta)
    , m_report(new ReportSezioniSempliceGruppi(conta, *m_parametri, NCD_PARAMETRI))
{
}

ReportSempliceGruppiCreator::~ReportSempliceGruppiCreator()
{
    // The statement holds a reference to the record: it goes first.
    m_report.reset();
}

bool ReportSempliceGruppiCreator::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    if (!m_conta)
        return false;
    list.GetParametriPreferito(name, *m_parametri);
    // The trees the dialog edits are those of a statement computed now,
    // with the options of the loaded composition on their rows.
    m_report.reset(new ReportSezioniSempliceGruppi(m_conta, *m_parametri, NCD_PARAMETRI));
    m_report->AggiornaDatiReport();
    m_serieValide = false;
    QString newName;
    bool serieValide = true;
    if (!EseguiDialogo(list, name, newName, serieValide, parent))
        return false;
    CalcolaSeriePeriodi &calcolo = m_report->Serie().GetCalcolaSerie();
    RiprendiOpzioni(m_report->RootConti(), calcolo.GetTabContiPeriodo());
    RiprendiOpzioni(m_report->RootCategorie(), calcolo.GetTabCatPeriodo());
    m_serieValide = serieValide && m_report->Serie().IsCalcolato();
    SalvaPreferito(list, name, newName);
    return true;
}

bool ReportSempliceGruppiCreator::EseguiDialogo(IPreferiti &, const QString &, QString &, bool &, QWidget *)
{
    return false;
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
        m_report.reset(new ReportSezioniSempliceGruppi(m_conta, *m_parametri, NCD_PARAMETRI));
    m_serieValide = false;
    m_report->AggiornaDatiReport();
    if (m_report->Errori())
        SegnalaErrori(m_report->GetErrori());
    return m_report->Stampa(*document, *styleSheet, margins);
}
