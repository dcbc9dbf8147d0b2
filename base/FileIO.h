// Checked reads and writes of record files. Every read knows how many bytes are left in the
// file, so counts and sizes read from a file can be bounded before anything is allocated.
//
// A record file begun with BeginFileRead or BeginFileWrite moves through a buffer of its own:
// its reads and writes below are copies from and into that buffer, inlined, and the buffer
// meets the file in large blocks. Records read and write their bytes in place there
// (ReadInPlace, WriteInPlace). Other files are read and written straight through their stream.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>

// The buffer of a record file being read or written. Only the thread that reads or writes the
// file uses it; each buffer has cache lines of its own, which no other thread touches.
struct alignas(64) cFileBuffer {
    char* next = nullptr;  // reading: the next byte to hand out; writing: where the next byte goes
    char* end = nullptr;   // reading: the end of the bytes read; writing: the end of the buffer
    char* buffer = nullptr;
    long long fileLeft = 0;  // reading: the bytes of the file after those read into the buffer
    unsigned long error = 0;  // writing: the reason of the write that failed; nothing is written since
    int failed = 0;
    int inMemory = 0;  // writing into memory (cMemoryWrite): a full buffer grows instead
};

// A few files at once: a record file is read or written within one call, and a save's workers
// each write into memory (cMemoryWrite). A file begun while all are taken (a thread terminated
// inside its read keeps its buffer) goes straight through its stream.
const int kFileBuffers = 8;

// The buffers of reads or of writes, found by their files, which every read and write looks
// through: they lie apart from the buffers, which their threads write all the time.
struct alignas(64) cFileBuffers {
    std::atomic<FILE*> files[kFileBuffers] = {};  // null: the buffer is free
    cFileBuffer slots[kFileBuffers];
};
extern cFileBuffers ReadBuffers;
extern cFileBuffers WriteBuffers;

// The first and the last sizeof(W) bytes of size, which overlap for any size up to twice that.
template <class W>
inline void CopyEnds(char* to, const char* from, size_t size)
{
    W first, last;
    memcpy(&first, from, sizeof(W));
    memcpy(&last, from + size - sizeof(W), sizeof(W));
    memcpy(to, &first, sizeof(W));
    memcpy(to + size - sizeof(W), &last, sizeof(W));
}

struct cSixteenBytes {
    uint64_t half[2];
};
struct cThirtyTwoBytes {
    uint64_t quarter[4];
};

// Copies size bytes; the small sizes records are made of without a call, since the runtime's
// memcpy costs more than such a copy itself. A size known where it is inlined folds to its moves.
inline void CopyBytes(void* to, const void* from, size_t size)
{
    char* d = static_cast<char*>(to);
    const char* s = static_cast<const char*>(from);
    if (size > 64)
        memcpy(d, s, size);
    else if (size >= 32)
        CopyEnds<cThirtyTwoBytes>(d, s, size);
    else if (size >= 16)
        CopyEnds<cSixteenBytes>(d, s, size);
    else if (size >= 8)
        CopyEnds<uint64_t>(d, s, size);
    else if (size >= 4)
        CopyEnds<uint32_t>(d, s, size);
    else if (size >= 2)
        CopyEnds<uint16_t>(d, s, size);
    else if (size)
        *d = *s;
}

inline cFileBuffer* FindFileBuffer(cFileBuffers& buffers, FILE* file)
{
    for (int i = 0; i < kFileBuffers; i++)
        if (buffers.files[i].load(std::memory_order_relaxed) == file && file) return &buffers.slots[i];
    return nullptr;
}

// The slow sides: a buffer to refill or empty, a file without a buffer, a failure.
int ReadBytesFromFile(FILE* file, void* data, size_t size);
int WriteBytesToFile(FILE* file, const void* data, size_t size);
const char* ReadInPlaceFromFile(FILE* file, size_t size);
char* WriteInPlaceToFile(FILE* file, size_t size);
long long MeasureBytesLeft(FILE* file);

// Reads exactly size bytes; 0 (and nothing consumed that matters) when the file ends first.
inline int ReadBytes(FILE* file, void* data, size_t size)
{
    cFileBuffer* b = FindFileBuffer(ReadBuffers, file);
    if (!b || size > (size_t)(b->end - b->next)) return ReadBytesFromFile(file, data, size);
    CopyBytes(data, b->next, size);
    b->next += size;
    return 1;
}

inline int WriteBytes(FILE* file, const void* data, size_t size)
{
    cFileBuffer* b = FindFileBuffer(WriteBuffers, file);
    if (!b || size > (size_t)(b->end - b->next)) return WriteBytesToFile(file, data, size);
    CopyBytes(b->next, data, size);
    b->next += size;
    return 1;
}

// The next size bytes of a file being read, in place: valid until the next read of the file.
// Null when the file has no buffer or its buffer cannot hold that many: the caller then reads
// them with ReadBytes, which also tells a file that ends before them.
inline const char* ReadInPlace(FILE* file, size_t size)
{
    cFileBuffer* b = FindFileBuffer(ReadBuffers, file);
    if (!b || size > (size_t)(b->end - b->next)) return ReadInPlaceFromFile(file, size);
    const char* at = b->next;
    b->next += size;
    return at;
}

// Room for the next size bytes of a file being written, every one of which the caller fills.
// Null when the file has no buffer, its buffer cannot hold that many, or a write failed: the
// caller then writes them with WriteBytes, which tells the failure.
inline char* WriteInPlace(FILE* file, size_t size)
{
    cFileBuffer* b = FindFileBuffer(WriteBuffers, file);
    if (!b || size > (size_t)(b->end - b->next)) return WriteInPlaceToFile(file, size);
    char* at = b->next;
    b->next += size;
    return at;
}

inline int ReadU32(FILE* file, uint32_t* value)
{
    return ReadBytes(file, value, sizeof(*value));
}
inline int WriteU32(FILE* file, uint32_t value)
{
    return WriteBytes(file, &value, sizeof(value));
}
inline int ReadI32(FILE* file, int32_t* value)
{
    return ReadBytes(file, value, sizeof(*value));
}
inline int WriteI32(FILE* file, int32_t value)
{
    return WriteBytes(file, &value, sizeof(value));
}

// The bytes between the read position and the end of the file.
inline long long BytesLeft(FILE* file)
{
    const cFileBuffer* b = FindFileBuffer(ReadBuffers, file);
    return b ? (long long)(b->end - b->next) + b->fileLeft : MeasureBytesLeft(file);
}

// Reads a count of elements that each take at least minBytes in the file; 0 when the count
// cannot be read or the file cannot hold that many elements.
inline int ReadCount(FILE* file, uint32_t* count, size_t minBytes)
{
    uint32_t n = 0;
    if (!ReadU32(file, &n)) return 0;
    if (minBytes && (long long)n > BytesLeft(file) / (long long)minBytes) return 0;
    *count = n;
    return 1;
}

// Tells the reader that a file was opened (or is about to be closed): from BeginFileRead on it
// is read through its buffer, and only through these functions until EndFileRead, which gives
// the file back to its stream at the position its reader reached.
void BeginFileRead(FILE* file);
void EndFileRead(FILE* file);
// The same for a file being written: its bytes collect in its buffer until EndFileWrite, which
// writes out the rest and returns 0 when any write failed (GetLastError then gives the reason
// of the write that failed). Nothing but these functions writes to the file in between.
void BeginFileWrite(FILE* file);
int EndFileWrite(FILE* file);

// Bytes written with the functions above into memory instead of a file: Begin gives the FILE*
// those writes take (no stream stands behind it), and the memory grows as they come. The
// memory stays for the next Begin. Only the thread that began it writes to it.
class cMemoryWrite {
public:
    cMemoryWrite() {}
    ~cMemoryWrite();
    cMemoryWrite(const cMemoryWrite&) = delete;
    cMemoryWrite& operator=(const cMemoryWrite&) = delete;

    // Empties the bytes; null when no buffer is free (nothing may then be written to it).
    FILE* Begin();
    // 0 when a write found no memory; the bytes written stay readable until the next Begin.
    int End();
    const char* Data() const { return m_lpMemory; }
    size_t Size() const { return m_nSize; }

private:
    char* m_lpMemory = nullptr;
    size_t m_nCapacity = 0;
    size_t m_nSize = 0;
};
