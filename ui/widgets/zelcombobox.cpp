/*
 * Keeps the pair model beside the model QComboBox knows, so that keys and values can be looked up
 * by row. Once a pair model is set, by the caller or by the first addPair, getCurrentKey and
 * getCurrentValue read it; before that they fall back on the Qt::UserRole data and the text of
 * plain entries. A search that finds nothing leaves the current entry as it is.
 */
#include "ui/widgets/zelcombobox.h"

#include "base/common/zelpairmodel.h"

#include <QLineEdit>

ZelComboBox::ZelComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void ZelComboBox::setZelPairModel(ZelPairModel *model)
{
    m_pairModel = model;
    setModel(model);
    setModelColumn(1);
}

void ZelComboBox::addPair(const QString &key, const QString &value)
{
    if (!m_pairModel) {
        // Owned by the combo box: the entries live as long as it does.
        auto *model = new ZelPairModel(this);
        setZelPairModel(model);
    }
    m_pairModel->zelAddPair(key, value);
}

void ZelComboBox::setCurrentPairByKey(const QString &key)
{
    if (!m_pairModel)
        return;
    const int row = m_pairModel->zelFindRowFromKey(key, 0);
    if (row >= 0)
        setCurrentIndex(row);
}

void ZelComboBox::setCurrentPairByValue(const QString &value)
{
    if (!m_pairModel)
        return;
    const int row = m_pairModel->zelFindRowFromValue(value, 0);
    if (row >= 0)
        setCurrentIndex(row);
}

QString ZelComboBox::getCurrentKey() const
{
    if (!m_pairModel)
        return GetCurrentItem().toString();
    return currentIndex() >= 0 ? m_pairModel->zelGetKey(currentIndex()) : QString();
}

QString ZelComboBox::getCurrentValue() const
{
    if (!m_pairModel)
        return currentText();
    return currentIndex() >= 0 ? m_pairModel->zelGetValue(currentIndex()) : QString();
}

void ZelComboBox::getCurrentPair(QString &key, QString &value) const
{
    // Without a pair model both arguments keep what the caller put in them.
    if (!m_pairModel)
        return;
    m_pairModel->zelGetPair(currentIndex(), key, value);
}

void ZelComboBox::SetCurrentItem(const QVariant &data)
{
    const int row = findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        setCurrentIndex(row);
    if (isEditable() && lineEdit())
        lineEdit()->selectAll();
}

QVariant ZelComboBox::GetCurrentItem() const
{
    int row = -1;
    const QString text = currentText();
    // The text shown goes first, so that in an editable box "Ne" finds an entry "Net" even when
    // another one is current; the current index serves when no entry starts with the text.
    if (!text.isEmpty())
        row = findText(text, Qt::MatchStartsWith);
    if (row < 0)
        row = currentIndex();
    return row >= 0 ? itemData(row, Qt::UserRole) : QVariant();
}
