// The tool windows of a stage editor window that has gone. Wine takes milliseconds to
// destroy a window, the chara group window with its 60 buttons 15 to 30: a rebuild leaves the
// old tool windows standing, owned by the main window (those on screen there, disabled, until
// the new ones show; then hidden); each has stored its placement as it left, so the new stage
// editor window makes its own of each kind at once, and the old ones go one per pass of the
// message loop's work after the paint, or with the window that keeps them.
#pragma once
#include <windows.h>

#include <vector>

#include "editors/stage/ToolWindows.h"

class cWndPalette;
class cDlgCharaGroup;

class cLeftTools {
public:
    cLeftTools() = default;
    cLeftTools(const cLeftTools&) = delete;
    cLeftTools& operator=(const cLeftTools&) = delete;
    ~cLeftTools() { DropAll(); }

    // Keeps the window a tool's slot holds (a palette window, or the chara group window) and
    // clears the slot; one on screen stays there, disabled. A window that cannot be kept is
    // left in its slot. 1 when kept.
    int KeepPalette(int tool, cWndPalette*& slot, HWND owner);
    int KeepCharaGroup(cDlgCharaGroup*& slot, HWND owner);
    // Takes every window other keeps, after those kept here.
    void TakeFrom(cLeftTools& other);
    // Destroys the window kept first; 0 when none is kept.
    int DropOne();
    void DropAll();
    int Count() const { return (int)m_vKept.size(); }
    // Hides the kept windows that are on screen.
    void HideShown();
    // The window kept last for a tool, or null.
    HWND Window(int tool) const;

private:
    // Room for one more window in the list; 0 without memory.
    int MakeRoom();

    struct cKept {
        int tool;
        cWndPalette* palette;    // null for the chara group window
        cDlgCharaGroup* group;
    };
    static HWND WindowOf(const cKept& kept);
    std::vector<cKept> m_vKept;
};
