// The rings of the decoder's section.
#include "sound/vox/DecoderProtocol.h"

#include <cstring>

// Passes messages through a ring in shared memory by two byte counters that only grow: a counter
// modulo the ring's size is the place in it, and written less read is what it holds. Each side
// works from a private copy of its own counter and answers -1 when the other's puts that
// difference outside 0 to the size. A reader calls Available, Copy, Skip and Publish in that
// order, and only Publish gives the room back to the writer.
int64_t cRingWriter::Free() const
{
    int64_t read = InterlockedCompareExchange64(m_lpRead, 0, 0);
    int64_t used = m_nWritten - read;
    if (read < 0 || used < 0 || used > (int64_t)m_nSize) return -1;
    return (int64_t)m_nSize - used;
}

bool cRingWriter::Write(const cDecoderMessage& message, const void* payload, size_t bytes)
{
    int64_t free = Free();
    if (free < 0 || (uint64_t)free < sizeof(message) + (uint64_t)bytes) return false;
    const unsigned char* parts[2] = {reinterpret_cast<const unsigned char*>(&message),
                                     static_cast<const unsigned char*>(payload)};
    size_t sizes[2] = {sizeof(message), bytes};
    int64_t at = m_nWritten;
    for (int i = 0; i < 2; i++) {
        // A part that meets the ring's end goes on at its start: with 4096 bytes and at 4090, a
        // 16-byte header puts 6 bytes at 4090 and 10 at 0.
        size_t offset = (size_t)(at % m_nSize);
        size_t first = sizes[i] < m_nSize - offset ? sizes[i] : m_nSize - offset;
        if (first) memcpy(m_lpBytes + offset, parts[i], first);
        if (sizes[i] > first) memcpy(m_lpBytes, parts[i] + first, sizes[i] - first);
        at += (int64_t)sizes[i];
    }
    m_nWritten = at;
    // The bytes are in place before the counter says so (an interlocked write is a barrier).
    InterlockedExchange64(m_lpWritten, m_nWritten);
    return true;
}

int64_t cRingReader::Available() const
{
    int64_t written = InterlockedCompareExchange64(m_lpWritten, 0, 0);
    int64_t available = written - m_nRead;
    if (available < 0 || available > (int64_t)m_nSize) return -1;
    return available;
}

void cRingReader::Copy(void* out, size_t bytes, size_t offset) const
{
    size_t at = (size_t)((m_nRead + (int64_t)offset) % m_nSize);
    size_t first = bytes < m_nSize - at ? bytes : m_nSize - at;
    if (first) memcpy(out, m_lpBytes + at, first);
    if (bytes > first) memcpy(static_cast<unsigned char*>(out) + first, m_lpBytes, bytes - first);
}

bool cRingReader::Publish()
{
    if (m_nRead == m_nPublished) return false;
    m_nPublished = m_nRead;
    InterlockedExchange64(m_lpRead, m_nRead);
    return true;
}

void WakeIfAsleep(volatile LONG* sleeps, HANDLE wake)
{
    // The exchange reads and clears the flag in one step, so a sleep that was announced once sets
    // the event once.
    if (InterlockedExchange(sleeps, 0)) SetEvent(wake);
}
