// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/recorder_log.h"

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/testing/record_printing.h"
#include "tests/support/recorder/record_format.h"
#include "tests/support/wait_until.h"

namespace {

// Reads back the log that the recorder program appends to, one line for each start. SetRecorderLog
// names the file through the environment, which started programs inherit, so it has to be called
// before the start. The waiting functions then read the whole log again and again until enough
// lines are there, and each line is split into directory, descriptors and arguments.
std::vector<int> ParseDescriptors(const std::string& list) {
    std::vector<int> descriptors;
    std::istringstream stream(list);
    std::string item;
    while (std::getline(stream, item, ',')) {
        descriptors.push_back(std::atoi(item.c_str()));
    }
    return descriptors;
}

}  // namespace

void PrintTo(const RecordedLaunch& launch, std::ostream* out) {
    *out << "{directory=";
    PrintQuotedText(launch.directory, out);
    *out << ", descriptors={";
    // The first number follows a space and the others a comma, so 0, 1, 2 print as "{ 0, 1, 2 }"
    // and an empty list as "{}".
    for (std::size_t i = 0; i < launch.descriptors.size(); ++i) {
        *out << (i == 0 ? " " : ", ") << launch.descriptors[i];
    }
    *out << (launch.descriptors.empty() ? "}" : " }") << ", arguments=";
    PrintQuotedTexts(launch.arguments, out);
    *out << "}";
}

std::string RecorderProgram() {
    return ONDREL_RECORDER_PATH;
}

void SetRecorderLog(const std::string& log) {
    setenv(kRecorderLogVariable, log.c_str(), 1);
}

// A log that does not exist yet reads as empty and gives no launches, so polling may begin before
// the first start.
std::vector<RecordedLaunch> ReadRecordedLaunches(const std::string& log) {
    std::ifstream file(log, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string content = text.str();
    std::vector<RecordedLaunch> launches;
    std::size_t start = 0;
    // Only text closed by a line break is taken; an unfinished last line waits for the next read.
    for (std::size_t end = content.find('\n'); end != std::string::npos;
         start = end + 1, end = content.find('\n', start)) {
        std::vector<std::string> fields = SplitRecordLine(content.substr(start, end - start));
        // A full line has at least the directory, the descriptors and argv[0].
        if (fields.size() < 3) {
            continue;
        }
        RecordedLaunch launch;
        launch.directory = fields[0];
        launch.descriptors = ParseDescriptors(fields[1]);
        launch.arguments.assign(fields.begin() + 2, fields.end());
        launches.push_back(launch);
    }
    return launches;
}

std::vector<std::string> WaitForLaunchedNames(const std::string& log, std::size_t count) {
    std::vector<std::string> names;
    for (const RecordedLaunch& launch : WaitForRecordedLaunches(log, count)) {
        // arguments[0] is the recorder itself, so the name is the next one; a start without it
        // keeps its place as "".
        names.push_back(launch.arguments.size() > 1 ? launch.arguments[1] : "");
    }
    return names;
}

// Returns whatever the last read found: fewer than count after a timeout, or more if further
// starts were logged. Callers have to check the size before indexing.
std::vector<RecordedLaunch> WaitForRecordedLaunches(const std::string& log, std::size_t count,
                                                    std::chrono::milliseconds timeout) {
    std::vector<RecordedLaunch> launches;
    PollUntil([&] { return launches.size() >= count; }, timeout, std::chrono::milliseconds(5), {},
              [&] { launches = ReadRecordedLaunches(log); });
    return launches;
}
