// The catcher of dialogs that should not open.
#include "tests/editors/data/DialogCatcher.h"

namespace {
std::function<HWND()> Find;
HWND LastCaught = nullptr;
int CaughtCount = 0;
}  // namespace

cDialogCatcher::cDialogCatcher(std::function<HWND()> find)
{
    Find = std::move(find);
    LastCaught = nullptr;
    CaughtCount = 0;
    m_nTimer = SetTimer(nullptr, 0, 20, OnTimer);
}

cDialogCatcher::~cDialogCatcher()
{
    KillTimer(nullptr, m_nTimer);
    Find = nullptr;
}

int cDialogCatcher::Caught() const
{
    return CaughtCount;
}

VOID CALLBACK cDialogCatcher::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    HWND window = Find ? Find() : nullptr;
    if (!window || !IsWindowVisible(window)) return;
    // A window is counted once, however many ticks pass before it closes.
    if (window != LastCaught) CaughtCount++;
    LastCaught = window;
    PostMessageA(window, WM_CLOSE, 0, 0);
}
