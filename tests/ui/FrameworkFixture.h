// The fixture of the framework's GUI tests: a hidden main window (the framework takes the
// module instance from it and ends the program through it), common controls, the view scroll
// bar ids, scripted prompts and a message pump that pre-translates like the main loop.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "tests/support/ScriptedPrompts.h"

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Takes every waiting message through WndRegistry and dispatches the rest, as the main
    // loop does; returns how many messages were dispatched.
    int Pump();
    // Pumps until done() is true or timeoutMs passed; the result of done(). Generous: under
    // a loaded display each hidden or destroyed top-level window may take seconds.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000);

    HWND m_hMain = nullptr;
    cScriptedPrompts m_Prompts;
};

// The mouse buttons as the framework reads them during a test: all up unless a test presses
// one. Real buttons are shared by every program on the display.
void SetFakeButton(int key, int down);

// Makes hwnd the active window of this thread right before a check that depends on it.
void Activate(HWND hwnd);

inline int Count(const std::vector<int>& values, int value)
{
    int n = 0;
    for (int v : values) n += (v == value);
    return n;
}

// A key press or release through the display's input queue (RealInput tests only).
void SendKey(WORD key, DWORD flags);

// Whether msg for hwnd is waiting in the queue; removes every such message it finds.
int TakePosted(HWND hwnd, UINT msg, MSG* last = nullptr);
