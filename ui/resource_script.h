// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's resources: its menu, accelerators, strings, icon and dialog templates.

#include "platform/window/resources.h"

// String resource ids.
constexpr UINT IDS_VERSION = 20000;
constexpr UINT IDS_PROGRAM_NAME = 20001;

// Command ids of the menu and the accelerators.
constexpr UINT IDM_ABOUT = 102;
constexpr UINT IDM_EDIT_SETTINGS = 103;
constexpr UINT IDM_REMOVE_FILE = 104;
constexpr UINT IDM_REMOVE_ALL = 105;
constexpr UINT IDM_TIMER_SETTINGS = 106;
constexpr UINT IDM_HELP_CONTENTS = 107;
constexpr UINT IDM_HELP_SEARCH = 108;
constexpr UINT IDM_HELP_ON_HELP = 109;
constexpr UINT IDM_ADD_FILE = 110;
constexpr UINT IDM_EXIT = 111;
constexpr UINT IDM_TEST_ENTRY = 112;
constexpr UINT IDM_ASSOCIATION_WARNING = 113;
constexpr UINT IDM_HIDE_ICON = 114;
constexpr UINT IDM_LAUNCH_HISTORY = 115;
constexpr UINT IDM_INSTANT_REACTION = 116;
constexpr UINT IDM_LAUNCH_OPTIONS = 117;
constexpr UINT IDM_PAUSE_WATCHING = 118;
constexpr UINT IDM_START_AT_LOGIN = 119;

// The texts of the preference switches' items, which their check marks keep.
inline constexpr const char* kAssociationWarningItemText = "&Association Warning";
inline constexpr const char* kHideIconItemText = "&Hide Icon";
inline constexpr const char* kInstantReactionItemText = "&Instant Reaction";
inline constexpr const char* kPauseWatchingItemText = "&Pause Watching";
inline constexpr const char* kStartAtLoginItemText = "Start at &Login";

// The timer settings dialog's template.
inline constexpr const char* IDD_SETTINGS = "SETTINGS";

// Controls of the timer settings dialog.
constexpr int IDC_SETTINGS_TEXT = 101;
constexpr int IDC_SETTINGS_SECONDS = 201;

// Controls of the entry settings dialog.
constexpr int IDC_FILE_LABEL = 99;
constexpr int IDC_COMMAND_LABEL = 100;
constexpr int IDC_COMMAND_LINE = 101;
constexpr int IDC_WORKDIR_LABEL = 102;
constexpr int IDC_WORKDIR = 103;
constexpr int IDC_RUNMODE_LABEL = 104;
constexpr int IDC_RUNMODE = 105;
constexpr int IDC_TRACK = 106;
constexpr int IDC_BROWSE = 107;
constexpr int IDC_BACKGROUND = 108;
constexpr int IDC_ICON_AREA = 110;
constexpr int IDC_WATCHED_FILE = 111;
constexpr int IDC_HELP = 112;

// The launch options dialog's template and its controls.
inline constexpr const char* IDD_LAUNCH_OPTIONS = "LAUNCH_OPTIONS";
constexpr int IDC_OPTIONS_FILE_LABEL = 300;
constexpr int IDC_OPTIONS_FILE = 301;
constexpr int IDC_BUSY_LABEL = 302;
constexpr int IDC_BUSY_POLICY = 303;
constexpr int IDC_GRACE_LABEL = 304;
constexpr int IDC_GRACE_SECONDS = 305;
constexpr int IDC_OPTIONS_HELP = 306;
constexpr int IDC_CONTENT_ONLY = 307;

// Controls of the About box.
constexpr int IDC_ABOUT_NAME = 100;
constexpr int IDC_ABOUT_VERSION = 101;

extern const ResourceScript OndrelResources;
