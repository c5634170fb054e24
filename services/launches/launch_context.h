// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a launch is made for: the watched file, its stamps and the reason. The launch records,
// the history lines and the started command's environment take it.

#include <string>
#include <vector>

/// Why a launch is made, as its command is told in ONDREL_REASON.
enum class LaunchReason { kChanged, kAppeared, kStartUp, kTest, kQueued };

/// The text of a reason: "changed", "appeared", "startup", "test", "queued".
const char* LaunchReasonText(LaunchReason reason);

/// What the next ShellExecute call is made for; the record of that call, the history lines and
/// the started command's environment (ONDREL_FILE, ONDREL_STAMP, ONDREL_PREVIOUS_STAMP,
/// ONDREL_REASON) take it. Taken, and cleared, by that call.
struct LaunchContext {
    std::string watchedPath;
    std::string stamp;          // the stamp text now
    std::string previousStamp;  // before the change; "" when the file did not exist
    LaunchReason reason = LaunchReason::kChanged;
    std::string policyNote;  // what the busy policy did first, for the history: "" for
                             // nothing, "queued", "restarted: stopped process N after 1.2 s";
                             // or why a content was not read ("content not read: ...")
};
void SetNextLaunchContext(const LaunchContext& context);

/// Takes the context set for the next launch, clearing it: a default one (no watched path,
/// reason "changed") when none was set. For the launch records.
LaunchContext TakeNextLaunchContext();

/// What a launch for context puts into its command's environment, "NAME=value" each:
/// ONDREL_FILE, ONDREL_STAMP, ONDREL_PREVIOUS_STAMP, ONDREL_REASON.
std::vector<std::string> LaunchEnvironment(const LaunchContext& context);
