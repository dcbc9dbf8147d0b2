// Saves that never leave a file half written, through temporaries that belong to their writer.
// A save writes the whole file into a temporary of its own, made afresh (never a file that is
// there already, so two saves of one file at once never share or interleave one), closes it and
// only then moves it over its target in one step: the target is always either the previous
// file or the new one, and of two saves of one file the last to finish stands.
#pragma once
#include <windows.h>

#include <cstdio>

#include "base/Str.h"

// The temporary a save of target writes: beside the target, the target's name with a '~' after
// each of its dots, then ".~", the writer's mark (WriterMark, base/WriterMark.h) with the
// number n, and ".tmp": "data\stg4\a.stg4_772" writes "data\stg4\a.~stg4_772.~PC-1234-0.tmp". No
// open dialog of the editor lists it (it holds no ".stg4_" and ends in ".tmp"). Where that would
// not fit in a path, the temporary goes into the project's work folder as "~", the target's
// extension so escaped, and the same end ("data\work\~.~stg4_772.~PC-1234-0.tmp"), so that
// every target a path can name can be saved. Empty when neither fits.
cStr SaveTempPath(const char* target, unsigned n);
// The pattern that lists the temporaries of target beside it ("data\stg4\a.~stg4_772.~*.tmp");
// empty when it does not fit in a path.
cStr SaveTempPattern(const char* target);
// What the name of a temporary says: its target's name (without folder; "~." and the extension
// for one in the work folder in place of a target whose name did not fit) and its writer.
struct cSaveTempName {
    cStr target;
    DWORD writer = 0;
};
// 1 when name (a file name without folder) is a temporary SaveTempPath names on this machine.
int ReadSaveTempName(const char* name, cSaveTempName& out);

// How a save makes and closes its temporary (tests replace them; a null member is the real one).
struct cSaveFileOps {
    FILE* (*Open)(const char* path);  // makes the new file; null with GetLastError on failure
    int (*Close)(FILE* file);         // 1 when every byte reached the file
};
// The real ones: a file made only where none is (CREATE_NEW), which no other process may open
// while it is written; the close flushes first.
FILE* CreateNewFile(const char* path);
int CloseNewFile(FILE* file);

// Writes a record file into a temporary (SaveTempPath) and puts it in place only when it is
// complete, so a failed save leaves the previous file as it was. A read-only target is not
// replaced. Files of any other name, temporaries of other writers among them, are never touched.
class cSafeFileWriter {
public:
    explicit cSafeFileWriter(const cSaveFileOps* ops = nullptr);
    ~cSafeFileWriter();
    // Makes the temporary with DataVersion at its head; null on failure.
    FILE* Open(const char* path);
    // Closes the temporary and moves it over the target; 1 on success. With ok 0 (or after
    // any failure) the temporary is removed and the target stays untouched. After a failure of
    // either, GetLastError gives the reason of the step that failed.
    int Commit(int ok);

private:
    cSafeFileWriter(const cSafeFileWriter&) = delete;
    cSafeFileWriter& operator=(const cSafeFileWriter&) = delete;
    void Abandon();

    FILE* (*m_lpOpen)(const char* path);
    int (*m_lpClose)(FILE* file);
    FILE* m_lpFile = nullptr;
    cStr m_strPath;
    cStr m_strTemp;
};
