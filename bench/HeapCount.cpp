// Global operator new and delete that count the bytes held: each block carries its size in a
// header of its own.
#include "bench/HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
const size_t kHeader = 16;  // keeps the block aligned as malloc's
std::atomic<size_t> InUse(0);
std::atomic<size_t> Peak(0);
}  // namespace

size_t HeapInUse()
{
    return InUse.load();
}

size_t HeapPeak()
{
    return Peak.load();
}

void ResetHeapPeak()
{
    Peak.store(InUse.load());
}

void* operator new(size_t size)
{
    char* block = static_cast<char*>(malloc(size + kHeader));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<size_t*>(block) = size;
    size_t now = InUse.fetch_add(size) + size;
    size_t peak = Peak.load();
    while (now > peak && !Peak.compare_exchange_weak(peak, now)) {
    }
    return block + kHeader;
}

void operator delete(void* p) noexcept
{
    if (!p) return;
    char* block = static_cast<char*>(p) - kHeader;
    InUse.fetch_sub(*reinterpret_cast<size_t*>(block));
    free(block);
}

void operator delete(void* p, size_t) noexcept
{
    operator delete(p);
}
