// A window of the start-up benchmark's probe class, as the benchmark makes it: the editor's
// step marks go to it.
#pragma once

#include <windows.h>

#include "base/StepMarks.h"

// Registers the probe class with the procedure and makes the window; null when either fails.
inline HWND MakeStepProbeWindow(WNDPROC proc)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kStepProbeClass;
    if (!RegisterClassA(&wc)) return nullptr;
    return CreateWindowA(kStepProbeClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
}
