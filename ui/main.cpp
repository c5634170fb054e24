// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "services/desktop/user_unit.h"
#include "services/instance/command_line.h"
#include "services/instance/instance_client.h"
#include "services/instance/instance_protocol.h"
#include "services/instance/instance_server.h"
#include "services/instance/list_output.h"
#include "services/launches/launch_notification.h"
#include "services/launches/launch_tracking.h"
#include "store/preferences.h"
#include "store/profile_names.h"
#include "ui/history/launch_history.h"
#include "ui/main_window/outside_request_message.h"
#include "ui/main_window/outside_requests.h"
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

void SayNoDisplay() {
    Say("no display: neither DISPLAY nor WAYLAND_DISPLAY is set; "
        "'ondrel --headless' runs Ondrel without one");
}

// The zero-ended words of a report.
std::vector<std::string> ReportWords(const std::string& report) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t end = report.find('\0'); end != std::string::npos;
         end = report.find('\0', start)) {
        words.push_back(report.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// What an --add or --window did not do as asked: a path watched already adds nothing, and a
// file that is not there yet is launched only once it appears.
void SayWhatWasAdded(const std::vector<std::string>& files, const std::string& report) {
    const std::vector<std::string> watched = ReportWords(report);
    for (const std::string& file : files) {
        if (std::find(watched.begin(), watched.end(), file) != watched.end()) {
            Say(file + " is already watched");
            continue;
        }
        SayIfNotThereYet(file);
    }
}

// The copy without a window that hands over ends and lets its lock go: this start takes it,
// to watch with its window. kRunItself once it holds the lock, else the exit code.
constexpr int kRunItself = -1;
// How long a start waits for the copy that holds the lock to answer, or to end: it may be
// starting, and answers once its loop runs.
constexpr auto kStartingCopyDeadline = std::chrono::seconds(15);

int WaitForLockFreed(const InstanceAddress& address, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + kStartingCopyDeadline;
    while (TakeAddressLock(address) != ListenResult::Listening) {
        if (std::chrono::steady_clock::now() >= deadline) {
            Say(what);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return kRunItself;
}

// Set when this copy took the watching over from the user unit's copy, which it starts again
// when it ends.
bool unitToStartAgain = false;

int TakeOverFromHeadlessCopy(const InstanceAddress& address, const HandOff& handOff) {
    const std::vector<std::string> words = ReportWords(handOff.report);
    unitToStartAgain = std::find(words.begin(), words.end(), kUnitRunsWord) != words.end();
    return WaitForLockFreed(address,
                            "the running copy without a window did not end; no window was opened");
}

void StartUnitAgain() {
    if (!unitToStartAgain) {
        return;
    }
    const std::string problem = StartUserUnit(kUserUnitName);
    if (problem.empty()) {
        Say(std::string("started ") + kUserUnitName + " again, which watches without a window");
    } else {
        Say(problem);
    }
}

// --show: the exit code, or kRunItself when a copy without a window handed over to this start.
// Without a display this start cannot take over, and asks for the window only.
int ShowRunningCopy(const InstanceAddress& address, const std::string& profile) {
    const HandOff handOff =
        HandToRunningCopy(address, DisplayIsNamed() ? kWindowWord : kShowWord, {});
    switch (handOff.result) {
        case HandOffResult::Done:
            return 0;
        case HandOffResult::HandingOver:
            return TakeOverFromHeadlessCopy(address, handOff);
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

const char* VerbWordOf(StartAction action) {
    return action == StartAction::List     ? kListWord
           : action == StartAction::Remove ? kRemoveWord
                                           : kQuitWord;
}

// What the running copy answered to --list, --remove or --quit: the exit code.
int VerbDone(const InstanceAddress& address, const StartRequest& request, const HandOff& handOff) {
    if (request.action == StartAction::List) {
        if (!WriteListing(handOff.report)) {
            Say("the list could not be written to standard output");
            return 1;
        }
        return 0;
    }
    if (request.action == StartAction::Remove) {
        const std::vector<std::string> unwatched = ReportWords(handOff.report);
        for (const std::string& path : unwatched) {
            Say(path + " is not watched");
        }
        return unwatched.empty() ? 0 : 1;
    }
    // --quit ends once the copy has: its lock is free.
    const int exitCode = WaitForLockFreed(address, "the running copy was asked to end and has not");
    StopAnsweringLaterStarts();
    return exitCode == kRunItself ? 0 : exitCode;
}

// --list, --remove, --quit: the exit code.
int RunVerb(const InstanceAddress& address, const StartRequest& request,
            const std::string& profile) {
    const HandOff handOff = HandToRunningCopy(address, VerbWordOf(request.action), request.files);
    switch (handOff.result) {
        case HandOffResult::Done:
            return VerbDone(address, request, handOff);
        case HandOffResult::NoCopy:
            Say("no copy of Ondrel runs on " + profile);
            return 1;
        case HandOffResult::NoWindow:
        case HandOffResult::HandingOver:
            Say("the running copy is starting or ending; try again");
            return 1;
        case HandOffResult::Failed:
            break;
    }
    Say(handOff.problem);
    return 1;
}

// --add, --window, --pause, --resume: the exit code once the running copy took the request;
// kRunItself when none runs (or one without a window handed over) and this copy is to run with
// it.
const char* WordOf(StartAction action) {
    return action == StartAction::Add      ? kAddWord
           : action == StartAction::Window ? kWindowWord
           : action == StartAction::Pause  ? kPauseWord
                                           : kResumeWord;
}

const char* NotDone(StartAction action) {
    return action == StartAction::Add      ? "the files were not added"
           : action == StartAction::Window ? "no window was shown"
           : action == StartAction::Pause  ? "nothing was paused"
                                           : "nothing was resumed";
}

// The running copy took the request.
int HandedOver(const StartRequest& request, const HandOff& handOff) {
    if (request.action == StartAction::Add || request.action == StartAction::Window) {
        SayWhatWasAdded(request.files, handOff.report);
    }
    return 0;
}

// Without a lock that tells whether a copy runs (the address or its lock cannot be used), the
// request goes to whichever copy answers, and this copy runs when none does.
int HandToAnyCopy(const InstanceAddress& address, const StartRequest& request) {
    const HandOff handOff = HandToRunningCopy(address, WordOf(request.action), request.files);
    if (handOff.result == HandOffResult::Done) {
        return HandedOver(request, handOff);
    }
    if (handOff.result == HandOffResult::HandingOver) {
        return TakeOverFromHeadlessCopy(address, handOff);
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
                return HandedOver(request, handOff);
            case HandOffResult::HandingOver:
                return TakeOverFromHeadlessCopy(address, handOff);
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
    if (AnswerLaterStarts(address, CurrentMainWindow) == ListenResult::OtherCopyHolds) {
        Say("another copy of Ondrel watches the same profile, so each change will be launched "
            "by both");
    }
    AnswerPauseRequestsWith(kPauseRequestMessage);
    AnswerOutsideRequestsWith(kOutsideRequestMessage);
    KeepAskedPause(request);
    if (!request.files.empty()) {
        DropFilesWhenReady(CurrentMainWindow, request.files, LeaveOutWatchedFiles);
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
    if (request.action == StartAction::List || request.action == StartAction::Remove ||
        request.action == StartAction::Quit) {
        return RunVerb(address, request, profile);
    }
    // A start that would watch with a window needs a display before it asks a copy without one
    // to hand over.
    if (request.action == StartAction::Window && !DisplayIsNamed()) {
        SayNoDisplay();
        return 1;
    }
    if (request.action == StartAction::Show) {
        const int exitCode = ShowRunningCopy(address, profile);
        if (exitCode != kRunItself) {
            return exitCode;
        }
    }
    if (request.action == StartAction::Add || request.action == StartAction::Window ||
        request.action == StartAction::Pause || request.action == StartAction::Resume) {
        const int exitCode = HandOverOrRun(address, request, profile);
        if (exitCode != kRunItself) {
            return exitCode;
        }
    }
    if (!request.headless && !DisplayIsNamed()) {
        SayNoDisplay();
        return 1;
    }
    const int exitCode = RunWatcher(argc, argv, request, address);
    StartUnitAgain();
    return exitCode;
}
