// A sort and filter proxy for pair lists: rows whose text starts with a
// prefix sort first; the filter looks at a first column and, unless told
// to use one column only, falls back to a second one.
#pragma once

#include <QSortFilterProxyModel>

class ZelSortfilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ZelSortfilterProxyModel(QObject *parent = nullptr);

    void setFirstColumn(int column) { m_firstColumn = column; }
    int firstColumn() const { return m_firstColumn; }
    void setSecondColumn(int column) { m_secondColumn = column; }
    int secondColumn() const { return m_secondColumn; }
    void setOneColumnOnly(bool on) { m_oneColumnOnly = on; }
    bool oneColumnOnly() const { return m_oneColumnOnly; }
    void setPrefix(const QString &prefix) { m_prefix = prefix; }
    QString prefix() const { return m_prefix; }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString sourceText(int row, int column, const QModelIndex &parent) const;

    int m_firstColumn = 0;
    int m_secondColumn = 1;
    bool m_oneColumnOnly = false;
    QString m_prefix;
};
