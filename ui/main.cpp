// The program's entry: registers the resource script, reads the command line, hands a request
// to the copy that runs on the same profile where one was made, starts the platform and hands
// over to WinMain.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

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

// --add, --pause, --resume: the exit code once the running copy took the request;
// kRunItself when none runs and this copy is to run with it.
constexpr int kRunItself = -1;
// How long a start waits for the copy that holds the lock to answer: it may be starting, and
// answers once its loop runs.
constexpr auto kStartingCopyDeadline = std::chrono::seconds(15);

const char* WordOf(StartAction action) {
    return action == StartAction::Add     ? kAddWord
           : action == StartAction::Pause ? kPauseWord
                                          : kResumeWord;
}

const char* NotDone(StartAction action) {
    return action == StartAction::Add     ? "the files were not added"
           : action == StartAction::Pause ? "nothing was paused"
                                          : "nothing was resumed";
}

// Without a lock that tells whether a copy runs (the address or its lock cannot be used), the
// request goes to whichever copy answers, and this copy runs when none does.
int HandToAnyCopy(const InstanceAddress& address, const StartRequest& request) {
    const HandOff handOff = HandToRunningCopy(address, WordOf(request.action), request.files);
    if (handOff.result == HandOffResult::Done) {
        return 0;
    }
    // An address that could not be made is told once, when this copy tries to listen on it.
    if (handOff.result == HandOffResult::Failed && !address.socketPath.empty()) {
        Say(handOff.problem + "; this copy runs with the request itself");
    }
    return kRunItself;
}

// The copy that holds the lock answers, perhaps once it has started: this start waits for its
// socket and never watches on its own, unless the lock comes free while it waits.
int HandToLockHolder(const InstanceAddress& address, const StartRequest& request,
                     const std::string& profile) {
    const auto deadline = std::chrono::steady_clock::now() + kStartingCopyDeadline;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const HandOff handOff = HandToRunningCopy(
            address, WordOf(request.action), request.files,
            std::max(kAnswerDeadlineMilliseconds, static_cast<int>(left.count())));
        switch (handOff.result) {
            case HandOffResult::Done:
                return 0;
            case HandOffResult::NoWindow:
                // The running copy is closing its window: it watches no more.
                Say("the running copy has no window");
                return 1;
            case HandOffResult::Failed:
                Say(handOff.problem + "; " + NotDone(request.action));
                return 1;
            case HandOffResult::NoCopy:
                break;
        }
        if (TakeAddressLock(address) == ListenResult::Listening) {
            return kRunItself;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            Say("the copy of Ondrel that runs on " + profile + " does not answer; " +
                NotDone(request.action));
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The copy that takes the lock is the one that watches; every other start with a request
// hands it over, exactly as a start after it would.
int HandOverOrRun(const InstanceAddress& address, const StartRequest& request,
                  const std::string& profile) {
    switch (TakeAddressLock(address)) {
        case ListenResult::Listening:
            return kRunItself;
        case ListenResult::OtherCopyHolds:
            return HandToLockHolder(address, request, profile);
        case ListenResult::Failed:
            break;
    }
    return HandToAnyCopy(address, request);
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
    IgnoreRelativeRuntimeDirectory();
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
    if (request.action == StartAction::Add || request.action == StartAction::Pause ||
        request.action == StartAction::Resume) {
        const int exitCode = HandOverOrRun(address, request, profile);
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
