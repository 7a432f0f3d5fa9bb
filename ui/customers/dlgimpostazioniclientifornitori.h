// The dialogs of the customer and supplier settings.
//
// DlgImpostazioniClientiFornitori is the settings dialog: one page,
// TabImpostazioniClientiFornitori, with the group or account of the
// customers (or suppliers), the payment term, the previous years the
// journal takes and the link to an invoice's document. The reminder dialog
// reuses the page. DlgSchedaClientiFornitori chooses all customers or one
// before an invoice card or statement is shown.
//
// Both work on a record their caller owns: filled from it when opened,
// written back only when accepted. The supplier texts are chosen by the
// record's class id.
#pragma once

#include "ui/dialogs/dlgbase.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "ui/pageddialogs/dlgtabbase.h"

#include "ui_dlgschedaclientifornitori.h"
#include "ui_tabimpostazioniclientifornitori.h"

#include "base/common/listacontcampo.h"

class ClientiFornitori_Parametri;
class ContBase;
class QComboBox;
class ZelPairModel;

// What the customer and supplier dialogs share.
namespace ClientiFornitoriUi {
// The accounts of the configured group (through its parents) or the
// configured account itself, as "id description" entries keyed by id;
// none without accounts table or while no group is set.
ListaContCampo ListaClienti(ContBase *conta, const ClientiFornitori_Parametri &param);
// A model of the list (a child of owner) set on the combo box, which
// shows its column 1.
ZelPairModel *Modello(const ListaContCampo &list, QComboBox *combo, QObject *owner);
// The customers of the settings (ListaClienti) into list and a new model of
// the combo box (the old one deleted), the settings' single account
// selected; no row is current when it is not listed.
void RiempiClienti(ContBase *conta, const ClientiFornitori_Parametri &param, ListaContCampo &list,
                   ZelPairModel *&model, QComboBox *combo, QObject *owner);
} // namespace ClientiFornitoriUi

class TabImpostazioniClientiFornitori : public TabWidgetBase, public Ui::TabImpostazioniClientiFornitori
{
    Q_OBJECT
public:
    TabImpostazioniClientiFornitori(ContBase *conta, ClientiFornitori_Parametri &param, QWidget *parent = nullptr);

    const ListaContCampo &GetListaContiGruppi() const { return m_lista; }

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    // One empty entry, the accounts, the groups and two empty entries;
    // nothing without an accounts table.
    void CreaListaContiGruppi();

private:
    ContBase *m_conta = nullptr;
    ClientiFornitori_Parametri &m_param;
    ListaContCampo m_lista;
    ZelPairModel *m_model = nullptr;
};

class DlgImpostazioniClientiFornitori : public DlgTabBase
{
    Q_OBJECT
public:
    DlgImpostazioniClientiFornitori(ContBase *conta, ClientiFornitori_Parametri &param, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    TabImpostazioniClientiFornitori *tabImpostazioni = nullptr;

private:
    ClientiFornitori_Parametri &m_param;
};

class DlgSchedaClientiFornitori : public DlgBase, public Ui::DlgSchedaClientiFornitori
{
    Q_OBJECT
public:
    DlgSchedaClientiFornitori(ContBase *conta, ClientiFornitori_Parametri &param, QWidget *parent = nullptr);

    const ListaContCampo &GetListaClienti() const { return m_lista; }

public slots:
    void AggiornaDatiDialog();
    void LeggiDatiDialog();
    // The accounts of the configured group (or the configured account);
    // none while no group is set.
    void CreaListaClienti();
    void CmRadioButton();
    void accept() override;

private:
    ContBase *m_conta = nullptr;
    ClientiFornitori_Parametri &m_param;
    ListaContCampo m_lista;
    ZelPairModel *m_model = nullptr;
};
