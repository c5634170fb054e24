// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_commands/check_path.h"

#include <string>

#include "launch/command_split.h"
#include "launch/launch_messages.h"
#include "launch/program_answers.h"
#include "platform/shell/shell.h"
#include "platform/window/user.h"

BOOL KeepPathThatDoesNotAnswer(HWND owner, const char* path) {
    const std::string text =
        PathNotAnsweringText(path) + " Choose OK to keep it as it is, or Cancel to change it.";
    const int answer =
        MessageBox(owner, text.c_str(), kPathNotAnsweringCaption, MB_OKCANCEL | MB_ICONEXCLAMATION);
    return answer == IDCANCEL ? FALSE : TRUE;
}

BOOL CheckPath(HWND owner, const char* path, const char* directory) {
    // The word is looked up as the launcher will look it up, so what passes here can start.
    const std::string program = ExtractProgram(path);
    if (!ProgramAnswers(program, directory)) {
        // Whether it exists cannot be told; the user may keep it, as a path that is invalid.
        return KeepPathThatDoesNotAnswer(owner, path);
    }
    if (ShellFileExists(program.c_str(), directory) != FALSE) {
        return TRUE;
    }
    // The user may keep a path that does not exist (yet).
    const std::string text = std::string("The path ") + path + " is invalid";
    const int answer =
        MessageBox(owner, text.c_str(), "Invalid Path", MB_OKCANCEL | MB_ICONEXCLAMATION);
    return answer == IDCANCEL ? FALSE : TRUE;
}
