/*
 * Supplies a flush that does nothing and returns at once.
 */
#include "platform/profile.h"

void FlushPendingProfileWrites() {}
