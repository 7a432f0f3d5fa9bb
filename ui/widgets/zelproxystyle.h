// The program's style over the platform's: it changes only the icons that
// the platform's lookup gets wrong. Without a desktop icon theme (a plain X
// server, a minimal desktop) Qt falls back on its built-in help icon, whose
// small size reads as a broken red picture on every dialog's Help button;
// there the program draws its own.
#pragma once

#include <QIcon>
#include <QProxyStyle>

class ZelProxyStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ZelProxyStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    // The table's column headers are drawn in the lines their header view
    // chooses (ZelHorizontalHeaderView::testoDisegnato).
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    // A group box's title gets the width its text takes: the base style
    // sizes it a few pixels short of the drawn text, whose last letter was
    // cut ("Carry forward account opening balances"); the box is made wide
    // enough for it.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;

    // The help icon: the icon theme's when it has one, else the program's.
    static QIcon HelpIcon();
    // Makes this the application's style, once.
    static void Install();
};
