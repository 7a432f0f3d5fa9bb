/*
 * Moves the options of a statement by groups between the edited item tree, the stored compositions
 * and the options record that this base owns. After a dialog, RiprendiOpzioni brings the record up
 * to date, and SalvaPreferito then stores what the record holds, so the first must run before the
 * second. Page orientation and title are worked out from the same record when asked for.
 */
#include "zelapp/periodseries/reportpergruppicreator.h"

#include "base/common/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/tipofile.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/parametrireport.h"

const int ReportPerGruppiCreator::NCD_PARAMETRI;

// The record is built from the constructor's argument, since m_parametri is declared, and so
// initialised, before m_contaBase.
ReportPerGruppiCreator::ReportPerGruppiCreator(ContBase *conta)
    : m_parametri(new ReportBilancioPerGruppi_Parametri(conta, NCD_PARAMETRI))
    , m_contaBase(conta)
{
}

// Defined here because the header only forward-declares the record's class, and the unique_ptr
// needs the complete type to delete it.
ReportPerGruppiCreator::~ReportPerGruppiCreator() = default;

bool ReportPerGruppiCreator::ModificaParametri(QWidget *)
{
    return false;
}

bool ReportPerGruppiCreator::SetParametri(const IPreferiti &list, const QString &name)
{
    return IReportCreator::SetParametri(list, name);
}

ParametriDlgXML *ReportPerGruppiCreator::paramDlgXml()
{
    return m_parametri.get();
}

void ReportPerGruppiCreator::RiprendiOpzioni(IReportItem *root, ZDTabDati *table)
{
    if (!root)
        return;
    if (table) {
        // The table column is a temporary carrier, so the order matters: the tree writes its row
        // options, the record reads them, and only then are they erased.
        root->SalvaParametriRiga(table, NCD_PARAMETRI, 0);
        m_parametri->LeggiParametriRiga(table);
        m_parametri->CancellaParametriRiga(table);
    }
    // The report-wide options do not pass through the table, so they are taken over even when it
    // is null.
    if (ParametriReport *options = root->Parametri())
        m_parametri->SetParametriReport(options->GetVariabile());
}

void ReportPerGruppiCreator::SalvaPreferito(IPreferiti &list, QString &name, const QString &newName)
{
    // Renaming "A" to "B" removes "A" and stores "B". An unchanged name deletes nothing.
    if (newName != name && name != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        list.EliminaPreferito(name);
    list.SetParametriPreferito(newName, *m_parametri);
    name = newName;
}

void ReportPerGruppiCreator::SegnalaErrori(const QList<TipoMessaggio> &errori)
{
    // Without a message manager the findings are dropped silently. Display is switched on before
    // the first message is added and is left on afterwards.
    if (MsgMgr *mgr = ToolMgr::GetMsgMgr()) {
        mgr->SetMsgDisplay(true);
        for (const TipoMessaggio &m : errori)
            mgr->Aggiungi(m);
    }
}

Qt::Orientation ReportPerGruppiCreator::OrientamentoPagina()
{
    const DatiStileReport &stile = m_parametri->parametriStile;
    QString testo = stile.csOrientamento;
    if (testo == QLatin1String("auto"))
        testo = stile.csOrientamentoAuto;
    // Anything other than "landscape" means portrait, including an empty proposal.
    return testo == QLatin1String("landscape") ? Qt::Horizontal : Qt::Vertical;
}

ZelCartella *ReportPerGruppiCreator::CartellaReport() const
{
    return m_contaBase ? m_contaBase->GetZelCartella() : nullptr;
}

QString ReportPerGruppiCreator::TitoloReport()
{
    // Collecting the parts in a list avoids a stray space when the file name or the description is
    // missing.
    QStringList parti;
    ZelCartella *doc = m_contaBase ? m_contaBase->GetZelCartella() : nullptr;
    const QString file = doc ? TipoFile::EstraiFileName(doc->GetNomeFile(), true) : QString();
    if (!file.isEmpty())
        parti << file;
    if (!m_parametri->csDescrizioneParametri.isEmpty())
        parti << m_parametri->csDescrizioneParametri;
    return parti.join(QLatin1Char(' '));
}
