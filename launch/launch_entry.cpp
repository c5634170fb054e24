// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch/launch_entry.h"

#include <cstdint>

#include "core/text_field.h"
#include "core/watch_entry.h"
#include "launch/busy_cursor.h"
#include "launch/command_split.h"
#include "launch/launch_messages.h"
#include "launch/program_answers.h"
#include "launch/show_state.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_codes.h"
#include "platform/window/user.h"
#include "store/preferences.h"

namespace {

// Results from 32 up mean the program was started; below that they are error codes.
constexpr std::uintptr_t kFirstStartedResult = 32;

// Every later look-up of the working directory and the program (the association, the start's
// search, the directory's check) could wait on a server that does not answer, so the batch asks
// first, with its deadline: the one that does not answer (the whole command line for the
// program), or "" when both answer. A relative directory is looked up with the program.
std::string PathNotAnswering(const std::string& commandLine, const std::string& workDir) {
    if (!workDir.empty() && workDir.front() == '/' && !ProgramAnswers(workDir, "")) {
        return workDir;
    }
    if (!ProgramAnswers(ExtractProgram(commandLine), workDir.c_str())) {
        return commandLine;
    }
    return "";
}

}  // namespace

void LaunchEntry(HWND window, const WatchEntry& entry) {
    LaunchContext context;
    context.watchedPath = FieldText(entry.watchedPath);
    LaunchEntryFor(window, entry, context);
}

void LaunchEntryFor(HWND window, const WatchEntry& entry, const LaunchContext& context) {
    const std::string commandLine(FieldText(entry.commandLine));
    const std::string workDir(FieldText(entry.workDir));
    const std::string notAnswering = PathNotAnswering(commandLine, workDir);
    if (!notAnswering.empty()) {
        MessageBox(window, (PathNotAnsweringText(notAnswering) + " Nothing was started.").c_str(),
                   kPathNotAnsweringCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Only the answer 31 counts here; the program's name that is found is not used.
    char found[kEntryTextSize] = "";
    const std::uintptr_t association = FindExecutable(commandLine.c_str(), workDir.c_str(), found);
    if (association == SE_ERR_NOASSOC && AssociationWarningOn != 0) {
        MessageBox(window, NoAssociationText(commandLine).c_str(), kNoAssociationCaption,
                   MB_OK | MB_TASKMODAL | MB_ICONEXCLAMATION);
        return;
    }
    ExecuteEntry(window, entry, context, ExtractProgram(commandLine),
                 ExtractArguments(commandLine));
}

void ExecuteEntry(HWND window, const WatchEntry& entry, const LaunchContext& context,
                  const std::string& program, const std::vector<std::string>& arguments) {
    // Copied first, so that the report needs nothing of the entry once the start is made.
    const std::string commandLine(FieldText(entry.commandLine));
    const std::string workDir(FieldText(entry.workDir));
    const std::string watchedPath(FieldText(entry.watchedPath));
    const int showState = ChooseShowState(entry.runMode, entry.background);
    ShowBusyCursor(window);
    SetNextLaunchContext(context);
    // The watched file is named so that, as its own command line, it runs only when it is ours
    // or root's.
    const std::uintptr_t result =
        ShellExecuteForWatchedFile(window, nullptr, program.c_str(), arguments, workDir.c_str(),
                                   showState, watchedPath.c_str());
    // Cursor and capture come back before any message, after a success and a failure alike.
    RestoreCursor();
    if (result >= kFirstStartedResult) {
        return;
    }
    if (result == kShellUnsafeProgram) {
        MessageBox(window, RunRefusedText(LastShellRefusal()).c_str(), kLaunchFailureCaption,
                   MB_OK | MB_ICONSTOP);
        return;
    }
    MessageBox(window, LaunchFailureText(result, commandLine).c_str(), kLaunchFailureCaption,
               MB_OK | MB_ICONSTOP);
}
