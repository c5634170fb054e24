// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dialog/dialog_box.h"
#include "platform/gdi/icon.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/device_context.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "tests/support/test_files.h"

namespace {

// Draws on dialogs and plain windows, inside and outside WM_PAINT, to prove that the pixels stay
// and that drawing sets off no further paint. For the dialog, WM_PAINT posts a command, the
// command draws the icon area, and the draw leaves its count and rectangle in a shared record. The
// tests queue an action before DialogBox, because that call returns only when the dialog has
// ended; the action reads the record from inside the dialog's loop. The plain windows count their
// paints in globals of their own.
constexpr int kIconArea = 110;
constexpr UINT kRedrawCommand = 5000;
// Colours are COLORREF values with red in the lowest byte, so the icon's #FF0000 reads back as
// 0x000000FF.
constexpr DWORD kRed = 0x000000FF;
// What DrawnPixel gives where nothing was drawn. Its top byte is set, so it cannot equal a plain
// RGB colour.
constexpr DWORD kNothing = 0xFFFFFFFF;
constexpr int kRunaway = 20;  // more draws than this means painting went round in circles

const ResourceScript& DrawingScript() {
    // Static, so the address handed to RegisterResourceScript stays valid after this function
    // returns.
    static const ResourceScript script = {
        {},
        {},
        {},
        {},
        {{"ICON_DIALOG",
          "Icon",
          WS_POPUP | WS_CAPTION,
          "Helv",
          8,
          10,
          10,
          120,
          80,
          {{kIconArea, "static", "Text", 10, 10, 40, 40, WS_CHILD | WS_VISIBLE | SS_ICON},
           {IDCANCEL, "button", "Cancel", 60, 60, 40, 14,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON}}}},
    };
    return script;
}

// A solid red 32 x 32 icon in the XPM format, which Qt reads without plug-ins.
std::string WriteRedIcon(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / "red.xpm";
    std::ofstream file(path);
    // The header line promises 32 columns, 32 rows, one colour and one character per pixel; the
    // rows below must match it.
    file << "/* XPM */\nstatic const char* red[] = {\n\"32 32 1 1\",\n\"r c #FF0000\",\n";
    for (int row = 0; row < 32; ++row) {
        file << '"' << std::string(32, 'r') << '"' << (row < 31 ? ",\n" : "\n");
    }
    file << "};\n";
    // The stream closes as the function returns, so the icon is completely written before the
    // caller can use the path.
    return path.string();
}

struct Drawing {
    std::string iconPath;
    int draws = 0;
    // In client coordinates of the dialog; all zero until the first draw.
    RECT area{};
};
// Global because the dialog procedure is a plain function and can't carry a reference to the
// fixture.
Drawing drawing;

// Draws the icon area as the entry settings dialog does: outside painting, on a display
// context, filled with the window colour and the icon on top.
void DrawIconArea(HWND dialog) {
    ++drawing.draws;
    // The 21st draw ends the dialog with -2, which fails the comparison with IDCANCEL instead of
    // letting the test spin on.
    if (drawing.draws > kRunaway) {
        EndDialog(dialog, -2);
        return;
    }
    RECT area;
    // GetWindowRect answers in screen coordinates while the display context draws in client ones,
    // so both corners are converted.
    GetWindowRect(GetDlgItem(dialog, kIconArea), &area);
    POINT topLeft{area.left, area.top};
    POINT bottomRight{area.right, area.bottom};
    ScreenToClient(dialog, &topLeft);
    ScreenToClient(dialog, &bottomRight);
    drawing.area = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    HDC dc = GetDC(dialog);
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    // The fill comes first, since it would cover the icon if it came after.
    FillRect(dc, &drawing.area, brush);
    HICON icon = MakeIcon(drawing.iconPath);
    DrawIcon(dc, drawing.area.left, drawing.area.top, icon);
    // Each draw makes its own brush and icon and gives them back here with the context, so
    // repeated redraws hold on to nothing.
    ReleaseDC(dialog, dc);
    DeleteObject(brush);
    DestroyIcon(icon);
}

// Answers WM_PAINT by posting a redraw, as the entry settings dialog does: a layer that
// repainted through the procedure after drawing would never come to rest.
BOOL IconDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_PAINT:
            // Posted rather than sent, so the drawing starts only after this paint message has
            // been dealt with.
            PostMessage(dialog, WM_COMMAND, kRedrawCommand, 0);
            return FALSE;
        case WM_COMMAND:
            if (wParam == kRedrawCommand) {
                DrawIconArea(dialog);
            } else if (wParam == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

class DialogDrawingTest : public testing::Test {
  protected:
    void SetUp() override {
        RegisterResourceScript(&DrawingScript());
        // Sets the path and puts the count and the rectangle back to zero, so no test sees the
        // draws of an earlier one.
        drawing = Drawing{WriteRedIcon(files.Path())};
    }

    TemporaryDirectory files{"ondrel-drawing"};
};

TEST_F(DialogDrawingTest, DrawingTheIconKeepsTheDialogIdle) {
    struct Counts {
        int paints;
        int draws;
    };
    // Three snapshots: when the action starts, after the queue has run dry, and after one more
    // requested redraw.
    std::vector<Counts> counts;
    DWORD iconPixel = 0;
    DWORD fillPixel = 0;
    WhenNextDialogOpens([&](HWND dialog) {
        counts.push_back({DialogPaintCount(dialog), drawing.draws});
        RunUntilIdle();
        counts.push_back({DialogPaintCount(dialog), drawing.draws});
        // Five pixels in lies within the 32 x 32 icon. The second sample, near the far corner,
        // needs an area larger than the icon to show the fill.
        iconPixel = DrawnPixel(dialog, drawing.area.left + 5, drawing.area.top + 5);
        fillPixel = DrawnPixel(dialog, drawing.area.right - 2, drawing.area.bottom - 2);
        // A redraw asked for again draws once more, and still paints nothing.
        PostMessage(dialog, WM_COMMAND, kRedrawCommand, 0);
        RunUntilIdle();
        counts.push_back({DialogPaintCount(dialog), drawing.draws});
        ClickDlgItem(dialog, IDCANCEL);
    });
    EXPECT_EQ(DialogBox(nullptr, "ICON_DIALOG", nullptr, IconDialogProc), IDCANCEL);
    // Stops here if the action did not run to its end, since the lines below index all three
    // entries.
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0].paints, 1);
    EXPECT_EQ(counts[0].draws, 1);
    EXPECT_EQ(counts[1].paints, 1);
    EXPECT_EQ(counts[1].draws, 1);
    EXPECT_EQ(counts[2].paints, 1);
    // Draws go 1, 1, 2 while paints stay at 1: the extra draw came from the command alone.
    EXPECT_EQ(counts[2].draws, 2);
    EXPECT_EQ(iconPixel, kRed);
    EXPECT_EQ(fillPixel, GetSysColor(COLOR_WINDOW));
}

TEST_F(DialogDrawingTest, TheIconAreaIsWhereTheControlStands) {
    PixelRect place{};
    WhenNextDialogOpens([&place](HWND dialog) {
        place = DlgItemPlace(dialog, kIconArea);
        EndDialog(dialog, 0);
    });
    DialogBox(nullptr, "ICON_DIALOG", nullptr, IconDialogProc);
    // The rectangle was recorded by the dialog's first draw, which has to come before the action;
    // otherwise these would compare against zeros.
    EXPECT_EQ(drawing.area.left, place.x);
    EXPECT_EQ(drawing.area.top, place.y);
    EXPECT_EQ(drawing.area.right, place.x + place.width);
    EXPECT_EQ(drawing.area.bottom, place.y + place.height);
}

int mainWindowPaints = 0;

LRESULT CountingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        ++mainWindowPaints;
        PAINTSTRUCT paint;
        // BeginPaint marks the window as painted. Without the pair, WM_PAINT would keep coming and
        // the count would mean nothing.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(DialogDrawingTest, DrawingOnAnyWindowNeverReachesItsProcedureAsPaint) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = CountingWindowProc;
    windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
    windowClass.lpszClassName = "DrawingTest";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    HWND window = CreateWindow("DrawingTest", "Drawing", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    RunUntilIdle();
    // The test compares against this count because the number of paints needed to show a window is
    // not fixed.
    const int paintsBefore = mainWindowPaints;
    // The class has a white background brush, yet the pixel counts as undrawn: erasing the
    // background is not drawing.
    EXPECT_EQ(DrawnPixel(window, 20, 20), kNothing);
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(0x00123456);
    // The right and bottom edges are exclusive, so (49, 39) is the last pixel filled and (50, 40)
    // is untouched.
    const RECT rect{10, 10, 50, 40};
    FillRect(dc, &rect, brush);
    ReleaseDC(window, dc);
    DeleteObject(brush);
    RunUntilIdle();
    EXPECT_EQ(mainWindowPaints, paintsBefore);
    EXPECT_EQ(DrawnPixel(window, 20, 20), 0x00123456u);
    EXPECT_EQ(DrawnPixel(window, 49, 39), 0x00123456u);
    EXPECT_EQ(DrawnPixel(window, 50, 40), kNothing);
    // The drawing stays when the window repaints itself.
    InvalidateRect(window, nullptr, TRUE);
    RunUntilIdle();
    EXPECT_EQ(DrawnPixel(window, 20, 20), 0x00123456u);
    DestroyWindow(window);
}

int paintingWindowPaints = 0;

LRESULT FillingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        ++paintingWindowPaints;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        const RECT rect{0, 0, 8, 8};
        // A stock brush, so there is nothing to delete after painting.
        FillRect(dc, &rect, GetStockObject(WHITE_BRUSH));
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(DialogDrawingTest, WhatIsDrawnWhilePaintingIsKeptAndPaintsNoMore) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = FillingWindowProc;
    windowClass.lpszClassName = "FillingTest";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    HWND window = CreateWindow("FillingTest", "Filling", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                               nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    RunUntilIdle();
    // Taken once the window has come to rest; a second idle run must leave it unchanged, or
    // drawing inside a paint would be causing paints.
    const int paints = paintingWindowPaints;
    EXPECT_GE(paints, 1);
    RunUntilIdle();
    EXPECT_EQ(paintingWindowPaints, paints);
    EXPECT_EQ(DrawnPixel(window, 3, 3), 0x00FFFFFFu);
    DestroyWindow(window);
}

TEST(StockObjects, WhiteBrushAndTheWindowColour) {
    HBRUSH white = GetStockObject(WHITE_BRUSH);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(white));  // stock objects stay
    EXPECT_EQ(white, GetStockObject(WHITE_BRUSH));
    // The top byte must be clear for the colour to be comparable with what DrawnPixel returns.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW) & 0xFF000000u, 0u);
}

}  // namespace
