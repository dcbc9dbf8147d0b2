// The hidden tool windows of a stage editor window that has gone. Wine takes milliseconds to
// destroy a window, the chara group window with its 60 buttons 15 to 30: a rebuild
// leaves the tool windows the user does not see standing, hidden and owned by the main
// window, and the new stage editor window destroys each just before it makes its own of the
// same kind (after its map is drawn), or when it goes itself.
#pragma once
#include <windows.h>

#include "editors/stage/ToolWindows.h"

class cWndPalette;
class cDlgCharaGroup;

class cLeftTools {
public:
    cLeftTools() = default;
    cLeftTools(const cLeftTools&) = delete;
    cLeftTools& operator=(const cLeftTools&) = delete;
    ~cLeftTools() { DropAll(); }

    // Keeps the hidden window a tool's slot holds (a palette window, or the chara group
    // window for ToolCharaGroup) and clears the slot; a window that cannot stay (it shows)
    // is left in its slot. 1 when kept.
    int KeepPalette(int tool, cWndPalette*& slot, HWND owner);
    int KeepCharaGroup(cDlgCharaGroup*& slot, HWND owner);
    // Takes every window other keeps; of a tool both keep, the one kept here goes now.
    void TakeFrom(cLeftTools& other);
    // Destroys the window kept for a tool, if any.
    void Drop(int tool);
    void DropAll();
    // The window kept for a tool, or null.
    HWND Window(int tool) const;

private:
    cWndPalette* m_lpPalette[ToolWndCount] = {};  // the slot of ToolCharaGroup stays empty
    cDlgCharaGroup* m_lpGroup = nullptr;
};
