/*
 * Extends the list of key and value pairs with a zoomed font and with header size hints that fit
 * the text. The widest key and value are tracked in pixels as rows arrive, and headerData turns
 * them into column widths. When m_shownRowsOnly is set, adding rows measures nothing and the
 * widths grow only through calls to measureRows.
 */
#include "base/itemmodels/smartlistmodel.h"

#include "base/common/toolmgr.h"
#include "base/settings/impostazionibase.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QWidget>

namespace {

void zoomFont(QFont &font)
{
    // Before the settings exist the font keeps its size.
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->PercZoomApplyToFont(font);
}

} // namespace

SmartListModel::SmartListModel(QWidget *parent)
    : ZelPairModel(parent)
    , m_owner(parent)
    , m_font(parent ? parent->font() : QGuiApplication::font())
{
    zoomFont(m_font);
}

void SmartListModel::setFont(const QFont &font)
{
    // Expects an unzoomed font, since the zoom is applied here; passing back the model's own font
    // would zoom it twice.
    m_font = font;
    zoomFont(m_font);
}

QVariant SmartListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::FontRole)
        return index.isValid() ? QVariant(m_font) : QVariant();
    return ZelPairModel::data(index, role);
}

QVariant SmartListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::SizeHintRole)
        return ZelPairModel::headerData(section, orientation, role);
    const QFontMetrics metrics(m_font);
    // The width follows the row count, not the section, so every row header is equally wide: with
    // 120 rows, the width of "120" plus 18 pixels.
    if (orientation == Qt::Vertical)
        return QSize(metrics.horizontalAdvance(QString::number(rowCount())) + 18, getFontHeigth());
    return QSize((section == 0 ? m_keyWidth : m_valueWidth) + 18, metrics.height() + 2);
}

void SmartListModel::zelAddPair(const QString &key, const QString &value)
{
    zelAddPair(key, value, stringPair::NoFlag);
}

void SmartListModel::zelAddPair(const QString &key, const QString &value, stringPair::Flags flags)
{
    ZelPairModel::zelAddPair(key, value, flags);
    if (!m_shownRowsOnly)
        widen(key, value);
}

void SmartListModel::zelSetPairs(const ZelPairModel &other)
{
    ZelPairModel::zelSetPairs(other);
    // Widths otherwise only grow, so the old rows' maxima must go before the new rows are
    // measured.
    m_keyWidth = 0;
    m_valueWidth = 0;
    if (!m_shownRowsOnly)
        measureRows(0, m_pairs.size());
}

void SmartListModel::zelAddPairs(const CoppieScelte &pairs)
{
    // Taken before the append: with 5 rows present and 3 added, rows 5 to 7 are measured.
    const int first = m_pairs.size();
    ZelPairModel::zelAddPairs(pairs);
    if (!m_shownRowsOnly)
        measureRows(first, pairs.size());
}

bool SmartListModel::measureRows(int first, int count)
{
    const int from = qMax(0, first);
    // The range is clipped to the existing rows: with 10 rows, first 8 and count 5 measure rows 8
    // and 9. A negative count measures none. The result tells whether either width grew.
    const int to = qMin(m_pairs.size(), first + qMax(0, count));
    const int key = m_keyWidth;
    const int value = m_valueWidth;
    const QFontMetrics metrics(m_font);
    for (int row = from; row < to; ++row) {
        m_keyWidth = qMax(m_keyWidth, metrics.horizontalAdvance(m_pairs.at(row).key));
        m_valueWidth = qMax(m_valueWidth, metrics.horizontalAdvance(m_pairs.at(row).value));
    }
    return m_keyWidth != key || m_valueWidth != value;
}

void SmartListModel::clear()
{
    m_keyWidth = 0;
    m_valueWidth = 0;
    ZelPairModel::clear();
}

void SmartListModel::widen(const QString &key, const QString &value)
{
    const QFontMetrics metrics(m_font);
    m_keyWidth = qMax(m_keyWidth, metrics.horizontalAdvance(key));
    m_valueWidth = qMax(m_valueWidth, metrics.horizontalAdvance(value));
}

int SmartListModel::dotsPerInchY() const
{
    if (m_owner)
        return m_owner->logicalDpiY();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? int(screen->logicalDotsPerInchY()) : 96;
}

int SmartListModel::fontHeight(double pointSize, int dotsPerInch)
{
    // Points are 1/72 inch. Both steps truncate: 10 points at 96 dpi give 13 pixels, then 21.5, so
    // 21.
    const int pixels = int(pointSize * dotsPerInch / 72.0);
    return int(pixels * 1.5 + 2);
}

int SmartListModel::getFontHeigth() const
{
    // Needs a font sized in points, as Qt reports -1 for one sized in pixels.
    return fontHeight(m_font.pointSizeF(), dotsPerInchY());
}
