#include "services/memory/free_heap_pages.h"

#include <malloc.h>

void ReturnFreeHeapPages() {
    malloc_trim(0);
}
