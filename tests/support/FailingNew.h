// A test program built with FailingNew.cpp replaces the global allocation functions: one
// allocation of a chosen size can be made to fail, as when memory has run out. Plain new then
// throws std::bad_alloc, and new (std::nothrow) gives null.
#pragma once
#include <cstddef>

// The next allocation of exactly this many bytes fails; 0 disarms (and keeps what
// ArmedAllocationFailed says).
void FailNextAllocationOf(std::size_t bytes);
// 1 once the armed allocation has failed (the arming is then spent).
int ArmedAllocationFailed();
