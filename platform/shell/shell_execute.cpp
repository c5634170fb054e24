// ShellExecute: starts a program with its parameter word, or opens a document with its
// application, in a working directory.

#include "platform/shell/shell_execute.h"

#include <cstring>
#include <string>

#include "platform/shell/shell_codes.h"
#include "platform/shell/shell_hook.h"
#include "platform/shell/shell_open.h"
#include "platform/shell/shell_path.h"
#include "platform/shell/shell_spawn.h"
#include "platform/shell/shell_start_hook.h"

namespace {

std::string TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// Opening is the one operation; no other verb has an application on this desktop.
bool IsOpen(const char* operation) {
    return operation == nullptr || std::strcmp(operation, "open") == 0;
}

StartedChild Execute(const char* operation, const std::string& file, const std::string& parameters,
                     const std::string& directory, const ShellStart& start) {
    if (!IsOpen(operation)) {
        return {kShellNoAssociation, 0, ""};
    }
    const std::uintptr_t directoryCode = CheckWorkingDirectory(directory);
    if (directoryCode != kShellSucceeded) {
        return {directoryCode, 0, ""};
    }
    const ShellFile found = FindShellFile(file, directory);
    if (found.code != kShellSucceeded) {
        return {found.code, 0, ""};
    }
    const std::string workingDirectory = directory.empty() ? "" : AbsoluteDirectory(directory);
    if (found.kind == ShellFileKind::Program) {
        return StartProgram(found.path, file, parameters, workingDirectory, start.outputFd,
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
std::uintptr_t ShellExecute(HWND /*owner*/, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showState) {
    const ShellHook* hook = InstalledShellHook;
    if (hook != nullptr) {
        hook->launchRequested(file, parameters, directory, showState);
    }
    const std::string fileText = TextOrEmpty(file);
    const std::string parameterText = TextOrEmpty(parameters);
    const std::string directoryText = TextOrEmpty(directory);
    const ShellStart start = BeginStart(fileText, parameterText, directoryText);
    const StartedChild started = Execute(operation, fileText, parameterText, directoryText, start);
    EndStart(start, started);
    const std::uintptr_t result = started.code;
    if (hook != nullptr) {
        hook->launchFinished(result);
    }
    return result;
}
