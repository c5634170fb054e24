// SPDX-License-Identifier: GPL-3.0-or-later
// The autostart entry in a real configuration folder: where it goes by XDG_CONFIG_HOME and
// HOME, and a write that replaces an entry already there whole.
#include "services/desktop/autostart_entry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/test_files.h"

namespace {

// Sets a variable (unsets it for nullopt) for the life of the object.
class ScopedVariable {
  public:
    // The old value is copied into a string before the variable changes, because setenv and
    // unsetenv may invalidate the pointer that getenv returned.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        const char* old = std::getenv(name);
        if (old != nullptr) {
            old_ = old;
        }
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // A variable that was unset before is unset again, not left as an empty string, which code
    // reading it could tell apart.
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object; the tests here pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A file that cannot be opened gives an empty text and no error, so a missing entry shows up as a
// failed find in the caller.
std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(AutostartEntry, GoesUnderTheConfigurationFolderThatXdgConfigHomeOrHomeNames) {
    TemporaryDirectory home{"ondrel-home"};
    const ScopedVariable homeVariable("HOME", home.Path());
    struct Case {
        std::optional<std::string> configHome;
        std::string path;
    };
    // A relative XDG_CONFIG_HOME counts as if it were unset: "relative/config" gives the same path
    // below HOME as nullopt does, and only the absolute value is used as it stands.
    for (const Case& c :
         {Case{"/elsewhere/config", "/elsewhere/config/autostart/ondrel.desktop"},
          Case{std::nullopt, home.Path() + "/.config/autostart/ondrel.desktop"},
          Case{"relative/config", home.Path() + "/.config/autostart/ondrel.desktop"}}) {
        const ScopedVariable config("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(AutostartEntryPath(), c.path) << c.configHome.value_or("(unset)");
    }
}

TEST(AutostartEntry, AWriteReplacesTheEntryWholeAndARemoveOfNoneSucceeds) {
    TemporaryDirectory config{"ondrel-autostart"};
    const ScopedVariable variable("XDG_CONFIG_HOME", config.Path());
    EXPECT_FALSE(AutostartEntryExists());
    // Success is an empty problem text, and nothing has been written yet, so this checks that
    // removing a missing entry is no error.
    EXPECT_EQ(RemoveAutostartEntry(), "");

    ASSERT_EQ(WriteAutostartEntry("first --command"), "");
    ASSERT_EQ(WriteAutostartEntry("ondrel --show"), "");
    const std::string text = FileText(AutostartEntryPath());
    // The line breaks on both sides make this match the whole Exec line, so a longer command or
    // another key ending in Exec would not pass.
    EXPECT_NE(text.find("\nExec=ondrel --show\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("first"), std::string::npos) << text;
    EXPECT_TRUE(AutostartEntryExists());

    EXPECT_EQ(RemoveAutostartEntry(), "");
    EXPECT_FALSE(AutostartEntryExists());
}

}  // namespace
