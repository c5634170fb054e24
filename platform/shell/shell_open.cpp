#include "platform/shell/shell_open.h"

#include <gio/gdesktopappinfo.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/shell/glib_handles.h"
#include "platform/shell/shell_association.h"
#include "platform/shell/shell_codes.h"
#include "platform/shell/shell_spawn.h"

namespace {

struct DirectoryToEnter {
    const char* directory;
    int reportEnd;
};

// Runs in the application's child just before its exec. GIO's launch context has no working
// directory of its own, so the child enters it here.
void EnterDirectory(gpointer data) {
    const auto* entry = static_cast<const DirectoryToEnter*>(data);
    if (chdir(entry->directory) != 0) {
        FailInChild(entry->reportEnd, ChildStage::EnterDirectory, errno);
    }
}

bool HasOwnWorkingDirectory(GDesktopAppInfo* application) {
    const GStringHandle path(g_desktop_app_info_get_string(application, "Path"));
    return path != nullptr && path.get()[0] != '\0';
}

std::uintptr_t Launch(GAppInfo* application, const std::string& path,
                      const std::string& directory) {
    GObjectHandle<GFile> file(g_file_new_for_path(path.c_str()));
    const GStringHandle uri(g_file_get_uri(file.get()));
    GList uris{uri.get(), nullptr, nullptr};
    GError* rawError = nullptr;
    gboolean launched = FALSE;
    std::optional<ChildFailure> failure;
    if (G_IS_DESKTOP_APP_INFO(application)) {
        GDesktopAppInfo* desktopApplication = G_DESKTOP_APP_INFO(application);
        ChildReport report;
        if (!report.IsOpen()) {
            return ShellCodeForErrno(report.OpenError());
        }
        const bool enter = !directory.empty() && !HasOwnWorkingDirectory(desktopApplication);
        DirectoryToEnter entry{directory.c_str(), report.WriteEnd()};
        // The same spawn flags as GIO's own launch: the Exec line's program is looked up on
        // PATH, descriptors are closed and the child is reaped through an intermediate one.
        launched = g_desktop_app_info_launch_uris_as_manager(
            desktopApplication, &uris, nullptr, G_SPAWN_SEARCH_PATH,
            enter ? EnterDirectory : nullptr, enter ? &entry : nullptr, nullptr, nullptr,
            &rawError);
        failure = report.Receive();
    } else {
        // Other kinds of application (none on a freedesktop system) start where they like.
        launched = g_app_info_launch_uris(application, &uris, nullptr, &rawError);
    }
    const GErrorHandle error(rawError);
    return ShellCodeForStart(launched != FALSE, error.get(), failure);
}

}  // namespace

std::uintptr_t OpenDocument(const std::string& path, const std::string& directory) {
    const GObjectHandle<GAppInfo> application = DefaultApplicationFor(path);
    if (application == nullptr) {
        return kShellNoAssociation;
    }
    return Launch(application.get(), path, directory);
}
