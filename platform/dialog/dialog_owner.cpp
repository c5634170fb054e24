#include "platform/dialog/dialog_owner.h"

#include <QWidget>
#include <QWindow>

#include "platform/window/window_record.h"

HWND DialogOwnerWindow(HWND owner) {
    return IsLiveWindow(owner) ? TopLevelWindow(owner) : nullptr;
}

void StandOverOwner(QWidget* dialog, HWND owner) {
    if (!IsLiveWindow(owner) || owner->widget == nullptr) {
        return;
    }
    // The dialog needs its native window before it can be given a transient parent.
    dialog->winId();
    QWindow* ownerWindow = owner->widget->window()->windowHandle();
    if (dialog->windowHandle() != nullptr && ownerWindow != nullptr) {
        dialog->windowHandle()->setTransientParent(ownerWindow);
    }
}
