// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_record.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/window/message_loop.h"
#include "platform/window/timer_list.h"
#include "platform/window/window_capture.h"

namespace {

// Keeps the window records and the ways to find one: by handle, by widget and by handle number.
// AdoptWindow enters a window into all of them. Destroying takes it out of the widget and number
// maps but leaves its record, marked destroyed, so IsLiveWindow can still answer for the handle.
// Messages go through CallWindowProcedure, which checks that first. The paint hooks at the end are
// separate from the registry.
struct WindowRegistry {
    // Records are kept for the whole run, so that a stale handle can still be asked whether
    // it is alive.
    std::vector<std::unique_ptr<WindowRecord>> records;
    std::unordered_set<HWND> known;
    std::unordered_map<const void*, HWND> byWidget;
    std::unordered_map<WORD, HWND> byHandleNumber;
    WORD lastHandleNumber = 0;
};

WindowRegistry& Registry() {
    static WindowRegistry registry;
    return registry;
}

WORD NextFreeHandleNumber() {
    WindowRegistry& registry = Registry();
    WORD number = registry.lastHandleNumber;
    // The count wraps: after 65535 comes 0, which is skipped, then 1 is tried unless a live window
    // still has it. Numbers of destroyed windows thus come round again, but late.
    do {
        ++number;
    } while (number == 0 || registry.byHandleNumber.contains(number));
    registry.lastHandleNumber = number;
    return number;
}

void MapWidget(QWidget* widget, HWND window) {
    if (widget == nullptr) {
        return;
    }
    Registry().byWidget[widget] = window;
    // A widget that Qt deletes on its own must not answer for a later widget at its address.
    QObject::connect(widget, &QObject::destroyed, [window](QObject* object) {
        auto& byWidget = Registry().byWidget;
        auto found = byWidget.find(object);
        // The entry may by now name another window, adopted for the same address; that one must
        // stay.
        if (found != byWidget.end() && found->second == window) {
            byWidget.erase(found);
        }
    });
}

void UnmapWidget(const QWidget* widget) {
    if (widget != nullptr) {
        Registry().byWidget.erase(widget);
    }
}

// Marks the window and its subtree destroyed, parent first, and collects their widgets.
void DestroySubtree(HWND window, std::vector<QPointer<QWidget>>* widgets) {
    // This comes before the window is marked destroyed, since CallWindowProcedure gives 0 for a
    // destroyed window without calling its procedure.
    CallWindowProcedure(window, WM_DESTROY, 0, 0);
    // ChildWindows returns a list of its own, and asks after WM_DESTROY, so children the procedure
    // has already destroyed are not in it.
    for (HWND child : ChildWindows(window)) {
        DestroySubtree(child, widgets);
    }
    if (window->releaseExtension != nullptr) {
        window->releaseExtension(window);
        window->releaseExtension = nullptr;
    }
    window->destroyed = true;
    ForgetWindowMessages(window);
    ForgetWindowTimers(window);
    ForgetCapture(window);
    Registry().byHandleNumber.erase(window->handleNumber);
    UnmapWidget(window->widget);
    UnmapWidget(window->client);
    // A QPointer turns null when its widget is deleted, so a child widget that goes with its
    // parent is not deleted twice.
    widgets->push_back(window->widget);
}

}  // namespace

HWND AdoptWindow(QWidget* widget, QWidget* client, const std::string& className, WNDPROC procedure,
                 HWND parent, int controlId, DWORD style) {
    WindowRegistry& registry = Registry();
    auto record = std::make_unique<WindowRecord>();
    // The handle is the record's heap address, which moving the unique_ptr into the list does not
    // change.
    HWND window = record.get();
    window->className = className;
    window->procedure = procedure;
    window->widget = widget;
    window->client = client != nullptr ? client : widget;
    window->parent = parent;
    window->controlId = controlId;
    window->style = style;
    window->disabled = (style & WS_DISABLED) != 0;
    window->handleNumber = NextFreeHandleNumber();
    registry.records.push_back(std::move(record));
    registry.known.insert(window);
    registry.byHandleNumber[window->handleNumber] = window;
    MapWidget(widget, window);
    if (window->client != widget) {
        MapWidget(window->client, window);
    }
    return window;
}

HWND WindowFromWidget(const QWidget* widget) {
    const auto& byWidget = Registry().byWidget;
    // Climbs from the widget itself, so a part deep inside a control finds the control's window
    // before the window around it.
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        auto found = byWidget.find(at);
        if (found != byWidget.end()) {
            return found->second;
        }
        // A window of its own (a message box, a menu pop-up) does not belong to the window
        // that it stands over.
        if (at->isWindow()) {
            return nullptr;
        }
    }
    return nullptr;
}

HWND WindowFromHandleNumber(WORD handleNumber) {
    const auto& byNumber = Registry().byHandleNumber;
    auto found = byNumber.find(handleNumber);
    return found == byNumber.end() ? nullptr : found->second;
}

bool IsLiveWindow(HWND window) {
    // The pointer is looked up in the known set before it is followed, so a value that was never a
    // handle is not read.
    return window != nullptr && Registry().known.contains(window) && !window->destroyed;
}

std::vector<HWND> ChildWindows(HWND window) {
    std::vector<HWND> children;
    for (const auto& record : Registry().records) {
        if (record->parent == window && !record->destroyed) {
            children.push_back(record.get());
        }
    }
    return children;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    for (const auto& record : Registry().records) {
        // A dialog with an owner has a parent here and is left out.
        if (!record->destroyed && (record->style & WS_CHILD) == 0 && record->parent == nullptr) {
            windows.push_back(record.get());
        }
    }
    return windows;
}

HWND TopLevelWindow(HWND window) {
    // Stops at the first window without WS_CHILD: a button in an owned dialog gives the dialog,
    // not the dialog's owner.
    while (window != nullptr && (window->style & WS_CHILD) != 0 && window->parent != nullptr) {
        window = window->parent;
    }
    return window;
}

HWND WindowNeedingPaint() {
    // The earliest created window wins. The flag is left set, so the same window comes back until
    // its painting clears it.
    for (const auto& record : Registry().records) {
        if (record->needsPaint && !record->destroyed && record->widget != nullptr &&
            record->widget->isVisible()) {
            return record.get();
        }
    }
    return nullptr;
}

LRESULT CallWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLiveWindow(window)) {
        return 0;
    }
    if (window->procedure == nullptr) {
        return DefWindowProc(window, message, wParam, lParam);
    }
    return window->procedure(window, message, wParam, lParam);
}

void DestroyWindowRecord(HWND window) {
    if (!IsLiveWindow(window)) {
        return;
    }
    std::vector<QPointer<QWidget>> widgets;
    // The whole subtree is marked and unmapped before the first widget goes, so Qt events caused
    // by the deleting find no live window.
    DestroySubtree(window, &widgets);
    // The first is the subtree's own widget, which takes its Qt children with it; owned
    // windows that stand apart go one by one.
    for (QPointer<QWidget>& widget : widgets) {
        if (widget != nullptr) {
            widget->hide();
            delete widget.data();
        }
    }
}

namespace {

PaintContextHooks& InstalledPaintHooks() {
    // Both hooks are null until SetPaintContextHooks is called, and the two functions below test
    // for that.
    static PaintContextHooks hooks{nullptr, nullptr};
    return hooks;
}

}  // namespace

void SetPaintContextHooks(PaintContextHooks hooks) {
    InstalledPaintHooks() = hooks;
}

HDC AcquirePaintContext(HWND window) {
    auto acquire = InstalledPaintHooks().acquire;
    return acquire != nullptr ? acquire(window) : nullptr;
}

void ReleasePaintContext(HWND window, HDC context) {
    auto release = InstalledPaintHooks().release;
    // A null context was never acquired, so the hook is not asked to release it.
    if (release != nullptr && context != nullptr) {
        release(window, context);
    }
}
