/*
 * Builds a page with one list view over an item model that stays empty; the account object and the
 * parameters are kept, but nothing here reads them.
 */
#include "ui/zelapp/doppiaba/tabdoppiabasestampavariantibudget.h"

#include <QAbstractItemView>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

TabDoppiabaseStampaVariantiBudget::TabDoppiabaseStampaVariantiBudget(ContDoppia *conta,
                                                                     ReportBilancioPerGruppi_Parametri &parametri,
                                                                     QWidget *parent)
    : TabWidgetBase(parent)
    , m_conta(conta)
    , m_parametri(parametri)
{
    setWindowTitle(tr("Budget Variant"));
    auto *layout = new QVBoxLayout(this);
    variantListView = new QListView(this);
    variantListView->setObjectName(QStringLiteral("variantListView"));
    layout->addWidget(variantListView);
    layout->addStretch();
    // setModel takes no ownership, so the view is made the model's parent and deletes it with
    // itself.
    m_model = new QStandardItemModel(variantListView);
    variantListView->setModel(m_model);
    variantListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each click toggles one row and leaves the others selected.
    variantListView->setSelectionMode(QAbstractItemView::MultiSelection);
    variantListView->setSelectionBehavior(QAbstractItemView::SelectRows);
}
