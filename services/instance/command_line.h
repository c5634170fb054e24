// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line, `ondrel [OPTION]... [FILE]...`, read before anything needs a
// display.

#include <string>
#include <vector>

/// What a start was asked to do.
enum class StartAction {
    Exit,    // the command line was answered (help, version, a misuse); end with exitCode
    Run,     // start as a watcher of its own
    Show,    // show the window of the copy that runs on this profile
    Add,     // hand files to the copy that runs on this profile, else run with them
    Pause,   // pause the watching of the copy that runs on this profile, else run paused
    Resume,  // resume the watching of the copy that runs on this profile, else run resumed
    Window,  // show the window of the copy that runs on this profile and hand it the files, else
             // run with a window and them; a copy without a window hands over to this start
    List,    // list the entries of the copy that runs on this profile
    Remove,  // remove the files' entries from the copy that runs on this profile
    Quit,    // end the copy that runs on this profile
};

struct StartRequest {
    StartAction action = StartAction::Run;
    int exitCode = 0;
    bool headless = false;
    /// The FILE arguments as absolute paths, in their order, with the bytes they were given in;
    /// a relative one is taken in the current directory (AbsolutePathIn).
    std::vector<std::string> files;
};

/// Reads the arguments: --help and --version print to standard output and give Exit with 0;
/// an unknown option or a misuse prints one line and the usage hint ("Try 'ondrel --help' for
/// more information.") to standard error and gives Exit with 2. A relative FILE while the
/// current directory cannot be read prints why and gives Exit with 1. Without arguments: Run.
StartRequest ReadCommandLine(int argc, char** argv, const char* version);

/// The name as an absolute path: a relative name is taken in the directory given (its "."
/// parts left out; ".." stays, since a symbolic link may stand before it).
std::string AbsolutePathIn(const std::string& directory, const std::string& name);
