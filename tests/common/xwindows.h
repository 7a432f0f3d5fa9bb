// What the X server itself says about the windows on a display, for the
// tests that check where a window manager put them: asked over a
// connection of the test's own to the display of its environment
// (DISPLAY, XAUTHORITY), not through Qt, whose idea of a window's frame
// lags behind the window manager's at times, and without a program
// started for each look.
//
//   ZelTest::XWindows x;                      // in a session on the display
//   QRect own; QMargins frame;
//   if (x.finestra(dialog->winId(), own, frame)) ... own.marginsAdded(frame) ...
#pragma once

#include <QMargins>
#include <QRect>
#include <QWindow>

struct xcb_connection_t;

namespace ZelTest {

class XWindows
{
public:
    XWindows();
    ~XWindows();
    XWindows(const XWindows &) = delete;
    XWindows &operator=(const XWindows &) = delete;

    // False when the display could not be reached.
    bool ok() const { return m_connection != nullptr; }

    // The window's own rectangle on the screen and the frame the window
    // manager put around it (_NET_FRAME_EXTENTS); false when the window is
    // gone, or the window manager has not framed it yet.
    bool finestra(WId window, QRect &own, QMargins &frame) const;
    // The window's frame on the screen; null where finestra is false.
    QRect cornice(WId window) const;
    // The window that has the keyboard; 0 when none.
    WId fuoco() const;

private:
    xcb_connection_t *m_connection = nullptr;
    quint32 m_frameExtents = 0;
};

} // namespace ZelTest
