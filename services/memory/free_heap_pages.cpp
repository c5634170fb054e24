// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/memory/free_heap_pages.h"

#include <malloc.h>

void ReturnFreeHeapPages() {
    // A pad of zero keeps no extra slack at the heap's top.
    malloc_trim(0);
}
