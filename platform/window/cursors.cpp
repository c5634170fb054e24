// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/cursors.h"

#include <cstring>

#include <QApplication>
#include <QCursor>

#include "platform/window/window_capture.h"
#include "platform/window/window_record.h"

struct CursorRecord {
    Qt::CursorShape shape;
};

const char* const IDC_ARROW = "IDC_ARROW";
const char* const IDC_WAIT = "IDC_WAIT";

namespace {

CursorRecord arrowCursor{Qt::ArrowCursor};
CursorRecord waitCursor{Qt::WaitCursor};

bool NameIs(const char* name, const char* system) {
    return name == system || (name != nullptr && std::strcmp(name, system) == 0);
}

}  // namespace

CursorState& CursorAndCapture() {
    static CursorState state{&arrowCursor, false, nullptr};
    return state;
}

HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
    // The program has no cursors of its own.
    if (instance != nullptr) {
        return nullptr;
    }
    if (NameIs(name, IDC_ARROW)) {
        return &arrowCursor;
    }
    if (NameIs(name, IDC_WAIT)) {
        return &waitCursor;
    }
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    CursorState& state = CursorAndCapture();
    HCURSOR previous = state.current;
    state.current = cursor != nullptr ? cursor : &arrowCursor;
    // The wait cursor is the one that must show over every window of the program, so it goes
    // over the whole application; any other cursor is each widget's own.
    bool wantWait = state.current->shape == Qt::WaitCursor;
    if (wantWait && !state.waitShown) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        state.waitShown = true;
    } else if (!wantWait && state.waitShown) {
        QApplication::restoreOverrideCursor();
        state.waitShown = false;
    }
    return previous;
}

HWND SetCapture(HWND window) {
    HWND previous = CursorAndCapture().capture;
    CursorAndCapture().capture = IsLiveWindow(window) ? window : nullptr;
    return previous;
}

void ReleaseCapture() {
    CursorAndCapture().capture = nullptr;
}

void ForgetCapture(HWND window) {
    if (CursorAndCapture().capture == window) {
        CursorAndCapture().capture = nullptr;
    }
}
