// The pair model of the cell editor's pop-up list: a ZelPairModel that also
// gives the list its font (the owner's font, zoomed) and the widths of its
// two columns, widened as pairs are added.
#pragma once

#include "base/common/zelpairmodel.h"

#include <QFont>

class QWidget;

class SmartListModel : public ZelPairModel
{
    Q_OBJECT
public:
    explicit SmartListModel(QWidget *parent = nullptr);

    void setFont(const QFont &font);
    QFont font() const { return m_font; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    using ZelPairModel::zelAddPair;
    void zelAddPair(const QString &key, const QString &value) override;
    void zelAddPair(const QString &key, const QString &value, stringPair::Flags flags) override;
    void zelSetPairs(const ZelPairModel &other) override;
    void clear() override;

    int getWidthKeyColumn() const { return m_keyWidth + 10; }
    int getWidthValueColumn() const { return m_valueWidth + 10; }
    // The row height in pixels for the owner's vertical resolution.
    int getFontHeigth() const;
    // The same for a point size and a resolution in dots per inch.
    static int fontHeight(double pointSize, int dotsPerInch);

private:
    void widen(const QString &key, const QString &value);
    int dotsPerInchY() const;

    QWidget *m_owner = nullptr;
    QFont m_font;
    int m_keyWidth = 0;
    int m_valueWidth = 0;
};
