/*
 * Shows key and text pairs in a single-selection list and remembers the chosen key. The
 * constructor takes over the choices and the starting key, then MettiTestiInListBox fills the
 * model and makes the matching row current. LeggiDatiDialog copies the current row's key into
 * chiave, while GetSelezione reports the selection without changing it.
 */
#include "ui/reportpages/tabselezionadalista.h"

#include "base/common/zelpairmodel.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

TabSelezionaDaLista::TabSelezionaDaLista(ListaContCampo choices, const QString &key, QWidget *parent)
    : TabWidgetBase(parent)
    , chiave(key)
    , m_choices(std::move(choices))
{
    setObjectName(QStringLiteral("TabSelezionaDaLista"));
    resize(390, 361);
    setWindowTitle(tr("Sort column"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    valueLabel = new QLabel(tr("&Value"), this);
    valueLabel->setObjectName(QStringLiteral("valueLabel"));
    valueLineEdit = new QLineEdit(this);
    valueLineEdit->setObjectName(QStringLiteral("valueLineEdit"));
    valueLabel->setBuddy(valueLineEdit);
    row->addWidget(valueLabel);
    row->addWidget(valueLineEdit);
    layout->addLayout(row);
    fieldsList = new QListView(this);
    fieldsList->setObjectName(QStringLiteral("fieldsList"));
    layout->addWidget(fieldsList);
    setTabOrder(valueLineEdit, fieldsList);

    fieldsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fieldsList->setSelectionMode(QAbstractItemView::SingleSelection);
    // selectedRows, used by GetSelezione, counts a row only when all its columns are selected, and
    // the view shows just one of them.
    fieldsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    valueLabel->hide();
    valueLineEdit->hide();
    MettiTestiInListBox();
}

TabSelezionaDaLista::~TabSelezionaDaLista() = default;

void TabSelezionaDaLista::MettiTestiInListBox()
{
    // The model is created on the first call and reused later, so the view is attached to it only
    // once.
    if (!m_model) {
        m_model = new ZelPairModel(this);
        fieldsList->setModel(m_model);
        fieldsList->setModelColumn(1);
    }
    m_model->clear();
    int current = -1;
    for (int i = 0; i < m_choices.size(); ++i) {
        const ContCampo &entry = m_choices.at(i);
        QString key;
        QString text;
        entry.CampoDatiGet(1, key);
        entry.CampoDatiGet(3, text);
        m_model->zelAddPair(key, text);
        // With duplicate keys the first row wins; with no match no row is made current here.
        if (current < 0 && key == chiave)
            current = i;
    }
    if (current >= 0)
        fieldsList->setCurrentIndex(m_model->index(current, 1));
}

bool TabSelezionaDaLista::LeggiDatiDialog()
{
    // Without a current row, chiave keeps the value it had, so a key missing from the list is not
    // lost.
    const QModelIndex current = fieldsList->currentIndex();
    if (current.isValid())
        chiave = m_model->zelGetKey(current.row());
    return true;
}

QStringList TabSelezionaDaLista::GetSelezione() const
{
    QStringList keys;
    if (QItemSelectionModel *selection = fieldsList->selectionModel())
        for (const QModelIndex &index : selection->selectedRows(1))
            keys.append(m_model->zelGetKey(index.row()));
    return keys;
}
