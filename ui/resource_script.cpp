// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resource_script.h"

#include "platform/window/user.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Shared by the three path fields of the entry settings dialog. ES_AUTOHSCROLL lets a path run on
// past the visible width of 105 units.
constexpr DWORD kPathEdit =
    kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_UPPERCASE | ES_OEMCONVERT;

MenuTemplate MainMenu() {
    return {"ONDRELMENU",
            {
                {"&File", {{"&About", IDM_ABOUT, 0}, {"E&xit\tCtrl+Q", IDM_EXIT, 0}}},
                {"&Actions",
                 {{"&Add File...\tIns", IDM_ADD_FILE, 0},
                  {"&Edit File Settings...\tEnter", IDM_EDIT_SETTINGS, 0},
                  {"&Test Entry...\tCtrl+T", IDM_TEST_ENTRY, 0},
                  {"&Remove File\tDel", IDM_REMOVE_FILE, 0},
                  {"Re&move All Files", IDM_REMOVE_ALL, 0},
                  {"Launch &History...", IDM_LAUNCH_HISTORY, 0},
                  {"Launch &Options...", IDM_LAUNCH_OPTIONS, 0}}},
                {"&Preferences",
                 {{"&Timer Settings...", IDM_TIMER_SETTINGS, 0},
                  {kAssociationWarningItemText, IDM_ASSOCIATION_WARNING, MF_CHECKED},
                  {kHideIconItemText, IDM_HIDE_ICON, MF_CHECKED},
                  {kInstantReactionItemText, IDM_INSTANT_REACTION, MF_CHECKED},
                  {kPauseWatchingItemText, IDM_PAUSE_WATCHING, MF_CHECKED},
                  {kStartAtLoginItemText, IDM_START_AT_LOGIN, MF_CHECKED}}},
                {"&Help",
                 {{"&Contents\tF1", IDM_HELP_CONTENTS, 0},
                  {"&Search For Help on...", IDM_HELP_SEARCH, 0},
                  {"&How to Use Help", IDM_HELP_ON_HELP, 0},
                  {nullptr, 0, MF_SEPARATOR},
                  {"&About", IDM_ABOUT, 0}}},
            }};
}

AcceleratorTableTemplate MainAccelerators() {
    // With flag 0 an entry is matched by character code, not by virtual key. Ctrl with a letter
    // gives the letter's place in the alphabet: T is 84 - 64 = 20, Q is 81 - 64 = 17.
    constexpr WORD kCtrlT = 20;
    constexpr WORD kCtrlQ = 17;
    return {"ODLACCELERATORS",
            {{static_cast<WORD>(VK_DELETE), FVIRTKEY, IDM_REMOVE_FILE},
             {static_cast<WORD>(VK_INSERT), FVIRTKEY, IDM_ADD_FILE},
             {static_cast<WORD>(VK_RETURN), FVIRTKEY, IDM_EDIT_SETTINGS},
             {kCtrlT, 0, IDM_TEST_ENTRY},
             // The desktop's habits: F1 for help, Ctrl+Q to quit.
             {static_cast<WORD>(VK_F1), FVIRTKEY, IDM_HELP_CONTENTS},
             {kCtrlQ, 0, IDM_EXIT}}};
}

// The timer settings dialog, in the system font. Cancel, not OK, is the default button.
DialogTemplate SettingsDialog() {
    // Positions and sizes are in dialog units. The explanation ends at 4 + 43 = 47, just above the
    // edit at 48, so a taller text means moving the edit and both buttons down.
    return {
        IDD_SETTINGS,
        "Ondrel Settings",
        WS_POPUP | WS_CAPTION,
        nullptr,
        0,
        12,
        20,
        136,
        84,
        {
            {IDC_SETTINGS_TEXT, "static",
             "Set the frequency that the computer will check the for programs to run.  The "
             "number is in seconds.  A very small number may slow the performance of your "
             "computer.",
             6, 4, 124, 43, kChild | SS_CENTER},
            {IDC_SETTINGS_SECONDS, "edit", "", 54, 48, 25, 12, kChild | WS_BORDER | WS_TABSTOP},
            {IDOK, "button", "OK", 19, 66, 42, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
            {IDCANCEL, "button", "Cancel", 74, 66, 42, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
        }};
}

// The entry settings dialog. Template order is tab order.
DialogTemplate EntrySettingsDialog() {
    // The watched file's edit is drawn at the top, at y 6, but stands last, so Tab reaches it
    // after Help and starts at the command line. The combo box's height of 39 includes its dropped
    // list. Control ids need to be unique only within one dialog: 101 is the command line here and
    // the explanation in the timer settings.
    return {
        "ODL_FILESETTINGS_DLG",
        "Program Item Properties",
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        "Helv",
        8,
        47,
        28,
        251,
        97,
        {
            {IDC_COMMAND_LINE, "edit", "", 77, 20, 105, 12, kPathEdit},
            {IDC_WORKDIR, "edit", "", 77, 34, 105, 12, kPathEdit},
            {IDC_RUNMODE, "combobox", "", 77, 48, 48, 39,
             kChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT},
            {IDC_BACKGROUND, "button", "Background", 77, 64, 55, 11,
             kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
            {IDC_TRACK, "button", "Track file after shutdown", 77, 78, 85, 11,
             kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
            {IDOK, "button", "OK", 191, 6, 55, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
            {IDCANCEL, "button", "Cancel", 191, 23, 55, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
            {IDC_BROWSE, "button", "&Browse...", 191, 43, 55, 14,
             kChild | WS_TABSTOP | BS_PUSHBUTTON},
            {IDC_HELP, "button", "&Help", 191, 63, 55, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
            {IDC_FILE_LABEL, "static", "&File to be Monitored:", 5, 10, 71, 8, kChild | SS_LEFT},
            {IDC_COMMAND_LABEL, "static", "&Command Line:", 5, 23, 67, 10, kChild | SS_LEFT},
            {IDC_WORKDIR_LABEL, "static", "&Working Directory:", 5, 36, 71, 10, kChild | SS_LEFT},
            {IDC_ICON_AREA, "static", "Text", 24, 65, 21, 20, kChild | SS_ICON},
            {IDC_RUNMODE_LABEL, "static", "Run-Mode:", 4, 49, 35, 10, kChild | SS_LEFT},
            {IDC_WATCHED_FILE, "edit", "", 77, 6, 105, 12, kPathEdit},
        }};
}

// The launch options of one entry: what a change does while its last launch still runs, and
// how long a stop waits before it kills, and whether only a change of content launches.
// Template order is tab order.
DialogTemplate LaunchOptionsDialog() {
    return {
        IDD_LAUNCH_OPTIONS,
        "Launch Options",
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        "Helv",
        8,
        40,
        30,
        230,
        98,
        {
            {IDC_BUSY_POLICY, "combobox", "", 6, 34, 150, 60,
             kChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT},
            {IDC_GRACE_SECONDS, "edit", "", 6, 64, 30, 12, kChild | WS_BORDER | WS_TABSTOP},
            {IDC_CONTENT_ONLY, "button", "&Only when the content changed", 6, 82, 158, 11,
             kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
            {IDOK, "button", "OK", 170, 6, 54, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
            {IDCANCEL, "button", "Cancel", 170, 23, 54, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
            {IDC_OPTIONS_HELP, "button", "&Help", 170, 43, 54, 14,
             kChild | WS_TABSTOP | BS_PUSHBUTTON},
            {IDC_OPTIONS_FILE_LABEL, "static", "File:", 6, 6, 20, 8, kChild | SS_LEFT},
            {IDC_OPTIONS_FILE, "static", "", 28, 6, 136, 8, kChild | SS_LEFT},
            {IDC_BUSY_LABEL, "static", "When it changes while its last launch runs:", 6, 22, 158, 8,
             kChild | SS_LEFT},
            {IDC_GRACE_LABEL, "static", "Seconds before a stop kills:", 6, 52, 158, 8,
             kChild | SS_LEFT},
        }};
}

// The About box: the program's name and version, centred, and OK.
DialogTemplate AboutDialog() {
    // Both texts are empty here and show nothing until they are set through their ids. The margins
    // are even: 10 + 120 + 10 and 45 + 50 + 45 both give the width of 140.
    return {"ABOUT",
            "About",
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
            "Helv",
            8,
            40,
            30,
            140,
            70,
            {
                {IDC_ABOUT_NAME, "static", "", 10, 10, 120, 10, kChild | SS_CENTER},
                {IDC_ABOUT_VERSION, "static", "", 10, 24, 120, 10, kChild | SS_CENTER},
                {IDOK, "button", "OK", 45, 46, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
            }};
}

}  // namespace

const ResourceScript OndrelResources = {
    {MainMenu()},
    {MainAccelerators()},
    {{IDS_VERSION, "1.0"}, {IDS_PROGRAM_NAME, "Ondrel"}},
    {{"ONDREL", ":/icons/ondrel.png"}},
    {SettingsDialog(), EntrySettingsDialog(), AboutDialog(), LaunchOptionsDialog()},
};
