/*
 * Searches the disk for the program part of a command line and, only when that finds nothing,
 * leaves the verdict to an OK/Cancel warning.
 */
#include <string>

#include "launch/command_split.h"
#include "platform/files/dirsearch.h"
#include "platform/window/user.h"
#include "ui/entry_commands.h"

BOOL CheckPath(HWND owner, const char* path) {
    const std::string program = ExtractProgram(path);
    DirectoryEntry found{};
    if (DosFindFirst(program.c_str(), kNormalFilesOnly, &found) == 0) {
        return TRUE;
    }
    // The user may keep a path that does not exist (yet).
    const std::string text = std::string("The path ") + path + " is invalid";
    const int answer =
        MessageBox(owner, text.c_str(), "Invalid Path", MB_OKCANCEL | MB_ICONEXCLAMATION);
    // Any answer other than Cancel keeps the path.
    return answer == IDCANCEL ? FALSE : TRUE;
}
