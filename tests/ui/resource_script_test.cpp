// The program's dialog templates keep the layout they were designed with, in dialog units and
// in template order; the window layer, not the templates, makes room for the desktop's font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "ui/resource_script.h"

namespace {

struct ControlLayout {
    int id;
    const char* className;
    const char* text;
    int x, y, width, height;
};

struct DialogLayout {
    const char* name;
    int x, y, width, height;
    std::vector<ControlLayout> controls;  // in template order
};

const std::vector<DialogLayout>& DesignedLayouts() {
    static const std::vector<DialogLayout> layouts = {
        {"SETTINGS",
         12,
         20,
         136,
         84,
         {
             {IDC_SETTINGS_TEXT, "static",
              "Set the frequency that the computer will check the for programs to run.  The "
              "number is in seconds.  A very small number may slow the performance of your "
              "computer.",
              6, 4, 124, 43},
             {IDC_SETTINGS_SECONDS, "edit", "", 54, 48, 25, 12},
             {IDOK, "button", "OK", 19, 66, 42, 14},
             {IDCANCEL, "button", "Cancel", 74, 66, 42, 14},
         }},
        {"ODL_FILESETTINGS_DLG",
         47,
         28,
         251,
         97,
         {
             {IDC_COMMAND_LINE, "edit", "", 77, 20, 105, 12},
             {IDC_WORKDIR, "edit", "", 77, 34, 105, 12},
             {IDC_RUNMODE, "combobox", "", 77, 48, 48, 39},
             {IDC_BACKGROUND, "button", "Background", 77, 64, 55, 11},
             {IDC_TRACK, "button", "Track file after shutdown", 77, 78, 85, 11},
             {IDOK, "button", "OK", 191, 6, 55, 14},
             {IDCANCEL, "button", "Cancel", 191, 23, 55, 14},
             {IDC_BROWSE, "button", "&Browse...", 191, 43, 55, 14},
             {IDC_HELP, "button", "&Help", 191, 63, 55, 14},
             {IDC_FILE_LABEL, "static", "&File to be Monitored:", 5, 10, 71, 8},
             {IDC_COMMAND_LABEL, "static", "&Command Line:", 5, 23, 67, 10},
             {IDC_WORKDIR_LABEL, "static", "&Working Directory:", 5, 36, 71, 10},
             {IDC_ICON_AREA, "static", "Text", 24, 65, 21, 20},
             {IDC_RUNMODE_LABEL, "static", "Run-Mode:", 4, 49, 35, 10},
             {IDC_WATCHED_FILE, "edit", "", 77, 6, 105, 12},
         }},
    };
    return layouts;
}

const DialogTemplate* DialogNamed(const char* name) {
    for (const DialogTemplate& dialog : OndrelResources.dialogs) {
        if (std::strcmp(dialog.name, name) == 0) {
            return &dialog;
        }
    }
    return nullptr;
}

std::vector<int> PlaceOf(int x, int y, int width, int height) {
    return {x, y, width, height};
}

TEST(ResourceScript, DialogTemplatesKeepTheirDesignedLayout) {
    for (const DialogLayout& layout : DesignedLayouts()) {
        SCOPED_TRACE(layout.name);
        const DialogTemplate* dialog = DialogNamed(layout.name);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(PlaceOf(dialog->x, dialog->y, dialog->width, dialog->height),
                  PlaceOf(layout.x, layout.y, layout.width, layout.height));
        ASSERT_EQ(dialog->controls.size(), layout.controls.size());
        for (std::size_t i = 0; i < layout.controls.size(); ++i) {
            const ControlTemplate& control = dialog->controls[i];
            const ControlLayout& expected = layout.controls[i];
            SCOPED_TRACE("control " + std::to_string(i));
            EXPECT_EQ(control.id, expected.id);
            EXPECT_STREQ(control.className, expected.className);
            EXPECT_STREQ(control.text, expected.text);
            EXPECT_EQ(PlaceOf(control.x, control.y, control.width, control.height),
                      PlaceOf(expected.x, expected.y, expected.width, expected.height));
        }
    }
}

}  // namespace
