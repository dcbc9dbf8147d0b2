// The test programs' allocation functions: malloc and free, with one failure on request.
#include "tests/support/FailingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> ArmedSize{0};
std::atomic<int> Failed{0};

// 1 when this allocation is the one to fail.
bool Fails(std::size_t size)
{
    // A failed exchange overwrites its expected value, so size is copied first. Zero means
    // disarmed, hence the size == 0 test: without it a zero-byte request would match and fail.
    // Armed at 24, a request for 16 passes, the first for 24 swaps in 0 and fails, and the next
    // for 24 passes; the atomic swap lets just one thread take the failure.
    std::size_t armed = size;
    if (size == 0 || !ArmedSize.compare_exchange_strong(armed, 0)) return false;
    Failed = 1;
    return true;
}

void* Allocate(std::size_t size)
{
    if (Fails(size)) return nullptr;
    // malloc(0) may return null, which plain new would turn into std::bad_alloc.
    return std::malloc(size ? size : 1);
}
}  // namespace

void FailNextAllocationOf(std::size_t bytes)
{
    // Cleared before the size is armed, so a failure on another thread right after arming is not
    // wiped.
    if (bytes) Failed = 0;
    ArmedSize = bytes;
}

int ArmedAllocationFailed()
{
    return Failed;
}

void* operator new(std::size_t size)
{
    void* p = Allocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void* operator new[](std::size_t size)
{
    void* p = Allocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
