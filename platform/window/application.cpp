// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/application.h"

#include <QApplication>
#include <cstdlib>

namespace {

bool headless = false;

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

#include "platform/window/accessibility.h"
#include "platform/window/toolkit_messages.h"

void StartPlatform(int argc, char** argv) {
    if (QApplication::instance() != nullptr) {
        return;
    }
    // Qt keeps references to argc and argv for the whole run.
    static int keptArgc = argc;
    static char** keptArgv = argv;
    DropKnownToolkitNoise();
    new QApplication(keptArgc, keptArgv);
    // The desktop matches the program's windows with its desktop entry (and so its icon) by
    // this name on Wayland; X11 uses the program's name, which is the same ("ondrel").
    QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
    InstallAccessibleRoles();
}

void StartHeadlessPlatform(const char* programName) {
    if (QApplication::instance() != nullptr) {
        return;
    }
    // The platform goes by argument, not by QT_QPA_PLATFORM, so that the programs the watcher
    // launches do not inherit it.
    static char platformOption[] = "-platform";
    static char platformName[] = "offscreen";
    static char* arguments[] = {const_cast<char*>(programName), platformOption, platformName,
                                nullptr};
    headless = true;
    StartPlatform(3, arguments);
}

bool PlatformIsHeadless() {
    return headless;
}

bool DisplayIsNamed() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}
