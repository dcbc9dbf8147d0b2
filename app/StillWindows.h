// While the stage editor window is made anew, the user keeps seeing the windows that go: each
// visible one is covered by a still of itself, a window that shows what it showed, until the
// new window in its place has appeared drawn. A message asked meanwhile (a window that cannot be made)
// takes the stills away first: they stand above everything and would hide it.
#pragma once
#include <windows.h>

#include <vector>

#include "base/Prompt.h"

class cWndStageEdit;
class cStillWindows;

// Forwards every question to the handler that was in force, once the stills are gone.
class cStillPrompts : public cPromptHandler {
public:
    int AskMessage(HWND owner, const char* text, const char* caption, UINT type) override;
    BOOL AskOpenFile(OPENFILENAMEA* ofn) override;
    BOOL AskSaveFile(OPENFILENAMEA* ofn) override;
    int AskFolder(BROWSEINFOA* info, char* path) override;

    cStillWindows* m_lpStills = nullptr;
    cPromptHandler* m_lpNext = nullptr;     // the handler the questions go to
    cPromptHandler* m_lpPrevious = nullptr;  // what SetPromptHandler gave back (null: the real one)
};

class cStillWindows {
public:
    cStillWindows() = default;
    cStillWindows(const cStillWindows&) = delete;
    cStillWindows& operator=(const cStillWindows&) = delete;
    ~cStillWindows() { Remove(); }
    // Covers the stage editor window and its visible tool windows, owned by owner.
    void Cover(const cWndStageEdit* stage, HWND owner);
    // Takes away the still of the stage editor window (kStillOfStage) or of a tool window.
    void Uncover(int place);
    void Remove();
    int Count() const { return (int)m_vWindows.size(); }

    static const int kStillOfStage = -1;

private:
    struct cStill {
        int place;  // kStillOfStage, or the tool window's index
        HWND window;
    };
    void CoverOne(HWND window, HWND owner, int place);
    std::vector<cStill> m_vWindows;
    cStillPrompts m_Prompts;
    int m_bPrompts = 0;
};
