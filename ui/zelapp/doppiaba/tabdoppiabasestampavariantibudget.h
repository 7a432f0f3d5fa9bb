// The "Budget Variant" page of the statement by groups: a list in which
// budget variants would be picked. No variants exist yet, so the list is
// empty and the page reads and writes nothing of the record; no dialog
// shows it.
#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class ContDoppia;
class QListView;
class QStandardItemModel;
class ReportBilancioPerGruppi_Parametri;

class TabDoppiabaseStampaVariantiBudget : public TabWidgetBase
{
    Q_OBJECT
public:
    TabDoppiabaseStampaVariantiBudget(ContDoppia *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                      QWidget *parent = nullptr);

    QListView *variantListView = nullptr;

signals:
    void listaVariantiBudgetChanged();

public slots:
    void AggiornaDatiDialog() override {}
    bool LeggiDatiDialog() override { return true; }

private:
    QStandardItemModel *m_model = nullptr;
    ContDoppia *m_conta = nullptr;
    ReportBilancioPerGruppi_Parametri &m_parametri;
};
