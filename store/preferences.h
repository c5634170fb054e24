// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preferences: the scan interval and the switches, kept in section "ONDREL" of the
// profile file with the version mark. Gathers their values, their loading and their saving.

#include "store/load_preferences.h"
#include "store/preference_values.h"
#include "store/save_preferences.h"
