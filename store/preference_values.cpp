// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/preference_values.h"

// 0 until the preferences are read at start-up.
UINT ScanIntervalSeconds = 0;
UINT AssociationWarningOn = 0;
UINT HideIconOn = 0;
UINT InstantReactionOn = 0;
UINT WatchingPausedOn = 0;
