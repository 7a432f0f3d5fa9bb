/*
 * Produces the enhanced balance sheet from one options record that the statement shares by
 * reference. ModificaPreferito() fills the record in layers, first the defaults from the books,
 * then the named composition, then the user's changes in the dialog; CreaDocumento() later
 * computes and prints from the same record.
 */
#include "ui/zelapp/doppiaba/doppiabasestampacreator.h"

#include "base/common/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cstringw.h"
#include "system/tipofile.h"
#include "ui/compositions/dlgpreferiti.h"
#include "ui/zelapp/doppiaba/dlgdoppiabasestampa.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportbilancio.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"

// The statement is built on *m_opzioni, so m_opzioni must be declared before m_report in the
// class: members are initialised in the order of declaration.
DoppiaBaseStampaCreator::DoppiaBaseStampaCreator(ContDoppia *conta, ZelCartella *document)
    : m_conta(conta)
    , m_cartella(document)
    , m_opzioni(new ReportBilancioOpzioni(document))
    , m_report(new ReportBilancio(conta, *m_opzioni))
{
}

DoppiaBaseStampaCreator::~DoppiaBaseStampaCreator()
{
    // The statement holds a reference to the record: it goes first.
    m_report.reset();
}

bool DoppiaBaseStampaCreator::ModificaParametri(QWidget *)
{
    return false;
}

ParametriDlgXML *DoppiaBaseStampaCreator::paramDlgXml()
{
    return m_opzioni.get();
}

ZelCartella *DoppiaBaseStampaCreator::CartellaReport() const
{
    return m_cartella;
}

QString DoppiaBaseStampaCreator::TitoloReport()
{
    // Collecting the parts in a list puts the space only between two present parts: "books" and
    // "Final" give "books Final", either one alone has no stray space.
    QStringList parts;
    if (m_cartella) {
        const QString name = TipoFile::EstraiFileName(m_cartella->GetNomeFile(), true);
        if (!name.isEmpty())
            parts << name;
    }
    if (!m_opzioni->csDescrizioneParametri.isEmpty())
        parts << m_opzioni->csDescrizioneParametri;
    return parts.join(QLatin1Char(' '));
}

bool DoppiaBaseStampaCreator::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                           const QSizeF &, const QMarginsF &margins)
{
    if (!m_conta)
        return false;
    m_report->AggiornaDati();
    // Errors are shown but do not stop the printing; the result comes from Stampa() alone.
    if (m_report->Errori()) {
        if (MsgMgr *msg = ToolMgr::msgMgr) {
            msg->SetMsgDisplay(true);
            for (const TipoMessaggio &message : m_report->GetErrori())
                msg->Aggiungi(message);
        }
    }
    return m_report->Stampa(document, styleSheet, margins);
}

// Requires an accounting, which ModificaPreferito() checks before the call.
void DoppiaBaseStampaCreator::PreparaOpzioni()
{
    ReportBilancioOpzioni &o = *m_opzioni;
    const ContCampo &testi = m_conta->GetReportTesti();
    // Texts stored with the accounting take precedence: they and their variables are loaded, and
    // the headings below are not derived.
    if (!testi.IsEmpty()) {
        o.ccTesti = testi;
        o.ConvertFrom_ContCampo(m_conta->GetReportVariabili(), 0);
        return;
    }
    const CStringW opening = m_conta->GetDatiBaseConta().DataInizio;
    const CStringW closing = m_conta->GetDatiBaseConta().DataFine;
    // Printed column headings: a year always in four digits, whatever the
    // locale's short date form does with it.
    CStringW text = closing;
    text.ConvSNumToIntDate_YearThousand();
    o.csInt_CurrentBil = text;
    o.csInt_CurrentCE = CStringW(QString::number(closing.toString().left(4).toInt()));
    text = opening;
    text.ConvSNumToIntDate_YearThousand();
    o.csInt_PrecBil = text;
    // The stored date begins with the year, so an opening date in 2024 gives 2023. An unreadable
    // date counts as 0 and gives -1, and the heading is then left as it was.
    const int previous = opening.toString().left(4).toInt() - 1;
    if (previous > 0)
        o.csInt_PrecCE = CStringW(QString::number(previous));
}

bool DoppiaBaseStampaCreator::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    if (!m_conta)
        return false;
    // The defaults go in before the composition is read, so that its values can replace them.
    PreparaOpzioni();
    list.GetParametriPreferito(name, *m_opzioni);
    return EseguiDialogo(list, name, parent);
}

bool DoppiaBaseStampaCreator::EseguiDialogo(IPreferiti &list, QString &name, QWidget *parent)
{
    DlgDoppiabaseStampa dialog(m_conta, *m_opzioni, parent);
    return DlgPreferiti::EseguiDialogo(dialog, dialog, list, name, *m_opzioni);
}
