// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a top-level window by its title, for the small X11 tools of the tests (the pinger and
// the key sender), which talk to the X server through XCB alone.

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

/// The window's WM_NAME; empty when it has none.
inline std::string WindowTitle(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256),
        nullptr);
    std::string title;
    if (reply != nullptr) {
        title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return title;
}

/// The first child of the root titled title, and with shownOnly one that is shown; none when
/// there is none.
inline xcb_window_t FindTitledWindow(xcb_connection_t* connection, xcb_window_t root,
                                     const char* title, bool shownOnly) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    xcb_window_t found = XCB_WINDOW_NONE;
    if (tree != nullptr) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int index = 0; index < xcb_query_tree_children_length(tree); ++index) {
            bool shown = true;
            if (shownOnly) {
                xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                    connection, xcb_get_window_attributes(connection, children[index]), nullptr);
                shown = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
                std::free(attributes);
            }
            if (shown && WindowTitle(connection, children[index]) == title) {
                found = children[index];
                break;
            }
        }
    }
    std::free(tree);
    return found;
}
