// Record files: an int32 data version at the head, then records. Whole-file helpers.
#pragma once
#include <cstdio>

#include "base/Record.h"
#include "base/Vec.h"

// Opens a record file and reads its version into FileVersion; null when the path is null or
// empty, the file cannot be opened, or it is shorter than its four-byte header.
FILE* OpenRecordFileRead(const char* path);
// Creates or truncates a record file and writes DataVersion at its head; null on failure.
FILE* OpenRecordFileWrite(const char* path);
// Closes a file opened by either; 1 when the close succeeded (and so every buffered write).
int CloseRecordFile(FILE* file);

// Writes a record file beside its path and puts it in place only when it is complete, so a
// failed save leaves the previous file as it was.
class cSafeFileWriter {
public:
    cSafeFileWriter() {}
    ~cSafeFileWriter();
    // Opens the new file with DataVersion at its head; null on failure.
    FILE* Open(const char* path);
    // Closes the new file and replaces the target with it; 1 on success. With ok 0 (or after
    // any failure) the new file is removed and the target stays untouched. After a failure of
    // either, GetLastError gives the reason of the step that failed.
    int Commit(int ok);

private:
    cSafeFileWriter(const cSafeFileWriter&) = delete;
    cSafeFileWriter& operator=(const cSafeFileWriter&) = delete;
    void Abandon();

    FILE* m_lpFile = nullptr;
    cStr m_strPath;
    cStr m_strTemp;
};

// A vector of records as a whole data file.
template <class T, eFailForm F>
int LoadVectorFile(cVec<T, F>& v, const char* path)
{
    FILE* file = OpenRecordFileRead(path);
    if (!file) return 0;
    int ok = v.Load(file);
    if (ok && StripCROnLoad)
        for (size_t i = 0; i < v.size(); i++) v[i].StripCR();
    CloseRecordFile(file);
    return ok;
}

template <class T, eFailForm F>
int SaveVectorFile(cVec<T, F>& v, const char* path)
{
    cSafeFileWriter writer;
    FILE* file = writer.Open(path);
    if (!file) return 0;
    return writer.Commit(v.Save(file));
}
