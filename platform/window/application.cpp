#include "platform/window/application.h"

#include <QApplication>

#include "platform/window/accessibility.h"

void StartPlatform(int argc, char** argv) {
    if (QApplication::instance() != nullptr) {
        return;
    }
    // Qt keeps references to argc and argv for the whole run.
    static int keptArgc = argc;
    static char** keptArgv = argv;
    new QApplication(keptArgc, keptArgv);
    // The desktop matches the program's windows with its desktop entry (and so its icon) by
    // this name on Wayland; X11 uses the program's name, which is the same ("ondrel").
    QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
    InstallAccessibleRoles();
}
