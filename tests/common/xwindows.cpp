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

template <typename T>
Risposta<T> risposta(T *reply)
{
    return Risposta<T>(reply, &std::free);
}

} // namespace

XWindows::XWindows()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    const char name[] = "_NET_FRAME_EXTENTS";
    const auto atom = risposta(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr));
    if (atom)
        m_frameExtents = atom->atom;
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
    const auto place = risposta(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, id, geometry->root, 0, 0), nullptr));
    const auto extents = risposta(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, id, m_frameExtents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!place || !extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16)
        return false;
    // left, right, top, bottom
    const auto *sides = static_cast<const quint32 *>(xcb_get_property_value(extents.get()));
    own = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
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

} // namespace ZelTest
