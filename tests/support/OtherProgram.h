// A window of another program for tests of the order and activation of the editor's windows:
// a plain window on a thread of its own, which comes to the front when asked.
#pragma once
#include <windows.h>

class cOtherProgram {
public:
    // Made shown at rc (and so activated).
    explicit cOtherProgram(const RECT& rc);
    ~cOtherProgram();
    cOtherProgram(const cOtherProgram&) = delete;
    cOtherProgram& operator=(const cOtherProgram&) = delete;
    HWND Window() const { return m_hWindow; }
    DWORD Thread() const { return m_nThread; }
    // To the front and active, as a click on it would bring it, from its own thread.
    void ComeForward();

private:
    static DWORD WINAPI Run(void* self);
    RECT m_rcAt;
    HANDLE m_hReady = nullptr, m_hThread = nullptr;
    DWORD m_nThread = 0;
    HWND m_hWindow = nullptr;
};
