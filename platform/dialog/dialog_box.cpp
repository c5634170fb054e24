// SPDX-License-Identifier: GPL-3.0-or-later
// DialogBox and EndDialog: a dialog template built as widgets, run modally through the
// program's own message loop, with the keyboard interface of dialogs.
#include "platform/dialog/dialog_box.h"

#include <QAbstractButton>
#include <QPushButton>
#include <memory>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/dialog_hook.h"
#include "platform/dialog/dialog_owner.h"
#include "platform/dialog/dialog_state.h"
#include "platform/window/message_loop.h"
#include "platform/window/owned_window.h"
#include "platform/window/resource_lookup.h"
#include "platform/window/window_record.h"

const char* const kDialogClassName = "#32770";

namespace {

constexpr DWORD kButtonTypeMask = 0x000F;

void ReleaseDialogState(HWND dialog) {
    delete static_cast<DialogState*>(dialog->extension);
    dialog->extension = nullptr;
}

HWND ControlAt(HWND dialog, int id) {
    for (HWND control : ChildWindows(dialog)) {
        if (control->controlId == id) {
            return control;
        }
    }
    return nullptr;
}

bool TakesTabStop(HWND control) {
    return (control->style & WS_TABSTOP) != 0 && control->widget != nullptr &&
           control->widget->isEnabled() && control->widget->focusPolicy() == Qt::StrongFocus;
}

HWND FirstTabStop(HWND dialog) {
    for (HWND control : ChildWindows(dialog)) {
        if (TakesTabStop(control)) {
            return control;
        }
    }
    return nullptr;
}

// Sends the dialog the command a button would send, unless that button is there but disabled
// (then only a beep, as a disabled button cannot be pressed).
void SendButtonCommand(HWND dialog, int id) {
    HWND button = ControlAt(dialog, id);
    if (button == nullptr) {
        QueueSentMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, BN_CLICKED));
        return;
    }
    if (button->widget == nullptr || !button->widget->isEnabled()) {
        MessageBeep(0);
        return;
    }
    SendCommandNotification(button, BN_CLICKED);
}

// Enter presses the push button that has the focus, else the default push button, else OK.
void PressDefaultButton(HWND dialog) {
    if (DialogState* state = DialogStateOf(dialog)) {
        QWidget* focused = state->widgets.window->focusWidget();
        if (HWND button = WindowFromWidget(focused);
            button != nullptr && qobject_cast<QPushButton*>(focused) != nullptr) {
            SendButtonCommand(dialog, button->controlId);
            return;
        }
    }
    for (HWND control : ChildWindows(dialog)) {
        if (qobject_cast<QPushButton*>(control->widget.data()) != nullptr &&
            (control->style & kButtonTypeMask) == BS_DEFPUSHBUTTON) {
            SendButtonCommand(dialog, control->controlId);
            return;
        }
    }
    SendButtonCommand(dialog, IDOK);
}

LRESULT DialogWindowProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        // Painting validates the dialog first, as BeginPaint would.
        dialog->needsPaint = false;
        if (const DialogHook* hook = InstalledDialogHook) {
            hook->dialogPainted(dialog);
        }
    }
    const BOOL handled = dialog->dialogProcedure != nullptr
                             ? dialog->dialogProcedure(dialog, message, wParam, lParam)
                             : FALSE;
    if (message == WM_INITDIALOG || handled) {
        return handled;
    }
    switch (message) {
        case WM_CLOSE:
            // Closing a dialog from its frame is its Cancel.
            SendButtonCommand(dialog, IDCANCEL);
            return 0;
        case WM_PAINT:
            return 0;  // the widgets paint themselves
        default:
            return DefWindowProc(dialog, message, wParam, lParam);
    }
}

DialogHooks HooksFor(std::shared_ptr<HWND> dialog) {
    DialogHooks hooks;
    hooks.notify = [dialog](int id, WORD code) {
        SendCommandNotification(ControlAt(*dialog, id), code);
    };
    hooks.enter = [dialog] { PressDefaultButton(*dialog); };
    hooks.escape = [dialog] { SendButtonCommand(*dialog, IDCANCEL); };
    hooks.close = [dialog] { PostInputMessage(*dialog, WM_CLOSE, 0, 0); };
    // The dialog procedure paints when the dialog comes into view, and never because the
    // layer drew on it: drawing outside painting must not start another round of painting.
    hooks.shown = [dialog] {
        if (IsLiveWindow(*dialog)) {
            (*dialog)->needsPaint = true;
        }
    };
    hooks.iconSource = [](const std::string& name) {
        const IconTemplate* icon = FindIconTemplate(name.c_str());
        return icon != nullptr && icon->image != nullptr ? std::string(icon->image) : std::string();
    };
    return hooks;
}

const char* ClassNameOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
            return "edit";
        case ControlKind::DropDownList:
            return "combobox";
        case ControlKind::CheckBox:
        case ControlKind::PushButton:
            return "button";
        case ControlKind::Static:
        case ControlKind::StaticIcon:
            break;
    }
    return "static";
}

// Builds the dialog's window and controls with their records; null when it cannot be built.
HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure,
                        LPARAM param) {
    auto handle = std::make_shared<HWND>(nullptr);
    DialogWidgets widgets = BuildDialogWidgets(dialogTemplate, HooksFor(handle));
    if (widgets.window == nullptr) {
        return nullptr;
    }
    // The dialog stands apart from its owner's widgets: disabling the owner while the dialog
    // runs must not disable the dialog.
    HWND dialog = AdoptWindow(widgets.window, widgets.client, kDialogClassName,
                              DialogWindowProcedure, owner, 0, dialogTemplate.style);
    *handle = dialog;
    dialog->dialogProcedure = procedure;
    dialog->dialogParam = param;
    for (const DialogControl& control : widgets.controls) {
        AdoptWindow(control.widget, control.widget, ClassNameOf(control.kind),
                    control.kind == ControlKind::DropDownList ? ComboBoxProcedure : nullptr, dialog,
                    control.id, control.style);
    }
    StandOverOwner(widgets.window, owner);
    PlaceDialog(widgets, dialogTemplate, owner != nullptr ? owner->client.data() : nullptr);
    dialog->extension = new DialogState{std::move(widgets)};
    dialog->releaseExtension = ReleaseDialogState;
    return dialog;
}

// Focus starts on the first tab stop; a procedure that answers WM_INITDIALOG with FALSE may
// have put it elsewhere itself.
void InitializeDialog(HWND dialog, LPARAM param) {
    HWND first = FirstTabStop(dialog);
    if (first != nullptr) {
        first->widget->setFocus();
    }
    const LRESULT setFocus =
        CallWindowProcedure(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (setFocus != FALSE && first != nullptr && IsLiveWindow(first)) {
        first->widget->setFocus();
    }
}

// The hook acts in the dialog once, the first time its loop has nothing to do and the hook
// has something to do there.
IdleAction HookRunner(HWND dialog) {
    auto acted = std::make_shared<bool>(false);
    return [dialog, acted] {
        const DialogHook* hook = InstalledDialogHook;
        if (*acted || dialog->dialogEnded || hook == nullptr) {
            return false;
        }
        *acted = hook->dialogIdle(dialog);
        return *acted;
    };
}

}  // namespace

DialogState* DialogStateOf(HWND dialog) {
    if (!IsLiveWindow(dialog) || dialog->className != kDialogClassName) {
        return nullptr;
    }
    return static_cast<DialogState*>(dialog->extension);
}

int DialogBoxParam(HINSTANCE, const char* templateName, HWND owner, DLGPROC procedure,
                   LPARAM param) {
    const DialogTemplate* dialogTemplate =
        templateName != nullptr ? FindDialogTemplate(templateName) : nullptr;
    if (dialogTemplate == nullptr) {
        return -1;
    }
    HWND topOwner = DialogOwnerWindow(owner);
    HWND dialog = CreateDialogWindow(*dialogTemplate, topOwner, procedure, param);
    if (dialog == nullptr) {
        return -1;
    }
    InitializeDialog(dialog, param);
    if (!dialog->dialogEnded && IsLiveWindow(dialog)) {
        dialog->widget->show();
        dialog->widget->activateWindow();
    }
    RunModalLoop(topOwner, dialog->dialogEnded, HookRunner(dialog));
    const int result = dialog->dialogResult;
    DestroyWindowRecord(dialog);
    return result;
}

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure) {
    return DialogBoxParam(instance, templateName, owner, procedure, 0);
}

BOOL EndDialog(HWND dialog, int result) {
    if (DialogStateOf(dialog) == nullptr) {
        return FALSE;
    }
    dialog->dialogResult = result;
    dialog->dialogEnded = true;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    return IsLiveWindow(dialog) ? ControlAt(dialog, id) : nullptr;
}
