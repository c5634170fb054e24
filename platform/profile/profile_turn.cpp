// SPDX-License-Identifier: GPL-3.0-or-later
// Counting the turns in which the profile engine looks at a file at most once.

#include "platform/profile/profile_turn.h"

namespace {

struct Turns {
    int open = 0;              // message and load turns running, nested
    std::uint64_t number = 0;  // of the latest start or end of one
};

Turns& TurnState() {
    static Turns turns;
    return turns;
}

// A nested turn that ends gives back to the one around it, which may meanwhile have missed
// a change: it goes on as a fresh turn, so its next call looks again.
void OpenTurn() {
    Turns& turns = TurnState();
    ++turns.open;
    ++turns.number;
}

void CloseTurn() {
    Turns& turns = TurnState();
    --turns.open;
    ++turns.number;
}

}  // namespace

void BeginMessageTurn() {
    OpenTurn();
}

void EndMessageTurn() {
    CloseTurn();
}

void BeginProfileLoad() {
    OpenTurn();
}

void EndProfileLoad() {
    CloseTurn();
}

std::uint64_t CurrentProfileTurn() {
    const Turns& turns = TurnState();
    return turns.open > 0 ? turns.number : 0;
}
