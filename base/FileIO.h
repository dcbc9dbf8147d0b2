// Checked reads and writes of record files. Every read knows how many bytes are left in the
// file, so counts and sizes read from a file can be bounded before anything is allocated.
#pragma once
#include <cstdint>
#include <cstdio>

// Reads exactly size bytes; 0 (and nothing consumed that matters) when the file ends first.
int ReadBytes(FILE* file, void* data, size_t size);
int WriteBytes(FILE* file, const void* data, size_t size);
int ReadU32(FILE* file, uint32_t* value);
int WriteU32(FILE* file, uint32_t value);
int ReadI32(FILE* file, int32_t* value);
int WriteI32(FILE* file, int32_t value);
// The bytes between the read position and the end of the file.
long long BytesLeft(FILE* file);
// Reads a count of elements that each take at least minBytes in the file; 0 when the count
// cannot be read or the file cannot hold that many elements.
int ReadCount(FILE* file, uint32_t* count, size_t minBytes);

// Tells the reader that a file was opened (or is about to be closed) so it can track the
// position without asking the file system at every read and read it through a buffer. A file
// registered with BeginFileRead is read only through these functions until EndFileRead.
void BeginFileRead(FILE* file);
void EndFileRead(FILE* file);
// The same for a file being written: its bytes collect in a buffer until EndFileWrite, which
// writes out the rest and returns 0 when any write failed. Nothing but these functions writes
// to the file in between.
void BeginFileWrite(FILE* file);
int EndFileWrite(FILE* file);
