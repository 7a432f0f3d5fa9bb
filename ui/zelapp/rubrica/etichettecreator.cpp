/*
 * Holds one label settings record and feeds it to both the dialog and the label document. The
 * constructor fills the record from the selection and the address-book type; the two edit methods
 * work on a copy and write it back only on acceptance. CreaDocumento hands the current record to a
 * fresh builder and keeps the references it returns, so they describe the latest build.
 */
#include "ui/zelapp/rubrica/etichettecreator.h"

#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/tipofile.h"
#include "ui/compositions/dlgpreferiti.h"
#include "ui/zelapp/rubrica/dlgrubricastampa.h"
#include "zelapp/rubrica/stampaetichette.h"
#include "zelapp/rubrica/zelrubrica.h"

EtichetteCreator::EtichetteCreator(ZelRubrica *rubrica, ZDTabDati *table, const TabDatiSelection &selection)
    : m_rubrica(rubrica)
    , m_tabella(table)
    , m_selezione(selection)
{
    if (table)
        m_colonne = table->GetColonnaList();
    // Row numbers are copied only for a partial selection; for a whole table the record keeps its
    // own defaults. This comes before the null check below, so a creator without an address-book
    // type still gets its range.
    if (!selection.tabellaIntera) {
        m_param.soloRigheSelezionate = true;
        m_param.primaRigaSelezionata = selection.primaRiga;
        m_param.ultimaRigaSelezionata = selection.ultimaRiga;
    }
    if (!rubrica)
        return;
    if (rubrica->GetTipoRubrica() == ZelRubrica::TIPO_INDIRIZZI)
        ZelRubrica::CreateEtichetteCampiInd(m_param);
    else if (rubrica->GetTipoRubrica() == ZelRubrica::TIPO_ETICHETTE)
        ZelRubrica::CreateEtichetteCampiEtic(m_param);
}

bool EtichetteCreator::SetStruStampaEtichette(const StruStampaEtichette &record)
{
    m_param = record;
    return true;
}

bool EtichetteCreator::ModificaParametri(QWidget *parent)
{
    // The dialog's pages write straight into the record they are given, so a cancelled dialog must
    // have only this copy to change.
    StruStampaEtichette record = m_param;
    DlgRubricaStampa dialog(record, m_colonne, parent);
    dialog.setCurrentTabIndex(m_pagina);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The page is remembered on OK only; after Cancel the next call opens at the earlier one.
    m_pagina = dialog.currentTabIndex();
    m_param = record;
    return true;
}

bool EtichetteCreator::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    // The run-only members of the creator's record (the selected range)
    // stay: compositions do not carry them.
    StruStampaEtichette record = m_param;
    list.GetParametriPreferito(name, record);
    DlgRubricaStampa dialog(record, m_colonne, parent);
    if (!DlgPreferiti::EseguiDialogo(dialog, dialog, list, name, record))
        return false;
    m_param = record;
    return true;
}

bool EtichetteCreator::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                     const QSizeF &pageSize, const QMarginsF &margins)
{
    StampaEtichette builder(m_rubrica, m_tabella, m_selezione);
    // An empty composition has said so; the document then holds no label.
    builder.SetParametri(m_param);
    const bool built = builder.CreaDocumento(document, styleSheet, pageSize, margins);
    // Taken over even when the build returns false, so messages from a failed build reach
    // GetRiferimentiDoc.
    m_riferimenti = builder.GetDocReferences();
    return built;
}

Qt::Orientation EtichetteCreator::OrientamentoPagina()
{
    return m_param.isLandscape ? Qt::Horizontal : Qt::Vertical;
}

ZelCartella *EtichetteCreator::CartellaReport() const
{
    return m_tabella ? m_tabella->GetZelCartella() : nullptr;
}

QString EtichetteCreator::TitoloReport()
{
    QStringList parts;
    // Without a table or document the file part is left out: "clients" and "Small" give "clients
    // Small", "Small" alone gives no leading blank.
    const ZelCartella *document = m_tabella ? m_tabella->GetZelCartella() : nullptr;
    const QString file = document ? TipoFile::EstraiFileName(document->GetNomeFile(), true) : QString();
    if (!file.isEmpty())
        parts << file;
    if (!m_param.csDescrizioneParametri.isEmpty())
        parts << m_param.csDescrizioneParametri;
    return parts.join(QLatin1Char(' '));
}
