// The bytes a program holds through operator new, counted by the replacement in
// HeapCount.cpp, which a program that measures its peak heap compiles in.
#pragma once
#include <cstddef>

size_t HeapInUse();
// The most held at once since the last ResetHeapPeak.
size_t HeapPeak();
void ResetHeapPeak();
