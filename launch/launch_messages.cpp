// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch/launch_messages.h"

#include <array>

namespace {

// Words the launch boxes but shows nothing itself: LaunchEntryFor and ExecuteEntry hand the
// results to MessageBox. Three of the functions set their argument between fixed words, while
// LaunchFailureText picks a text by the start's result code. Each result is a new string that owns
// its characters.
constexpr std::string_view kCreateAssociation = ", create an association by using File Manager.";
constexpr std::string_view kGenericFailure = "Error Launching Program";
// Kept out of kCodeTexts because its text holds the command line, and the table has only fixed
// texts.
constexpr std::uintptr_t kNoAssociationCode = 31;

struct CodeText {
    std::uintptr_t code;
    std::string_view text;
};

// The texts of 16, 20 and 21 end in a blank, as they always have.
constexpr std::array<CodeText, 16> kCodeTexts = {{
    {0, "System out of memory or executable is corrupt"},
    {2, "File not found"},
    {3, "Path was not found"},
    {5, "Attempt was made to dynamically link to a task or sharing error"},
    {6, "Library requires separate data segments for each task"},
    {8, "There was insufficient memory to start the task"},
    {10, "Incorrect version of Windows"},
    {11, "Invalid executable, corrupt executable or non-Windows executable"},
    {12, "The program is designed for another operating system"},
    {13, "Application was designed for MS-DOS 4.0"},
    {14, "Type of executable file was unknown"},
    {15,
     "Attempt was made to load a real-mode application(developed for an earlier version of "
     "Windows)"},
    {16,
     "Attempt was made to load a second instance of an executable file containing multiple "
     "data segments that were not marked read-only. "},
    {19,
     "Attempt was made to load a compressed executable file. The file must be decompressed "
     "before it can be loaded."},
    {20,
     "Dynamic-link library (DLL) file was invalid. One of the DLLs required to run this "
     "application was corrupt. "},
    {21, "Application requires Microsoft Windows 32-bit extensions. "},
}};

}  // namespace

std::string NoAssociationText(std::string_view commandLine) {
    return std::string("No application is associated with ")
        .append(commandLine)
        .append(kCreateAssociation);
}

std::string LaunchFailureText(std::uintptr_t code, std::string_view commandLine) {
    // With the association warning on, LaunchEntryFor stops at a 31 from FindExecutable; with it
    // off the start goes ahead, and a 31 from the start itself is worded here.
    if (code == kNoAssociationCode) {
        return std::string(commandLine)
            .append(
                " is not an executable file and no application is associated with this "
                "file type")
            .append(kCreateAssociation);
    }
    // Code 2 stops at the second row with "File not found"; a code with no row, such as 4, runs
    // through the table to the generic text.
    for (const CodeText& entry : kCodeTexts) {
        if (entry.code == code) {
            return std::string(entry.text);
        }
    }
    return std::string(kGenericFailure);
}

std::string RunRefusedText(std::string_view reason) {
    // The full stop is added here, so a reason that ended in one would show two.
    return std::string("Not started: ")
        .append(reason)
        .append(". Only a program that nobody but you or root could have changed is run.");
}

std::string PathNotAnsweringText(std::string_view path) {
    // For a program the path is the whole command line. LaunchEntryFor appends a sentence that
    // begins with a blank, so this text ends without one.
    return std::string("The path ")
        .append(path)
        .append(" does not answer: the disk or server it lies on may be busy or gone.");
}
