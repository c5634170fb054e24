// SPDX-License-Identifier: GPL-3.0-or-later
// Presses a key in a top-level X11 window, as a user at the keyboard would: the window gets the
// input focus, then a press and a release of the key come through the server's own input path
// (the XTEST extension), as the keyboard's would. An event sent to the window instead is not
// what a keyboard makes: the server may not deliver it, and a press is lost.
//
//   ondrel_x11_key TITLE KEY
//
// Finds the first window titled TITLE; KEY is Return or Escape. Exits 0 when the key was sent,
// 2 when the window or the key cannot be found or the display refuses the key.

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/x11_windows.h"

namespace {

constexpr xcb_keysym_t kReturn = 0xff0d;
constexpr xcb_keysym_t kEscape = 0xff1b;

// The key code that gives the key symbol without modifiers; 0 when none does.
xcb_keycode_t KeyCodeOf(xcb_connection_t* connection, xcb_keysym_t symbol) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    xcb_keycode_t found = 0;
    if (mapping != nullptr) {
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
        for (int code = 0; code < count && found == 0; ++code) {
            if (symbols[code * mapping->keysyms_per_keycode] == symbol) {
                found = static_cast<xcb_keycode_t>(setup->min_keycode + code);
            }
        }
    }
    std::free(mapping);
    return found;
}

// The request of the XTEST extension that feeds the server a key as its keyboard would; the
// library's own binding for the extension is not needed for this one request.
xcb_extension_t testExtension = {"XTEST", 0};
constexpr std::uint8_t kFakeInput = 2;

struct FakeInputRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint8_t type;
    std::uint8_t detail;
    std::uint8_t pad0[2];
    std::uint32_t time;
    xcb_window_t root;
    std::uint8_t pad1[8];
    std::int16_t rootX;
    std::int16_t rootY;
    std::uint8_t pad2[7];
    std::uint8_t deviceId;
};
static_assert(sizeof(FakeInputRequest) == 36);

// Whether the server has the extension.
bool HasTestExtension(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &testExtension);
    return extension != nullptr && extension->present != 0;
}

// A press or a release of the key, fed to the server; 0 when it took it.
int FakeKey(xcb_connection_t* connection, xcb_window_t root, xcb_keycode_t code,
            std::uint8_t type) {
    FakeInputRequest request{};
    request.type = type;
    request.detail = code;
    request.time = XCB_CURRENT_TIME;
    request.root = root;
    struct iovec parts[4];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    parts[3].iov_base = nullptr;
    parts[3].iov_len = 0;
    xcb_protocol_request_t protocol{2, &testExtension, kFakeInput, 1};
    const xcb_void_cookie_t cookie{
        xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &protocol)};
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    const int refused = error != nullptr ? error->error_code : 0;
    std::free(error);
    return refused;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TITLE Return|Escape\n", argv[0]);
        return 2;
    }
    const xcb_keysym_t symbol = std::strcmp(argv[2], "Return") == 0   ? kReturn
                                : std::strcmp(argv[2], "Escape") == 0 ? kEscape
                                                                      : 0;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "cannot reach the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t window = FindTitledWindow(connection, root, argv[1], true);
    const xcb_keycode_t code = symbol != 0 ? KeyCodeOf(connection, symbol) : 0;
    if (window == XCB_WINDOW_NONE || code == 0) {
        std::fprintf(stderr, "no shown window titled %s, or no key %s\n", argv[1], argv[2]);
        return 2;
    }
    if (!HasTestExtension(connection)) {
        std::fprintf(stderr, "the display has no XTEST extension\n");
        return 2;
    }
    // The server takes a client's requests in order: the focus is the window's before the key
    // comes, and the key goes where the focus is, as a keyboard's does.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    const int pressed = FakeKey(connection, root, code, XCB_KEY_PRESS);
    const int released = pressed == 0 ? FakeKey(connection, root, code, XCB_KEY_RELEASE) : 0;
    xcb_disconnect(connection);
    if (pressed != 0 || released != 0) {
        std::fprintf(stderr, "the display refused the key (error %d)\n",
                     pressed != 0 ? pressed : released);
        return 2;
    }
    return 0;
}
