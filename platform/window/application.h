// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolkit's application object, which every window needs and which must exist once per
// process before the first window is made.

/// Creates the application object when there is none yet; later calls do nothing.
void StartPlatform(int argc, char** argv);

/// Creates the application object on the offscreen platform, which needs no display: windows
/// are made as usual but never seen, and every message box is answered at once (see
/// MessageBox). Does nothing when there is an application object already.
void StartHeadlessPlatform(const char* programName);

/// True after StartHeadlessPlatform made the application object.
bool PlatformIsHeadless();

/// True when the environment names a display, or a platform of Qt's own choice
/// (QT_QPA_PLATFORM), so that making the application object cannot fail for want of one.
bool DisplayIsNamed();
