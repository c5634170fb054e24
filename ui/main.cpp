// The program's entry: registers the resource script, reads the command line, hands a request
// to the copy that runs on the same profile where one was made, starts the platform and hands
// over to WinMain.
#include <cstdio>
#include <string>

#include "platform/profile/profile_location.h"
#include "platform/window/application.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "services/instance/command_line.h"
#include "services/instance/instance_client.h"
#include "services/instance/instance_protocol.h"
#include "services/instance/instance_server.h"
#include "services/launches/launch_notification.h"
#include "services/launches/launch_tracking.h"
#include "store/preferences.h"
#include "store/profile_names.h"
#include "ui/history/launch_history.h"
#include "ui/main_window/pause_request_message.h"
#include "ui/main_window/program_windows.h"
#include "ui/main_window/win_main.h"
#include "ui/resource_script.h"

namespace {

HWND CurrentMainWindow() {
    return MainWindow;
}

// A notification's "Launch History" action.
void OpenLaunchHistory() {
    ShowLaunchHistory(MainWindow);
}

void Say(const std::string& line) {
    std::fprintf(stderr, "ondrel: %s\n", line.c_str());
}

// --show: the exit code.
int ShowRunningCopy(const InstanceAddress& address, const std::string& profile) {
    const HandOff handOff = HandToRunningCopy(address, kShowWord, {});
    switch (handOff.result) {
        case HandOffResult::Done:
            return 0;
        case HandOffResult::NoWindow:
            Say("the running copy has no window");
            return 1;
        case HandOffResult::NoCopy:
            Say("no copy of Ondrel runs on " + profile);
            return 1;
        case HandOffResult::Failed:
            break;
    }
    Say(handOff.problem);
    return 1;
}

// --add: true when the running copy took the files; else this copy runs with them.
bool AddedToRunningCopy(const InstanceAddress& address, const StartRequest& request) {
    const HandOff handOff = HandToRunningCopy(address, kAddWord, request.files);
    // An address that could not be made is told once, when this copy tries to listen on it.
    if (handOff.result == HandOffResult::Failed && !address.socketPath.empty()) {
        Say(handOff.problem + "; this copy watches the files itself");
    }
    return handOff.result == HandOffResult::Done;
}

// --pause, --resume: the exit code once the running copy answered; kRunItself when none could
// take the request, and this copy runs, paused or resumed as asked.
constexpr int kRunItself = -1;

int PauseOrResumeRunningCopy(const InstanceAddress& address, const StartRequest& request) {
    const bool pause = request.action == StartAction::Pause;
    const HandOff handOff = HandToRunningCopy(address, pause ? kPauseWord : kResumeWord, {});
    switch (handOff.result) {
        case HandOffResult::Done:
            return 0;
        case HandOffResult::NoWindow:
            // The running copy is closing its window: it watches no more.
            Say("the running copy has no window");
            return 1;
        case HandOffResult::NoCopy:
            return kRunItself;
        case HandOffResult::Failed:
            break;
    }
    // An address that could not be made is told once, when this copy tries to listen on it.
    if (!address.socketPath.empty()) {
        Say(handOff.problem + "; this copy watches " + (pause ? "paused" : "resumed") + " itself");
    }
    return kRunItself;
}

// A copy started with --pause or --resume keeps that state as the menu item does, so that it
// reads it back with the other preferences.
void KeepAskedPause(const StartRequest& request) {
    if (request.action == StartAction::Pause || request.action == StartAction::Resume) {
        WatchingPausedOn = request.action == StartAction::Pause ? 1 : 0;
        SavePausedPreference();
    }
}

int RunWatcher(int argc, char** argv, const StartRequest& request, const InstanceAddress& address) {
    if (request.headless) {
        StartHeadlessPlatform(argv[0]);
    } else {
        // The toolkit sees no argument of ours: a FILE could read as one of its options.
        static char* programOnly[] = {argv[0], nullptr};
        StartPlatform(argc > 0 ? 1 : 0, programOnly);
    }
    TrackShellStarts();
    if (!request.headless) {
        OpenLaunchHistoryOnRequest(OpenLaunchHistory);
    }
    AnswerLaterStarts(address, CurrentMainWindow);
    AnswerPauseRequestsWith(kPauseRequestMessage);
    KeepAskedPause(request);
    if (!request.files.empty()) {
        DropFilesWhenReady(CurrentMainWindow, request.files);
    }
    // Each process is one instance, never a second copy of an earlier one.
    const int exitCode = WinMain(ProgramInstance(), nullptr, "", SW_SHOWNORMAL);
    StopAnsweringLaterStarts();
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterResourceScript(&OndrelResources);
    // --version gives the version the program shows in its About box and writes to the
    // profile.
    char version[16];
    LoadString(ProgramInstance(), IDS_VERSION, version, sizeof version);
    const StartRequest request = ReadCommandLine(argc, argv, version);
    if (request.action == StartAction::Exit) {
        return request.exitCode;
    }
    const std::string profile = ProfilePath(kProfileFile);
    const InstanceAddress address = AddressForProfile(profile);
    if (request.action == StartAction::Show) {
        return ShowRunningCopy(address, profile);
    }
    if (request.action == StartAction::Add && AddedToRunningCopy(address, request)) {
        return 0;
    }
    if (request.action == StartAction::Pause || request.action == StartAction::Resume) {
        const int exitCode = PauseOrResumeRunningCopy(address, request);
        if (exitCode != kRunItself) {
            return exitCode;
        }
    }
    if (!request.headless && !DisplayIsNamed()) {
        Say("no display: neither DISPLAY nor WAYLAND_DISPLAY is set; "
            "'ondrel --headless' runs Ondrel without one");
        return 1;
    }
    return RunWatcher(argc, argv, request, address);
}
