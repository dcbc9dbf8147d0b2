// Waiting for a window system to settle: under a loaded machine the display's events of a
// window made or activated a moment ago (focus, expose) reach the queue late, and a test that
// times a wait or opens a menu would take them for its own.
#pragma once
#include <windows.h>

#include <functional>

// Calls pump until no message has arrived for quietMs after it, or maxMs have passed.
void PumpUntilQuiet(const std::function<void()>& pump, DWORD quietMs = 200, DWORD maxMs = 3000);
