// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// First look-ups answered from a folder's listing. A network or user-space file system gives a
// listing with every name's attributes (NFS's and FUSE's READDIRPLUS) in a few requests, where
// each look-up of a name is a request of its own, and in one folder of a FUSE mount the kernel
// makes those wait for one another.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/dirsearch.h"

/// The answer for one of the names asked for.
struct ListedAnswer {
    std::size_t name;  // its index among the names
    int code;          // LookUpFile's code
    FoundFile found;   // when code is 0
};

/// Called with the answers of each part of the listing, as it comes.
using ListedAnswers = std::function<void(const std::vector<ListedAnswer>&)>;

/// Reads the listing of the folder and answers each of the names (literal names, without a
/// slash) that it holds, as LookUpFile would, from what the listing gave, part by part. A name
/// the listing does not hold is not answered: it may still be there under another spelling on
/// a file system that ignores case. False, with nothing answered, when the folder cannot be
/// opened; a listing that fails part way ends there.
bool AnswerFromListing(const std::string& folder, const std::vector<std::string>& names,
                       const ListedAnswers& answer);
