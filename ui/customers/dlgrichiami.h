// The dialog of a payment-reminder run, "Payment Reminders": the options
// page TabRichiami (one customer or all, which invoices, what the printout
// includes, the three reminder terms, whether reminder transactions are
// recorded), the print margins and the eight letter texts (only their
// values: no text can be added or removed).
//
// It edits the reminder creator's two records in place: the reminder
// settings and the customer settings (the terms). They change only when
// the dialog is accepted.
#pragma once

#include "ui/dialogs/tabwidgetbase.h"
#include "ui/pageddialogs/dlgtabbase.h"

#include "ui_tabrichiami.h"

#include "base/common/listacontcampo.h"

class ClientiFornitori_Parametri;
class ContBase;
class Richiami_Parametri;
class TabMargini;
class TabTesti;
class ZelPairModel;

class TabRichiami : public TabWidgetBase, public Ui::TabRichiami
{
    Q_OBJECT
public:
    TabRichiami(ContBase *conta, Richiami_Parametri &richiami, ClientiFornitori_Parametri &clienti,
                QWidget *parent = nullptr);

    const ListaContCampo &GetListaClienti() const { return m_lista; }

public slots:
    void AggiornaDatiDialog() override;
    // Always true. The balance detail wins over the overdue invoices.
    bool LeggiDatiDialog() override;
    // The customers of the customer group, built once.
    void CreaListaClienti();

private:
    ContBase *m_conta = nullptr;
    ZelPairModel *m_model = nullptr;
    Richiami_Parametri &m_richiami;
    ClientiFornitori_Parametri &m_clienti;
    ListaContCampo m_lista;
};

class DlgRichiami : public DlgTabBase
{
    Q_OBJECT
public:
    DlgRichiami(ContBase *conta, Richiami_Parametri &richiami, ClientiFornitori_Parametri &clienti,
                QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    TabRichiami *tabRichiami = nullptr;
    TabMargini *tabMargini = nullptr;
    TabTesti *tabTesti = nullptr;
};
