// The system's error codes as the program reports them: their text for the main log, and the
// code of a failure kept across the clean-up calls that follow it.
#pragma once
#include <windows.h>

#include "base/Str.h"

// The system's text for an error code (GetLastError) on one line, followed by the code in
// parentheses: "アクセスが拒否されました。 (5)"; the code alone when the system has no text.
cStr SystemErrorText(DWORD code);

// Keeps the calling thread's last error for the lifetime of the object: clean-up after a
// failure (removing a half-written file) leaves the failure's own code for the caller.
class cKeepLastError {
public:
    cKeepLastError() : m_nError(GetLastError()) {}
    ~cKeepLastError() { SetLastError(m_nError); }
    cKeepLastError(const cKeepLastError&) = delete;
    cKeepLastError& operator=(const cKeepLastError&) = delete;

private:
    DWORD m_nError;
};
