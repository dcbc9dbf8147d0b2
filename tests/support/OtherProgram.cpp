// The other program's window.
#include "tests/support/OtherProgram.h"

cOtherProgram::cOtherProgram(const RECT& rc) : m_rcAt(rc)
{
    // Auto-reset: each wait uses up one signal, so the same event serves the creation and later
    // every ComeForward.
    m_hReady = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_hThread = CreateThread(nullptr, 0, Run, this, 0, &m_nThread);
    // When the event comes, creation has been tried, so m_hWindow is set, or null if it failed,
    // and the thread has the message queue that PostThreadMessageA needs.
    if (m_hThread) WaitForSingleObject(m_hReady, 10000);
}

cOtherProgram::~cOtherProgram()
{
    if (m_hThread) {
        // WM_QUIT ends the GetMessageA loop, and the thread then destroys its window itself, as
        // Windows lets no other thread do it.
        PostThreadMessageA(m_nThread, WM_QUIT, 0, 0);
        WaitForSingleObject(m_hThread, 10000);
        CloseHandle(m_hThread);
    }
    CloseHandle(m_hReady);
}

void cOtherProgram::ComeForward()
{
    PostThreadMessageA(m_nThread, WM_APP, 0, 0);
    WaitForSingleObject(m_hReady, 10000);
}

DWORD WINAPI cOtherProgram::Run(void* self)
{
    cOtherProgram& p = *static_cast<cOtherProgram*>(self);
    const RECT& rc = p.m_rcAt;
    p.m_hWindow = CreateWindowExA(0, "STATIC", "other program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rc.left, rc.top,
                                  rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                                  nullptr);
    SetEvent(p.m_hReady);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // A message posted to the thread has no window, so DispatchMessageA would deliver it
        // nowhere; it is handled here.
        if (msg.message == WM_APP && !msg.hwnd) {
            SetForegroundWindow(p.m_hWindow);
            SetWindowPos(p.m_hWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            SetEvent(p.m_hReady);
            continue;
        }
        DispatchMessageA(&msg);
    }
    if (p.m_hWindow) DestroyWindow(p.m_hWindow);
    return 0;
}
