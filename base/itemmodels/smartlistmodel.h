// The pair model of the cell editor's pop-up list: a ZelPairModel that also
// gives the list its font (the owner's font, zoomed) and the widths of its
// two columns, widened as pairs are added.
//
// A list of many thousand proposals, of which the pop-up shows seven rows,
// is measured only where it is shown (setMeasureShownRowsOnly): then adding
// pairs measures nothing, and the view widens the widths to the rows it
// shows (measureRows). Laying out every text of the list is what a long
// list costs most.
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
    void zelAddPairs(const CoppieScelte &pairs) override;
    void clear() override;

    void setMeasureShownRowsOnly(bool on) { m_shownRowsOnly = on; }
    bool measuresShownRowsOnly() const { return m_shownRowsOnly; }
    // Widens the widths to those of the rows first .. first + count - 1
    // (those of the list); true when they grew.
    bool measureRows(int first, int count);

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
    bool m_shownRowsOnly = false;
};
