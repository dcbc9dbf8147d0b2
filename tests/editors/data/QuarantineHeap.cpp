// The checking heap of the data editors' tests: the global allocation operators of the test
// program, which hold freed blocks back while a cQuarantineHeap lives.
#include "tests/editors/data/QuarantineHeap.h"

#include <windows.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Enough for the blocks one window's steps free; past it blocks are freed as usual.
const int kHeldMax = 1 << 16;
void* Held[kHeldMax];
int HeldCount = 0;
volatile LONG Holding = 0;
SRWLOCK HeldLock = SRWLOCK_INIT;

void* Allocate(size_t size)
{
    return malloc(size ? size : 1);
}

void Release(void* block)
{
    if (!block) return;
    if (Holding) {
        AcquireSRWLockExclusive(&HeldLock);
        if (Holding && HeldCount < kHeldMax) {
            memset(block, 0xDD, _msize(block));
            Held[HeldCount++] = block;
            ReleaseSRWLockExclusive(&HeldLock);
            return;
        }
        ReleaseSRWLockExclusive(&HeldLock);
    }
    free(block);
}
}  // namespace

cQuarantineHeap::cQuarantineHeap()
{
    InterlockedExchange(&Holding, 1);
}

cQuarantineHeap::~cQuarantineHeap()
{
    AcquireSRWLockExclusive(&HeldLock);
    InterlockedExchange(&Holding, 0);
    for (int i = 0; i < HeldCount; i++) free(Held[i]);
    HeldCount = 0;
    ReleaseSRWLockExclusive(&HeldLock);
}

void* operator new(size_t size)
{
    void* block = Allocate(size);
    if (!block) throw std::bad_alloc();
    return block;
}

void* operator new[](size_t size)
{
    return operator new(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* block) noexcept
{
    Release(block);
}

void operator delete[](void* block) noexcept
{
    Release(block);
}

void operator delete(void* block, size_t) noexcept
{
    Release(block);
}

void operator delete[](void* block, size_t) noexcept
{
    Release(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Release(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    Release(block);
}
