// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/accelerators.h"

#include <memory>
#include <vector>

#include "platform/window/keyboard.h"
#include "platform/window/resource_lookup.h"
#include "platform/window/user.h"
#include "platform/window/window_record.h"

struct AcceleratorRecord {
    const AcceleratorTableTemplate* table;
};

namespace {

constexpr BYTE ModifierFlags = FSHIFT | FCONTROL | FALT;
// The notification code of WM_COMMAND from an accelerator.
constexpr WORD FromAccelerator = 1;

bool Matches(const AcceleratorTemplate& entry, const MSG& message) {
    BYTE modifiers = KeyMessageModifiers(&message);
    if ((entry.flags & FVIRTKEY) != 0) {
        // A virtual key matches only with exactly the modifiers it names.
        return message.message == WM_KEYDOWN && entry.key == message.wParam &&
               (entry.flags & ModifierFlags) == modifiers;
    }
    // A character is what the keys typed, whatever it took to type it; Alt never types one.
    return message.message == WM_CHAR && entry.key == message.wParam && (modifiers & FALT) == 0;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, const char* name) {
    // A loaded table is never released: one record per table lives for the whole run.
    static std::vector<std::unique_ptr<AcceleratorRecord>> loaded;
    const AcceleratorTableTemplate* table = FindAcceleratorTable(name);
    if (table == nullptr) {
        return nullptr;
    }
    for (const auto& record : loaded) {
        if (record->table == table) {
            return record.get();
        }
    }
    loaded.push_back(std::make_unique<AcceleratorRecord>(AcceleratorRecord{table}));
    return loaded.back().get();
}

int TranslateAccelerator(HWND window, HACCEL table, const MSG* message) {
    if (!IsLiveWindow(window) || table == nullptr || message == nullptr) {
        return 0;
    }
    for (const AcceleratorTemplate& entry : table->table->entries) {
        if (Matches(entry, *message)) {
            SendMessage(window, WM_COMMAND, entry.command, MAKELPARAM(0, FromAccelerator));
            return 1;
        }
    }
    return 0;
}
