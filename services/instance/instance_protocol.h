#pragma once
// What a later start and the running copy say to each other over the socket. The request is a
// list of words, each ended by a zero byte, and an empty word after the last: the action
// ("show", "add", "pause" or "resume"), then for "add" each file's absolute path. The answer is
// one line.

#include <string>
#include <vector>

inline constexpr const char* kShowWord = "show";
inline constexpr const char* kAddWord = "add";
inline constexpr const char* kPauseWord = "pause";
inline constexpr const char* kResumeWord = "resume";
inline constexpr const char* kAnswerDone = "done\n";
inline constexpr const char* kAnswerNoWindow = "no window\n";
inline constexpr const char* kAnswerNotUnderstood = "not understood\n";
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
