// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/version_text.h"

// Defines the one buffer that all includers of the header share.
char VersionText[kVersionTextSize] = "";
