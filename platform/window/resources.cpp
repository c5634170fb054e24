// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "platform/gdi/icon.h"
#include "platform/text/text_copy.h"
#include "platform/window/resource_lookup.h"
#include "platform/window/user.h"

// Answers resource lookups from one registered script, of which only the pointer is kept. The Find
// functions search its tables in order and return pointers into them; LoadString and LoadIcon turn
// such an entry into a text copy or an icon. Until a script is registered, every lookup finds
// nothing.
struct InstanceRecord {
    const char* moduleName;
};

namespace {

const ResourceScript*& RegisteredScript() {
    static const ResourceScript* script = nullptr;
    return script;
}

// A null name matches nothing, not even another null, so strcmp never gets a null pointer.
bool SameName(const char* a, const char* b) {
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

template <typename Entry>
const Entry* FindNamed(const std::vector<Entry>& entries, const char* name) {
    // The first of two equal names wins. The result points into the vector, so changing that
    // vector can leave it dangling.
    for (const Entry& entry : entries) {
        if (SameName(entry.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void RegisterResourceScript(const ResourceScript* script) {
    RegisteredScript() = script;
}

HINSTANCE ProgramInstance() {
    static InstanceRecord instance{"Ondrel"};
    return &instance;
}

const MenuTemplate* FindMenuTemplate(const char* name) {
    const ResourceScript* script = RegisteredScript();
    return script == nullptr ? nullptr : FindNamed(script->menus, name);
}

const AcceleratorTableTemplate* FindAcceleratorTable(const char* name) {
    const ResourceScript* script = RegisteredScript();
    return script == nullptr ? nullptr : FindNamed(script->accelerators, name);
}

const IconTemplate* FindIconTemplate(const char* name) {
    const ResourceScript* script = RegisteredScript();
    return script == nullptr ? nullptr : FindNamed(script->icons, name);
}

const DialogTemplate* FindDialogTemplate(const char* name) {
    const ResourceScript* script = RegisteredScript();
    return script == nullptr ? nullptr : FindNamed(script->dialogs, name);
}

const StringTemplate* FindStringTemplate(UINT id) {
    const ResourceScript* script = RegisteredScript();
    if (script == nullptr) {
        return nullptr;
    }
    for (const StringTemplate& entry : script->strings) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

int LoadString(HINSTANCE, UINT id, char* buffer, int size) {
    const StringTemplate* entry = FindStringTemplate(id);
    // A size of 0 or less must stop here: cast to size_t, -1 would become a huge buffer length. An
    // unknown id leaves an empty string where there is room for one.
    if (entry == nullptr || size <= 0) {
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return CopyTextCut(entry->text, buffer, static_cast<std::size_t>(size));
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
    // With a null instance the name is not looked at.
    if (instance == nullptr) {
        // The one system icon the program could ask for: a generic program.
        return MakeIcon("application-x-executable");
    }
    const IconTemplate* entry = FindIconTemplate(name);
    return entry == nullptr ? nullptr : MakeIcon(entry->image);
}

DWORD GetVersion() {
    // Major version in the low byte, minor in the next: 3.10.
    constexpr DWORD major = 3;
    constexpr DWORD minor = 10;
    // 3 | (10 << 8) is 3 + 2560 = 2563, or 0x0A03.
    return major | (minor << 8);
}
