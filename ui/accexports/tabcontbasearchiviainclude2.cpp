/*
 * Lets the user tick the items of an archive, choose a view for each and set the period options.
 * The constructor builds the controls, attaches the models, fills everything from the record and
 * only then connects the slots. Selecting a row makes its item the current one and refills the
 * view combo box, and choosing a view writes it to that item and rewrites the row's text. Check
 * marks and period options, by contrast, reach the record only in LeggiDatiDialog.
 */
#include "ui/accexports/tabcontbasearchiviainclude2.h"

#include "base/common/zelpairmodel.h"
#include "system/contcampo.h"
#include "system/cperiod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Upper bound for the number of periods in the record. It is wider than the range of the spin box,
// which ends at 36.
constexpr int kMaxPeriodiRecord = 1000;

// Finds the row of a numeric key, which the model holds as text, and falls back to the first row.
// A stored length of 5 months is in neither list, so it shows as daily for the accounts and as one
// month for VAT, and OK then stores that key.
int rigaDellaChiave(const ZelPairModel *model, int key)
{
    const int row = model->zelFindRowFromKey(QString::number(key));
    return row < 0 ? 0 : row;
}

} // namespace

TabContBaseArchiviaInclude2::TabContBaseArchiviaInclude2(CB_ArchiviaTo_parametri &parametri, bool conViste,
                                                         QWidget *parent)
    : TabWidgetBase(parent)
    , m_parametri(parametri)
    , m_conViste(conViste)
{
    setObjectName(QStringLiteral("TabContBaseArchiviaInclude2"));
    resize(394, 438);
    auto *layout = new QVBoxLayout(this);
    recheckAccountingCheckBox = new QCheckBox(this);
    recheckAccountingCheckBox->setObjectName(QStringLiteral("recheckAccountingCheckBox"));
    layout->addWidget(recheckAccountingCheckBox);

    includeGroupBox = new QGroupBox(this);
    includeGroupBox->setObjectName(QStringLiteral("includeGroupBox"));
    auto *includeGrid = new QGridLayout(includeGroupBox);
    tablesList = new QListView(includeGroupBox);
    tablesList->setObjectName(QStringLiteral("tablesList"));
    tablesViewLabel = new QLabel(includeGroupBox);
    tablesViewLabel->setObjectName(QStringLiteral("tablesViewLabel"));
    tablesViewComboBox = new QComboBox(includeGroupBox);
    tablesViewComboBox->setObjectName(QStringLiteral("tablesViewComboBox"));
    tablesViewComboBox->setEditable(false);
    tablesViewLabel->setBuddy(tablesViewComboBox);
    // The list spans three grid rows, while the label and the combo box take the first two of the
    // second column. The stretch on the third row keeps them at the top.
    includeGrid->addWidget(tablesList, 0, 0, 3, 1);
    includeGrid->addWidget(tablesViewLabel, 0, 1);
    includeGrid->addWidget(tablesViewComboBox, 1, 1);
    includeGrid->setRowStretch(2, 1);
    layout->addWidget(includeGroupBox);

    periodsGroupBox = new QGroupBox(this);
    periodsGroupBox->setObjectName(QStringLiteral("periodsGroupBox"));
    auto *periodsGrid = new QGridLayout(periodsGroupBox);
    periodsGrid->setHorizontalSpacing(40);
    // Takes the label pointer by reference, so the new label lands in the member passed in. Its
    // text comes later from retranslateUi.
    auto labelled = [this, periodsGrid](QLabel *&label, QWidget *control, int row) {
        label = new QLabel(periodsGroupBox);
        label->setBuddy(control);
        periodsGrid->addWidget(label, row, 0);
    };
    accountsPeriodComboBox = new QComboBox(periodsGroupBox);
    accountsPeriodComboBox->setObjectName(QStringLiteral("accountsPeriodComboBox"));
    accountsPeriodComboBox->setEditable(false);
    labelled(accountsPeriodLabel, accountsPeriodComboBox, 0);
    periodsGrid->addWidget(accountsPeriodComboBox, 0, 1);
    vatPeriodComboBox = new QComboBox(periodsGroupBox);
    vatPeriodComboBox->setObjectName(QStringLiteral("vatPeriodComboBox"));
    vatPeriodComboBox->setEditable(false);
    labelled(vatPeriodLabel, vatPeriodComboBox, 1);
    periodsGrid->addWidget(vatPeriodComboBox, 1, 1);
    periodsWholeYearCheckBox = new QCheckBox(periodsGroupBox);
    periodsWholeYearCheckBox->setObjectName(QStringLiteral("periodsWholeYearCheckBox"));
    periodsGrid->addWidget(periodsWholeYearCheckBox, 2, 0, 1, 2);
    maxPeriodsSpinBox = new QSpinBox(periodsGroupBox);
    maxPeriodsSpinBox->setObjectName(QStringLiteral("maxPeriodsSpinBox"));
    maxPeriodsSpinBox->setRange(1, 36);
    labelled(maxPeriodsLabel, maxPeriodsSpinBox, 3);
    auto *spinRow = new QHBoxLayout;
    spinRow->addWidget(maxPeriodsSpinBox);
    spinRow->addStretch();
    periodsGrid->addLayout(spinRow, 3, 1);
    layout->addWidget(periodsGroupBox);
    // Writes to the labels and boxes created above, so it cannot run any earlier.
    retranslateUi();

    itemModel = new QStandardItemModel(tablesList);
    tablesList->setModel(itemModel);
    m_modelViste = new ZelPairModel(this);
    tablesViewComboBox->setModel(m_modelViste);
    // The combo box displays column 1 of its model; the matching key is fetched with zelGetKey.
    tablesViewComboBox->setModelColumn(1);

    // Neither list offers None, and only the accounts list offers daily periods.
    CreaListaSerie(m_listaContiPeriodi, false, true);
    m_modelContiPeriodi = new ZelPairModel(this);
    m_modelContiPeriodi->zelFill(m_listaContiPeriodi, nullptr);
    accountsPeriodComboBox->setModel(m_modelContiPeriodi);
    accountsPeriodComboBox->setModelColumn(1);
    CreaListaSerie(m_listaIvaPeriodi, false, false);
    m_modelIvaPeriodi = new ZelPairModel(this);
    m_modelIvaPeriodi->zelFill(m_listaIvaPeriodi, nullptr);
    vatPeriodComboBox->setModel(m_modelIvaPeriodi);
    vatPeriodComboBox->setModelColumn(1);

    // Runs before the two connections below, so the first fill does not set off the selection
    // slots.
    AggiornaDatiDialog();

    // setModel gives the list a new selection model, so this connection has to follow it. Later
    // refills clear the same item model, and the connection stays valid.
    connect(tablesList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TabContBaseArchiviaInclude2::EvSelChangeTable);
    connect(tablesViewComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TabContBaseArchiviaInclude2::EvSelChangeView);
}

void TabContBaseArchiviaInclude2::retranslateUi()
{
    setWindowTitle(tr("Include"));
    recheckAccountingCheckBox->setText(tr("Rechec&k accounting"));
    includeGroupBox->setTitle(tr("Include"));
    tablesViewLabel->setText(tr("&View"));
    periodsGroupBox->setTitle(tr("Periods"));
    accountsPeriodLabel->setText(tr("Acc&ounts/Categories by period"));
    vatPeriodLabel->setText(tr("&VAT/Sales tax report"));
    periodsWholeYearCheckBox->setText(tr("Create periods for the whole &year"));
    maxPeriodsLabel->setText(tr("&Max number of periods"));
}

void TabContBaseArchiviaInclude2::CreaListaSerie(ListaContCampo &list, bool conNessuno, bool conGiornaliero)
{
    QList<int> lengths;
    if (conNessuno)
        lengths << 0;
    if (conGiornaliero)
        lengths << -1;
    // Called with false and true, the function yields the keys -1, 1, 2, 3, 4, 6, 12 in this
    // order.
    lengths << 1 << 2 << 3 << 4 << 6 << 12;
    for (int months : qAsConst(lengths)) {
        ContCampo entry;
        entry.CampoDatiSet(ListaContCampo::NcdReturnValue, QString::number(months));
        entry.CampoDatiSet(ListaContCampo::NcdText, CPeriod::NomePeriodo(months));
        list.AddContCampo(entry);
    }
}

QString TabContBaseArchiviaInclude2::GetTableItemDescr(const CB_ArchiviaTo_parametri::Item *item) const
{
    if (!item)
        return QString();
    const ListaContCampo &views = item->GetViewList();
    if (!m_conViste || views.isEmpty())
        return item->GetDescr();
    // Starts from the first view's name, which remains if the stored key matches none. An item
    // described as "Totals" whose chosen view is named "Complete" reads "Totals [Complete]".
    QString name = views.first().CampoDatiGet(ListaContCampo::NcdText);
    for (const ContCampo &view : views)
        if (view.CampoDatiGet(ListaContCampo::NcdReturnValue) == item->GetView()) {
            name = view.CampoDatiGet(ListaContCampo::NcdText);
            break;
        }
    return item->GetDescr() + QStringLiteral(" [") + name + QLatin1Char(']');
}

bool TabContBaseArchiviaInclude2::CreaListaTabelle()
{
    // Clearing the model drops the list's current row without a currentChanged signal, so
    // EvSelChangeTable would not run and the old pointer has to be reset here.
    m_currentItem = nullptr;
    itemModel->clear();
    for (int i = 0; i < m_parametri.GetTableCount(); ++i) {
        CB_ArchiviaTo_parametri::Item *item = m_parametri.GetTabellaByIndex(i);
        if (!item)
            continue;
        const ListaContCampo &views = item->GetViewList();
        bool known = false;
        for (const ContCampo &view : views)
            known = known || view.CampoDatiGet(ListaContCampo::NcdReturnValue) == item->GetView();
        // This also happens when the view controls are hidden. An item with no views at all gets
        // an empty key.
        if (!known)
            item->SetView(views.isEmpty() ? QString() : views.first().CampoDatiGet(ListaContCampo::NcdReturnValue));
        auto *row = new QStandardItem(GetTableItemDescr(item));
        // The editable flag is left out, so the user can tick a row but not retype its text.
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        row->setCheckState(item->GetPrint() ? Qt::Checked : Qt::Unchecked);
        itemModel->appendRow(row);
    }
    return true;
}

void TabContBaseArchiviaInclude2::AggiornaListaViste()
{
    if (!m_conViste) {
        tablesViewComboBox->hide();
        tablesViewLabel->hide();
        return;
    }
    tablesViewComboBox->show();
    tablesViewLabel->show();
    if (!m_currentItem || m_currentItem->GetViewList().isEmpty()) {
        // The combo box is only disabled; its model keeps the views of the item shown before.
        tablesViewComboBox->setEnabled(false);
        return;
    }
    // Without the blocker, refilling the model and moving the index would run EvSelChangeView,
    // which could overwrite the item's stored view before the lookup below reads it.
    const QSignalBlocker blocker(tablesViewComboBox);
    m_modelViste->zelFill(m_currentItem->GetViewList(), nullptr);
    const int row = m_modelViste->zelFindRowFromKey(m_currentItem->GetView());
    tablesViewComboBox->setCurrentIndex(row < 0 ? 0 : row);
    tablesViewComboBox->setEnabled(true);
}

void TabContBaseArchiviaInclude2::EvSelChangeTable(const QModelIndex &)
{
    // Reads the current index from the list and ignores the argument. If no row is current, the
    // former item is kept.
    const QModelIndex current = tablesList->currentIndex();
    if (current.isValid() && current.row() != -1)
        m_currentItem = m_parametri.GetTabellaByIndex(current.row());
    AggiornaListaViste();
}

void TabContBaseArchiviaInclude2::EvSelChangeView(int index)
{
    // The index can change while there is nothing to assign it to, for instance before a row has
    // been selected.
    if (m_modelViste->rowCount() == 0 || !m_currentItem)
        return;
    m_currentItem->SetView(index >= 0 ? m_modelViste->zelGetKey(index) : QString());
    if (tablesList->selectionModel()->hasSelection()) {
        const QModelIndex current = tablesList->currentIndex();
        // Rewrites only the row's text, so the check mark and the selection survive.
        if (QStandardItem *row = itemModel->itemFromIndex(current))
            row->setText(GetTableItemDescr(m_currentItem));
    }
}

void TabContBaseArchiviaInclude2::AggiornaDatiDialog()
{
    CreaListaTabelle();
    accountsPeriodComboBox->setCurrentIndex(rigaDellaChiave(m_modelContiPeriodi, m_parametri.contiPeriodiNrMesi));
    vatPeriodComboBox->setCurrentIndex(rigaDellaChiave(m_modelIvaPeriodi, m_parametri.ivaPeriodiNrMesi));
    periodsWholeYearCheckBox->setChecked(m_parametri.periodiAnnoCompleto);
    recheckAccountingCheckBox->setChecked(m_parametri.ricalcolaTutto);
    // A count outside 1 to 1000 becomes 1000 in the record itself. The spin box then limits what
    // it shows to 36, and OK stores the shown number.
    if (m_parametri.maxNrPeriodi < 1 || m_parametri.maxNrPeriodi > kMaxPeriodiRecord)
        m_parametri.maxNrPeriodi = kMaxPeriodiRecord;
    maxPeriodsSpinBox->setValue(m_parametri.maxNrPeriodi);
    // The rebuilt list has no current item, so with views shown this disables the combo box until
    // a row is selected.
    AggiornaListaViste();
}

bool TabContBaseArchiviaInclude2::LeggiDatiDialog()
{
    const int accounts = accountsPeriodComboBox->currentIndex();
    // With no row selected the index is -1 and the stored length is left alone; the VAT length
    // below follows the same rule.
    if (accounts >= 0)
        m_parametri.contiPeriodiNrMesi = m_modelContiPeriodi->zelGetKey(accounts).toInt();
    const int vat = vatPeriodComboBox->currentIndex();
    if (vat >= 0)
        m_parametri.ivaPeriodiNrMesi = m_modelIvaPeriodi->zelGetKey(vat).toInt();
    m_parametri.periodiAnnoCompleto = periodsWholeYearCheckBox->isChecked();
    m_parametri.ricalcolaTutto = recheckAccountingCheckBox->isChecked();
    m_parametri.maxNrPeriodi = qMin(maxPeriodsSpinBox->value(), kMaxPeriodiRecord);
    // The check marks live only in the list model until this loop copies them to the items by
    // position.
    for (int i = 0; i < itemModel->rowCount(); ++i)
        if (CB_ArchiviaTo_parametri::Item *item = m_parametri.GetTabellaByIndex(i))
            item->SetPrint(itemModel->item(i)->checkState() == Qt::Checked);
    return true;
}
