// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/instance/command_line.h"

#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Turns the argument words into one StartRequest. The words are read twice: Qt's parser decodes
// them and tells which options are set, while FileArguments takes the FILEs from the undecoded
// bytes. RequestOf then tries the cases in a fixed order (pause or resume, the verbs, show, add,
// plain run), and the case that applies refuses the options that do not go with it. Help, version
// and each misuse come back as a request to exit, so nothing here ends the process itself.
constexpr const char* kProgramName = "ondrel";

// The parser is told of these objects in ReadCommandLine and asked about the same ones afterwards.
// A new option has to go into the addOptions call there, or it is refused as unknown, and into the
// checks of PauseRequestOf and StandAloneOptions, or it is silently accepted beside options it
// does not go with.
struct Options {
    QCommandLineOption help{{"h", "help"}, "Show this help and exit."};
    QCommandLineOption version{"version", "Show the version and exit."};
    QCommandLineOption show{"show",
                            "Show the window of the Ondrel that runs on this profile, and exit."};
    QCommandLineOption add{"add",
                           "Add the FILEs to the Ondrel that runs on this profile, as one drop "
                           "of them (the default when FILEs are given); with none running, "
                           "start one with them."};
    QCommandLineOption pause{"pause",
                             "Pause the watching of the Ondrel that runs on this profile: no "
                             "change launches anything until it resumes. With none running, "
                             "start one paused."};
    QCommandLineOption resume{"resume",
                              "Resume the watching of the Ondrel that runs on this profile, "
                              "taking what changed meanwhile without a launch. With none "
                              "running, start one resumed."};
    QCommandLineOption window{"window",
                              "Show the window of the Ondrel that runs on this profile and add "
                              "the FILEs to it; with none running, start one with its window. "
                              "One that runs without a window ends and leaves the watching to "
                              "this one."};
    QCommandLineOption list{"list",
                            "List the entries of the Ondrel that runs on this profile, one line "
                            "each: path, stamp, state, last launch, separated by tabs."};
    QCommandLineOption remove{"remove",
                              "Remove the entries of the FILEs from the Ondrel that runs on this "
                              "profile, without a question."};
    QCommandLineOption quit{"quit", "End the Ondrel that runs on this profile, as Exit does."};
    QCommandLineOption headless{"headless",
                                "Run without a display: every message goes to standard error "
                                "and takes its default answer."};
};

StartRequest Misuse(const QString& problem) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgramName,
                 problem.toLocal8Bit().constData(), kProgramName);
    return {StartAction::Exit, 2, false, {}};
}

// The current directory; empty when it cannot be read (errno says why).
std::string WorkingDirectory() {
    std::string directory(4096, '\0');
    while (getcwd(directory.data(), directory.size()) == nullptr) {
        // ERANGE means only that the buffer was too short, so it grows from 4096 to 8192 and so
        // on; other errors are final.
        if (errno != ERANGE) {
            return "";
        }
        directory.resize(directory.size() * 2);
    }
    // The buffer is longer than the path: it is cut at the null that getcwd wrote.
    directory.resize(directory.find('\0'));
    return directory;
}

// The FILE arguments as the bytes they were given in, so that a name that is not UTF-8 still
// names its file: every word but the options, and every word after "--". The parser knows no
// option that takes a value, so nothing else is left out.
std::vector<std::string> FileArguments(int argc, char** argv) {
    std::vector<std::string> names;
    bool optionsEnded = false;
    for (int index = 1; index < argc; ++index) {
        const std::string word = argv[index];
        // Only the first "--" is a separator; a later one is a FILE. So "-- -a --" gives the names
        // "-a" and "--".
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (optionsEnded || word.size() < 2 || word.front() != '-') {
            // A lone "-" and an empty word are shorter than two characters and count as FILEs too;
            // WithFiles refuses the empty one later.
            names.push_back(word);
        }
    }
    return names;
}

// --pause and --resume: headless is the only option that goes with either, for the copy that
// starts when none runs.
StartRequest PauseRequestOf(const QCommandLineParser& parser, const Options& options,
                            const std::vector<std::string>& names) {
    const bool pause = parser.isSet(options.pause);
    if (pause && parser.isSet(options.resume)) {
        return Misuse("--pause and --resume go one at a time");
    }
    if (!names.empty() || parser.isSet(options.add) || parser.isSet(options.show) ||
        parser.isSet(options.window) || parser.isSet(options.list) ||
        parser.isSet(options.remove) || parser.isSet(options.quit)) {
        return Misuse(QString(pause ? "--pause" : "--resume") +
                      " takes no FILE and goes with no other option but --headless");
    }
    StartRequest request;
    request.headless = parser.isSet(options.headless);
    request.action = pause ? StartAction::Pause : StartAction::Resume;
    return request;
}

// How many of the options given stand alone: each of them goes with no other option.
int StandAloneOptions(const QCommandLineParser& parser, const Options& options) {
    // --pause and --resume are not in this list because RequestOf has dealt with them before it is
    // asked.
    int count = 0;
    for (const QCommandLineOption* option :
         {&options.show, &options.window, &options.list, &options.remove, &options.quit,
          &options.add, &options.headless}) {
        count += parser.isSet(*option) ? 1 : 0;
    }
    return count;
}

// --window, --list, --remove, --quit; nullopt for none of them.
std::optional<StartRequest> VerbRequestOf(const QCommandLineParser& parser, const Options& options,
                                          const std::vector<std::string>& names) {
    // With several of these given, the first in this order is the one named in the message:
    // "--quit --list" is answered with "--list goes with no other option".
    const char* name = parser.isSet(options.window)   ? "--window"
                       : parser.isSet(options.list)   ? "--list"
                       : parser.isSet(options.remove) ? "--remove"
                       : parser.isSet(options.quit)   ? "--quit"
                                                      : nullptr;
    if (name == nullptr) {
        return std::nullopt;
    }
    // The option found above counts as 1 itself, so more than 1 means company: "--list --headless"
    // gives 2.
    if (StandAloneOptions(parser, options) > 1) {
        return Misuse(QString(name) + " goes with no other option");
    }
    // --window may come with FILEs or without; --remove needs them, which is checked below.
    const bool takesFiles = parser.isSet(options.window) || parser.isSet(options.remove);
    if (!takesFiles && !names.empty()) {
        return Misuse(QString(name) + " takes no FILE");
    }
    if (parser.isSet(options.remove) && names.empty()) {
        return Misuse("--remove needs at least one FILE");
    }
    StartRequest request;
    // Quit needs no test of its own: name is not null, so one of the four is set, and the other
    // three are ruled out by then.
    request.action = parser.isSet(options.window)   ? StartAction::Window
                     : parser.isSet(options.list)   ? StartAction::List
                     : parser.isSet(options.remove) ? StartAction::Remove
                                                    : StartAction::Quit;
    return request;
}

// The request with its FILEs as absolute paths.
StartRequest WithFiles(StartRequest request, const std::vector<std::string>& names) {
    // Tested before the loop, which calls front() on each name and so needs them not empty.
    if (std::find(names.begin(), names.end(), std::string()) != names.end()) {
        return Misuse("an empty FILE names no file");
    }
    const std::string directory = WorkingDirectory();
    for (const std::string& name : names) {
        // An unreadable current directory matters only to relative names; absolute ones still go
        // through.
        if (directory.empty() && name.front() != '/') {
            std::fprintf(stderr, "%s: %s: the current directory cannot be read (%s)\n",
                         kProgramName, name.c_str(), std::strerror(errno));
            return {StartAction::Exit, 1, false, {}};
        }
        request.files.push_back(AbsolutePathIn(directory, name));
    }
    return request;
}

StartRequest RequestOf(const QCommandLineParser& parser, const Options& options,
                       const std::vector<std::string>& names) {
    // This goes first, since the checks further down do not look at --pause or --resume; "--pause
    // --list" is refused inside PauseRequestOf.
    if (parser.isSet(options.pause) || parser.isSet(options.resume)) {
        return PauseRequestOf(parser, options, names);
    }
    std::optional<StartRequest> verb = VerbRequestOf(parser, options, names);
    // Without a verb this is the default request: Run, with a window and no files.
    StartRequest request = verb.value_or(StartRequest{});
    if (verb && (request.action == StartAction::Window || request.action == StartAction::Remove)) {
        return WithFiles(request, names);
    }
    if (verb) {
        return request;
    }
    // Only reached without a verb, as a verb together with --headless has been refused by then.
    request.headless = parser.isSet(options.headless);
    if (parser.isSet(options.show)) {
        if (!names.empty() || parser.isSet(options.add) || request.headless) {
            return Misuse("--show takes no FILE and goes with no other option");
        }
        request.action = StartAction::Show;
        return request;
    }
    if (parser.isSet(options.add) && names.empty()) {
        return Misuse("--add needs at least one FILE");
    }
    // Neither a FILE nor an action was given: the action stays Run, and only headless may have
    // been set.
    if (names.empty()) {
        return request;
    }
    // "--add a" and plain "a" both end here. The headless flag stays in the request for the case
    // that no copy runs and this start becomes one.
    request.action = StartAction::Add;
    return WithFiles(request, names);
}

}  // namespace

StartRequest ReadCommandLine(int argc, char** argv, const char* version) {
    // The parser's help needs an application object; one without a display, gone again
    // before the program's own is made.
    std::optional<QCoreApplication> application;
    std::string programName = kProgramName;
    // The application sees the program's name alone, so it cannot take any of the real words as
    // options of its own; the null closes the list as in main's argv.
    char* programOnly[] = {programName.data(), nullptr};
    int programArgc = 1;
    // Qt allows one application object at a time, so one that the caller has already made is used
    // as it is.
    if (QCoreApplication::instance() == nullptr) {
        application.emplace(programArgc, programOnly);
    }
    // The parser skips the first element as the program's name, so it must be there or the first
    // real word would be lost.
    QStringList arguments{kProgramName};
    for (int index = 1; index < argc; ++index) {
        arguments.push_back(QString::fromLocal8Bit(argv[index]));
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Watch files and run each one's command line when its last-write time changes.");
    const Options options;
    parser.addOptions({options.help, options.version, options.show, options.window, options.add,
                       options.pause, options.resume, options.list, options.remove, options.quit,
                       options.headless});
    parser.addPositionalArgument("FILE", "A file to watch.", "[FILE]...");
    // parse, unlike process, never ends the program: it returns false for an unknown option, and
    // the caller still gets a request.
    if (!parser.parse(arguments)) {
        return Misuse(parser.errorText());
    }
    // Help comes before the checks for options that exclude each other, so "--help --list --quit"
    // prints the help; an unknown option beside --help is still a misuse, since parse has failed
    // already.
    if (parser.isSet(options.help)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return {StartAction::Exit, 0, false, {}};
    }
    if (parser.isSet(options.version)) {
        std::printf("%s %s\n", kProgramName, version);
        return {StartAction::Exit, 0, false, {}};
    }
    return RequestOf(parser, options, FileArguments(argc, argv));
}

// Walks the name part by part and joins the parts with single slashes: "./a//../b" in "/home/u"
// has the parts ".", "a", "", ".." and "b" and becomes "/home/u/a/../b". A slash at the end of a
// relative name is dropped. A name that is already absolute comes back unchanged, its "." parts
// included.
std::string AbsolutePathIn(const std::string& directory, const std::string& name) {
    if (!name.empty() && name.front() == '/') {
        return name;
    }
    std::string path = directory;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        const std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".") {
            // A directory that ends in a slash gets no second one: "a" in "/" gives "/a".
            if (path.empty() || path.back() != '/') {
                path += '/';
            }
            path += part;
        }
        // After the last part, start is one past the name's size, which ends the loop.
        start = end + 1;
    }
    return path;
}
