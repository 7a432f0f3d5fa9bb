/*
 * Answers a few style queries itself and leaves the rest to the base style. Help icons come from
 * the theme or are painted here, and header labels get their text from the header view. For group
 * boxes, subControlRect widens a title that is too narrow, and sizeFromContents asks it for that
 * rectangle to widen the box as well. Install needs an existing QApplication.
 */
#include "ui/widgets/zelproxystyle.h"

#include "ui/widgets/zeltableview.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QFontMetricsF>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>

#include <cmath>

namespace {

// A white question mark on a blue disc, drawn for each size asked.
QPixmap drawnHelp(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2b, 0x6c, 0xc4));
    // All measures scale with the size: at 16 the margin is 1, the disc 14 and the mark int(11.52)
    // = 11 pixels; at 64 they are 4, 56 and 46.
    const qreal margin = size / 16.0;
    painter.drawEllipse(QRectF(margin, margin, size - 2 * margin, size - 2 * margin));
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPixelSize(qMax(6, int(size * 0.72)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

} // namespace

ZelProxyStyle::ZelProxyStyle() = default;

QIcon ZelProxyStyle::HelpIcon()
{
    for (const char *name : {"help-contents", "help-browser"}) {
        if (QIcon::hasThemeIcon(QLatin1String(name)))
            return QIcon::fromTheme(QLatin1String(name));
    }
    QIcon icon;
    // Several sizes are supplied so that QIcon can pick a near one instead of scaling a single
    // picture.
    for (int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(drawnHelp(size));
    return icon;
}

QIcon ZelProxyStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon == SP_DialogHelpButton)
        return HelpIcon();
    return QProxyStyle::standardIcon(icon, option, widget);
}

void ZelProxyStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    const auto *header = qobject_cast<const ZelHorizontalHeaderView *>(widget);
    const auto *label = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (element == CE_HeaderLabel && header && label) {
        // The option is const and belongs to the caller, so the text is replaced in a copy.
        QStyleOptionHeader lines(*label);
        lines.text = header->testoDisegnato(label->section, label->text);
        QProxyStyle::drawControl(element, &lines, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

namespace {

// The width a group box's title takes when drawn, a blank after it.
int titleWidth(const QStyleOptionGroupBox &box, const QWidget *widget)
{
    const QFontMetricsF metrics(widget ? widget->font() : QApplication::font());
    // Rounded up, since cutting off the fraction could leave the rectangle a pixel short: 100.2
    // becomes 101.
    return int(std::ceil(metrics.horizontalAdvance(box.text + QLatin1Char(' '))));
}

} // namespace

QRect ZelProxyStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                    const QWidget *widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || sub != SC_GroupBoxLabel || !box || box->text.isEmpty())
        return rect;
    // The rectangle only ever grows, and to exactly this width. A centred title 5 pixels short
    // moves its left edge by 2 and its right edge by 3.
    const int wanted = titleWidth(*box, widget);
    if (rect.width() >= wanted)
        return rect;
    // Widened on the side the title is not aligned to.
    if (box->textAlignment & Qt::AlignRight)
        rect.setLeft(rect.right() + 1 - wanted);
    else if (box->textAlignment & Qt::AlignHCenter)
        rect.adjust(-(wanted - rect.width()) / 2, 0, (wanted - rect.width() + 1) / 2, 0);
    else
        rect.setWidth(wanted);
    return rect;
}

QSize ZelProxyStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                      const QWidget *widget) const
{
    QSize out = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (type != CT_GroupBox || !box || box->text.isEmpty())
        return out;
    // Where the title stands in a box of that size; it keeps on its right
    // the margin it has on its left.
    QStyleOptionGroupBox sized(*box);
    sized.rect = QRect(QPoint(0, 0), out);
    // Goes through the override above, so the title is measured at its widened size.
    const QRect label = subControlRect(CC_GroupBox, &sized, SC_GroupBoxLabel, widget);
    // With the title from 8 to 107, the box needs 107 + 1 + 8 = 116 pixels; a wider one keeps its
    // width. A negative left edge adds no margin.
    out.setWidth(qMax(out.width(), label.right() + 1 + qMax(0, label.left())));
    return out;
}

void ZelProxyStyle::Install()
{
    // Widget styles exist only under a QApplication, so a console program is left alone.
    // QApplication::setStyle takes ownership of the new style.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (!qobject_cast<ZelProxyStyle *>(QApplication::style()))
        QApplication::setStyle(new ZelProxyStyle);
}
