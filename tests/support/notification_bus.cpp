// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/notification_bus.h"

#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>

#include "platform/testing/record_printing.h"

namespace {

// Runs a private dbus-daemon and answers desktop notification calls on it from within the test
// process. The constructor starts the daemon, points the environment at it, connects, and then
// registers the object and requests the service name. Incoming calls reach HandleCall with the
// NotificationBus as user data, which turns a Notify call into a ReceivedNotification and records
// it. GLib delivers these calls through the main context of the thread that built the bus, so a
// loop must run there before anything is received.
constexpr const char* kInterface =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'>"
    "<arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='as' direction='in'/>"
    "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='u' direction='out'/>"
    "</method>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
    "</interface></node>";

GVariant* CapabilitiesReply(const std::vector<std::string>& capabilities) {
    GVariantBuilder names;
    // The array type is given up front, so an empty list still makes a valid reply.
    g_variant_builder_init(&names, G_VARIANT_TYPE("as"));
    for (const std::string& name : capabilities) {
        g_variant_builder_add(&names, "s", name.c_str());
    }
    // The new value is floating; the invocation that returns it takes it over.
    return g_variant_new("(as)", &names);
}

ReceivedNotification ReadNotify(GVariant* parameters) {
    const gchar* application = nullptr;
    const gchar* icon = nullptr;
    const gchar* summary = nullptr;
    const gchar* body = nullptr;
    GVariantIter* actions = nullptr;
    GVariant* hints = nullptr;
    // The & strings point into parameters and are copied into the result below. The two null
    // targets skip the replaced id and the timeout. Only the actions iterator and the hints are
    // owned here, and both are released.
    g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &application, nullptr, &icon, &summary, &body,
                  &actions, &hints, nullptr);
    ReceivedNotification notification{application, summary, body, icon, "", {}, 0};
    const gchar* action = nullptr;
    while (g_variant_iter_next(actions, "&s", &action)) {
        notification.actions.emplace_back(action);
    }
    g_variant_iter_free(actions);
    const gchar* desktopEntry = nullptr;
    if (g_variant_lookup(hints, "desktop-entry", "&s", &desktopEntry)) {
        notification.desktopEntry = desktopEntry;
    }
    g_variant_unref(hints);
    return notification;
}

void HandleCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* bus = static_cast<NotificationBus*>(data);
    if (g_strcmp0(method, "GetCapabilities") == 0) {
        g_dbus_method_invocation_return_value(invocation, CapabilitiesReply(bus->Capabilities()));
        return;
    }
    if (g_strcmp0(method, "Notify") != 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed",
                                                   "no such method");
        return;
    }
    ReceivedNotification notification = ReadNotify(parameters);
    // Ids count up from 1 in order of arrival. With two notifications already recorded, the third
    // gets 2 + 1 = 3, and the reply, which reads the size after recording, also says 3.
    notification.id = static_cast<std::uint32_t>(bus->Received().size() + 1);
    bus->Record(std::move(notification));
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(u)", static_cast<guint32>(bus->Received().size())));
}

const GDBusInterfaceVTable kVTable{HandleCall, nullptr, nullptr, {}};

// Starts dbus-daemon; gives its process id and the address it printed, or 0.
int StartDaemon(std::string& address, std::string& failure) {
    gchar* arguments[] = {const_cast<gchar*>("dbus-daemon"), const_cast<gchar*>("--session"),
                          const_cast<gchar*>("--nofork"), const_cast<gchar*>("--print-address"),
                          nullptr};
    GPid processId = 0;
    gint output = -1;
    GError* error = nullptr;
    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib would take the child's exit status itself, and the
    // destructor could not wait for this process id.
    if (!g_spawn_async_with_pipes(
            nullptr, arguments, nullptr,
            static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
            nullptr, &processId, nullptr, &output, nullptr, &error)) {
        failure = std::string("dbus-daemon: ") + error->message;
        g_error_free(error);
        return 0;
    }
    char character = 0;
    // Blocks until the daemon has printed its whole address line or closed its output, so the
    // caller never sees half an address.
    while (read(output, &character, 1) == 1 && character != '\n') {
        address += character;
    }
    close(output);
    if (address.empty()) {
        failure = "dbus-daemon printed no address";
    }
    // The id is returned even when no address came, so that the destructor still ends the process.
    return processId;
}

}  // namespace

NotificationBus::NotificationBus(WithService service, std::vector<std::string> capabilities)
    : capabilities_(std::move(capabilities)) {
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    savedAddress_ = saved != nullptr ? saved : "";
    std::string address;
    daemonId_ = StartDaemon(address, failure_);
    // Without an address the environment stays as it was and connection_ stays null, which is how
    // IsRunning reports the failure.
    if (address.empty()) {
        return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    GError* error = nullptr;
    // A connection of this object's own rather than GIO's shared one, so the destructor may close
    // it without touching other users of the session bus.
    connection_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (connection_ == nullptr) {
        failure_ = std::string("connect: ") + error->message;
        g_error_free(error);
        return;
    }
    if (service == WithService::No) {
        return;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    // The object is registered before the name is requested, so a client that finds the name also
    // finds the object behind it. Registration keeps its own reference to the interface
    // description, so node can be released right after.
    objectId_ =
        g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications",
                                          node->interfaces[0], &kVTable, this, nullptr, nullptr);
    g_dbus_node_info_unref(node);
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4U), nullptr,
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (reply == nullptr) {
        failure_ = std::string("RequestName: ") + error->message;
        g_error_free(error);
        return;
    }
    g_variant_unref(reply);
}

NotificationBus::~NotificationBus() {
    if (connection_ != nullptr) {
        // Zero means nothing was registered, as with WithService::No.
        if (objectId_ != 0) {
            g_dbus_connection_unregister_object(connection_, objectId_);
        }
        // Closed while the daemon still runs, so the connection ends from this side and not by the
        // bus vanishing.
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }
    // The guard matters because kill with process id 0 would signal the test's whole process
    // group. The wait collects the ended daemon, so none stays behind as a zombie.
    if (daemonId_ > 0) {
        kill(daemonId_, SIGTERM);
        waitpid(daemonId_, nullptr, 0);
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", savedAddress_.c_str(), 1);
}

void NotificationBus::InvokeAction(std::uint32_t id, const std::string& key) {
    // The null destination broadcasts the signal to every client that subscribed to it.
    g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "ActionInvoked",
                                  g_variant_new("(us)", id, key.c_str()), nullptr);
    // Emitting only queues the message; the flush makes sure it has been written to the bus when
    // this returns.
    g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
}

void PrintTo(const ReceivedNotification& notification, std::ostream* out) {
    *out << "{application=";
    PrintQuotedText(notification.application, out);
    *out << ", summary=";
    PrintQuotedText(notification.summary, out);
    *out << ", body=";
    PrintQuotedText(notification.body, out);
    *out << ", icon=";
    PrintQuotedText(notification.icon, out);
    *out << ", desktopEntry=";
    PrintQuotedText(notification.desktopEntry, out);
    *out << ", actions={";
    // Keys and texts are printed flat in the order received, so two actions show as four entries.
    for (std::size_t i = 0; i < notification.actions.size(); ++i) {
        *out << (i == 0 ? "" : ", ");
        PrintQuotedText(notification.actions[i], out);
    }
    *out << "}, id=" << notification.id << "}";
}
