// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A desktop of our own for tests that open documents: a file-type database, a .desktop entry
// for the recorder program (tests/support/recorder_log.h) and a mimeapps.list, in a temporary
// directory that XDG_DATA_HOME, XDG_DATA_DIRS, XDG_CONFIG_HOME and XDG_CONFIG_DIRS point at,
// so that neither the user's nor the system's settings take part.
//   *.txt  (text/plain) opens with the recorder, which logs the document's path;
//   *.view (application/x-ondrel-view) opens with the recorder too, through a second entry
//          with its own icon;
//   *.zzz  (application/x-ondrel-zzz) has no application.
// A file whose name has no known type is typed by its first bytes: text is text/plain (opens
// with the recorder), anything else application/octet-stream (no application).

#include <string>

/// The type that opens with the recorder, and one that opens with nothing.
inline constexpr const char* kRecorderDocumentExtension = ".txt";
inline constexpr const char* kUnassociatedExtension = ".zzz";
/// A second type that opens with the recorder, through an entry with another icon.
inline constexpr const char* kViewerDocumentExtension = ".view";
/// The Icon keys of the two entries that start the recorder (theme icon names).
inline constexpr const char* kRecorderIconName = "ondrel-recorder";
inline constexpr const char* kViewerIconName = "ondrel-viewer";

struct TestDesktop {
    std::string root;           // the temporary directory that holds it all
    std::string dataHome;       // XDG_DATA_HOME: the type database and the .desktop entry
    std::string configHome;     // XDG_CONFIG_HOME: mimeapps.list; a test may keep its profile here
    std::string systemData;     // XDG_DATA_DIRS: empty
    std::string systemConfig;   // XDG_CONFIG_DIRS: empty
    std::string recorderEntry;  // the recorder's .desktop file for *.txt
    std::string viewerEntry;    // the recorder's .desktop file for *.view
};

/// This process's test desktop, made by the first call; every call puts it in place again
/// (a test before may have moved XDG_CONFIG_HOME) and gives the same one. GIO reads these
/// settings once, so call it at the start of a test, before anything opens a document or
/// looks an association up.
const TestDesktop& UseTestDesktop();
