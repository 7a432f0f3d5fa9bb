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
//   x.chiediAlGestore();                      // then, with the events handled:
//   QTest::qWaitFor([&] { return x.gestoreHaRisposto(); });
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

    // Asks the window manager for an answer that it gives only once it has
    // handled every event the X server had queued for it before the
    // question: the frame a window of this connection's own would get
    // (_NET_REQUEST_FRAME_EXTENTS, answered by setting _NET_FRAME_EXTENTS
    // on that window, which the window manager never manages). The window
    // manager handles its events in order, so by its answer it has done
    // every move, resize and framing the requests before the question
    // asked of it, however late a loaded machine let it run. A request a
    // program made is in that queue once the program's own connection has
    // had a reply from the server after it (QCursor::pos() asks for one).
    // False when the display could not be reached.
    bool chiediAlGestore();
    // Whether the window manager has answered every question asked so far:
    // each question has an answer of its own, counted here as it comes.
    // Looks at the events that came, without waiting.
    bool gestoreHaRisposto();

private:
    xcb_connection_t *m_connection = nullptr;
    quint32 m_frameExtents = 0;
    quint32 m_requestFrameExtents = 0;
    // The window of the questions, made at the first one; 0 before.
    quint32 m_domande = 0;
    quint32 m_root = 0;
    int m_chieste = 0;
    int m_risposte = 0;
};

} // namespace ZelTest
