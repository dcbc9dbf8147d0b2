// Read-position tracking, buffered reads and writes, and checked binary I/O for record files.
#include "base/FileIO.h"

#include <windows.h>
#include <io.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {
// Record files move through buffers of this size: a record is read and written in many small
// pieces, and every call into the C runtime's stream takes its lock.
const size_t kBufferBytes = 256 * 1024;

// The record file opened for reading (one at a time per thread, as the data version of the
// file being read is process-wide too): its size and logical position are tracked here, so
// bounding a count costs no system call, and its bytes come through a buffer. Other files are
// measured when asked and read straight from their stream.
struct cReadState {
    FILE* file;
    long long size;
    long long pos;  // bytes handed out so far
    char* buffer;
    size_t have;    // bytes in the buffer
    size_t next;    // the next of them to hand out
};

// The record file being written: its bytes collect in a buffer that goes out in large pieces.
struct cWriteState {
    FILE* file;
    char* buffer;
    size_t used;
    int failed;
};

// Each thread's states hang in a thread slot of the system's, made when a file is begun and
// freed when it ends, so a thread that reads no record file holds nothing. Plain data only,
// so a thread's end needs no cleanup.
DWORD ReadSlot()
{
    static const DWORD slot = TlsAlloc();
    return slot;
}

DWORD WriteSlot()
{
    static const DWORD slot = TlsAlloc();
    return slot;
}

// The buffers go back to a small pool when a file ends, so the next file uses memory the
// process already holds instead of having fresh pages mapped in for each file.
std::atomic<char*> SpareBuffers[2];

char* TakeBuffer()
{
    for (std::atomic<char*>& spare : SpareBuffers)
        if (char* buffer = spare.exchange(nullptr)) return buffer;
    return static_cast<char*>(malloc(kBufferBytes));
}

void GiveBuffer(char* buffer)
{
    if (!buffer) return;
    for (std::atomic<char*>& spare : SpareBuffers) {
        char* none = nullptr;
        if (spare.compare_exchange_strong(none, buffer)) return;
    }
    free(buffer);
}

cReadState* ReadStateOf(FILE* file)
{
    cReadState* s = static_cast<cReadState*>(TlsGetValue(ReadSlot()));
    return s && s->file == file ? s : nullptr;
}

cWriteState* WriteStateOf(FILE* file)
{
    cWriteState* s = static_cast<cWriteState*>(TlsGetValue(WriteSlot()));
    return s && s->file == file ? s : nullptr;
}

long long MeasureLeft(FILE* file)
{
    long long size = _filelengthi64(_fileno(file));
    long long pos = _ftelli64(file);
    if (size < 0 || pos < 0) return 0;
    return size > pos ? size - pos : 0;
}

// Gives the tracked file back to its stream at the position its reader reached.
void ReleaseReadState()
{
    cReadState* s = static_cast<cReadState*>(TlsGetValue(ReadSlot()));
    if (!s) return;
    if (s->file && s->have > s->next) _fseeki64(s->file, s->pos, SEEK_SET);
    GiveBuffer(s->buffer);
    free(s);
    TlsSetValue(ReadSlot(), nullptr);
}

int FlushWrite(cWriteState& s)
{
    if (s.used && !s.failed && fwrite(s.buffer, 1, s.used, s.file) != s.used) s.failed = 1;
    s.used = 0;
    return !s.failed;
}

int ReleaseWriteState()
{
    cWriteState* s = static_cast<cWriteState*>(TlsGetValue(WriteSlot()));
    if (!s) return 1;
    const int ok = s->file ? FlushWrite(*s) : 1;
    GiveBuffer(s->buffer);
    free(s);
    TlsSetValue(WriteSlot(), nullptr);
    return ok;
}
}  // namespace

void BeginFileRead(FILE* file)
{
    ReleaseReadState();
    if (!file) return;
    cReadState* s = static_cast<cReadState*>(calloc(1, sizeof(cReadState)));
    if (!s) return;  // read straight from the stream
    s->file = file;
    long long size = _filelengthi64(_fileno(file));
    long long pos = _ftelli64(file);
    s->size = size < 0 ? 0 : size;
    s->pos = pos < 0 ? 0 : pos;
    s->buffer = TakeBuffer();  // none: read straight from the stream
    TlsSetValue(ReadSlot(), s);
}

void EndFileRead(FILE* file)
{
    if (ReadStateOf(file)) ReleaseReadState();
}

void BeginFileWrite(FILE* file)
{
    ReleaseWriteState();
    if (!file) return;
    cWriteState* s = static_cast<cWriteState*>(calloc(1, sizeof(cWriteState)));
    char* buffer = TakeBuffer();
    if (!s || !buffer) {  // written straight to the stream
        free(s);
        GiveBuffer(buffer);
        return;
    }
    s->file = file;
    s->buffer = buffer;
    TlsSetValue(WriteSlot(), s);
}

int EndFileWrite(FILE* file)
{
    if (!file || !WriteStateOf(file)) return 1;
    return ReleaseWriteState();
}

long long BytesLeft(FILE* file)
{
    if (!file) return 0;
    const cReadState* s = ReadStateOf(file);
    if (!s) return MeasureLeft(file);
    long long left = s->size - s->pos;
    return left < 0 ? 0 : left;
}

int ReadBytes(FILE* file, void* data, size_t size)
{
    if (!file) return 0;
    if (!size) return 1;
    cReadState* state = ReadStateOf(file);
    if (!state) return fread(data, 1, size, file) == size;
    cReadState& s = *state;
    if ((long long)size > s.size - s.pos) return 0;
    char* out = static_cast<char*>(data);
    size_t left = size;
    while (left) {
        if (s.next == s.have) {
            // Large reads skip the buffer; small ones refill it.
            if (!s.buffer || left >= kBufferBytes) {
                size_t got = fread(out, 1, left, file);
                s.pos += (long long)got;
                return got == left;
            }
            s.have = fread(s.buffer, 1, kBufferBytes, file);
            s.next = 0;
            if (!s.have) return 0;
        }
        size_t n = s.have - s.next;
        if (n > left) n = left;
        memcpy(out, s.buffer + s.next, n);
        s.next += n;
        s.pos += (long long)n;
        out += n;
        left -= n;
    }
    return 1;
}

int WriteBytes(FILE* file, const void* data, size_t size)
{
    if (!file) return 0;
    if (!size) return 1;
    cWriteState* state = WriteStateOf(file);
    if (!state) return fwrite(data, 1, size, file) == size;
    cWriteState& s = *state;
    if (s.failed) return 0;
    if (s.used + size > kBufferBytes) {
        if (!FlushWrite(s)) return 0;
        if (size >= kBufferBytes) {
            if (fwrite(data, 1, size, file) != size) s.failed = 1;
            return !s.failed;
        }
    }
    memcpy(s.buffer + s.used, data, size);
    s.used += size;
    return 1;
}

int ReadU32(FILE* file, uint32_t* value)
{
    return ReadBytes(file, value, sizeof(*value));
}

int WriteU32(FILE* file, uint32_t value)
{
    return WriteBytes(file, &value, sizeof(value));
}

int ReadI32(FILE* file, int32_t* value)
{
    return ReadBytes(file, value, sizeof(*value));
}

int WriteI32(FILE* file, int32_t value)
{
    return WriteBytes(file, &value, sizeof(value));
}

int ReadCount(FILE* file, uint32_t* count, size_t minBytes)
{
    uint32_t n = 0;
    if (!ReadU32(file, &n)) return 0;
    if (minBytes && (long long)n > BytesLeft(file) / (long long)minBytes) return 0;
    *count = n;
    return 1;
}
