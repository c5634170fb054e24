// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a later start and the running copy say to each other over the socket. The request is a
// list of words, each ended by a zero byte, and an empty word after the last: the action
// ("show", "window", "add", "pause", "resume", "list", "remove" or "quit"), then for "window",
// "add" and "remove" each file's absolute path. The answer is one line; "done" may be followed
// by a report that runs to the end of the connection: the lines of "list", or for "add" and
// "window" the paths that were watched already, for "remove" the paths no entry watched, each
// ended by a zero byte; "handing over" may be followed by kUnitRunsWord and a zero byte.

#include <string>
#include <vector>

inline constexpr const char* kShowWord = "show";
inline constexpr const char* kAddWord = "add";
inline constexpr const char* kPauseWord = "pause";
inline constexpr const char* kResumeWord = "resume";
inline constexpr const char* kWindowWord = "window";
inline constexpr const char* kListWord = "list";
inline constexpr const char* kRemoveWord = "remove";
inline constexpr const char* kQuitWord = "quit";
inline constexpr const char* kAnswerDone = "done\n";
inline constexpr const char* kAnswerNoWindow = "no window\n";
/// A copy without a window asked for one: it ends, so that the asking start watches instead.
inline constexpr const char* kAnswerHandingOver = "handing over\n";
inline constexpr const char* kAnswerNotUnderstood = "not understood\n";
/// The report of kAnswerHandingOver when the copy that ends ran as the user unit.
inline constexpr const char* kUnitRunsWord = "unit";
/// A request longer than this is not read to its end.
inline constexpr std::size_t kLongestRequest = 1 << 20;
/// How long either side waits for the other, in milliseconds.
inline constexpr int kAnswerDeadlineMilliseconds = 2000;

/// The bytes of a request.
std::string EncodeRequest(const std::string& action, const std::vector<std::string>& files);

struct DecodedRequest {
    bool complete = false;  // the empty word has come
    std::string action;
    std::vector<std::string> files;
};

/// The request in the bytes read so far; not complete while its empty word has not come.
DecodedRequest DecodeRequest(const std::string& bytes);
