// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/outside_requests.h"

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/files/dirsearch.h"
#include "platform/window/application.h"
#include "platform/window/user.h"
#include "services/desktop/user_unit.h"
#include "services/instance/instance_protocol.h"
#include "ui/entry_commands/remove_entries.h"
#include "ui/main_window/entry_listing.h"
#include "ui/main_window/program_windows.h"

namespace {

HWND CurrentMainWindow() {
    return MainWindow;
}

std::unordered_set<std::string> WatchedPaths() {
    std::unordered_set<std::string> paths;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        paths.emplace(FieldText(walk.entry->watchedPath));
    }
    return paths;
}

// The paths not watched yet are dropped; the others go into the report.
std::string AddNewFiles(const std::vector<std::string>& files) {
    const std::unordered_set<std::string> watched = WatchedPaths();
    std::vector<std::string> fresh;
    std::string report;
    for (const std::string& file : files) {
        if (watched.count(file) != 0) {
            report += file;
            report += '\0';
        } else {
            fresh.push_back(file);
        }
    }
    if (!fresh.empty()) {
        DropFilesWhenReady(CurrentMainWindow, std::move(fresh));
    }
    return std::string(kAnswerDone) + report;
}

std::string RemovePaths(HWND mainWindow, const std::vector<std::string>& files) {
    std::string report;
    for (const std::string& file : files) {
        if (RemoveEntriesOfPath(mainWindow, file) == 0) {
            report += file;
            report += '\0';
        }
    }
    return std::string(kAnswerDone) + report;
}

// The copy without a window ends so that the start that asked for one watches instead. Whether
// the unit runs is asked while this copy still runs in it, and told to the start that takes over.
std::string HandOver(HWND mainWindow) {
    std::string answer = kAnswerHandingOver;
    if (UserUnitIsActive(kUserUnitName)) {
        answer += kUnitRunsWord;
        answer += '\0';
    }
    std::fputs("ondrel: handed over to a copy with a window\n", stderr);
    PostMessage(mainWindow, WM_CLOSE, 0, 0);
    return answer;
}

}  // namespace

void AnswerOutsideRequest(HWND mainWindow, OutsideRequest& request) {
    const std::string& action = request.action;
    if (action == kWindowWord) {
        if (PlatformIsHeadless()) {
            request.answer = HandOver(mainWindow);
            return;
        }
        ShowInFront(mainWindow);
    }
    if (action == kAddWord || action == kWindowWord) {
        request.answer = AddNewFiles(request.files);
    } else if (action == kListWord) {
        request.answer = std::string(kAnswerDone) + EntryListing();
    } else if (action == kRemoveWord) {
        request.answer = RemovePaths(mainWindow, request.files);
    } else if (action == kQuitWord) {
        // Exit takes the same path as closing the window.
        PostMessage(mainWindow, WM_CLOSE, 0, 0);
        request.answer = kAnswerDone;
    }
}

std::vector<std::string> LeaveOutWatchedFiles(std::vector<std::string> files) {
    const std::unordered_set<std::string> watched = WatchedPaths();
    std::vector<std::string> fresh;
    for (std::string& file : files) {
        if (watched.count(file) != 0) {
            std::fprintf(stderr, "ondrel: %s is already watched\n", file.c_str());
        } else {
            SayIfNotThereYet(file);
            fresh.push_back(std::move(file));
        }
    }
    return fresh;
}

void SayIfNotThereYet(const std::string& file) {
    FoundFile found{};
    if (LookUpFile(file.c_str(), &found) != 0) {
        std::fprintf(stderr,
                     "ondrel: %s does not exist yet; it is watched and will be launched when it "
                     "appears\n",
                     file.c_str());
    }
}
