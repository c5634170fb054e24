// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a Wayland compositor shows, read back through weston's screenshooter (the compositor
// started with --debug, as tests/system/under_weston.sh does), for tests that must see what
// reached the screen rather than what a widget would paint.

#include <QImage>
#include <string>

/// The whole output as weston composes it now, taken by weston-screenshooter in the folder;
/// a null image when it could not be taken (the reason in failure, when given). The program's
/// events are processed while the screenshooter runs, so that the compositor's requests to
/// this client are answered.
QImage CompositorScreenshot(const std::string& folder, std::string* failure = nullptr);

/// True when part stands somewhere in screen, pixel for pixel (alpha left out).
bool HoldsImage(const QImage& screen, const QImage& part);
