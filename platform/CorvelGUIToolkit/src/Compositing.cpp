/*
 * Reports whether a compositing manager is running. It gives false on the offscreen and minimal
 * platforms and true on any other platform except xcb. Under X11 it gives true only when some
 * window owns the _NET_WM_CM_S<screen> selection, which is the EWMH sign of a running compositor.
 */
#include <CorvelGUIToolkit/Compositing.h>

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <memory>
#include <string>

namespace CorvelGUIToolkit {

bool IsCompositingManagerRunning()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    if (platform != QLatin1String("xcb"))
        return true; // Wayland and the others always composite
    // A connection of its own: the platform's is not public.
    int screen = 0;
    // The unique_ptr runs xcb_disconnect on every return, and xcb_connect stores the default
    // screen's number in screen.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(xcb_connect(nullptr, &screen),
                                                                                      xcb_disconnect);
    if (!connection || xcb_connection_has_error(connection.get()))
        return false;
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection.get(), xcb_intern_atom(connection.get(), 1, static_cast<uint16_t>(name.size()), name.c_str()),
        nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    // xcb replies are malloc'd and released with free; the atom is copied out first.
    free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection.get(), xcb_get_selection_owner(connection.get(), selection), nullptr);
    // A failed reply counts as not owned.
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return owned;
}

} // namespace CorvelGUIToolkit
