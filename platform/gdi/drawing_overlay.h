// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is drawn on a window outside its painting (FillRect, DrawIcon on a GetDC context) goes
// onto a persistent layer over the window's client area: it stays until drawn over, survives
// the window's own repainting, and never makes the layer send WM_PAINT to the procedure.

#include <string>

class QWidget;
class QRect;
class QPoint;
class QColor;

/// Fills the rectangle (client coordinates) of the window's layer with the colour.
void FillOnOverlay(QWidget* client, const QRect& rect, const QColor& color);
/// Draws the icon (32 x 32 pixels) with its top-left corner at the client point; where nothing
/// was drawn before, its see-through pixels show the window's background. FALSE when the
/// icon's image cannot be found.
bool DrawIconOnOverlay(QWidget* client, const QPoint& topLeft, const std::string& iconSource);
