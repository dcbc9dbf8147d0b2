// cFileSource: the file the decode core reads, as the decoder asks for it rather than whole:
// a handle of its own, read at the offsets asked through a window of kDecoderFileWindowBytes.
// The file's size is taken at the open: a file written meanwhile by another program reads as it
// stands (a shorter one ends where it ends), which the decoder takes as it takes damage.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

// Opens path for reading, sharing reading, writing and removal: the decoder reads the file as it
// plays, and others may write or remove it meanwhile. INVALID_HANDLE_VALUE when it cannot.
inline HANDLE OpenSharedForReading(const char* path)
{
    return path ? CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                : INVALID_HANDLE_VALUE;
}

class cFileSource {
public:
    cFileSource() {}
    ~cFileSource() { Close(); }
    cFileSource(const cFileSource&) = delete;
    cFileSource& operator=(const cFileSource&) = delete;

    // Reads file (read access) through a handle of its own, the caller's being the caller's;
    // false when the handle, the size or the window cannot be had.
    bool Open(HANDLE file);
    void Close();
    int64_t Size() const { return m_nSize; }
    // Calls hook(context) at each Read; null for none. A hook that returns false fails the read
    // as a read of the disk that fails (the tests' decoder does so on request). It stays across
    // opens.
    void SetReadHook(bool (*hook)(void*), void* context)
    {
        m_pfnReadHook = hook;
        m_lpReadContext = context;
    }

    // As the decoder's read, seek and tell: bytes from the position on (fewer at the end, 0 and
    // errno set after a failed read), a seek from the start, the position or the end (0, or -1
    // past either end), the position.
    size_t Read(void* out, size_t bytes);
    int Seek(int64_t offset, int whence);
    int64_t Tell() const { return m_nAt; }
    // Whether a read found nothing more at the end of the file.
    bool ReadPastEnd() const { return m_bPastEnd; }
    // Whether a read of the file failed since the open (the decoder takes a failed read for the
    // end of the file).
    bool ReadFailed() const { return m_bReadFailed; }
    void ForgetReadFailure() { m_bReadFailed = false; }
    // Up to bytes bytes from offset at, past the window; the bytes read (*failed set when a
    // read failed rather than found the end).
    size_t ReadAt(int64_t at, void* out, size_t bytes, bool* failed = nullptr) const;

private:
    HANDLE m_hFile = nullptr;
    int64_t m_nSize = 0;
    int64_t m_nAt = 0;
    unsigned char* m_lpWindow = nullptr;
    int64_t m_nWindowAt = 0;
    size_t m_nWindowBytes = 0;
    bool m_bPastEnd = false;
    bool m_bReadFailed = false;
    bool (*m_pfnReadHook)(void*) = nullptr;
    void* m_lpReadContext = nullptr;
};
