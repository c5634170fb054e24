// SPDX-License-Identifier: GPL-3.0-or-later
// The man page, the AppStream data, the desktop entry and the help against the program: every
// menu item they name by its path ("Actions > Add File") is an item of that menu, every option
// they name ("--show") is one the command line knows, the man page lists each option the
// command line knows, the help names every menu item by its path, and its Messages topic gives
// the title of every message box the program can show.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "services/instance/command_line.h"
#include "ui/resource_script.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// An item's text as the documents write it: no mnemonic, no key column, no trailing "...".
std::string ItemName(std::string text) {
    text = text.substr(0, text.find('\t'));
    text = Replaced(text, "&", "");
    if (text.ends_with("...")) {
        text.resize(text.size() - 3);
    }
    return text;
}

// The main menu's items by the name of their menu, from the resource script itself.
std::map<std::string, std::set<std::string>> MenuItems() {
    std::map<std::string, std::set<std::string>> items;
    for (const MenuTemplate& menu : OndrelResources.menus) {
        if (std::string(menu.name) != "ONDRELMENU") {
            continue;
        }
        for (const PopupTemplate& popup : menu.popups) {
            std::set<std::string>& names = items[ItemName(popup.text)];
            for (const MenuItemTemplate& item : popup.items) {
                if (item.text != nullptr) {
                    names.insert(ItemName(item.text));
                }
            }
        }
    }
    return items;
}

// The options the command line knows, as its own --help lists them: "-h" and "--help".
std::set<std::string> ParserOptions() {
    std::string program = "ondrel";
    std::string help = "--help";
    char* argv[] = {program.data(), help.data(), nullptr};
    testing::internal::CaptureStdout();
    ReadCommandLine(2, argv, "1.0");
    const std::string text = testing::internal::GetCapturedStdout();
    std::set<std::string> options;
    std::istringstream lines(text);
    const std::regex option("(^|[ ,])(--?[a-z][a-z0-9-]*)");
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] != '-') {
            continue;
        }
        // The names end where the description begins, after two blanks.
        const std::string names = line.substr(start, line.find("  ", start) - start);
        for (auto match = std::sregex_iterator(names.begin(), names.end(), option);
             match != std::sregex_iterator(); ++match) {
            options.insert((*match)[2]);
        }
    }
    return options;
}

// The man page as text: "\-" is a hyphen, and the lines of an example block that do not run
// ondrel (another program's options are no concern here) are left out.
std::string ManPageText() {
    std::istringstream lines(Replaced(ReadText(ONDREL_MAN_PAGE_SOURCE), "\\-", "-"));
    std::string text;
    bool inExample = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(".EX")) {
            inExample = true;
        } else if (line.starts_with(".EE")) {
            inExample = false;
        } else if (!inExample || line.starts_with("ondrel")) {
            text += line + "\n";
        }
    }
    return text;
}

std::string MarkupText(const std::string& path) {
    return Replaced(Replaced(ReadText(path), "&gt;", ">"), "&amp;", "&");
}

struct Document {
    const char* name;
    std::string text;
};

std::vector<Document> Documents() {
    return {{"ondrel.1", ManPageText()},
            {"ondrel.hlp", MarkupText(ONDREL_HELP_SOURCE)},
            {"org.ondrel.Ondrel.metainfo.xml", MarkupText(ONDREL_METAINFO_SOURCE)},
            {"ondrel.desktop", ReadText(ONDREL_DESKTOP_ENTRY_SOURCE)}};
}

// Every "Menu > Item" in the text: a capitalised word, " > ", and what follows on the line
// (which may hold another path).
struct MenuPath {
    std::string menu;
    std::string rest;
};
std::vector<MenuPath> MenuPathsIn(const std::string& text) {
    std::vector<MenuPath> paths;
    const std::string arrow = " > ";
    for (std::size_t at = text.find(arrow); at != std::string::npos;
         at = text.find(arrow, at + 1)) {
        std::size_t begin = at;
        while (begin > 0 && std::isalpha(static_cast<unsigned char>(text[begin - 1]))) {
            --begin;
        }
        const std::size_t restBegin = at + arrow.size();
        const std::string rest = text.substr(restBegin, text.find('\n', restBegin) - restBegin);
        if (begin < at && std::isupper(static_cast<unsigned char>(text[begin])) && !rest.empty() &&
            std::isupper(static_cast<unsigned char>(rest.front()))) {
            paths.push_back({text.substr(begin, at - begin), rest});
        }
    }
    return paths;
}

// The item of the menu that the text after " > " starts with, as a whole name (no letter or
// digit follows it); "" when there is none.
std::string ItemAtStart(const std::set<std::string>& items, const std::string& rest) {
    std::string found;
    for (const std::string& item : items) {
        if (!rest.starts_with(item) || item.size() <= found.size()) {
            continue;
        }
        if (rest.size() == item.size() ||
            !std::isalnum(static_cast<unsigned char>(rest[item.size()]))) {
            found = item;
        }
    }
    return found;
}

std::set<std::string> OptionsIn(const std::string& text) {
    std::set<std::string> options;
    const std::regex option("(^|[^A-Za-z0-9-])(--[a-z][a-z0-9-]*)");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), option);
         match != std::sregex_iterator(); ++match) {
        options.insert((*match)[2]);
    }
    return options;
}

TEST(DocumentsTest, TheMenuAndTheCommandLineAreReadFromTheProgram) {
    const auto items = MenuItems();
    ASSERT_EQ(items.count("Actions"), 1U);
    EXPECT_EQ(items.at("Actions").count("Add File"), 1U);
    const std::set<std::string> options = ParserOptions();
    EXPECT_EQ(options.count("--help"), 1U);
    EXPECT_EQ(options.count("-h"), 1U);
    EXPECT_EQ(options.count("--show"), 1U);
}

TEST(DocumentsTest, EveryMenuPathNamesAnItemOfThatMenu) {
    const auto items = MenuItems();
    for (const Document& document : Documents()) {
        for (const MenuPath& path : MenuPathsIn(document.text)) {
            SCOPED_TRACE(std::string(document.name) + ": " + path.menu + " > " + path.rest);
            const auto menu = items.find(path.menu);
            ASSERT_NE(menu, items.end()) << "no menu " << path.menu;
            EXPECT_NE(ItemAtStart(menu->second, path.rest), "")
                << "no such item in the " << path.menu << " menu";
        }
    }
}

TEST(DocumentsTest, EveryOptionNamedIsOneTheCommandLineKnows) {
    const std::set<std::string> known = ParserOptions();
    for (const Document& document : Documents()) {
        for (const std::string& option : OptionsIn(document.text)) {
            EXPECT_EQ(known.count(option), 1U) << document.name << " names " << option;
        }
    }
}

// Each option is the heading of its paragraph in OPTIONS: the line after a .TP there.
TEST(DocumentsTest, TheManPageListsEveryOptionTheCommandLineKnows) {
    const std::string text = ManPageText();
    const std::size_t start = text.find(".SH OPTIONS\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = text.find("\n.SH ", start + 1);
    std::istringstream lines(text.substr(start, end - start));
    std::string headings;
    bool heading = false;
    for (std::string line; std::getline(lines, line);) {
        if (heading) {
            headings += line + "\n";
        }
        heading = line.starts_with(".TP");
    }
    const std::regex option("(^|[^A-Za-z0-9-])(--?[a-z][a-z0-9-]*)");
    std::set<std::string> listed;
    for (auto match = std::sregex_iterator(headings.begin(), headings.end(), option);
         match != std::sregex_iterator(); ++match) {
        listed.insert((*match)[2]);
    }
    for (const std::string& known : ParserOptions()) {
        EXPECT_EQ(listed.count(known), 1U) << "the man page's OPTIONS lack " << known;
    }
}

TEST(DocumentsTest, TheHelpNamesEveryMenuItemByItsPath) {
    const std::string help = MarkupText(ONDREL_HELP_SOURCE);
    for (const auto& [menu, names] : MenuItems()) {
        for (const std::string& item : names) {
            bool named = false;
            for (const MenuPath& path : MenuPathsIn(help)) {
                named = named || (path.menu == menu && ItemAtStart({item}, path.rest) == item);
            }
            EXPECT_TRUE(named) << "the help never names " << menu << " > " << item;
        }
    }
}

// Each call of the function in the text, up to the end of its statement.
std::vector<std::string> CallsIn(const std::string& text, const std::string& function) {
    std::vector<std::string> calls;
    for (std::size_t at = text.find(function + "("); at != std::string::npos;
         at = text.find(function + "(", at + 1)) {
        calls.push_back(text.substr(at, text.find(';', at) - at));
    }
    return calls;
}

// The title of every MessageBox call in the product code: its third argument, a text or a
// constant (`kName = "..."`); the entry settings dialog's refusals hand theirs to RefuseField.
std::set<std::string> MessageBoxTitles() {
    const std::string tree = ONDREL_SOURCE_TREE;
    std::map<std::string, std::string> constants;
    std::vector<std::string> calls;
    const std::regex constant("constexpr const char\\* (k\\w+) = \"([^\"]*)\";");
    for (const char* layer : {"core", "store", "launch", "scan", "services", "ui"}) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(tree + "/" + layer)) {
            const std::string name = file.path().string();
            if (name.ends_with(".h")) {
                const std::string text = ReadText(name);
                for (auto match = std::sregex_iterator(text.begin(), text.end(), constant);
                     match != std::sregex_iterator(); ++match) {
                    constants[(*match)[1]] = (*match)[2];
                }
            } else if (name.ends_with(".cpp")) {
                const std::string text = ReadText(name);
                for (const std::string& call : CallsIn(text, "MessageBox")) {
                    calls.push_back(call);
                }
                for (const std::string& call : CallsIn(text, "RefuseField")) {
                    calls.push_back(call);
                }
            }
        }
    }
    const std::regex boxTitle("^MessageBox\\([^,]*,[\\s\\S]*,\\s*(\"[^\"]*\"|k\\w+)\\s*,\\s*MB_");
    const std::regex refusalTitle("^RefuseField\\([\\s\\S]*\"([^\"]*)\"\\)$");
    std::set<std::string> titles;
    for (const std::string& call : calls) {
        std::smatch match;
        if (std::regex_search(call, match, refusalTitle)) {
            titles.insert(match[1]);
        } else if (std::regex_search(call, match, boxTitle)) {
            const std::string title = match[1];
            if (title.front() == '"') {
                titles.insert(title.substr(1, title.size() - 2));
            } else {
                EXPECT_EQ(constants.count(title), 1U) << title;
                titles.insert(constants[title]);
            }
        }
    }
    return titles;
}

TEST(DocumentsTest, TheHelpsMessagesTopicGivesTheTitleOfEveryBox) {
    const std::string help = ReadText(ONDREL_HELP_SOURCE);
    const std::size_t start = help.find("<h2 id=\"messages\">");
    ASSERT_NE(start, std::string::npos);
    const std::string messages = help.substr(start);
    const std::set<std::string> titles = MessageBoxTitles();
    for (const char* title : {"Path Not Answering", "Error", "Text Too Long"}) {
        EXPECT_EQ(titles.count(title), 1U) << "the program's boxes are not all found: " << title;
    }
    for (std::string title : titles) {
        title = title.substr(title.find_first_not_of(' '));
        EXPECT_NE(messages.find("<i>" + title + "</i>"), std::string::npos)
            << "the Messages topic lacks the box titled \"" << title << "\"";
    }
}

}  // namespace
