// The program's entry: starts the platform with the resource script and hands over to WinMain.
#include "platform/window/application.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "ui/resource_script.h"
#include "ui/win_main.h"

int main(int argc, char** argv) {
    StartPlatform(argc, argv);
    RegisterResourceScript(&OndrelResources);
    // Each process is one instance, never a second copy of an earlier one.
    return WinMain(ProgramInstance(), nullptr, "", SW_SHOWNORMAL);
}
