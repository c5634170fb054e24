// SPDX-License-Identifier: GPL-3.0-or-later
// FindExecutable: the program that a command line's first word starts, or that opens it.

#include "platform/shell/shell_find.h"

#include <cstring>
#include <string>

#include "platform/shell/shell_association.h"
#include "platform/shell/shell_codes.h"
#include "platform/shell/shell_icon.h"
#include "platform/shell/shell_path.h"
#include "platform/text/command_words.h"

namespace {

static_assert(kShellNoAssociation == SE_ERR_NOASSOC);

// The result buffer is a 254-byte field: 253 bytes and the terminator.
constexpr std::size_t kResultLimit = 253;

std::uintptr_t Answer(char* result, const std::string& program, std::uintptr_t code) {
    if (result != nullptr) {
        std::memcpy(result, program.c_str(), program.size() + 1);
    }
    return code;
}

// The program of the document's default application, or empty when there is none.
std::string ProgramForDocument(const std::string& document) {
    const GObjectHandle<GAppInfo> application = DefaultApplicationFor(document);
    if (application == nullptr) {
        return {};
    }
    const std::string program = ApplicationProgram(application.get());
    if (!program.empty()) {
        RememberProgramIcon(program, ApplicationIconSource(application.get()));
    }
    return program;
}

}  // namespace

std::uintptr_t FindExecutable(const char* file, const char* directory, char* result) {
    const std::string word = ReadCommandWord(file != nullptr ? file : "", 0).text;
    const ShellFile found = FindShellFile(word, directory != nullptr ? directory : "");
    if (found.code != kShellSucceeded) {
        return Answer(result, "", found.code);
    }
    const std::string program =
        found.kind == ShellFileKind::Program ? found.path : ProgramForDocument(found.path);
    if (program.empty()) {
        return Answer(result, "", kShellNoAssociation);
    }
    // A name that does not fit the field is refused, never cut.
    if (program.size() > kResultLimit) {
        return Answer(result, "", kShellLaunchFailed);
    }
    return Answer(result, program, kShellSucceeded);
}
