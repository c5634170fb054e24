// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Desktop notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Nothing waits on the bus: the
// connection and the call are made from the message loop, and when no bus or no such service
// is there, nothing at all happens.

#include <string>

/// Shows a notification with summary and body, once, if the desktop has a notification
/// service: from the application "Ondrel", with the program's icon ("ondrel") and the hint of
/// its desktop entry ("desktop-entry": "ondrel", for ondrel.desktop), with the service's default
/// expiry. The body is plain text: escaped for a service that reads markup in it
/// ("body-markup"). Where the service offers actions and an opener is installed, it offers
/// one, "Launch History", that calls the opener; its connection stays open until the action is
/// chosen or the notification is closed, for the last 8 such notifications at most. The bus is
/// DBUS_SESSION_BUS_ADDRESS when set (set but empty: none), else $XDG_RUNTIME_DIR/bus when it
/// exists. Texts that are not UTF-8 are mended.
void ShowDesktopNotification(const std::string& summary, const std::string& body);

/// What the "Launch History" action of a notification does from now on: open is called from
/// the message loop; null (as at the start) offers no action.
void OpenLaunchHistoryOnRequest(void (*open)());
