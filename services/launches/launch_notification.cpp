#include "services/launches/launch_notification.h"

#include <gio/gio.h>

#include <cstdlib>
#include <string>

#include "platform/shell/glib_handles.h"

namespace {

struct Notification {
    std::string summary;
    std::string body;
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

void CallDone(GObject* source, GAsyncResult* result, gpointer /*data*/) {
    auto* connection = G_DBUS_CONNECTION(source);
    GError* rawError = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(connection, result, &rawError);
    const GErrorHandle error(rawError);
    if (reply != nullptr) {
        g_variant_unref(reply);
    }
    // A service that is not there is no failure of ours: nothing is said.
    g_dbus_connection_close(connection, nullptr, nullptr, nullptr);
    g_object_unref(connection);
}

void Connected(GObject* /*source*/, GAsyncResult* result, gpointer data) {
    auto* notification = static_cast<Notification*>(data);
    GError* rawError = nullptr;
    GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, &rawError);
    const GErrorHandle error(rawError);
    if (connection != nullptr) {
        GVariantBuilder actions;
        g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
        GVariantBuilder hints;
        g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
        GVariant* parameters =
            g_variant_new("(susssasa{sv}i)", "Ondrel", 0U, "", notification->summary.c_str(),
                          notification->body.c_str(), &actions, &hints, -1);
        // The reply is only awaited to let the connection go once the call is through.
        g_dbus_connection_call(connection, "org.freedesktop.Notifications",
                               "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                               "Notify", parameters, G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
                               -1, nullptr, CallDone, nullptr);
    }
    delete notification;
}

}  // namespace

void ShowDesktopNotification(const std::string& summary, const std::string& body) {
    const std::string address = SessionBusAddress();
    if (address.empty() || !g_dbus_is_address(address.c_str())) {
        return;
    }
    // A connection of its own, not GLib's shared session bus: the shared one ends the whole
    // program when the bus goes away.
    g_dbus_connection_new_for_address(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, Connected, new Notification{ValidText(summary), ValidText(body)});
}
