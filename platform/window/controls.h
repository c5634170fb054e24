// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls: the notifications they send their parent, packed as WM_COMMAND (wParam id,
// lParam LOWORD control handle number, HIWORD notification code), and the styles, messages and
// states of list boxes, combo boxes, buttons, edits and statics. Values are the well-known ones.

#include "platform/types.h"

constexpr WORD LBN_SELCHANGE = 1;   // only when asked for (list_box_options.h)
constexpr WORD LBN_DBLCLK = 2;      // a double click, with LBS_NOTIFY
constexpr WORD EN_CHANGE = 0x0300;  // every change of an edit's text, typed or set
constexpr WORD BN_CLICKED = 0;      // pressed; never for CheckDlgButton
constexpr WORD CBN_SELCHANGE = 1;   // the user's choice only, not CB_SETCURSEL

// List box
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
/// The one place LBS_SORT counts: LB_INSERTSTRING never sorts.
constexpr UINT LB_ADDSTRING = 0x0401;
constexpr UINT LB_INSERTSTRING = 0x0402;
/// Deleting the selected row leaves none selected.
constexpr UINT LB_DELETESTRING = 0x0403;
constexpr UINT LB_RESETCONTENT = 0x0405;
/// Selects at once; the drawing, the caret and the scrolling follow once the loop runs. With -1
/// or past the end it clears the selection and gives LB_ERR.
constexpr UINT LB_SETCURSEL = 0x0407;
constexpr UINT LB_GETCURSEL = 0x0409;
constexpr UINT LB_GETTEXT = 0x040A;
constexpr UINT LB_GETTEXTLEN = 0x040B;
constexpr UINT LB_GETCOUNT = 0x040C;
constexpr LRESULT LB_ERR = -1;

// Combo box
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
/// Leaves the selection as it was: nothing selected in a new list.
constexpr UINT CB_ADDSTRING = 0x0403;
constexpr UINT CB_GETCURSEL = 0x0407;
/// With -1 (also 0xFFFF) or past the end it selects nothing and gives CB_ERR.
constexpr UINT CB_SETCURSEL = 0x040E;
constexpr LRESULT CB_ERR = -1;

// Buttons, edits, statics
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_UPPERCASE = 0x0008;  // no effect here: Linux paths are case-sensitive
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_OEMCONVERT = 0x0400;  // no effect here
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_ICON = 0x0003;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
