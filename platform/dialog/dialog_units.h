// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog units: a template gives places in quarters of the dialog font's average character
// width and eighths of its height, so a dialog's layout scales with its font.

struct DialogFontMetrics {
    int averageCharWidth;  // pixels
    int charHeight;        // pixels
};

struct PixelRect {
    int x, y, width, height;
};

/// x × averageCharWidth / 4 and y × charHeight / 8 (rounded to the nearest pixel), and the
/// same for the width and the height.
PixelRect DialogUnitsToPixels(const DialogFontMetrics& metrics, int x, int y, int width,
                              int height);
