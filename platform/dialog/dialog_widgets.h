// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dialog template built as Qt widgets: the dialog's window with its controls at the places
// the template gives, in template order, which is also the order Tab moves in.

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog/dialog_units.h"
#include "platform/window/resources.h"

class QFont;
class QWidget;

enum class ControlKind { Edit, DropDownList, CheckBox, PushButton, Static, StaticIcon };

struct DialogControl {
    int id;
    ControlKind kind;
    DWORD style;
    QWidget* widget;
};

// How the dialog's window reports to the layer what happened in it.
struct DialogHooks {
    std::function<void(int id, WORD code)> notify;  // EN_CHANGE, BN_CLICKED, CBN_SELCHANGE
    std::function<void()> enter;                    // Enter that no control took
    std::function<void()> escape;                   // Escape that no control took
    std::function<void()> close;                    // the window's close button
    std::function<void()> shown;                    // the window became visible: shown, or restored
    std::function<std::string(const std::string& name)> iconSource;  // "" when no such icon
};

struct DialogWidgets {
    QWidget* window = nullptr;  // null when the template cannot be built
    // The client area, which covers the window and holds the controls: disabling it while a
    // box of the dialog is open leaves each control's own enabled state as it was.
    QWidget* client = nullptr;
    std::vector<DialogControl> controls;  // in template order
    DialogFontMetrics metrics{};
};

/// The font a template names: "Helv", "MS Sans Serif", "System" and no font at all are the
/// desktop's default font at its own size; any other name is that font at the given points
/// (fontconfig finds the nearest one).
QFont DialogFontFor(const char* name, int points);
/// The font's average width of the 52 Latin letters (rounded) and its height, in pixels.
DialogFontMetrics MeasureDialogFont(const QFont& font);

/// Builds the hidden dialog window and its controls; the template's size is the client area's.
/// An edit is a QLineEdit (WS_BORDER gives its frame; it always scrolls sideways), a
/// CBS_DROPDOWNLIST combo box a QComboBox that cannot be typed in, a push or default push button
/// a QPushButton, BS_AUTOCHECKBOX a QCheckBox, a static text (SS_LEFT, SS_CENTER, right-aligned) a
/// plain-text QLabel, SS_ICON the script's icon named by its text (nothing when it names none).
/// Null window for any other class or style (a multi-line edit, an editable combo box, radio
/// buttons).
///
/// A label one line high keeps to its line; a taller one wraps. A left-aligned one-line label or
/// a check box whose text needs more width than the template gives takes it, up to the next
/// control on its line or the dialog's edge; nothing becomes narrower than its template. A
/// wrapping label whose lines need more height grows downward (keeping the room the template
/// left below its last whole line), and every control whose template top is at or below the
/// label's template bottom moves down by as much, and the dialog grows by as much. Template
/// order, ids and tab order stay.
///
/// Tab moves through the WS_TABSTOP controls in template order; other controls take the focus
/// by a click only. A label's "&" key moves the focus to the tab stop on its line to its right,
/// else to the next tab stop in template order.
DialogWidgets BuildDialogWidgets(const DialogTemplate& dialogTemplate, DialogHooks hooks);
/// Widens one control of the dialog to what its text needs now, as building does, up to the
/// next control on its line or the dialog's edge: for a drop-down list after items are added,
/// to show its longest item beside its arrow (an empty list keeps its template width).
void WidenControlToText(const DialogWidgets& dialog, const QWidget* control);
/// Places the dialog at its template position, in dialog units from the owner's client origin
/// (the screen's when there is no owner), then wholly inside the screen.
void PlaceDialog(const DialogWidgets& dialog, const DialogTemplate& dialogTemplate, QWidget* owner);
