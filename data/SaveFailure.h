// A save that failed: the user is told which file, and the main log says why.
#pragma once
#include <windows.h>

#include "base/Vec.h"

// "%s の保存に失敗しました！": what the user is told of a file that could not be written.
extern const char* const kSaveFailureFormat;

// A file that could not be written, and the system's reason: GetLastError right after the
// failure (the record writers keep the failing step's code through their clean-up).
struct cFailedSave {
    const char* m_lpPath;
    DWORD m_nError;
};

// The main log's line for one failed save: kSaveFailureFormat and beside it the
// system's text for the error with its code.
void LogSaveFailure(const char* path, DWORD error);
// Failed saves told together: a line each in the main log (LogSaveFailure), and one box over
// owner ("エラー"; null: the active window) naming the files a line each. Nothing when empty.
void TellSaveFailures(const cVec<cFailedSave>& failed, HWND owner = nullptr);
// One failed save told so.
void TellSaveFailure(const char* path, DWORD error, HWND owner = nullptr);
