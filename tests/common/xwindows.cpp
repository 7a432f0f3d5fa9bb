/*
 * Asks the X server directly, over an xcb connection of its own, where a window lies, what frame
 * it has and which window holds the focus. The constructor connects and looks up the atoms and the
 * root window, and the other methods return early when what they need of these is missing. The
 * look-up methods send a request and block until its reply comes. The exchange with the window
 * manager does not block: one method sends a question and counts it, the other drains the event
 * queue, counts the answers and compares the two numbers.
 */
#include "common/xwindows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace ZelTest {

namespace {

// Every reply of the server is the caller's to free.
template <typename T>
using Risposta = std::unique_ptr<T, decltype(&std::free)>;

// A null reply gives an empty holder, so callers test the result before reading it.
template <typename T>
Risposta<T> risposta(T *reply)
{
    return Risposta<T>(reply, &std::free);
}

} // namespace

XWindows::XWindows()
{
    // xcb_connect does not return null on failure: the error has to be asked for, and even a
    // failed connection must be released.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    const auto atom = [this](const char *name) {
        // The 0 after the connection is only_if_exists: the atom is created when nobody has used
        // the name yet, so 0 comes back only when the request fails.
        const auto reply = risposta(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr));
        return reply ? quint32(reply->atom) : 0u;
    };
    m_frameExtents = atom("_NET_FRAME_EXTENTS");
    m_requestFrameExtents = atom("_NET_REQUEST_FRAME_EXTENTS");
    if (const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data)
        m_root = screen->root;
}

XWindows::~XWindows()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XWindows::finestra(WId window, QRect &own, QMargins &frame) const
{
    if (!m_connection || !m_frameExtents)
        return false;
    const auto id = xcb_window_t(window);
    const auto geometry = risposta(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr));
    if (!geometry)
        return false;
    // The geometry's own x and y are relative to the parent, which may be the window manager's
    // frame, so the window's corner (0, 0) is translated to the root instead.
    const auto place = risposta(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, id, geometry->root, 0, 0), nullptr));
    // Asks for four 32-bit values, 16 bytes; a missing property comes back with format 0 and fails
    // the test below.
    const auto extents = risposta(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, id, m_frameExtents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!place || !extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16)
        return false;
    // left, right, top, bottom
    const auto *sides = static_cast<const quint32 *>(xcb_get_property_value(extents.get()));
    own = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
    // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3. With sides 5, 5, 30, 5
    // a window of 400x300 at (105, 130) has a frame of 410x335 at (100, 100).
    frame = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    return true;
}

QRect XWindows::cornice(WId window) const
{
    QRect own;
    QMargins frame;
    return finestra(window, own, frame) ? own.marginsAdded(frame) : QRect();
}

WId XWindows::fuoco() const
{
    if (!m_connection)
        return 0;
    const auto focus = risposta(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return focus ? WId(focus->focus) : 0;
}

bool XWindows::chiediAlGestore()
{
    if (!m_connection || !m_requestFrameExtents || !m_frameExtents || !m_root)
        return false;
    if (!m_domande) {
        // Never mapped: the window manager answers for it without managing
        // it, and no one else sets properties on it.
        m_domande = xcb_generate_id(m_connection);
        const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // An input-only window must have depth 0 and border 0. The event mask is set at creation,
        // so no answer can come before this connection listens.
        xcb_create_window(m_connection, 0, m_domande, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    }
    xcb_client_message_event_t question;
    std::memset(&question, 0, sizeof question);
    question.response_type = XCB_CLIENT_MESSAGE;
    question.format = 32;
    question.window = m_domande;
    question.type = m_requestFrameExtents;
    // With these masks on the root the event goes to the client that redirects the root's
    // children, which is the window manager.
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&question));
    // xcb buffers requests; unflushed, the question could stay here while the caller waits for its
    // answer.
    xcb_flush(m_connection);
    ++m_chieste;
    return !xcb_connection_has_error(m_connection);
}

bool XWindows::gestoreHaRisposto()
{
    if (!m_connection)
        return false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        const auto gone = risposta(event);
        // The top bit only marks events sent by another client, so it is masked off.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (change->window == m_domande && change->atom == m_frameExtents
            && change->state == XCB_PROPERTY_NEW_VALUE)
            ++m_risposte;
    }
    // Before the first question both counts are 0 and the result is true.
    return m_risposte >= m_chieste;
}

} // namespace ZelTest
