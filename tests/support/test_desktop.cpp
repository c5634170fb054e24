// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_desktop.h"

#include <cstdlib>
#include <memory>

#include "tests/support/recorder_log.h"
#include "tests/support/test_files.h"

namespace {

// Builds one temporary desktop per process and points four XDG variables at it. The first call of
// UseTestDesktop has MakeTestDesktop write the type names, two recorder entries and the default
// applications; later calls only set the variables again.
std::string RecorderEntryText(const std::string& name, const std::string& icon,
                              const std::string& type) {
    // %f stands for a single file path, so the opened document reaches the recorder as an
    // argument.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           name +
           "\n"
           "Exec=" +
           RecorderProgram() +
           " %f\n"
           "Icon=" +
           icon +
           "\n"
           "MimeType=" +
           type +
           ";\n"
           "NoDisplay=true\n";
}

// The names the type database knows, in the format of the shared-mime-info globs2 file:
// weight:type:pattern.
constexpr const char* kTypeNames =
    "50:text/plain:*.txt\n"
    "50:application/x-ondrel-view:*.view\n"
    "50:application/x-ondrel-zzz:*.zzz\n";

// Each id is the file name of an entry that MakeTestDesktop writes, so the two must change
// together. The .zzz type has no line here and no entry lists it.
constexpr const char* kDefaultApplications =
    "[Default Applications]\n"
    "text/plain=ondrel-test-recorder.desktop\n"
    "application/x-ondrel-view=ondrel-test-viewer.desktop\n";

// The returned paths hold only while directory lives, as its destructor removes the files.
TestDesktop MakeTestDesktop(const TemporaryDirectory& directory) {
    TestDesktop desktop;
    desktop.root = directory.Path();
    desktop.dataHome = directory.MakeDirectory("data");
    desktop.configHome = directory.MakeDirectory("config");
    const std::string systemData = directory.MakeDirectory("system-data");
    const std::string systemConfig = directory.MakeDirectory("system-config");
    directory.WriteFile("data/mime/globs2", kTypeNames);
    desktop.recorderEntry = directory.WriteFile(
        "data/applications/ondrel-test-recorder.desktop",
        RecorderEntryText("Ondrel Test Recorder", kRecorderIconName, "text/plain"));
    desktop.viewerEntry = directory.WriteFile(
        "data/applications/ondrel-test-viewer.desktop",
        RecorderEntryText("Ondrel Test Viewer", kViewerIconName, "application/x-ondrel-view"));
    directory.WriteFile("config/mimeapps.list", kDefaultApplications);
    // Also beside the entry, where it still counts when a test moves XDG_CONFIG_HOME.
    directory.WriteFile("data/applications/mimeapps.list", kDefaultApplications);
    desktop.systemData = systemData;
    desktop.systemConfig = systemConfig;
    return desktop;
}

// The system variables name empty directories because, left unset, they would fall back to
// defaults such as /usr/share and /etc/xdg.
void PointEnvironmentAt(const TestDesktop& desktop) {
    setenv("XDG_DATA_HOME", desktop.dataHome.c_str(), 1);
    setenv("XDG_DATA_DIRS", desktop.systemData.c_str(), 1);
    setenv("XDG_CONFIG_HOME", desktop.configHome.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", desktop.systemConfig.c_str(), 1);
}

}  // namespace

const TestDesktop& UseTestDesktop() {
    // Both statics are initialized once, in this order, so the directory exists before files go
    // into it; it is removed at normal process exit, not after each test.
    static const auto directory = std::make_unique<TemporaryDirectory>("ondrel-desktop");
    static const TestDesktop desktop = MakeTestDesktop(*directory);
    // An earlier test of the process may have pointed a variable elsewhere.
    PointEnvironmentAt(desktop);
    return desktop;
}
