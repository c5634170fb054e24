#include "platform/application.h"

#include <QApplication>

void StartPlatform(int argc, char** argv) {
    if (QApplication::instance() != nullptr) {
        return;
    }
    // Qt keeps references to argc and argv for the whole run.
    static int keptArgc = argc;
    static char** keptArgv = argv;
    new QApplication(keptArgc, keptArgv);
}
