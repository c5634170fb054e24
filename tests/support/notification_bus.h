// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private session bus with a desktop notification service of the test's own: dbus-daemon
// runs for the life of the object, DBUS_SESSION_BUS_ADDRESS names it, and the service on it
// (org.freedesktop.Notifications, served from this process's message loop) records every
// notification it is sent. It offers the capabilities it is given (GetCapabilities), and can
// say that the user chose an action (ActionInvoked). Without the service (WithService::No) the
// bus has none. Open no
// document while it runs: GIO's launch keeps a shared connection to the session bus, whose
// end at the bus's end would end the test program.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;

struct ReceivedNotification {
    std::string application;
    std::string summary;
    std::string body;
    std::string icon;                  // app_icon
    std::string desktopEntry;          // the "desktop-entry" hint ("" when none)
    std::vector<std::string> actions;  // key, text, key, text, ...
    std::uint32_t id = 0;              // the number the service gave it
};
/// For failure messages: every field by name, the texts quoted.
void PrintTo(const ReceivedNotification& notification, std::ostream* out);

class NotificationBus {
  public:
    enum class WithService { Yes, No };

    /// capabilities: what GetCapabilities answers ("actions", "body-markup", ...).
    explicit NotificationBus(WithService service = WithService::Yes,
                             std::vector<std::string> capabilities = {});
    ~NotificationBus();
    NotificationBus(const NotificationBus&) = delete;
    NotificationBus& operator=(const NotificationBus&) = delete;

    /// False when the bus could not be started (the reason in Failure()).
    bool IsRunning() const { return connection_ != nullptr; }
    const std::string& Failure() const { return failure_; }

    /// The notifications received so far, in order.
    const std::vector<ReceivedNotification>& Received() const { return received_; }
    void Record(ReceivedNotification notification) { received_.push_back(std::move(notification)); }
    const std::vector<std::string>& Capabilities() const { return capabilities_; }

    /// Says on the bus that the user chose the action key of notification id.
    void InvokeAction(std::uint32_t id, const std::string& key);

  private:
    int daemonId_ = 0;
    std::string failure_;
    std::string savedAddress_;
    GDBusConnection* connection_ = nullptr;
    unsigned objectId_ = 0;
    std::vector<ReceivedNotification> received_;
    std::vector<std::string> capabilities_;
};
