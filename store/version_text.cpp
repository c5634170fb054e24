/*
 * Holds the shared buffer for the version text, its terminating zero included.
 */
#include "store/version_text.h"

char VersionText[kVersionTextSize] = "";
