// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What "only when the content changed" does with a change that the scan's step takes and
// launches (DecideEntryStep, scan/entry_step.h), decided from the entry's switch, the
// fingerprint it holds and a fresh read of its file alone. The decision changes nothing;
// CheckEntry (scan/entry_check.h) acts on it: the stamp is taken first in every case, then the
// fingerprint is held or dropped, the section saved, and last the launch is asked for.

#include <string>

#include "services/watching/content_digest.h"

/// What is done with the change.
enum class ContentStep {
    kLaunch,            // the switch is off: launched as ever; nothing was read
    kStayQuiet,         // the same content: the new stamp is taken and saved, nothing launches
    kLaunchNewContent,  // another content, or none was known: launched, its fingerprint held
    kLaunchUnread,      // the content could not be read, or not in time: launched as a change,
                        // with a note that says why, and no fingerprint held
};

/// The step for a change of the entry's file. Off: kLaunch, whatever was read. On: a read that
/// failed or did not end in time is kLaunchUnread, since a change must never be missed; a
/// digest equal to the one held is kStayQuiet; any other digest, also with none held (the
/// switch just turned on, a "Content" value that is no fingerprint), is kLaunchNewContent.
ContentStep DecideContentStep(bool contentOnly, const ContentDigest* held,
                              const DigestReading& reading);

/// Why a read gave no fingerprint, for the launch's note in the history and the row's tooltip:
/// "content not read: Permission denied" (the system's text of the error), or "content not
/// read within 2 s" for a read that did not end in time; "" for a read that ended.
std::string UnreadContentNote(const DigestReading& reading, int deadlineMilliseconds);
