// The buffers of record files: their claim, refill and write-out, and the reads and writes of
// files without one.
#include "base/FileIO.h"

#include <windows.h>
#include <io.h>

#include <algorithm>
#include <cstdlib>

cFileBuffers ReadBuffers;
cFileBuffers WriteBuffers;

namespace {
// A record is read and written in many small pieces, which the buffer gathers; the buffer
// meets the file in blocks of this size.
const size_t kBufferBytes = 256 * 1024;

// The buffers' memory goes back to a small pool when a file ends, so the next file uses memory
// the process already holds instead of having fresh pages mapped in for each file.
std::atomic<char*> SpareBuffers[2];

char* TakeMemory()
{
    for (std::atomic<char*>& spare : SpareBuffers)
        if (char* memory = spare.exchange(nullptr)) return memory;
    return static_cast<char*>(malloc(kBufferBytes));
}

void GiveMemory(char* memory)
{
    if (!memory) return;
    for (std::atomic<char*>& spare : SpareBuffers) {
        char* none = nullptr;
        if (spare.compare_exchange_strong(none, memory)) return;
    }
    free(memory);
}

void Free(cFileBuffers& buffers, cFileBuffer& b)
{
    if (b.inMemory)
        free(b.buffer);
    else
        GiveMemory(b.buffer);
    b.inMemory = 0;
    b.buffer = b.next = b.end = nullptr;
    b.fileLeft = 0;
    b.failed = 0;
    b.error = 0;
    buffers.files[&b - buffers.slots].store(nullptr, std::memory_order_release);
}

// A free buffer for file, without memory; null when none is free. A buffer still held for the
// same file (a file whose end was never told, and whose stream was then reused) is taken over.
cFileBuffer* ClaimSlot(cFileBuffers& buffers, FILE* file)
{
    if (cFileBuffer* stale = FindFileBuffer(buffers, file)) Free(buffers, *stale);
    for (int i = 0; i < kFileBuffers; i++) {
        FILE* none = nullptr;
        if (buffers.files[i].compare_exchange_strong(none, file, std::memory_order_acq_rel)) return &buffers.slots[i];
    }
    return nullptr;
}

// The same with its memory; null also when no memory is to be had.
cFileBuffer* Claim(cFileBuffers& buffers, FILE* file)
{
    cFileBuffer* b = ClaimSlot(buffers, file);
    if (!b) return nullptr;
    b->buffer = TakeMemory();
    if (!b->buffer) {
        Free(buffers, *b);
        return nullptr;
    }
    b->next = b->end = b->buffer;
    return b;
}

void Fail(cFileBuffer& b, unsigned long error)
{
    b.failed = 1;
    b.error = error ? error : ERROR_WRITE_FAULT;
    SetLastError(b.error);
}

// Room for size more bytes in a buffer that writes into memory; 0 when no memory is to be had
// (the bytes written so far are then dropped, and every later write fails).
int Grow(cFileBuffer& b, size_t size)
{
    if (b.failed) return 0;
    const size_t used = (size_t)(b.next - b.buffer), capacity = (size_t)(b.end - b.buffer);
    if (size <= capacity - used) return 1;
    const size_t grown = std::max(std::max(capacity * 2, used + size), kBufferBytes);
    char* memory = static_cast<char*>(realloc(b.buffer, grown));
    if (!memory) {
        Fail(b, ERROR_NOT_ENOUGH_MEMORY);
        b.next = b.end = b.buffer;
        return 0;
    }
    b.buffer = memory;
    b.next = memory + used;
    b.end = memory + grown;
    return 1;
}

long long FileLength(FILE* file)
{
    return _filelengthi64(_fileno(file));
}

// Moves the bytes not handed out yet to the front and reads up to a whole buffer behind them;
// 0 when nothing more could be read.
int Refill(cFileBuffer& b, FILE* file)
{
    const size_t kept = (size_t)(b.end - b.next);
    memmove(b.buffer, b.next, kept);
    b.next = b.buffer;
    b.end = b.buffer + kept;
    const size_t got = fread(b.end, 1, kBufferBytes - kept, file);
    b.end += got;
    b.fileLeft -= (long long)got;
    if (b.fileLeft < 0) b.fileLeft = 0;
    return got > 0;
}

// Writes out what the buffer holds; 0 once a write failed, with its reason kept for the caller.
int Flush(cFileBuffer& b, FILE* file)
{
    const size_t used = (size_t)(b.next - b.buffer);
    if (!b.failed && used && fwrite(b.buffer, 1, used, file) != used) {
        Fail(b, GetLastError());
        b.end = b.buffer;  // no room: every later write comes here and fails
    }
    b.next = b.buffer;
    if (b.failed) SetLastError(b.error);
    return !b.failed;
}
}  // namespace

void BeginFileRead(FILE* file)
{
    if (!file) return;
    cFileBuffer* b = Claim(ReadBuffers, file);
    if (!b) return;  // read straight from the stream
    const long long size = FileLength(file), pos = _ftelli64(file);
    b->fileLeft = size > pos && pos >= 0 ? size - pos : 0;
}

void EndFileRead(FILE* file)
{
    cFileBuffer* b = FindFileBuffer(ReadBuffers, file);
    if (!b) return;
    if (b->end > b->next) _fseeki64(file, -(long long)(b->end - b->next), SEEK_CUR);
    Free(ReadBuffers, *b);
}

void BeginFileWrite(FILE* file)
{
    if (!file) return;
    cFileBuffer* b = Claim(WriteBuffers, file);
    if (b) b->end = b->buffer + kBufferBytes;  // else written straight to the stream
}

int EndFileWrite(FILE* file)
{
    cFileBuffer* b = FindFileBuffer(WriteBuffers, file);
    if (!b) return 1;
    const int ok = Flush(*b, file);
    const DWORD error = b->error;
    Free(WriteBuffers, *b);
    if (!ok) SetLastError(error);
    return ok;
}

long long MeasureBytesLeft(FILE* file)
{
    if (!file) return 0;
    const long long size = FileLength(file), pos = _ftelli64(file);
    if (size < 0 || pos < 0) return 0;
    return size > pos ? size - pos : 0;
}

int ReadBytesFromFile(FILE* file, void* data, size_t size)
{
    if (!file) return 0;
    if (!size) return 1;
    cFileBuffer* found = FindFileBuffer(ReadBuffers, file);
    if (!found) return fread(data, 1, size, file) == size;
    cFileBuffer& b = *found;
    if ((long long)size > (long long)(b.end - b.next) + b.fileLeft) return 0;
    char* out = static_cast<char*>(data);
    const size_t have = (size_t)(b.end - b.next);
    memcpy(out, b.next, have);
    b.next = b.end;
    out += have;
    size -= have;
    // A large read goes straight into its place; a small one refills the buffer first.
    if (size >= kBufferBytes) {
        const size_t got = fread(out, 1, size, file);
        b.fileLeft -= (long long)got;
        return got == size;
    }
    if (!Refill(b, file) || size > (size_t)(b.end - b.next)) return 0;
    memcpy(out, b.next, size);
    b.next += size;
    return 1;
}

const char* ReadInPlaceFromFile(FILE* file, size_t size)
{
    cFileBuffer* b = FindFileBuffer(ReadBuffers, file);
    if (!b || size > kBufferBytes || (long long)size > (long long)(b->end - b->next) + b->fileLeft) return nullptr;
    if (!Refill(*b, file) || size > (size_t)(b->end - b->next)) return nullptr;
    const char* at = b->next;
    b->next += size;
    return at;
}

int WriteBytesToFile(FILE* file, const void* data, size_t size)
{
    if (!file) return 0;
    if (!size) return 1;
    cFileBuffer* found = FindFileBuffer(WriteBuffers, file);
    if (!found) return fwrite(data, 1, size, file) == size;
    cFileBuffer& b = *found;
    if (b.inMemory) {
        if (!Grow(b, size)) return 0;
        memcpy(b.next, data, size);
        b.next += size;
        return 1;
    }
    if (!Flush(b, file)) return 0;
    if (size < kBufferBytes) {
        memcpy(b.next, data, size);
        b.next += size;
        return 1;
    }
    if (fwrite(data, 1, size, file) == size) return 1;
    Fail(b, GetLastError());
    b.end = b.buffer;
    return 0;
}

char* WriteInPlaceToFile(FILE* file, size_t size)
{
    cFileBuffer* b = FindFileBuffer(WriteBuffers, file);
    if (!b) return nullptr;
    if (b->inMemory ? !Grow(*b, size) : size > kBufferBytes || !Flush(*b, file)) return nullptr;
    char* at = b->next;
    b->next += size;
    return at;
}

// ---- writes into memory

cMemoryWrite::~cMemoryWrite()
{
    if (cFileBuffer* b = FindFileBuffer(WriteBuffers, reinterpret_cast<FILE*>(this))) {
        m_lpMemory = b->buffer;
        b->buffer = nullptr;
        Free(WriteBuffers, *b);
    }
    free(m_lpMemory);
}

FILE* cMemoryWrite::Begin()
{
    FILE* key = reinterpret_cast<FILE*>(this);
    if (FindFileBuffer(WriteBuffers, key)) End();
    m_nSize = 0;
    cFileBuffer* b = ClaimSlot(WriteBuffers, key);
    if (!b) return nullptr;
    b->inMemory = 1;
    b->buffer = b->next = m_lpMemory;
    b->end = m_lpMemory + m_nCapacity;
    m_lpMemory = nullptr;
    m_nCapacity = 0;
    return key;
}

int cMemoryWrite::End()
{
    cFileBuffer* b = FindFileBuffer(WriteBuffers, reinterpret_cast<FILE*>(this));
    if (!b) return 0;
    const int ok = !b->failed;
    m_lpMemory = b->buffer;
    m_nCapacity = (size_t)(b->end - b->buffer);
    m_nSize = ok ? (size_t)(b->next - b->buffer) : 0;
    b->buffer = nullptr;  // the memory stays with this object
    Free(WriteBuffers, *b);
    return ok;
}
