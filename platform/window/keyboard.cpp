// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/keyboard.h"

#include <deque>
#include <memory>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include "platform/window/menu_record.h"
#include "platform/window/message_loop.h"
#include "platform/window/resources.h"
#include "platform/window/window_record.h"

namespace {

// Key presses waiting as messages. Held by serial number, which the message carries in
// lParam; only the most recent are kept, since a translated key is never dispatched.
constexpr std::size_t KeptPresses = 64;

struct HeldPress {
    LPARAM serial;
    std::unique_ptr<QKeyEvent> event;
    BYTE modifiers;
    WPARAM character;  // 0: the press types no character
};

struct KeyboardState {
    std::deque<HeldPress> presses;
    // Far from the small numbers a posted key message might carry by chance.
    LPARAM nextSerial = 0x4B000000;
    // Delivery goes through the same application filter; without this flag the press would be
    // queued again instead of reaching its widget.
    bool delivering = false;  // a press on its way from DispatchMessage to its widget
    bool filterInstalled = false;
};

KeyboardState& State() {
    static KeyboardState state;
    return state;
}

struct KeyPair {
    int qtKey;
    WPARAM virtualKey;
};
// Return stands before Enter because both share VK_RETURN: a search by virtual key stops at the
// first match and gives Key_Return.
constexpr KeyPair KeyTable[] = {
    {Qt::Key_Backspace, 0x08},   {Qt::Key_Tab, 0x09},         {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, 0x10},       {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},         {Qt::Key_Pause, 0x13},       {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, 0x20},       {Qt::Key_PageUp, 0x21},      {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},         {Qt::Key_Home, 0x24},        {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},          {Qt::Key_Right, 0x27},       {Qt::Key_Down, 0x28},
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
};

WPARAM VirtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<WPARAM>(qtKey);  // the same codes as the letters and digits
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        // The function keys run on from 0x70, so F5 gives 0x74.
        return static_cast<WPARAM>(0x70 + (qtKey - Qt::Key_F1));
    }
    for (const KeyPair& pair : KeyTable) {
        if (pair.qtKey == qtKey) {
            return pair.virtualKey;
        }
    }
    // Other Qt codes are not passed on, as they could collide with virtual keys: Qt's exclamation
    // mark is 0x21, which is Page Up here.
    return 0;
}

int QtKeyOf(WPARAM virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return static_cast<int>(virtualKey);
    }
    if (virtualKey >= 0x70 && virtualKey < 0x70 + 24) {
        return Qt::Key_F1 + static_cast<int>(virtualKey - 0x70);
    }
    for (const KeyPair& pair : KeyTable) {
        if (pair.virtualKey == virtualKey) {
            return pair.qtKey;
        }
    }
    return Qt::Key_unknown;
}

BYTE ModifierBits(Qt::KeyboardModifiers modifiers) {
    BYTE bits = 0;
    if (modifiers & Qt::ShiftModifier) {
        bits |= FSHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        bits |= FCONTROL;
    }
    if (modifiers & Qt::AltModifier) {
        bits |= FALT;
    }
    return bits;
}

// The character a press types: a control letter gives its control code (Ctrl+T is 20),
// whatever text the toolkit attaches.
WPARAM CharacterOf(const QKeyEvent& event) {
    if (event.modifiers() & Qt::AltModifier) {
        return 0;
    }
    int key = event.key();
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<WPARAM>(key - Qt::Key_A + 1);
    }
    // These keys give a fixed character whatever text the event carries, so Enter is '\r' with
    // Ctrl held too.
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return '\r';
        case Qt::Key_Escape:
            return 0x1B;
        case Qt::Key_Backspace:
            return 0x08;
        case Qt::Key_Tab:
            return '\t';
        default:
            break;
    }
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) {
        return 0;
    }
    // toUcs4 joins a surrogate pair, so a character beyond 16 bits arrives as one code.
    return static_cast<WPARAM>(text.toUcs4().value(0));
}

// Null means that the message was posted by hand or that its press has been dropped. The pointer
// holds until the press leaves the deque.
const HeldPress* FindPress(LPARAM serial) {
    for (const HeldPress& press : State().presses) {
        if (press.serial == serial) {
            return &press;
        }
    }
    return nullptr;
}

void HoldPress(HWND window, const QKeyEvent& event) {
    KeyboardState& state = State();
    LPARAM serial = state.nextSerial++;
    // Qt's event lives only while it is being handled, so the queue keeps a clone.
    state.presses.push_back(HeldPress{serial, std::unique_ptr<QKeyEvent>(event.clone()),
                                      ModifierBits(event.modifiers()), CharacterOf(event)});
    // The 65th press pushes out the oldest. A message still waiting for that one then counts as
    // having no modifiers and no character.
    if (state.presses.size() > KeptPresses) {
        state.presses.pop_front();
    }
    PostInputMessage(window, WM_KEYDOWN, VirtualKeyOf(event.key()), serial);
}

bool IsMenuBarKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_F10 && event.modifiers() == Qt::NoModifier;
}

class KeyFilter : public QObject {
  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        // Presses for objects that are no widgets must pass, since Qt sends a key to the native
        // window first and from there to the focus widget.
        if (event->type() != QEvent::KeyPress || State().delivering || !target->isWidgetType()) {
            return false;
        }
        // An open menu hands Left and Right to its menu bar, which moves to the next menu.
        if (qobject_cast<QMenuBar*>(target) != nullptr) {
            return false;
        }
        HWND window = WindowFromWidget(static_cast<QWidget*>(target));
        if (!IsLiveWindow(window) || !window->keysThroughQueue) {
            return false;
        }
        const auto& press = *static_cast<QKeyEvent*>(event);
        // F10 opens the menu bar, as on every desktop; the program never sees the key.
        if (IsMenuBarKey(press) && OpenMenuBar(GetMenu(TopLevelWindow(window)))) {
            event->accept();
            return true;
        }
        HoldPress(window, press);
        // Accepting the press and returning true ends it here; an ignored press would be offered
        // to the parent widget next.
        event->accept();
        return true;
    }
};

}  // namespace

void InstallKeyboardFilter() {
    KeyboardState& state = State();
    // Without an application object the flag stays false, so a later call can still install the
    // filter.
    if (state.filterInstalled || QApplication::instance() == nullptr) {
        return;
    }
    QApplication::instance()->installEventFilter(new KeyFilter());
    state.filterInstalled = true;
}

BYTE KeyMessageModifiers(const MSG* message) {
    // WM_CHAR carries the serial of its WM_KEYDOWN, so both messages give the modifiers held at
    // the press, not those held now.
    const HeldPress* press = FindPress(message->lParam);
    return press == nullptr ? 0 : press->modifiers;
}

bool DeliverKeyToWidget(HWND window, WPARAM virtualKey, LPARAM lParam) {
    if (!IsLiveWindow(window) || window->widget == nullptr) {
        return false;
    }
    const HeldPress* press = FindPress(lParam);
    // The widget gets a fresh clone, which leaves the held press intact for further lookups. A
    // posted message has no held press and becomes a plain press without modifiers or text.
    std::unique_ptr<QKeyEvent> event(
        press != nullptr ? press->event->clone()
                         : new QKeyEvent(QEvent::KeyPress, QtKeyOf(virtualKey), Qt::NoModifier));
    // A widget with no use for the key ignores the event, which clears this flag and makes the
    // result false.
    event->setAccepted(true);
    KeyboardState& state = State();
    state.delivering = true;
    QCoreApplication::sendEvent(window->widget, event.get());
    state.delivering = false;
    return event->isAccepted();
}

BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr || message->message != WM_KEYDOWN) {
        return FALSE;
    }
    const HeldPress* press = FindPress(message->lParam);
    // Keys that type nothing, such as the arrows or any key with Alt, end here and leave only
    // their WM_KEYDOWN.
    if (press == nullptr || press->character == 0) {
        return FALSE;
    }
    // The character follows its key at once, before anything that arrived meanwhile.
    PostInputMessageFirst(message->hwnd, WM_CHAR, press->character, message->lParam);
    return TRUE;
}
