// Record files: an int32 data version at the head, then records. Whole-file helpers.
#pragma once
#include <cstdio>

#include "base/Record.h"
#include "base/SafeSave.h"
#include "base/Vec.h"

// Opens a record file and reads its version into FileVersion; null when the path is null or
// empty, the file cannot be opened, or it is shorter than its four-byte header.
FILE* OpenRecordFileRead(const char* path);
// Creates or truncates a record file and writes DataVersion at its head; null on failure.
FILE* OpenRecordFileWrite(const char* path);
// Closes a file opened by either; 1 when the close succeeded (and so every buffered write).
int CloseRecordFile(FILE* file);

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
