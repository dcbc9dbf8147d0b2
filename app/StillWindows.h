// While the stage editor window is made anew, the user keeps seeing the windows that go: each
// visible one is covered by a still of itself, a window that shows what it showed, until the
// new windows have appeared drawn.
#pragma once
#include <windows.h>

#include <vector>

class cWndStageEdit;

class cStillWindows {
public:
    cStillWindows() = default;
    cStillWindows(const cStillWindows&) = delete;
    cStillWindows& operator=(const cStillWindows&) = delete;
    ~cStillWindows() { Remove(); }
    // Covers the stage editor window and its visible tool windows, owned by owner.
    void Cover(const cWndStageEdit* stage, HWND owner);
    void Remove();
    int Count() const { return (int)m_vWindows.size(); }

private:
    void CoverOne(HWND window, HWND owner);
    std::vector<HWND> m_vWindows;
};
