// While the stage editor window is made anew, the user keeps seeing it: a still of it, a
// window that shows what it showed with the tool windows that overlapped it, covers its place
// until the new window there has appeared drawn. The tool windows themselves stay on screen
// meanwhile (cLeftTools). The still stands just above the stage editor window, under whatever
// stood above it, another program's windows too; the new window shows under it. A message
// asked meanwhile (a window that cannot be made) takes the still away first: it would hide it.
#pragma once
#include <windows.h>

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
    // Covers the stage editor window, shown and not minimised, with a still.
    void Cover(const cWndStageEdit* stage);
    // Shows window (hidden) just under the still and paints it there, to appear as the still goes.
    void ShowBeneath(HWND window);
    void Remove();
    int Count() const { return m_hStill ? 1 : 0; }
    // The still, or null.
    HWND Window() const { return m_hStill; }

private:
    HWND m_hStill = nullptr;
    cStillPrompts m_Prompts;
    int m_bPrompts = 0;
};
