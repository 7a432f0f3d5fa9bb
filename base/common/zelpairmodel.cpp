/*
 * Serves a list of pairs to Qt views, with lookups by key or value and two ways of sorting. The
 * pairs sit in a CoppieScelte, which may share its storage with other lists or be a choice of rows
 * from one; reading goes through at(), while changes in place first call proprie() to get a plain
 * list. Changes to the rows are wrapped in the begin and end calls of QAbstractItemModel, so
 * attached views and proxies keep their indexes right. The sort text is one global shared by the
 * models.
 */
#include "base/common/zelpairmodel.h"

#include "base/common/listacontcampo.h"
#include "system/contcampo.h"

#include <QItemSelection>

#include <algorithm>

namespace {

QString g_sortString;

bool matches(const QString &candidate, const QString &text, int matchType)
{
    switch (matchType) {
    case 0:
        return candidate == text;
    case 1:
        return candidate.startsWith(text, Qt::CaseInsensitive);
    case 2:
        return candidate.contains(text, Qt::CaseInsensitive);
    default:
        return false;
    }
}

// Texts that start with the shared sort text come first; otherwise the
// lower-case texts are compared.
bool prefixLess(const QString &a, const QString &b)
{
    const bool aStarts = a.startsWith(g_sortString, Qt::CaseInsensitive);
    const bool bStarts = b.startsWith(g_sortString, Qt::CaseInsensitive);
    // With "ca" as sort text, "Casa" comes before "abaco" because only it starts with the text;
    // when both or neither do, the lower-case comparison decides.
    if (aStarts != bStarts)
        return aStarts;
    return a.toLower() < b.toLower();
}

} // namespace

QVector<stringPair> &CoppieScelte::proprie()
{
    // Turns a choice of rows into a plain list: pairs A, B, C, D with rows 3, 1 become D, B. Size
    // and order as seen through at() stay the same, so row numbers taken before the call still
    // hold after it.
    if (!m_tutte) {
        QVector<stringPair> own;
        own.reserve(m_righe.size());
        for (qint32 row : qAsConst(m_righe))
            own.append(m_coppie.at(row));
        m_coppie = own;
        m_righe = QVector<qint32>();
        m_tutte = true;
    }
    return m_coppie;
}

ZelPairModel::ZelPairModel(QObject *parent) : QAbstractTableModel(parent) {}

int ZelPairModel::rowCount(const QModelIndex &) const
{
    return m_pairs.size();
}

int ZelPairModel::columnCount(const QModelIndex &) const
{
    return m_showOnlyKey ? 1 : 2;
}

QVariant ZelPairModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_pairs.size())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const stringPair &pair = m_pairs.at(index.row());
    return index.column() == 0 ? pair.key : pair.value;
}

void ZelPairModel::sort(int column, Qt::SortOrder order)
{
    QVector<stringPair> &own = m_pairs.proprie();
    if (column == 0) {
        // Only the ascending order follows the sort text and ignores case; the descending one
        // compares the texts as they are, so it is not the exact reverse.
        if (order == Qt::AscendingOrder)
            std::sort(own.begin(), own.end(),
                      [](const stringPair &a, const stringPair &b) { return prefixLess(a.key, b.key); });
        else
            std::sort(own.begin(), own.end(), [](const stringPair &a, const stringPair &b) { return b.key < a.key; });
    } else {
        if (order == Qt::AscendingOrder)
            std::sort(own.begin(), own.end(),
                      [](const stringPair &a, const stringPair &b) { return prefixLess(a.value, b.value); });
        else
            std::sort(own.begin(), own.end(),
                      [](const stringPair &a, const stringPair &b) { return b.value < a.value; });
    }
}

void ZelPairModel::zelAddPair(const QString &text)
{
    zelAddPair(text, text);
}

void ZelPairModel::zelAddPair(const QString &key, const QString &value)
{
    zelAddPair(key, value, stringPair::NoFlag);
}

// The two shorter overloads end up here, but zelInsertPair and zelAddPairs write to the list
// directly, which matters to a subclass that overrides this.
void ZelPairModel::zelAddPair(const QString &key, const QString &value, stringPair::Flags flags)
{
    const int row = m_pairs.size();
    beginInsertRows(QModelIndex(), row, row);
    m_pairs.proprie().append(stringPair(key, value, flags));
    endInsertRows();
}

void ZelPairModel::zelInsertPair(int row, const QString &key, const QString &value)
{
    // Out-of-range rows are moved to the nearest end: with 5 pairs, -3 inserts at 0 and 99 appends
    // at 5.
    row = qBound(0, row, m_pairs.size());
    beginInsertRows(QModelIndex(), row, row);
    m_pairs.proprie().insert(row, stringPair(key, value));
    endInsertRows();
}

void ZelPairModel::zelRemovePair(int row)
{
    if (row < 0 || row >= m_pairs.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_pairs.proprie().removeAt(row);
    endRemoveRows();
}

void ZelPairModel::zelSetPairs(const ZelPairModel &other)
{
    if (&other == this)
        return;
    beginResetModel();
    m_pairs = other.m_pairs;
    endResetModel();
}

void ZelPairModel::zelAddPairs(const CoppieScelte &pairs)
{
    if (pairs.isEmpty())
        return;
    const int row = m_pairs.size();
    // Qt takes the last row as included: 3 pairs added to 5 are rows 5 to 7. An empty addition
    // would give a last row before the first, hence the return above.
    beginInsertRows(QModelIndex(), row, row + pairs.size() - 1);
    if (m_pairs.isEmpty()) {
        m_pairs = pairs;
    } else {
        QVector<stringPair> &own = m_pairs.proprie();
        own.reserve(own.size() + pairs.size());
        for (int i = 0; i < pairs.size(); ++i)
            own.append(pairs.at(i));
    }
    endInsertRows();
}

void ZelPairModel::clear()
{
    beginResetModel();
    // Let go of the pairs: clearing a list shared with another would copy
    // it first.
    m_pairs = CoppieScelte();
    endResetModel();
}

QString ZelPairModel::zelGetKey(int row) const
{
    return row >= 0 && row < m_pairs.size() ? m_pairs.at(row).key : QString();
}

QString ZelPairModel::zelGetValue(int row) const
{
    return row >= 0 && row < m_pairs.size() ? m_pairs.at(row).value : QString();
}

void ZelPairModel::zelGetPair(int row, QString &key, QString &value) const
{
    key = zelGetKey(row);
    value = zelGetValue(row);
}

bool ZelPairModel::zelHasFlag(int row, stringPair::Flags flags) const
{
    if (row < 0 || row >= m_pairs.size())
        return false;
    // One common bit is enough: asking for Flag1 | Flag4 is true for a pair that has just Flag4.
    // Asking for NoFlag is false for any pair.
    return (m_pairs.at(row).flags & flags) != 0;
}

QStringList ZelPairModel::zelGetKeys(const QModelIndexList &) const
{
    QStringList keys;
    keys.reserve(m_pairs.size());
    for (int i = 0; i < m_pairs.size(); ++i)
        keys.append(m_pairs.at(i).key);
    return keys;
}

int ZelPairModel::contains(const QString &text) const
{
    bool valueFound = false;
    for (int i = 0; i < m_pairs.size(); ++i) {
        const stringPair &pair = m_pairs.at(i);
        // A key match outranks a value match found earlier, so the scan goes on after one. With
        // pairs (A, B) and (B, C), "B" first matches a value, then the key of the second pair, and
        // the answer is 0.
        if (pair.key == text)
            return 0;
        if (pair.value == text)
            valueFound = true;
    }
    return valueFound ? 1 : -1;
}

int ZelPairModel::zelFindRowFromKey(const QString &text, int matchType) const
{
    for (int row = 0; row < m_pairs.size(); ++row)
        if (matches(m_pairs.at(row).key, text, matchType))
            return row;
    return -1;
}

int ZelPairModel::zelFindRowFromValue(const QString &text, int matchType) const
{
    for (int row = 0; row < m_pairs.size(); ++row)
        if (matches(m_pairs.at(row).value, text, matchType))
            return row;
    return -1;
}

void ZelPairModel::zelFill(const ContCampo &record)
{
    const int highest = record.QueryMaxNcdUsed();
    // Adds to the pairs already there, unlike the overload for a list of records, which clears
    // first.
    for (int ncd = 1; ncd <= highest; ++ncd)
        zelAddPair(QString::number(ncd), record.CampoDatiGet(ncd));
}

void ZelPairModel::zelFill(const ListaContCampo &records, QItemSelection *selection)
{
    clear();
    for (const ContCampo &record : records) {
        zelAddPair(record.CampoDatiGet(1), record.CampoDatiGet(3));
        if (selection && !record.CampoDatiGet(6).isEmpty()) {
            const int row = m_pairs.size() - 1;
            selection->select(index(row, 0), index(row, 1));
        }
    }
}

void ZelPairModel::setShowOnlyKey(bool onlyKey)
{
    if (onlyKey == m_showOnlyKey)
        return;
    if (onlyKey) {
        beginRemoveColumns(QModelIndex(), 1, 1);
        // Changed between the begin and end calls because columnCount reads it; the values stay
        // stored and show again when the mode is left.
        m_showOnlyKey = true;
        endRemoveColumns();
    } else {
        beginInsertColumns(QModelIndex(), 1, 1);
        m_showOnlyKey = false;
        endInsertColumns();
    }
}

void ZelPairModel::sortNormalOnKey()
{
    if (m_pairs.isEmpty())
        return;
    // Pairs already in strictly ascending keys are what the sort would
    // give: a long list that comes sorted is not copied and sorted again.
    bool ascending = true;
    // Compares keys alone, as case-sensitive text and without the sort text, so "100" comes before
    // "20". Two equal neighbours also end the check and lead to a sort.
    for (int i = 1; i < m_pairs.size() && ascending; ++i)
        ascending = m_pairs.at(i - 1) < m_pairs.at(i);
    if (!ascending) {
        QVector<stringPair> &own = m_pairs.proprie();
        std::sort(own.begin(), own.end());
    }
    emit dataChanged(index(0, 0), index(m_pairs.size() - 1, columnCount() - 1));
}

void ZelPairModel::setSortString(const QString &text)
{
    // Affects later ascending sorts only; models already sorted keep their order until sort is
    // called again.
    g_sortString = text;
}

QString ZelPairModel::sortString()
{
    return g_sortString;
}
