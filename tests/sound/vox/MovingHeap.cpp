// The moving heap of the player tests: blocks with a header that knows their size, moved on
// every reallocation, poisoned and held back when freed.
#include "tests/sound/vox/MovingHeap.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {
const uint64_t kLiveMark = 0x4C495645424C4F43ull;
const uint64_t kFreedMark = 0x4652454544424C4Bull;
// Freed blocks held back, oldest first out: enough for what a few decodes free.
const size_t kHeldMax = 1 << 14;

// Two 8-byte fields make 16 bytes, so the caller's block keeps the alignment HeapAlloc gave the
// header.
struct cBlockHeader {
    uint64_t size;
    uint64_t mark;
};

SRWLOCK Lock = SRWLOCK_INIT;
// A ring indexed by HeldNext; slots stay null until the first kHeldMax frees have filled them.
cBlockHeader* Held[kHeldMax];
size_t HeldNext = 0;
size_t Live = 0, Moves = 0, BadFrees = 0, LiveBytes = 0, PeakBytes = 0;

// Takes the counter by reference so that its value is read under the lock, not at the call.
size_t Counted(const size_t& counter)
{
    AcquireSRWLockShared(&Lock);
    size_t value = counter;
    ReleaseSRWLockShared(&Lock);
    return value;
}

cBlockHeader* HeaderOf(void* block)
{
    return static_cast<cBlockHeader*>(block) - 1;
}
}  // namespace

void* MovingHeapMalloc(size_t size)
{
    cBlockHeader* header = static_cast<cBlockHeader*>(HeapAlloc(GetProcessHeap(), 0, sizeof(cBlockHeader) + size));
    if (!header) return nullptr;
    header->size = size;
    header->mark = kLiveMark;
    AcquireSRWLockExclusive(&Lock);
    Live++;
    LiveBytes += size;
    if (LiveBytes > PeakBytes) PeakBytes = LiveBytes;
    ReleaseSRWLockExclusive(&Lock);
    return header + 1;
}

void* MovingHeapCalloc(size_t count, size_t size)
{
    // Dividing avoids the overflow that the product could hit; a zero size skips the division.
    if (size && count > SIZE_MAX / size) return nullptr;
    void* block = MovingHeapMalloc(count * size);
    if (block) memset(block, 0, count * size);
    return block;
}

void MovingHeapFree(void* block)
{
    if (!block) return;
    cBlockHeader* header = HeaderOf(block);
    AcquireSRWLockExclusive(&Lock);
    // A block freed twice while still held shows kFreedMark here, so it is counted and left alone.
    if (header->mark != kLiveMark) {
        BadFrees++;
        ReleaseSRWLockExclusive(&Lock);
        return;
    }
    header->mark = kFreedMark;
    // Only the caller's bytes are poisoned; the header keeps its size and mark while the block is
    // held.
    memset(block, 0xDD, header->size);
    Live--;
    LiveBytes -= header->size;
    // The slot about to be reused holds the block freed 16384 frees ago, or null. Once out of the
    // ring it is this thread's alone, so HeapFree can run outside the lock.
    cBlockHeader* oldest = Held[HeldNext];
    Held[HeldNext] = header;
    HeldNext = (HeldNext + 1) % kHeldMax;
    ReleaseSRWLockExclusive(&Lock);
    if (oldest) HeapFree(GetProcessHeap(), 0, oldest);
}

void* MovingHeapRealloc(void* block, size_t size)
{
    if (!block) return MovingHeapMalloc(size);
    // Allocating before freeing forces a new address and leaves the old block intact on failure.
    // Both count as live meanwhile, so growing 100 bytes to 150 can raise the peak by 150.
    void* moved = MovingHeapMalloc(size);
    if (!moved) return nullptr;
    size_t old = HeaderOf(block)->size;
    memcpy(moved, block, old < size ? old : size);
    MovingHeapFree(block);
    // Taken only after MovingHeapFree returns, since an SRW lock cannot be acquired recursively.
    AcquireSRWLockExclusive(&Lock);
    Moves++;
    ReleaseSRWLockExclusive(&Lock);
    return moved;
}

size_t MovingHeapLiveBlocks()
{
    return Counted(Live);
}

size_t MovingHeapMoves()
{
    return Counted(Moves);
}

size_t MovingHeapBadFrees()
{
    return Counted(BadFrees);
}

size_t MovingHeapLiveBytes()
{
    return Counted(LiveBytes);
}

size_t MovingHeapPeakBytes()
{
    return Counted(PeakBytes);
}

void MovingHeapResetPeak()
{
    AcquireSRWLockExclusive(&Lock);
    // The peak restarts from what is live now, so it never falls below LiveBytes.
    PeakBytes = LiveBytes;
    ReleaseSRWLockExclusive(&Lock);
}
