// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/shell_association.h"

#include "platform/shell/shell_path.h"

GObjectHandle<GAppInfo> DefaultApplicationFor(const std::string& path) {
    GObjectHandle<GFile> file(g_file_new_for_path(path.c_str()));
    // GIO reads the first bytes only when the name leaves the type open, and never reads
    // from a pipe or a device.
    GObjectHandle<GFileInfo> info(g_file_query_info(file.get(),
                                                    G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                    G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    if (info == nullptr) {
        return nullptr;
    }
    const char* type = g_file_info_get_content_type(info.get());
    if (type == nullptr) {
        return nullptr;
    }
    // FALSE also accepts applications that take file paths but not URIs.
    return GObjectHandle<GAppInfo>(g_app_info_get_default_for_type(type, FALSE));
}

std::string ApplicationProgram(GAppInfo* app) {
    const char* executable = g_app_info_get_executable(app);
    if (executable == nullptr) {
        return {};
    }
    return FindProgram(executable);
}

// The icon still belongs to app and is not released here, while the path and text made from it are
// ours and go into handles.
std::string ApplicationIconSource(GAppInfo* app) {
    GIcon* icon = g_app_info_get_icon(app);
    if (icon == nullptr) {
        return {};
    }
    if (G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        // A themed icon lists its names in order of preference, so the first is taken.
        return names != nullptr && names[0] != nullptr ? names[0] : "";
    }
    if (G_IS_FILE_ICON(icon)) {
        GStringHandle path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
        return path != nullptr ? path.get() : "";
    }
    GStringHandle text(g_icon_to_string(icon));
    return text != nullptr ? text.get() : "";
}
