// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our help file format. A help file ("ondrel.hlp") is UTF-8 HTML:
//
//   <html><head><title>Ondrel Help</title></head><body>
//   <h1>Ondrel Help</h1> ... the contents page, with links such as <a href="#adding">...</a>
//   <h2 id="adding">Adding files</h2>
//   <meta name="keywords" content="Add File; Dropping files">
//   ... the topic's text, up to the next <h2> ...
//   </body></html>
//
// Everything in the body before the first <h2> is the contents page. Each <h2> starts a topic
// that runs to the next <h2> or the end of the body; its id names it in links ("#id"), its
// heading is its title, and the keywords of its <meta name="keywords"> (separated by ';')
// are what the search and partial keys look at.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct HelpTopic {
    std::string id;
    std::string title;
    std::vector<std::string> keywords;
    std::string html;  // from its <h2> up to the next topic
};

struct HelpBook {
    std::string title;              // the file's <title>, or empty
    std::string contents;           // html of the contents page
    std::vector<HelpTopic> topics;  // in file order
};

/// Reads a help file's text. Never fails: a text without topics is all contents page.
HelpBook ParseHelpBook(const std::string& html);

/// The index of the first topic, in file order, with a keyword that begins with key (compared
/// without regard to case); none for an empty key or when no keyword matches.
std::optional<std::size_t> FindTopicByPartialKey(const HelpBook& book, const std::string& key);

/// The index of the topic with that id, or none.
std::optional<std::size_t> FindTopicById(const HelpBook& book, const std::string& id);

/// The places a help file of that name is looked for, in order: a name holding a '/' is used
/// as it stands; a bare name is looked for beside the program, then in the data directory.
std::vector<std::string> HelpFileCandidates(const std::string& name, const std::string& programDir,
                                            const std::string& dataDir);
