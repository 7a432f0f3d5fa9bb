/*
 * Provides the default behaviour of an editor that works on one parameter record. Each method asks
 * paramDlgXml for the record where it needs one and does nothing without it. Values move between
 * that record and a composition list, while the manager dialog is reached through one function
 * pointer shared by all editors.
 */
#include "base/document/iparametrieditor.h"

#include "base/document/ipreferiti.h"
#include "base/document/parametridlg.h"
#include "base/messages/apptext.h"

namespace {

// Stays null until SetGestore is called; GestisciParametri then answers false.
IParametriEditor::Gestore g_gestore = nullptr;

} // namespace

void IParametriEditor::SetGestore(Gestore gestore)
{
    g_gestore = gestore;
}

IParametriEditor::Gestore IParametriEditor::GetGestore()
{
    return g_gestore;
}

void IParametriEditor::ClearParametri()
{
    ParametriDlgXML *record = paramDlgXml();
    if (!record)
        return;
    m_nomePreferito = AppText(AppText::PREFERITI_DEFAULT).translate();
    record->InitValues();
}

bool IParametriEditor::GestisciParametri(IPreferiti &list, QWidget *parent)
{
    return g_gestore && g_gestore(list, *this, parent);
}

// Reads from the record and writes to the list; SetParametri goes the other way.
bool IParametriEditor::GetParametri(IPreferiti &list, const QString &name)
{
    const ParametriDlgXML *record = paramDlgXml();
    return record && list.SetParametriPreferito(name, *record);
}

bool IParametriEditor::ModificaParametri(QWidget *parent)
{
    Q_UNUSED(parent)
    return false;
}

bool IParametriEditor::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    Q_UNUSED(list)
    Q_UNUSED(name)
    Q_UNUSED(parent)
    return false;
}

bool IParametriEditor::SetParametri(const IPreferiti &list, const QString &name)
{
    ParametriDlgXML *record = paramDlgXml();
    if (!record || !list.GetParametriPreferito(name, *record))
        return false;
    // The name is taken over only after the load succeeded, so it keeps matching the values in the
    // record.
    m_nomePreferito = name;
    return true;
}

void IParametriEditor::SetParametriDescription(const QString &text)
{
    if (ParametriDlgXML *record = paramDlgXml())
        record->csDescrizioneParametri = text;
}
