// SPDX-License-Identifier: GPL-3.0-or-later
// ShellExecute: starts a program with its parameter word (or a list of arguments), or opens a
// document with its application, in a working directory.

#include "platform/shell/shell_execute.h"

#include <cstring>
#include <string>

#include "platform/shell/shell_codes.h"
#include "platform/shell/shell_hook.h"
#include "platform/shell/shell_open.h"
#include "platform/shell/shell_path.h"
#include "platform/shell/shell_run_check.h"
#include "platform/shell/shell_spawn.h"
#include "platform/shell/shell_start_hook.h"
#include "platform/text/command_words.h"

namespace {

std::string lastRefusal;

std::string TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// Opening is the one operation; no other verb has an application on this desktop.
bool IsOpen(const char* operation) {
    return operation == nullptr || std::strcmp(operation, "open") == 0;
}

// One argument as it is; more each as a word of a command line, so that the text reads back.
std::string ParameterText(const std::vector<std::string>& arguments) {
    if (arguments.size() == 1) {
        return arguments[0];
    }
    std::string text;
    for (const std::string& argument : arguments) {
        text += (text.empty() ? "" : " ") + QuoteCommandWord(argument);
    }
    return text;
}

// The file checked is the one found, after the search on PATH: the very file that runs.
StartedChild Execute(const char* operation, const std::string& file,
                     const std::vector<std::string>& arguments, const std::string& directory,
                     const std::string& watchedPath, const ShellStart& start) {
    if (!IsOpen(operation)) {
        return {kShellNoAssociation, 0, "", ""};
    }
    const std::uintptr_t directoryCode = CheckWorkingDirectory(directory);
    if (directoryCode != kShellSucceeded) {
        return {directoryCode, 0, "", ""};
    }
    const ShellFile found = FindShellFile(file, directory);
    if (found.code != kShellSucceeded) {
        return {found.code, 0, "", ""};
    }
    const std::string workingDirectory = directory.empty() ? "" : AbsoluteDirectory(directory);
    if (found.kind == ShellFileKind::Program) {
        RunCheck check = CheckProgramToRun(found.path, watchedPath);
        if (!check.allowed) {
            return {kShellUnsafeProgram, 0, found.path, std::move(check.reason)};
        }
        return StartProgram(found.path, file, arguments, workingDirectory, start.outputFd,
                            start.environment);
    }
    return OpenDocument(found.path, workingDirectory, start.outputFd, start.environment);
}

ShellStart BeginStart(const std::string& file, const std::string& parameters,
                      const std::string& directory) {
    const ShellStartHook* hook = InstalledShellStartHook;
    return hook != nullptr ? hook->startBegins(file, parameters, directory) : ShellStart{};
}

void EndStart(const ShellStart& start, const StartedChild& started) {
    const ShellStartHook* hook = InstalledShellStartHook;
    if (hook != nullptr) {
        hook->startMade(start, started);
    } else {
        ReapWhenEnded(started.processId);
    }
}

}  // namespace

// The owner window and the show state do not reach the started program: no desktop lets one
// program say how another one's first window appears.
std::uintptr_t ShellExecuteForWatchedFile(HWND /*owner*/, const char* operation, const char* file,
                                          const std::vector<std::string>& arguments,
                                          const char* directory, int showState,
                                          const char* watchedPath) {
    const std::string parameterText = ParameterText(arguments);
    const ShellHook* hook = InstalledShellHook;
    if (hook != nullptr) {
        hook->launchRequested(file, parameterText.c_str(), directory, showState);
    }
    const std::string fileText = TextOrEmpty(file);
    const std::string directoryText = TextOrEmpty(directory);
    const ShellStart start = BeginStart(fileText, parameterText, directoryText);
    const StartedChild started =
        Execute(operation, fileText, arguments, directoryText, TextOrEmpty(watchedPath), start);
    lastRefusal = started.refusal;
    EndStart(start, started);
    const std::uintptr_t result = started.code;
    if (hook != nullptr) {
        hook->launchFinished(result);
    }
    return result;
}

std::uintptr_t ShellExecuteWithArguments(HWND owner, const char* operation, const char* file,
                                         const std::vector<std::string>& arguments,
                                         const char* directory, int showState) {
    return ShellExecuteForWatchedFile(owner, operation, file, arguments, directory, showState,
                                      nullptr);
}

const std::string& LastShellRefusal() {
    return lastRefusal;
}

std::uintptr_t ShellExecute(HWND owner, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showState) {
    const std::string parameterWord = TextOrEmpty(parameters);
    const std::vector<std::string> arguments = parameterWord.empty()
                                                   ? std::vector<std::string>{}
                                                   : std::vector<std::string>{parameterWord};
    return ShellExecuteWithArguments(owner, operation, file, arguments, directory, showState);
}
