/* Forced into every C source of the decoder's test build: its allocations go to the moving
   heap. The decoder allocates through these four names, which its platform header defines as
   the C library's; that header is read here first, and its guard keeps these in force. */
#include <stdlib.h>

#include <ogg/os_types.h>

#include "MovingHeap.h"

#undef _ogg_malloc
#undef _ogg_calloc
#undef _ogg_realloc
#undef _ogg_free
#define _ogg_malloc MovingHeapMalloc
#define _ogg_calloc MovingHeapCalloc
#define _ogg_realloc MovingHeapRealloc
#define _ogg_free MovingHeapFree
