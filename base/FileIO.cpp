// The buffers of record files: their claim, refill and write-out, and the reads and writes of
// files without one.
#include "base/FileIO.h"

#include <windows.h>
#include <io.h>

#include <cstdlib>

cFileBuffer ReadBuffers[kFileBuffers];
cFileBuffer WriteBuffers[kFileBuffers];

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

void Free(cFileBuffer& b)
{
    GiveMemory(b.buffer);
    b.buffer = b.next = b.end = nullptr;
    b.fileLeft = 0;
    b.failed = 0;
    b.error = 0;
    b.file.store(nullptr, std::memory_order_release);
}

// A free buffer for file, with its memory; null when none is free or no memory is to be had.
// A buffer still held for the same file (a file whose end was never told, and whose stream was
// then reused) is taken over.
cFileBuffer* Claim(cFileBuffer* buffers, FILE* file)
{
    if (cFileBuffer* stale = FindFileBuffer(buffers, file)) Free(*stale);
    for (int i = 0; i < kFileBuffers; i++) {
        cFileBuffer& b = buffers[i];
        FILE* none = nullptr;
        if (!b.file.compare_exchange_strong(none, file, std::memory_order_acq_rel)) continue;
        b.buffer = TakeMemory();
        if (!b.buffer) {
            b.file.store(nullptr, std::memory_order_release);
            return nullptr;
        }
        b.next = b.end = b.buffer;
        return &b;
    }
    return nullptr;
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
        b.failed = 1;
        b.error = GetLastError();
        if (!b.error) b.error = ERROR_WRITE_FAULT;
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
    Free(*b);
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
    Free(*b);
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
    if (!Flush(b, file)) return 0;
    if (size < kBufferBytes) {
        memcpy(b.next, data, size);
        b.next += size;
        return 1;
    }
    if (fwrite(data, 1, size, file) == size) return 1;
    b.failed = 1;
    b.error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
    b.end = b.buffer;
    SetLastError(b.error);
    return 0;
}

char* WriteInPlaceToFile(FILE* file, size_t size)
{
    cFileBuffer* b = FindFileBuffer(WriteBuffers, file);
    if (!b || size > kBufferBytes || !Flush(*b, file)) return nullptr;
    char* at = b->next;
    b->next += size;
    return at;
}
