// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/dialog_window_type.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The window managers that take neither minimize nor maximize away for a Motif hint, by the
// name each gives itself on its EWMH check window.
constexpr std::string_view kManagersKeepingTheirButtons[] = {"Openbox"};

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t AtomNamed(xcb_connection_t* connection, std::string_view name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
        nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The whole value of a property, empty when the window lacks it or is gone.
Reply<xcb_get_property_reply_t> PropertyOf(xcb_connection_t* connection, xcb_window_t window,
                                           xcb_atom_t property, xcb_atom_t type) {
    constexpr uint32_t kLongestInWords = 1024;
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, kLongestInWords),
        nullptr));
}

std::vector<xcb_atom_t> AtomsOf(xcb_connection_t* connection, xcb_window_t window,
                                xcb_atom_t property) {
    const Reply<xcb_get_property_reply_t> reply =
        PropertyOf(connection, window, property, XCB_ATOM_ATOM);
    if (reply == nullptr || reply->format != 32) {
        return {};
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return {atoms, atoms + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t)};
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return reply != nullptr ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The name that the running window manager gives itself, empty when none says it.
std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t root) {
    const Reply<xcb_get_property_reply_t> check = PropertyOf(
        connection, root, AtomNamed(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check == nullptr || check->format != 32 ||
        xcb_get_property_value_length(check.get()) < static_cast<int>(sizeof(xcb_window_t))) {
        return {};
    }
    const xcb_window_t manager =
        *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
    const Reply<xcb_get_property_reply_t> name =
        PropertyOf(connection, manager, AtomNamed(connection, "_NET_WM_NAME"),
                   AtomNamed(connection, "UTF8_STRING"));
    if (name == nullptr || name->format != 8) {
        return {};
    }
    return {static_cast<const char*>(xcb_get_property_value(name.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(name.get()))};
}

bool KeepsItsButtonsOnDialogs(const std::string& manager) {
    return std::find(std::begin(kManagersKeepingTheirButtons),
                     std::end(kManagersKeepingTheirButtons),
                     manager) != std::end(kManagersKeepingTheirButtons);
}

// Puts type ahead of the window's types, where it is not among them yet: a window manager
// takes the first type that it knows.
void DeclareFirstType(xcb_connection_t* connection, xcb_window_t window, std::string_view type) {
    const xcb_atom_t typeProperty = AtomNamed(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t first = AtomNamed(connection, type);
    std::vector<xcb_atom_t> types = AtomsOf(connection, window, typeProperty);
    if (std::find(types.begin(), types.end(), first) != types.end()) {
        return;
    }
    types.insert(types.begin(), first);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, typeProperty, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(types.size()), types.data());
    xcb_flush(connection);
}

}  // namespace

void DeclareTypeWithoutMinimizeOrMaximize(QWidget* window) {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (KeepsItsButtonsOnDialogs(WindowManagerName(connection, RootOf(connection, id)))) {
        DeclareFirstType(connection, id, "_NET_WM_WINDOW_TYPE_TOOLBAR");
    }
}
