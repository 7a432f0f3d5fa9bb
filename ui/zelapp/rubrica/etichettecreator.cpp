#include "ui/zelapp/rubrica/etichettecreator.h"

#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/tipofile.h"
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

bool EtichetteCreator::EseguiDialogo(StruStampaEtichette &record, IPreferiti *list, const QString &name,
                                     QString &newName, int &page, QWidget *parent)
{
    DlgRubricaStampa dialog(record, m_colonne, parent);
    if (list)
        dialog.addTabPreferito(name, record, list->GetNomiPreferiti());
    dialog.setCurrentTabIndex(page);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    page = dialog.currentTabIndex();
    newName = list ? dialog.GetIdPreferito() : name;
    return accepted;
}

bool EtichetteCreator::ModificaParametri(QWidget *parent)
{
    StruStampaEtichette record = m_param;
    int page = m_pagina;
    QString newName;
    if (!EseguiDialogo(record, nullptr, QString(), newName, page, parent))
        return false;
    m_pagina = page;
    m_param = record;
    return true;
}

bool EtichetteCreator::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    // The run-only members of the creator's record (the selected range)
    // stay: compositions do not carry them.
    StruStampaEtichette record = m_param;
    list.GetParametriPreferito(name, record);
    int page = list.GetLastPageIndex();
    QString newName;
    const bool accepted = EseguiDialogo(record, &list, name, newName, page, parent);
    list.SetLastPageIndex(page);
    if (!accepted)
        return false;
    m_param = record;
    if (newName != name && name != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        list.EliminaPreferito(name);
    list.SetParametriPreferito(newName, record);
    name = newName;
    return true;
}

bool EtichetteCreator::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                     const QSizeF &pageSize, const QMarginsF &margins)
{
    StampaEtichette builder(m_rubrica, m_tabella, m_selezione);
    // An empty composition has said so; the document then holds no label.
    builder.SetParametri(m_param);
    const bool built = builder.CreaDocumento(document, styleSheet, pageSize, margins);
    m_riferimenti = builder.GetDocReferences();
    return built;
}

Qt::Orientation EtichetteCreator::OrientamentoPagina()
{
    return m_param.isLandscape ? Qt::Horizontal : Qt::Vertical;
}

QString EtichetteCreator::TitoloReport()
{
    QStringList parts;
    const ZelCartella *document = m_tabella ? m_tabella->GetZelCartella() : nullptr;
    const QString file = document ? TipoFile::EstraiFileName(document->GetNomeFile(), true) : QString();
    if (!file.isEmpty())
        parts << file;
    if (!m_param.csDescrizioneParametri.isEmpty())
        parts << m_param.csDescrizioneParametri;
    return parts.join(QLatin1Char(' '));
}
