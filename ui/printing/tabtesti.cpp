/*
 * Shows the keys and values of two ContCampo containers as the rows of a two-column table, paired
 * by field number. The constructor fills the table; later additions, renames, deletions and cell
 * edits stay in the table until LeggiDatiDialog rebuilds both containers from its rows. Keys
 * change through input dialogs that refuse empty and repeated texts, while values are edited in
 * their cells. A helper attached to the table keeps column widths and row heights fitted to the
 * wrapped texts.
 */
#include "ui/printing/tabtesti.h"

#include "system/contcampo.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/dialogs/zelmessagebox.h"

#include "ui_tabtesti.h"

#include <QEvent>
#include <QHeaderView>
#include <QSet>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>

namespace {

// The texts are often paragraphs (the letters of the reminders, with their
// reference texts as keys): each cell shows its whole text, wrapped to the
// column, and each row is as high as its texts need. The keys take what
// their longest text needs, up to half of the width; the values the rest.
class AdattaTesti : public QObject
{
public:
    // The table is the parent of this object and of the delegate, so both are deleted with it;
    // setItemDelegate itself takes no ownership.
    explicit AdattaTesti(QTableWidget *table)
        : QObject(table)
        , m_table(table)
    {
        table->setWordWrap(true);
        table->setTextElideMode(Qt::ElideNone);
        table->setItemDelegate(new Delegato(table));
        table->viewport()->installEventFilter(this);
        // The values' column follows the width of the table: its rows
        // wrap again whenever a column changes its width.
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, table,
                [table](int, int oldSize, int newSize) {
                    if (oldSize != newSize)
                        table->resizeRowsToContents();
                });
        connect(table, &QTableWidget::itemChanged, table,
                [table](QTableWidgetItem *item) { table->resizeRowToContents(item->row()); });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const int available = m_table->viewport()->width();
            // The key width is asked for through the base class because QTableView redeclares
            // sizeHintForColumn as protected.
            QHeaderView *header = m_table->horizontalHeader();
            // The widest key on one line (the view's own measure).
            const int keys = static_cast<const QAbstractItemView *>(m_table)->sizeHintForColumn(0);
            // In a viewport 600 wide, a longest key of 420 gets 300 and one of 120 gets 120,
            // though never less than the header's own hint. The stretched last section takes what
            // remains.
            if (available > 0 && header->count() > 1)
                header->resizeSection(0, qMax(header->sectionSizeHint(0), qMin(keys, available / 2)));
        }
        // The event is only observed; returning true would keep the resize from the viewport.
        return false;
    }

private:
    // The grid line takes the last pixel of a cell: the text is wrapped,
    // and so measured, within the width that is left.
    class Delegato : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
        {
            QStyleOptionViewItem narrower(option);
            // A cell 200 wide is measured at 199. The guard keeps an empty rectangle from getting
            // a negative width.
            if (narrower.rect.width() > 1)
                narrower.rect.setWidth(narrower.rect.width() - 1);
            return QStyledItemDelegate::sizeHint(narrower, index);
        }
    };

    QTableWidget *m_table;
};

} // namespace

TabTesti::TabTesti(ContCampo &keys, ContCampo &values, QWidget *parent)
    : TabWidgetBase(parent)
    , ui(new Ui_TabTesti)
    , m_keys(keys)
    , m_values(values)
{
    ui->setupUi(this);
    connect(ui->pushButtonAggiungi, &QPushButton::clicked, this, &TabTesti::AggiungiChiave);
    connect(ui->pushButtonElimina, &QPushButton::clicked, this, &TabTesti::EliminaChiave);
    ui->tableWidget->setColumnCount(2);
    ui->tableWidget->setHorizontalHeaderLabels({tr("Key"), tr("Value")});
    ui->tableWidget->horizontalHeader()->setStretchLastSection(true);
    connect(ui->tableWidget, &QTableWidget::itemChanged, this, &TabTesti::testoChanged);
    connect(ui->tableWidget, &QTableWidget::cellDoubleClicked, this, &TabTesti::RinominaChiave);
    // Must come before the first fill, since appendRow measures each row with the wrapping and the
    // delegate installed here.
    new AdattaTesti(ui->tableWidget);
    AggiornaDatiDialog();
}

TabTesti::~TabTesti()
{
    delete ui;
}

void TabTesti::SetKeyAddDeleteEnabled(bool enabled)
{
    // RinominaChiave reads this flag too, so disabling also refuses renames; values remain
    // editable.
    m_addDelete = enabled;
    ui->pushButtonAggiungi->setEnabled(enabled);
    ui->pushButtonElimina->setEnabled(enabled);
}

void TabTesti::appendRow(const QString &key, const QString &value)
{
    QTableWidget *table = ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    auto *keyItem = new QTableWidgetItem(key);
    keyItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    table->setItem(row, 0, keyItem);
    auto *valueItem = new QTableWidgetItem(value);
    valueItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    table->setItem(row, 1, valueItem);
    // Needed here because AggiornaDatiDialog blocks the table's signals, so the itemChanged
    // handler that normally fits the row does not run.
    table->resizeRowToContents(row);
}

void TabTesti::AggiornaDatiDialog()
{
    QTableWidget *table = ui->tableWidget;
    const QSignalBlocker blocker(table);
    table->setRowCount(0);
    // With sorting on, a row could move as soon as its key is set, and the value would then land
    // in another row.
    table->setSortingEnabled(false);
    const int last = m_keys.QueryMaxNcdUsed();
    for (int n = 1; n <= last; ++n)
        appendRow(m_keys.CampoDatiGet(n), m_values.CampoDatiGet(n));
}

bool TabTesti::LeggiDatiDialog()
{
    // Starting from empty containers drops the fields of deleted rows. If the middle one of three
    // keys was deleted, the third becomes field 2, and its value moves with it.
    m_keys = ContCampo();
    m_values = ContCampo();
    QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *key = table->item(row, 0);
        const QTableWidgetItem *value = table->item(row, 1);
        m_keys.CampoDatiSet(row + 1, key ? key->text() : QString());
        m_values.CampoDatiSet(row + 1, value ? value->text() : QString());
    }
    return true;
}

// The comparison is exact, including case. Pass -1 as skipRow to check against every row, or the
// row being renamed so that its unchanged key is accepted.
bool TabTesti::VerificaChiave(const QString &key, int skipRow)
{
    if (key.isEmpty()) {
        ZelMessageBox::Information(tr("Key can't be empty"), this);
        return false;
    }
    QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (row == skipRow)
            continue;
        const QTableWidgetItem *item = table->item(row, 0);
        if (item && item->text() == key) {
            ZelMessageBox::Information(tr("Key is already used"), this);
            return false;
        }
    }
    return true;
}

void TabTesti::AggiungiChiave()
{
    // Declared outside the loop so that a refused text is handed to the next dialog instead of
    // being lost.
    QString key;
    do {
        if (!InputDialog::InputText(tr("Add key"), key, this))
            return;
    } while (!VerificaChiave(key, -1));
    appendRow(key, QString());
}

void TabTesti::RinominaChiave(int row, int column)
{
    if (column != 0)
        return; // values are edited in place
    QTableWidgetItem *item = ui->tableWidget->item(row, 0);
    if (!item)
        return;
    if (!m_addDelete) {
        ZelMessageBox::Information(tr("Key can't be changed"), this);
        return;
    }
    QString key = item->text();
    do {
        if (!InputDialog::InputText(tr("Rename key"), key, this))
            return;
    } while (!VerificaChiave(key, row));
    // The value needs no update, because key and value are paired by their row alone.
    item->setText(key);
}

QList<int> TabTesti::ChiaviSelezionate()
{
    // A row with both cells selected appears twice in the selection; the set keeps it once. Cells
    // (2,0), (2,1) and (0,1) give rows 0 and 2.
    QSet<int> rows;
    for (const QModelIndex &index : ui->tableWidget->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    QList<int> sorted = rows.values();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void TabTesti::EliminaChiave()
{
    const QList<int> rows = ChiaviSelezionate();
    // Goes from the last row up, relying on the ascending order: for rows 1 and 3, removing 1
    // first would turn 3 into 2 and the wrong row would go. An empty selection removes nothing.
    for (int i = rows.size() - 1; i >= 0; --i)
        ui->tableWidget->removeRow(rows.at(i));
}
