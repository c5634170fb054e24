#pragma once
// What the test seam scripts and records for message boxes and beeps, as the window layer
// sees it. Without a script every box waits for its user.

#include <cstddef>
#include <functional>

#include "platform/types.h"

struct ScriptedAnswer {
    int answer;                       // IDOK, IDCANCEL, IDYES or IDNO
    std::function<void()> whileOpen;  // runs inside the box's loop before the answer; may be empty
};

/// Takes the next scripted answer; false when none waits.
bool TakeScriptedMessageBoxAnswer(ScriptedAnswer* answer);
/// Records a box as it opens; gives its place in the record.
std::size_t RecordMessageBox(HWND owner, const char* text, const char* caption, UINT flags);
/// Records the answer the box at that place gave.
void RecordMessageBoxAnswer(std::size_t place, int answer);
void RecordBeep(UINT type);
