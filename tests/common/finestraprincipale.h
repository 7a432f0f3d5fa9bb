// The program's main window made as the program makes it and shown as a
// person starts it, for the tests that open documents in it.
#pragma once

#include "ui/zel70.h"

#include <QPoint>
#include <QSize>
#include <QtTest/QtTest>

#include <optional>

namespace ZelTest {

// The window shown and active at the size given, its inside at the point
// given or, without one, where the window system puts it; true once it is
// on the screen.
inline bool mostraFinestraPrincipale(zel70 &w, const QSize &size, std::optional<QPoint> at = std::nullopt)
{
    w.createUi();
    if (at)
        w.setGeometry(QRect(*at, size));
    else
        w.resize(size);
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowExposed(&w);
}

} // namespace ZelTest
