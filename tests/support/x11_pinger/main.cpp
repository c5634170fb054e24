// SPDX-License-Identifier: GPL-3.0-or-later
// Pings a top-level X11 window as a window manager does (_NET_WM_PING in a WM_PROTOCOLS client
// message; the client answers by sending it back to the root window) and tells how long the
// answers took.
//
//   ondrel_x11_pinger TITLE SECONDS LONGEST_MILLISECONDS
//
// Finds the first window titled TITLE, then pings it every 20 ms for SECONDS seconds, each ping
// waiting for its answer. Prints the number of pings and the longest answer; exits 0 when every
// answer came within LONGEST_MILLISECONDS, 1 otherwise, 2 when the window cannot be found.
//
//   ondrel_x11_pinger --until-closed TITLE WAIT_SECONDS INTERVAL_MILLISECONDS
//
// Waits up to WAIT_SECONDS for a window titled TITLE to appear, then pings it from that moment
// until it is destroyed (its program closed it or ended), INTERVAL_MILLISECONDS after each
// answer. Prints how long after its own start the window appeared, the number of pings and the
// longest answer, a ping still waiting when the window went counted at its age then; exits 0,
// or 2 when no such window appeared.

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tests/support/x11_windows.h"

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void SendPing(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols,
              xcb_atom_t ping, std::uint32_t serial) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = serial;  // stands for the time stamp, to tell the answers apart
    message.data.data32[2] = window;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

enum class Answer { Came, WindowGone, Late };

// Whether the event tells that the window is gone: destroyed, or an error about it (a ping
// sent just after it went).
bool TellsWindowGone(const xcb_generic_event_t* event, xcb_window_t window) {
    if (event->response_type == 0) {
        return reinterpret_cast<const xcb_generic_error_t*>(event)->resource_id == window;
    }
    return (event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
           reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == window;
}

// Waits up to limit for the answer to the ping with this serial (serial 0: none, only for the
// window to go), or for the window to go.
Answer WaitForAnswer(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t ping,
                     std::uint32_t serial, std::chrono::milliseconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool answer =
                serial != 0 && (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[0] == ping &&
                reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[1] == serial;
            const bool gone = TellsWindowGone(event, window);
            std::free(event);
            if (answer) {
                return Answer::Came;
            }
            if (gone) {
                return Answer::WindowGone;
            }
        }
        if (xcb_connection_has_error(connection) != 0) {
            return Answer::WindowGone;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) {
            return Answer::Late;
        }
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}

struct Pinging {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t ping = XCB_ATOM_NONE;
};

// The answers are sent to the root window, to whoever listens for changes of it or of its
// children there (a window manager redirects them; no window manager runs here). Listening
// there also tells when a top-level window is destroyed.
Pinging StartPinging(xcb_connection_t* connection) {
    Pinging pinging;
    pinging.connection = connection;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    pinging.protocols = Atom(connection, "WM_PROTOCOLS");
    pinging.ping = Atom(connection, "_NET_WM_PING");
    return pinging;
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Pings every 20 ms for the duration; the exit code.
int PingForSeconds(Pinging& pinging, std::chrono::seconds duration,
                   std::chrono::milliseconds longestAllowed) {
    const Clock::time_point end = Clock::now() + duration;
    const auto waitLimit = longestAllowed * 20;  // long enough to measure a late answer
    Clock::duration longest{};
    std::uint32_t serial = 0;
    bool allAnswered = true;
    while (Clock::now() < end) {
        ++serial;
        const Clock::time_point sent = Clock::now();
        SendPing(pinging.connection, pinging.window, pinging.protocols, pinging.ping, serial);
        if (WaitForAnswer(pinging.connection, pinging.window, pinging.ping, serial, waitLimit) !=
            Answer::Came) {
            allAnswered = false;
            longest = waitLimit;
            break;
        }
        longest = std::max(longest, Clock::now() - sent);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto longestMs = std::chrono::duration_cast<std::chrono::milliseconds>(longest);
    std::printf("%u pings, longest answer %lld ms%s\n", serial,
                static_cast<long long>(longestMs.count()), allAnswered ? "" : " (one unanswered)");
    return allAnswered && longestMs <= longestAllowed ? 0 : 1;
}

// Pings from now until the window goes, interval after each answer; the exit code.
int PingUntilClosed(Pinging& pinging, std::chrono::milliseconds interval, double appeared) {
    // A program that holds its window unanswered longer than this is as good as hung.
    constexpr std::chrono::minutes kLongestWait{5};
    Clock::duration longest{};
    std::uint32_t answered = 0;
    for (std::uint32_t serial = 1;; ++serial) {
        const Clock::time_point sent = Clock::now();
        SendPing(pinging.connection, pinging.window, pinging.protocols, pinging.ping, serial);
        const Answer answer =
            WaitForAnswer(pinging.connection, pinging.window, pinging.ping, serial, kLongestWait);
        longest = std::max(longest, Clock::now() - sent);
        if (answer != Answer::Came) {
            break;
        }
        ++answered;
        if (WaitForAnswer(pinging.connection, pinging.window, pinging.ping, 0, interval) ==
            Answer::WindowGone) {
            break;
        }
    }
    std::printf("window after %.1f ms; %u pings, longest answer %.2f ms\n", appeared, answered,
                Milliseconds(longest));
    return 0;
}

// The window titled title, looked for every millisecond up to the wait; none when it did not
// appear.
xcb_window_t AwaitWindow(xcb_connection_t* connection, const char* title,
                         std::chrono::seconds wait) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const Clock::time_point end = Clock::now() + wait;
    for (;;) {
        const xcb_window_t window = FindTitledWindow(connection, root, title, false);
        if (window != XCB_WINDOW_NONE || Clock::now() >= end) {
            return window;
        }
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::free(event);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    const bool untilClosed = argc == 5 && std::strcmp(argv[1], "--until-closed") == 0;
    if (argc != 4 && !untilClosed) {
        std::fprintf(stderr,
                     "usage: %s TITLE SECONDS LONGEST_MILLISECONDS\n"
                     "       %s --until-closed TITLE WAIT_SECONDS INTERVAL_MILLISECONDS\n",
                     argv[0], argv[0]);
        return 2;
    }
    char** arguments = untilClosed ? argv + 1 : argv;
    const char* title = arguments[1];
    const auto seconds = std::chrono::seconds(std::atoi(arguments[2]));
    const auto milliseconds = std::chrono::milliseconds(std::atoi(arguments[3]));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "cannot reach the display\n");
        return 2;
    }
    Pinging pinging = StartPinging(connection);
    pinging.window =
        untilClosed
            ? AwaitWindow(connection, title, seconds)
            : FindTitledWindow(connection,
                               xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root,
                               title, false);
    if (pinging.window == XCB_WINDOW_NONE) {
        std::fprintf(stderr, "no window titled %s\n", title);
        xcb_disconnect(connection);
        return 2;
    }
    const int exitCode =
        untilClosed ? PingUntilClosed(pinging, milliseconds, Milliseconds(Clock::now() - start))
                    : PingForSeconds(pinging, seconds, milliseconds);
    xcb_disconnect(connection);
    return exitCode;
}
