#include "scan/entry_reading.h"

#include "platform/files/mount_kinds.h"
#include "platform/window/window_system_answer.h"

namespace {

EntryReading ReadingOf(const BatchedLookUp& lookUp, const FileStamp& known) {
    EntryReading reading;
    reading.answered = lookUp.answer == LookUpAnswer::Answered;
    if (reading.answered) {
        reading.code = SetStampFromLookUp(reading.fresh, known, lookUp.code, lookUp.found);
    }
    return reading;
}

void LookUpSlowFiles(BatchedLookUp* lookUps, std::size_t count) {
    LookUpFilesTogether(lookUps, count, kBatchDeadlineMilliseconds, AnswerWindowSystem);
}

}  // namespace

EntryReading ReadInPlace(const char* path, const FileStamp& known) {
    EntryReading reading;
    reading.code = ReadFileStampSince(reading.fresh, known, path);
    reading.answered = true;
    return reading;
}

EntryReading ReadStampOf(const char* path, const FileStamp& known) {
    if (OnLocalFileSystem(path)) {
        return ReadInPlace(path, known);
    }
    BatchedLookUp lookUp;
    lookUp.path = path;
    LookUpSlowFiles(&lookUp, 1);
    return ReadingOf(lookUp, known);
}

void AskTogether(ReadingsTogether& readings, const std::vector<const char*>& paths) {
    readings.lookUps.assign(paths.size(), BatchedLookUp{});
    for (std::size_t index = 0; index < paths.size(); ++index) {
        readings.lookUps[index].path = paths[index];
    }
    readings.next = 0;
    LookUpSlowFiles(readings.lookUps.data(), readings.lookUps.size());
}

EntryReading TakeReading(ReadingsTogether& readings, const FileStamp& known) {
    return ReadingOf(readings.lookUps[readings.next++], known);
}
