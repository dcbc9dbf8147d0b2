// The file the decode core reads, a window at a time.
#include "sound/vox/FileSource.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "sound/vox/DecoderProtocol.h"

// Serves the decode core's reads from one window buffer, refilled from the current position when
// that lies outside it. Open duplicates the caller's handle and fixes the size; Seek only moves
// the position, and the next Read finds out whether the window still serves. ReadAt reads the disk
// by offset and changes neither the position nor the flags.
bool cFileSource::Open(HANDLE file)
{
    Close();
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file, &size)) return false;
    if (!DuplicateHandle(GetCurrentProcess(), file, GetCurrentProcess(), &m_hFile, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        m_hFile = nullptr;
        return false;
    }
    m_lpWindow = new (std::nothrow) unsigned char[kDecoderFileWindowBytes];
    if (!m_lpWindow) {
        Close();
        return false;
    }
    m_nSize = size.QuadPart;
    return true;
}

void cFileSource::Close()
{
    if (m_hFile) CloseHandle(m_hFile);
    m_hFile = nullptr;
    delete[] m_lpWindow;
    m_lpWindow = nullptr;
    m_nSize = m_nAt = m_nWindowAt = 0;
    m_nWindowBytes = 0;
    m_bPastEnd = false;
    m_bReadFailed = false;
}

size_t cFileSource::ReadAt(int64_t at, void* out, size_t bytes, bool* failed) const
{
    size_t done = 0;
    if (failed) *failed = false;
    while (m_hFile && done < bytes) {
        // ReadFile takes a 32-bit count, so a larger request is read in pieces of at most 1 GiB.
        const size_t chunk = bytes - done < (1u << 30) ? bytes - done : (1u << 30);
        OVERLAPPED where;
        memset(&where, 0, sizeof(where));
        const int64_t from = at + (int64_t)done;
        where.Offset = (DWORD)(uint64_t)from;
        where.OffsetHigh = (DWORD)((uint64_t)from >> 32);
        DWORD read = 0;
        // The handle is not overlapped: the read is done at the offset when the call returns.
        if (!ReadFile(m_hFile, static_cast<unsigned char*>(out) + done, (DWORD)chunk, &read, &where)) {
            // A read at an offset at or past the end fails with ERROR_HANDLE_EOF, which counts as
            // the end and not as a failure.
            if (failed) *failed = GetLastError() != ERROR_HANDLE_EOF;
            break;
        }
        if (read == 0) break;
        done += read;
    }
    return done;
}

size_t cFileSource::Read(void* out, size_t bytes)
{
    errno = 0;
    if (m_pfnReadHook && !m_pfnReadHook(m_lpReadContext)) {
        m_bReadFailed = true;
        errno = EIO;
        return 0;
    }
    size_t done = 0;
    while (done < bytes && m_nAt < m_nSize) {
        // A window at 65536 with 65536 bytes serves positions 65536 to 131071, and 131072 refills
        // it. An empty window, as after Close or a failed refill, holds no position, so the next
        // Read tries the disk again.
        if (m_nAt < m_nWindowAt || m_nAt >= m_nWindowAt + (int64_t)m_nWindowBytes) {
            const int64_t left = m_nSize - m_nAt;
            m_nWindowAt = m_nAt;
            bool failed = false;
            m_nWindowBytes = ReadAt(m_nAt, m_lpWindow, left < kDecoderFileWindowBytes ? (size_t)left : kDecoderFileWindowBytes,
                                    &failed);
            // Nothing where the size says there is more: the file was cut meanwhile, or cannot
            // be read.
            if (!m_nWindowBytes) {
                m_bReadFailed = m_bReadFailed || failed;
                // Bytes already copied are returned as a short read without errno; the failure
                // then shows in m_bReadFailed alone.
                if (failed && !done) errno = EIO;
                break;
            }
        }
        const size_t offset = (size_t)(m_nAt - m_nWindowAt);
        size_t n = m_nWindowBytes - offset;
        if (n > bytes - done) n = bytes - done;
        memcpy(static_cast<unsigned char*>(out) + done, m_lpWindow + offset, n);
        done += n;
        m_nAt += (int64_t)n;
    }
    if (!done && bytes && !errno) m_bPastEnd = true;
    return done;
}

int cFileSource::Seek(int64_t offset, int whence)
{
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_nAt : whence == SEEK_END ? m_nSize : -1;
    // Compared without adding first, so that a huge offset cannot overflow. With size 1000 and
    // position 400, SEEK_CUR takes -400 to 600; the end itself is a valid position, and an unknown
    // whence fails through the base of -1.
    if (base < 0 || offset < -base || offset > m_nSize - base) return -1;
    m_nAt = base + offset;
    return 0;
}
