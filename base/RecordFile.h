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

// The new file a save writes beside path before it takes path's place: the file's name with a
// '~' after each of its dots, and ".tmp" ("a.stg4_772" writes "a.~stg4_772.tmp"). No open
// dialog of the editor lists it, whatever the name: it holds no ".stg4_" (the stage dialogs'
// "*.stg4_*" lists any name that does), and ends in ".tmp", which no filter names.
cStr NewFilePath(const char* path);
// The name earlier versions wrote the new file under: "path.tmp" ("a.stg4_772.tmp", which the
// stage dialogs list).
cStr OldNewFilePath(const char* path);
// The files a new file left behind may be the new file of: the one whose NewFilePath it is,
// and the one whose OldNewFilePath it is; empty for a form its name does not have.
void FilesOfNewFile(const char* newFile, cStr& target, cStr& oldTarget);

// Writes a record file beside its path (NewFilePath) and puts it in place only when it is
// complete, so a failed save leaves the previous file as it was. A new file of the old form
// that an earlier version's cut save left goes with the next save that succeeds.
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
