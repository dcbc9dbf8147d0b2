// A dialog that a command should not open: while a cDialogCatcher lives, a thread timer closes
// every visible window its finder names (WM_CLOSE) and counts it, so that a test asserts that
// nothing opened instead of waiting in a modal loop that nobody ends. One catcher at a time.
#pragma once
#include <windows.h>

#include <functional>

class cDialogCatcher {
public:
    explicit cDialogCatcher(std::function<HWND()> find);
    ~cDialogCatcher();
    cDialogCatcher(const cDialogCatcher&) = delete;
    cDialogCatcher& operator=(const cDialogCatcher&) = delete;
    // The windows closed so far.
    int Caught() const;

private:
    static VOID CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR m_nTimer = 0;
};
