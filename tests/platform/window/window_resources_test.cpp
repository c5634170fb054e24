// SPDX-License-Identifier: GPL-3.0-or-later
// Resources found in the registered script by name or number, and the reported version.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/icon.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"

namespace {

// Looks up strings, icons and accelerator tables in one small script that the tests share. The
// registered script is global state that outlasts a test, so each test registers the one it needs,
// or null, before its first lookup.
const ResourceScript script{{},
                            {{"ODLACCELERATORS", {{static_cast<WORD>(VK_DELETE), FVIRTKEY, 104}}}},
                            {{20000, "1.0"}, {20001, "Ondrel"}, {30000, "Grüße"}},
                            {{"ONDREL", ":/icons/ondrel.svg"}},
                            {}};

TEST(ResourcesTest, StringsAreCopiedAndCutToTheBuffer) {
    RegisterResourceScript(&script);
    struct Case {
        UINT id;
        int size;
        const char* text;
        int length;
    };
    // The size counts the terminating zero. "Grüße" starts with the bytes G, r, C3, BC, so size 5
    // holds "Grü" with length 4, while size 4 has room for three bytes, which would split the ü,
    // and gives "Gr" with length 2. An unknown id gives an empty string and 0.
    const Case cases[] = {
        {20000, 8, "1.0", 3}, {20001, 80, "Ondrel", 6},
        {20001, 4, "Ond", 3}, {30000, 5, "Gr\xC3\xBC", 4},  // never inside a character
        {30000, 4, "Gr", 2},  {12345, 8, "", 0},
    };
    for (const Case& c : cases) {
        char buffer[80];
        // Filling the buffer first makes a missing terminator show up as trailing x characters.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadString(nullptr, c.id, buffer, c.size), c.length) << c.id << "/" << c.size;
        EXPECT_STREQ(buffer, c.text) << c.id << "/" << c.size;
    }
}

TEST(ResourcesTest, IconsAndAcceleratorsAreFoundByName) {
    RegisterResourceScript(&script);
    HICON icon = LoadIcon(ProgramInstance(), "ONDREL");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->source, ":/icons/ondrel.svg");
    DestroyIcon(icon);
    EXPECT_EQ(LoadIcon(ProgramInstance(), "NOSUCHICON"), nullptr);
    // The name is one the script has, so a different source shows that the null instance passes
    // the script by.
    HICON system = LoadIcon(nullptr, "ONDREL");
    ASSERT_NE(system, nullptr) << "a null instance asks for a system icon";
    EXPECT_NE(system->source, ":/icons/ondrel.svg");
    DestroyIcon(system);
    HACCEL table = LoadAccelerators(nullptr, "ODLACCELERATORS");
    EXPECT_NE(table, nullptr);
    EXPECT_EQ(LoadAccelerators(nullptr, "ODLACCELERATORS"), table) << "loaded once";
    EXPECT_EQ(LoadAccelerators(nullptr, "NOSUCHTABLE"), nullptr);
}

TEST(ResourcesTest, NothingIsFoundWithoutAScript) {
    RegisterResourceScript(nullptr);
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(LoadString(nullptr, 20000, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadAccelerators(nullptr, "ODLACCELERATORS"), nullptr);
}

}  // namespace
