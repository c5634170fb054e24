// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/dialog_units.h"

namespace {

// value × numerator / denominator, rounded to the nearest integer (halves away from zero).
int ScaleRounded(int value, int numerator, int denominator) {
    // Widened before multiplying, so a large value cannot overflow int.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Division cuts toward zero, so a negative product is rounded as its positive twin: 7 × 6 / 4
    // gives 44 / 4 = 11, and -7 gives -11.
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

}  // namespace

PixelRect DialogUnitsToPixels(const DialogFontMetrics& metrics, int x, int y, int width,
                              int height) {
    // Each value is rounded on its own.
    return {ScaleRounded(x, metrics.averageCharWidth, 4), ScaleRounded(y, metrics.charHeight, 8),
            ScaleRounded(width, metrics.averageCharWidth, 4),
            ScaleRounded(height, metrics.charHeight, 8)};
}
