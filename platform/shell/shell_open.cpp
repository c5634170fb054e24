// SPDX-License-Identifier: GPL-3.0-or-later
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
    const char* directory;  // null: the application's own
    int reportEnd;
};

// Runs in the application's child just before its exec: the child leads a process group of its
// own, as every start does, and enters the directory (GIO's launch context has no working
// directory of its own).
void PrepareChild(gpointer data) {
    LeadOwnProcessGroup();
    const auto* entry = static_cast<const DirectoryToEnter*>(data);
    if (entry->directory != nullptr && chdir(entry->directory) != 0) {
        FailInChild(entry->reportEnd, ChildStage::EnterDirectory, errno);
    }
}

bool HasOwnWorkingDirectory(GDesktopAppInfo* application) {
    const GStringHandle path(g_desktop_app_info_get_string(application, "Path"));
    return path != nullptr && path.get()[0] != '\0';
}

void RememberProcessId(GDesktopAppInfo* /*application*/, GPid processId, gpointer data) {
    *static_cast<int*>(data) = processId;
}

// A launch context that puts the additions ("NAME=value" each) into the application's
// environment.
GObjectHandle<GAppLaunchContext> ContextWith(const std::vector<std::string>& additions) {
    GObjectHandle<GAppLaunchContext> context(g_app_launch_context_new());
    for (const std::string& addition : additions) {
        const std::size_t equals = addition.find('=');
        if (equals != std::string::npos) {
            g_app_launch_context_setenv(context.get(), addition.substr(0, equals).c_str(),
                                        addition.c_str() + equals + 1);
        }
    }
    return context;
}

StartedChild Launch(GAppInfo* application, const std::string& path, const std::string& directory,
                    int outputFd, const std::vector<std::string>& additions) {
    GObjectHandle<GFile> file(g_file_new_for_path(path.c_str()));
    const GStringHandle uri(g_file_get_uri(file.get()));
    GList uris{uri.get(), nullptr, nullptr};
    const GObjectHandle<GAppLaunchContext> context = ContextWith(additions);
    GError* rawError = nullptr;
    gboolean launched = FALSE;
    std::optional<ChildFailure> failure;
    StartedChild started{0, 0, ApplicationProgram(application), ""};
    if (G_IS_DESKTOP_APP_INFO(application)) {
        GDesktopAppInfo* desktopApplication = G_DESKTOP_APP_INFO(application);
        ChildReport report;
        if (!report.IsOpen()) {
            started.code = ShellCodeForErrno(report.OpenError());
            return started;
        }
        const bool enter = !directory.empty() && !HasOwnWorkingDirectory(desktopApplication);
        DirectoryToEnter entry{enter ? directory.c_str() : nullptr, report.WriteEnd()};
        // GIO's own launch flags (the Exec line's program looked up on PATH, descriptors
        // closed), but the child stays ours, so that the child watch sees its exit.
        launched = g_desktop_app_info_launch_uris_as_manager_with_fds(
            desktopApplication, &uris, context.get(),
            static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), PrepareChild,
            &entry, RememberProcessId, &started.processId, -1, outputFd, outputFd, &rawError);
        failure = report.Receive();
    } else {
        // Other kinds of application (none on a freedesktop system) start where they like.
        launched = g_app_info_launch_uris(application, &uris, context.get(), &rawError);
    }
    const GErrorHandle error(rawError);
    started.code = ShellCodeForStart(launched != FALSE, error.get(), failure);
    return started;
}

}  // namespace

StartedChild OpenDocument(const std::string& path, const std::string& directory, int outputFd,
                          const std::vector<std::string>& additions) {
    const GObjectHandle<GAppInfo> application = DefaultApplicationFor(path);
    if (application == nullptr) {
        return {kShellNoAssociation, 0, "", ""};
    }
    return Launch(application.get(), path, directory, outputFd, additions);
}
