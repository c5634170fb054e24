#pragma once
// Files dropped on a window from a file manager, which reach its procedure as WM_DROPFILES.

#include "platform/types.h"

void DragAcceptFiles(HWND window, BOOL accept);
