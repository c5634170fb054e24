// SPDX-License-Identifier: GPL-3.0-or-later
// ExtractIcon: the icon of a program, taken from the desktop entry of the application that
// the program is.

#include "platform/shell/shell_icon.h"

#include <map>
#include <optional>

#include "platform/gdi/icon.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_association.h"
#include "platform/shell/shell_path.h"

namespace {

// The theme's icon for a program that no desktop entry describes.
constexpr const char* kGenericProgramIcon = "application-x-executable";

std::map<std::string, std::string>& RememberedIcons() {
    static std::map<std::string, std::string> icons;
    return icons;
}

// The icon source of the first installed application that starts program.
std::optional<std::string> IconOfInstalledApplication(const std::string& program) {
    GList* applications = g_app_info_get_all();
    std::optional<std::string> source;
    for (GList* item = applications; item != nullptr && !source; item = item->next) {
        GAppInfo* application = G_APP_INFO(item->data);
        if (ApplicationProgram(application) == program) {
            source = ApplicationIconSource(application);
        }
    }
    g_list_free_full(applications, g_object_unref);
    return source;
}

std::string IconSourceOf(const std::string& program) {
    const auto remembered = RememberedIcons().find(program);
    std::string source = remembered != RememberedIcons().end()
                             ? remembered->second
                             : IconOfInstalledApplication(program).value_or("");
    return source.empty() ? kGenericProgramIcon : source;
}

}  // namespace

void RememberProgramIcon(const std::string& program, const std::string& source) {
    RememberedIcons()[program] = source;
}

// A program has one icon, at index 0.
HICON ExtractIcon(HINSTANCE /*instance*/, const char* file, UINT index) {
    if (file == nullptr || index != 0 || !IsExecutableFile(file)) {
        return nullptr;
    }
    return MakeIcon(IconSourceOf(file));
}
