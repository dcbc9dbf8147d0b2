// Read-position tracking and checked binary I/O for record files.
#include "base/FileIO.h"

#include <io.h>

namespace {
// The record file opened for reading (one at a time per thread, as the data version of the
// file being read is process-wide too): its size and position are tracked here, so bounding
// a count costs no system call. Other files are measured when asked.
struct cReadState {
    FILE* file = nullptr;
    long long size = 0;
    long long pos = 0;
};
thread_local cReadState ReadState;

long long MeasureLeft(FILE* file)
{
    long long size = _filelengthi64(_fileno(file));
    long long pos = _ftelli64(file);
    if (size < 0 || pos < 0) return 0;
    return size > pos ? size - pos : 0;
}
}  // namespace

void BeginFileRead(FILE* file)
{
    ReadState.file = file;
    ReadState.size = 0;
    ReadState.pos = 0;
    if (!file) return;
    long long size = _filelengthi64(_fileno(file));
    long long pos = _ftelli64(file);
    ReadState.size = size < 0 ? 0 : size;
    ReadState.pos = pos < 0 ? 0 : pos;
}

void EndFileRead(FILE* file)
{
    if (ReadState.file == file) ReadState = cReadState();
}

long long BytesLeft(FILE* file)
{
    if (!file) return 0;
    if (ReadState.file != file) return MeasureLeft(file);
    long long left = ReadState.size - ReadState.pos;
    return left < 0 ? 0 : left;
}

int ReadBytes(FILE* file, void* data, size_t size)
{
    if (!file) return 0;
    if (!size) return 1;
    if (ReadState.file != file) return fread(data, 1, size, file) == size;
    if ((long long)size > ReadState.size - ReadState.pos) return 0;
    size_t got = fread(data, 1, size, file);
    ReadState.pos += (long long)got;
    return got == size;
}

int WriteBytes(FILE* file, const void* data, size_t size)
{
    if (!file) return 0;
    if (!size) return 1;
    return fwrite(data, 1, size, file) == size;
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
