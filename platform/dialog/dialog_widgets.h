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
/// desktop's default font at its own size; any other name is that font at the given points.
QFont DialogFontFor(const char* name, int points);
/// The font's average width of the 52 Latin letters (rounded) and its height, in pixels.
DialogFontMetrics MeasureDialogFont(const QFont& font);

/// Builds the hidden dialog window and its controls. Null window when a control's class or
/// kind is not one the layer knows.
DialogWidgets BuildDialogWidgets(const DialogTemplate& dialogTemplate, DialogHooks hooks);
/// Widens one control of the dialog to what its text needs now, as building does, up to the
/// next control on its line or the dialog's edge: for a drop-down list after items are added.
void WidenControlToText(const DialogWidgets& dialog, const QWidget* control);
/// Places the dialog at its template position, in dialog units from the owner's client origin
/// (the screen's when there is no owner).
void PlaceDialog(const DialogWidgets& dialog, const DialogTemplate& dialogTemplate, QWidget* owner);
