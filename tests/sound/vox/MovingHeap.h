/* The heap of the decoder in the player tests: every reallocation moves the block, and every
   freed block is filled with 0xDD and held back for a while instead of going back to the heap,
   so that code still holding a pointer into a reallocated or freed block reads garbage rather
   than the data it expects. The decoder's C sources are built with their allocations mapped
   here (MovingHeapMalloc.h). */
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif
void* MovingHeapMalloc(size_t size);
void* MovingHeapCalloc(size_t count, size_t size);
void* MovingHeapRealloc(void* block, size_t size);
void MovingHeapFree(void* block);
#ifdef __cplusplus
}

// The blocks allocated and not yet freed, the reallocations so far, and the frees of blocks
// this heap did not give out (or gave and took back already). Blocks held back after their
// free count as freed.
size_t MovingHeapLiveBlocks();
// The bytes of the live blocks, and the most they came to since the last reset of the peak.
size_t MovingHeapLiveBytes();
size_t MovingHeapPeakBytes();
void MovingHeapResetPeak();
size_t MovingHeapMoves();
size_t MovingHeapBadFrees();
#endif
