// SPDX-License-Identifier: GPL-3.0-or-later
// Reading profile files as users and hand editors write them.

#include <string>
#include <vector>

#include "tests/support/profile_fixture.h"

namespace {

// Drives the profile reader from the caller's side: each test writes raw bytes to a file, asks for
// keys through the public calls, and compares the value, the returned length and the bytes left in
// the buffer. ParseCase rows go through the fixture's Read, which turns a returned default into a
// marker, so an empty value and an absent key stay distinct. Later tests call the reading
// functions directly, because they need to choose the buffer size and the default. Their buffers
// are filled with 0x7f beforehand, so that a write beyond the given size shows up.
struct ParseCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;  // "<missing>" when the default comes back
};

// The table is run row by row against one file per row, and a row is looked up by its exact
// section name but by its key in any case. Rows that expect the marker are as important as the
// others: they pin down which lines must not become keys.
TEST_F(ProfileTest, ParsesWhatHandEditorsWrite) {
    // Far longer than a typical fixed line buffer, so a reader that works in chunks would cut it
    // or split it into two lines.
    const std::string longValue(100000, 'x');
    const std::vector<ParseCase> cases = {
        {"blanks around names and values", "  [ FILES ]  \n  0  =  /a/b  \n", "FILES", "0", "/a/b"},
        {"tabs count as blanks", "[S]\n\tk\t=\tv\t\n", "S", "k", "v"},
        {"comment line", "[S]\n  ;k=commented\n", "S", "k", "<missing>"},
        {"; and # inside a value are data", "[S]\nk=a;b #c\n", "S", "k", "a;b #c"},
        {"# starting a key is data", "[S]\n#k=v\n", "S", "#k", "v"},
        {"outer quotes kept", "[S]\nToLaunch=\"/home/a/My Notes.txt\" -v\n", "S", "ToLaunch",
         "\"/home/a/My Notes.txt\" -v"},
        {"a value all in quotes", "[S]\nk=\"quoted\"\n", "S", "k", "\"quoted\""},
        {"brackets inside a section name", "[/home/ann/Photos [2024]/a.jpg]\nk=v\n",
         "/home/ann/Photos [2024]/a.jpg", "k", "v"},
        {"text after the header", "[S] ; note\nk=v\n", "S", "k", "v"},
        {"empty value is a key", "[S]\nk=\n", "S", "k", ""},
        {"blank value is a key", "[S]\nk=   \n", "S", "k", ""},
        {"= inside a value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        {"first of duplicate keys", "[S]\nk=first\nK=second\n", "S", "k", "first"},
        {"first of duplicate sections", "[S]\nk=first\n[S]\nk=third\n", "S", "k", "first"},
        {"later duplicate section is not read", "[S]\nk=1\n[S]\nj=2\n", "S", "j", "<missing>"},
        {"CRLF line ends", "[S]\r\nk=crlf\r\nj=x\r\n", "S", "k", "crlf"},
        {"CR line ends", "[S]\rk=cr\rj=y", "S", "j", "y"},
        {"mixed line ends", "[A]\r\na=1\r[S]\nk=mixed\r\n", "S", "k", "mixed"},
        {"no line end at the end", "[S]\nk=last", "S", "k", "last"},
        {"byte order mark", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
        {"line without =", "[S]\njunk line\nk=v\n", "S", "k", "v"},
        {"line without = is no key", "[S]\njunk line\n", "S", "junk line", "<missing>"},
        {"text before the first section", "k=orphan\n[S]\nj=v\n", "S", "k", "<missing>"},
        {"keys match in any case", "[S]\nToLaunch=x\n", "S", "TOLAUNCH", "x"},
        {"sections match exactly", "[Files]\n0=a\n", "FILES", "0", "<missing>"},
        {"sections differing in case are two", "[/a/X]\nk=upper\n[/a/x]\nk=lower\n", "/a/x", "k",
         "lower"},
        {"invalid UTF-8 as bytes", "[S]\nk=\xff\xfe\xc3\n", "S", "k", "\xff\xfe\xc3"},
        {"no line length limit", "[S]\nk=" + longValue + "\n", "S", "k", longValue},
        {"missing section", "[S]\nk=v\n", "T", "k", "<missing>"},
    };
    for (const ParseCase& test : cases) {
        SCOPED_TRACE(test.what);
        // A new name for each case: every file is read afresh.
        const std::string name = std::string("case") + std::to_string(&test - &cases[0]) + ".ini";
        WriteFile(test.file, name);
        // The size of 200000 leaves room for the 100000-byte value; a smaller buffer would cut it
        // and the row would fail for the wrong reason.
        EXPECT_EQ(Read(test.section, test.key, name.c_str(), 200000), test.expected);
    }
}

// Runs of reads go through the sections in order, as a load does; whatever the order, a name
// gives its first section, never a later namesake beside the one read before, nor one removed.
TEST_F(ProfileTest, ReadsInAnyOrderTheFirstSectionOfEachName) {
    WriteFile("[A]\nk=a1\n[B]\nk=b\n[A]\nk=a2\n[C]\nk=c\n[D]\nk=d\n[E]\nk=e\n", "order.ini");
    // A null key removes the whole section. Nothing is flushed here, so the reads below must
    // honour the removal while it is still pending.
    ASSERT_TRUE(WritePrivateProfileString("D", nullptr, nullptr, "order.ini"));
    struct Step {
        const char* section;
        const char* expected;
    };
    // The first run asks for A again right after B, where the next section in the file is the
    // second A: a search that simply went on from B would give a2 instead of a1. The second run
    // starts at the end, so each name but B and C's neighbours has to be found by going back. The
    // third skips D altogether.
    const std::vector<std::vector<Step>> runs = {
        {{"A", "a1"}, {"B", "b"}, {"A", "a1"}, {"C", "c"}, {"D", "<missing>"}, {"E", "e"}},
        {{"E", "e"}, {"D", "<missing>"}, {"C", "c"}, {"A", "a1"}, {"B", "b"}, {"A", "a1"}},
        {{"B", "b"}, {"A", "a1"}, {"C", "c"}, {"E", "e"}, {"A", "a1"}},
    };
    for (const std::vector<Step>& run : runs) {
        for (const Step& step : run) {
            SCOPED_TRACE(std::string("run ") + std::to_string(&run - &runs[0]) + ", " +
                         step.section);
            EXPECT_EQ(Read(step.section, "k", "order.ini"), step.expected);
        }
    }
}

// Many keys of one section read at once give, key by key, what one read of each gives.
TEST_F(ProfileTest, KeysReadTogetherAreReadAsOneAtATime) {
    // The accented letter takes two bytes, the fourth and fifth of the value, which is what the
    // sizes 5 and 6 below are chosen around.
    WriteFile("[S]\nk=value\nlong=caf\xC3\xA9 au lait\nempty=\n[T]\nk=other\n", "keys.ini");
    struct Case {
        const char* key;
        const char* defaultText;
        int size;
    };
    // Size counts the closing zero. With 5 there is room for four bytes, which would split the
    // accented letter, so the value is cut to its first three; with 6 the letter just fits. Sizes
    // 1 and 0 leave no room for text, and the last row passes a null default.
    const std::vector<Case> cases = {
        {"k", "", 64},   {"K", "", 64},   {"missing", "dflt  ", 64},
        {"long", "", 5}, {"long", "", 6}, {"empty", "dflt", 64},
        {"k", "", 1},    {"k", "", 0},    {"missing", nullptr, 8},
    };
    // The section name is tried plain, with blanks around it, as a section holding only k, and as
    // one the file does not have.
    for (const char* section : {"S", " S ", "T", "absent"}) {
        // All buffers exist before the loop takes pointers into them, and the vector must not grow
        // afterwards, or the pointers in reads would dangle. Each is 64 bytes, the largest size
        // asked for.
        std::vector<std::string> buffers(cases.size(), std::string(64, '\x7f'));
        std::vector<ProfileKeyRead> reads;
        for (std::size_t index = 0; index < cases.size(); ++index) {
            reads.push_back({cases[index].key, cases[index].defaultText, buffers[index].data(),
                             cases[index].size});
        }
        GetPrivateProfileStrings(section, reads.data(), static_cast<int>(reads.size()), "keys.ini");
        for (std::size_t index = 0; index < cases.size(); ++index) {
            SCOPED_TRACE(std::string(section) + " " + cases[index].key + " size " +
                         std::to_string(cases[index].size));
            std::string alone(64, '\x7f');
            const int length =
                GetPrivateProfileString(section, cases[index].key, cases[index].defaultText,
                                        alone.data(), cases[index].size, "keys.ini");
            EXPECT_EQ(reads[index].length, length);
            // Compares all 64 bytes, not just the text, so the two ways of reading must also leave
            // the same bytes untouched after the closing zero.
            EXPECT_EQ(buffers[index], alone);
        }
    }
}

TEST_F(ProfileTest, ReadsIntegersAsUnsigned16Bit) {
    struct IntegerCase {
        const char* value;  // nullptr: no such key
        UINT expected;
    };
    // Digits are read up to the first other character, so 0x10 gives 0, and the result is kept to
    // 16 bits: 70000 - 65536 = 4464, and -1 becomes 65535. A key with an empty value gives 0; the
    // default of 60 comes back only for the key that is absent.
    const std::vector<IntegerCase> cases = {
        {"12abc", 12},   {"-1", 65535},  {"+1", 1}, {"0x10", 0},   {"", 0},
        {"70000", 4464}, {"  42  ", 42}, {"-", 0},  {nullptr, 60},
    };
    // Keys are built by appending: GCC 12 warns (-Wrestrict) about `"k" + std::to_string(at)`
    // once it is inlined, taking it for an overlapping copy.
    const auto keyName = [](std::size_t at) {
        std::string name = "k";
        name += std::to_string(at);
        return name;
    };
    std::string file = "[ONDREL]\n";
    for (std::size_t at = 0; at < cases.size(); ++at) {
        // The null row is left out of the file but keeps its index, so k8 is asked for below
        // without ever having been written.
        if (cases[at].value != nullptr) {
            file += keyName(at) + "=" + cases[at].value + "\n";
        }
    }
    WriteFile(file);
    for (std::size_t at = 0; at < cases.size(); ++at) {
        SCOPED_TRACE(cases[at].value ? cases[at].value : "missing key");
        const std::string key = keyName(at);
        EXPECT_EQ(GetPrivateProfileInt("ONDREL", key.c_str(), 60, "ondrel.ini"),
                  cases[at].expected);
    }
}

TEST_F(ProfileTest, CutsToTheBufferAndFallsBackToTheDefault) {
    WriteFile("[S]\nBackground=10\nPath=/home/ann/report.txt\nAccent=\xc3\xa9t\xc3\xa9\nEmpty=\n");
    struct CutCase {
        const char* key;
        const char* defaultText;
        int size;
        std::string expected;
    };
    // One byte of the size goes to the closing zero, so 6 gives the five bytes of /home. A default
    // is cut in the same way as a value. The key Empty exists, so its empty value wins over the
    // default of 1.
    const std::vector<CutCase> cases = {
        {"Background", "0", 2, "1"},
        {"Path", "", 6, "/home"},
        {"Path", "", 1, ""},
        {"Missing", "default", 4, "def"},
        {"Missing", "1", 2, "1"},
        {"Empty", "1", 2, ""},
        // A character of two bytes is not split: the cut goes before it.
        {"Accent", "", 2, ""},
        {"Accent", "", 4, "\xc3\xa9t"},
        {"Accent", "", 5, "\xc3\xa9t"},
    };
    for (const CutCase& test : cases) {
        SCOPED_TRACE(std::string(test.key) + " into " + std::to_string(test.size));
        // Larger than any size in the table, so the byte checked just past the size is still
        // inside the string.
        std::string buffer(16, '\x7f');
        const int copied = GetPrivateProfileString("S", test.key, test.defaultText, buffer.data(),
                                                   test.size, "ondrel.ini");
        EXPECT_EQ(copied, static_cast<int>(test.expected.size()));
        // Built up to the first zero: a missing terminator would drag 0x7f bytes into the string
        // and fail the comparison.
        EXPECT_EQ(std::string(buffer.data()), test.expected);
        EXPECT_EQ(buffer[static_cast<std::size_t>(test.size)], '\x7f') << "wrote past the size";
    }
}

// A character of three or four bytes is not split either: at each room from its first byte to
// past its last, the value comes back whole up to the character or with all of it.
TEST_F(ProfileTest, CutsBeforeACharacterOfThreeOrFourBytes) {
    const std::vector<std::string> characters = {"\xe2\x82\xac", "\xf0\x9f\x98\x80"};
    std::string file = "[S]\n";
    for (std::size_t at = 0; at < characters.size(); ++at) {
        file += "Key" + std::to_string(at) + "=x" + characters[at] + "y\n";
    }
    WriteFile(file);
    for (std::size_t at = 0; at < characters.size(); ++at) {
        const std::string value = "x" + characters[at] + "y";
        // For the three-byte character this is 1 + 3 = 4, for the four-byte one 5; the y after it
        // is there so that the value is cut even when the character fits.
        const std::size_t end = 1 + characters[at].size();  // just past the character
        // Room is the text without its closing zero, hence the size of room + 1 passed below.
        for (std::size_t room = 1; room <= end; ++room) {
            SCOPED_TRACE(std::to_string(characters[at].size()) + "-byte character, room " +
                         std::to_string(room));
            // With the three-byte character, rooms 1, 2 and 3 all give just x, and room 4 gives x
            // with the whole character.
            const std::string expected = room < end ? "x" : value.substr(0, end);
            std::string buffer(16, '\x7f');
            const int copied =
                GetPrivateProfileString("S", ("Key" + std::to_string(at)).c_str(), "",
                                        buffer.data(), static_cast<int>(room + 1), "ondrel.ini");
            EXPECT_EQ(copied, static_cast<int>(expected.size()));
            EXPECT_EQ(std::string(buffer.data()), expected);
            EXPECT_EQ(buffer[room + 1], '\x7f') << "wrote past the size";
        }
    }
}

TEST_F(ProfileTest, ListsKeyNamesOfASection) {
    WriteFile("[S]\nFirst=1\n; note\nSecond=2\nfirst=again\n");
    char buffer[64];
    const int length =
        GetPrivateProfileString("S", nullptr, "", buffer, sizeof buffer, "ondrel.ini");
    // The length covers each name with its own zero, 6 + 7 = 13, but not the extra zero that ends
    // the list. The comment line and the repeated key in another case are not listed. The 13 is
    // passed explicitly because the literal holds zeros.
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)),
              std::string("First\0Second\0", 13));
    EXPECT_EQ(buffer[length], '\0');
    // Too small: the list is cut and ends in two zeros.
    const int cut = GetPrivateProfileString("S", nullptr, "", buffer, 9, "ondrel.ini");
    EXPECT_EQ(cut, 7);
    EXPECT_EQ(std::string(buffer, 9), std::string("First\0S\0\0", 9));
}

}  // namespace
