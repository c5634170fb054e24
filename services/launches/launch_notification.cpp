// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/launches/launch_notification.h"

#include <gio/gio.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/shell/glib_handles.h"

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kObjectPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// The icon and the desktop entry that the program installs (ui/ondrel.desktop): the hint names
// the entry's file without its ".desktop".
constexpr const char* kIconName = "ondrel";
constexpr const char* kDesktopEntry = "ondrel";
constexpr const char* kHistoryAction = "history";
constexpr const char* kHistoryActionText = "Launch History";

void (*historyOpener)() = nullptr;

// A service may keep a notification for days without closing it: the connections of at most
// this many stay open for their action, the oldest going first.
constexpr std::size_t kMostWaiting = 8;

// One notification on its way, on a connection of its own: connected, the service's
// capabilities asked, shown, and while its action may still be chosen, its signals listened to.
struct Notification {
    std::string summary;
    std::string body;
    GDBusConnection* connection = nullptr;
    bool offersAction = false;
    guint32 id = 0;          // the service's number for it, once shown
    guint subscription = 0;  // its signals, while its action waits
    gulong closedHandler = 0;
};

// The session bus's address: DBUS_SESSION_BUS_ADDRESS when set (empty: no bus), else the
// bus in the user's runtime directory when there is one. A bus is never started for this
// (GLib's fallback would spawn one), since no notification service would run on it.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        return address;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') {
        return "";
    }
    const std::string socket = std::string(runtime) + "/bus";
    if (!g_file_test(socket.c_str(), G_FILE_TEST_EXISTS)) {
        return "";
    }
    const GStringHandle escaped(g_dbus_address_escape_value(socket.c_str()));
    return std::string("unix:path=") + escaped.get();
}

// D-Bus strings are UTF-8; a file name or an output line need not be.
std::string ValidText(const std::string& text) {
    const GStringHandle valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
    return valid.get();
}

// A service that reads markup in the body would read a file name or an output line as markup.
std::string PlainBody(const std::string& body, bool serviceReadsMarkup) {
    if (!serviceReadsMarkup) {
        return body;
    }
    const GStringHandle escaped(
        g_markup_escape_text(body.data(), static_cast<gssize>(body.size())));
    return escaped.get();
}

// The notifications whose action may still be chosen, the oldest first.
std::deque<Notification*>& Waiting() {
    static std::deque<Notification*> waiting;
    return waiting;
}

// The end of a notification: its signals no longer listened to, its connection closed.
void Finish(Notification* notification) {
    std::deque<Notification*>& waiting = Waiting();
    waiting.erase(std::remove(waiting.begin(), waiting.end(), notification), waiting.end());
    GDBusConnection* connection = notification->connection;
    if (connection != nullptr) {
        if (notification->subscription != 0) {
            g_dbus_connection_signal_unsubscribe(connection, notification->subscription);
        }
        if (notification->closedHandler != 0) {
            g_signal_handler_disconnect(connection, notification->closedHandler);
        }
        g_dbus_connection_close(connection, nullptr, nullptr, nullptr);
        g_object_unref(connection);
    }
    delete notification;
}

void ConnectionClosed(GDBusConnection* /*connection*/, gboolean /*remotePeerVanished*/,
                      GError* /*error*/, gpointer data) {
    auto* notification = static_cast<Notification*>(data);
    // Already closed: Finish need not close it, nor disconnect this handler, which goes with it.
    notification->closedHandler = 0;
    Finish(notification);
}

// ActionInvoked (u id, s key) and NotificationClosed (u id, u reason): either ends the wait.
void ServiceSignal(GDBusConnection* /*connection*/, const gchar* /*sender*/, const gchar* /*path*/,
                   const gchar* /*interface*/, const gchar* name, GVariant* parameters,
                   gpointer data) {
    auto* notification = static_cast<Notification*>(data);
    guint32 id = 0;
    if (g_strcmp0(name, "ActionInvoked") == 0 &&
        g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
        const gchar* key = nullptr;
        g_variant_get(parameters, "(u&s)", &id, &key);
        if (id != notification->id || notification->id == 0) {
            return;
        }
        if (g_strcmp0(key, kHistoryAction) == 0 && historyOpener != nullptr) {
            historyOpener();
        }
        Finish(notification);
    } else if (g_strcmp0(name, "NotificationClosed") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
        g_variant_get(parameters, "(uu)", &id, nullptr);
        if (id == notification->id && notification->id != 0) {
            Finish(notification);
        }
    }
}

void Shown(GObject* source, GAsyncResult* result, gpointer data) {
    auto* notification = static_cast<Notification*>(data);
    GError* rawError = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &rawError);
    const GErrorHandle error(rawError);
    // A service that is not there is no failure of ours: nothing is said.
    if (reply == nullptr || !notification->offersAction) {
        if (reply != nullptr) {
            g_variant_unref(reply);
        }
        Finish(notification);
        return;
    }
    g_variant_get(reply, "(u)", &notification->id);
    g_variant_unref(reply);
}

// Listened to before the notification is shown, so that no signal of it can come first.
void ListenForTheAction(Notification* notification) {
    if (Waiting().size() >= kMostWaiting) {
        Finish(Waiting().front());
    }
    Waiting().push_back(notification);
    notification->subscription = g_dbus_connection_signal_subscribe(
        notification->connection, nullptr, kInterface, nullptr, kObjectPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, ServiceSignal, notification, nullptr);
    notification->closedHandler = g_signal_connect(notification->connection, "closed",
                                                   G_CALLBACK(ConnectionClosed), notification);
}

bool HasCapability(const std::vector<std::string>& capabilities, const char* name) {
    for (const std::string& capability : capabilities) {
        if (capability == name) {
            return true;
        }
    }
    return false;
}

void Show(Notification* notification, const std::vector<std::string>& capabilities) {
    notification->offersAction = historyOpener != nullptr && HasCapability(capabilities, "actions");
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    if (notification->offersAction) {
        g_variant_builder_add(&actions, "s", kHistoryAction);
        g_variant_builder_add(&actions, "s", kHistoryActionText);
        ListenForTheAction(notification);
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(kDesktopEntry));
    const std::string body =
        PlainBody(notification->body, HasCapability(capabilities, "body-markup"));
    GVariant* parameters =
        g_variant_new("(susssasa{sv}i)", "Ondrel", 0U, kIconName, notification->summary.c_str(),
                      body.c_str(), &actions, &hints, -1);
    g_dbus_connection_call(notification->connection, kService, kObjectPath, kInterface, "Notify",
                           parameters, G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                           Shown, notification);
}

// A service that does not answer GetCapabilities is taken to have none.
void CapabilitiesKnown(GObject* source, GAsyncResult* result, gpointer data) {
    GError* rawError = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &rawError);
    const GErrorHandle error(rawError);
    std::vector<std::string> capabilities;
    if (reply != nullptr) {
        GVariantIter* names = nullptr;
        g_variant_get(reply, "(as)", &names);
        const gchar* name = nullptr;
        while (g_variant_iter_next(names, "&s", &name)) {
            capabilities.emplace_back(name);
        }
        g_variant_iter_free(names);
        g_variant_unref(reply);
    }
    Show(static_cast<Notification*>(data), capabilities);
}

void Connected(GObject* /*source*/, GAsyncResult* result, gpointer data) {
    auto* notification = static_cast<Notification*>(data);
    GError* rawError = nullptr;
    notification->connection = g_dbus_connection_new_for_address_finish(result, &rawError);
    const GErrorHandle error(rawError);
    if (notification->connection == nullptr) {
        Finish(notification);
        return;
    }
    g_dbus_connection_call(notification->connection, kService, kObjectPath, kInterface,
                           "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, CapabilitiesKnown, notification);
}

}  // namespace

void ShowDesktopNotification(const std::string& summary, const std::string& body) {
    const std::string address = SessionBusAddress();
    if (address.empty() || !g_dbus_is_address(address.c_str())) {
        return;
    }
    // A connection of its own, not GLib's shared session bus: the shared one ends the whole
    // program when the bus goes away.
    auto* notification = new Notification{ValidText(summary), ValidText(body)};
    g_dbus_connection_new_for_address(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, Connected, notification);
}

void OpenLaunchHistoryOnRequest(void (*open)()) {
    historyOpener = open;
}
