// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How often the profile engine looks at its files on disk. A message loop dispatches one
// message at a time; between two of them nothing else of the program runs, so one look at a
// file per turn sees every change made by anyone else before the turn began. A whole load
// (the start-up read of the file list) is one turn too. Outside any turn, as when a test
// calls the engine directly, every call looks.

#include <cstdint>

/// Starts a turn for one message the loop hands to its window; turns nest (a modal loop
/// inside a message), and both the start and the end of each begin a fresh turn.
void BeginMessageTurn();
void EndMessageTurn();

/// Starts a turn for a whole load, which reads many keys in a row outside any message. Its end
/// only ends the turn, as EndMessageTurn does: the turn around it, if any, goes on as a fresh one.
void BeginProfileLoad();
void EndProfileLoad();

/// The turn running now; 0 when none is, and never the same number for two turns.
std::uint64_t CurrentProfileTurn();

/// Keeps a message turn open for as long as it lives.
struct MessageTurnScope {
    MessageTurnScope() { BeginMessageTurn(); }
    ~MessageTurnScope() { EndMessageTurn(); }
    MessageTurnScope(const MessageTurnScope&) = delete;
    MessageTurnScope& operator=(const MessageTurnScope&) = delete;
};

/// Keeps a load turn open for as long as it lives.
struct ProfileLoadScope {
    ProfileLoadScope() { BeginProfileLoad(); }
    ~ProfileLoadScope() { EndProfileLoad(); }
    ProfileLoadScope(const ProfileLoadScope&) = delete;
    ProfileLoadScope& operator=(const ProfileLoadScope&) = delete;
};
