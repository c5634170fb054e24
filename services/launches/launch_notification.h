#pragma once
// Desktop notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Nothing waits on the bus: the
// connection and the call are made from the message loop, and when no bus or no such service
// is there, nothing at all happens.

#include <string>

/// Shows a notification with summary and body, once, if the desktop has a notification
/// service: from the application "Ondrel", with the service's default expiry. The bus is
/// DBUS_SESSION_BUS_ADDRESS when set (set but empty: none), else $XDG_RUNTIME_DIR/bus when it
/// exists. Texts that are not UTF-8 are mended.
void ShowDesktopNotification(const std::string& summary, const std::string& body);
