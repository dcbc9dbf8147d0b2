// How the stage editor reaches its chara group window, whose class belongs to the data
// editors: the executable installs these at start-up, as with the sound players. With none
// installed the stage editor has no group window and these do nothing.
#pragma once
#include <windows.h>

class cDlgCharaGroup;
class cWnd;

struct cCharaGroupHooks {
    // Makes the window over the stage editor window and opens it modeless, shown or hidden;
    // null when it could not be opened (the failure has been shown).
    cDlgCharaGroup* (*Open)(cWnd* stageWindow, int show);
    // Ticks the boxes of the groups in use on the stage.
    void (*Refresh)(cDlgCharaGroup* window);
    HWND (*Window)(const cDlgCharaGroup* window);
    // Closes the window and deletes it.
    void (*Close)(cDlgCharaGroup* window);
    // The window, hidden, stays with owner as its owner window while the stage editor window
    // goes (cDlg::LeaveOwner); 0 when it cannot. Null: it never stays.
    int (*Leave)(cDlgCharaGroup* window, HWND owner);
};

// Installs hooks (null: none); returns the previous ones.
const cCharaGroupHooks* SetCharaGroupHooks(const cCharaGroupHooks* hooks);

cDlgCharaGroup* OpenCharaGroup(cWnd* stageWindow, int show);
void RefreshCharaGroup(cDlgCharaGroup* window);
// The window's handle; null without a window.
HWND CharaGroupWindow(const cDlgCharaGroup* window);
// Closes and deletes the window the pointer holds, which is cleared first.
void CloseCharaGroup(cDlgCharaGroup*& window);
// 1 when the window stays, hidden, with owner as its owner window (the hook Leave).
int LeaveCharaGroup(cDlgCharaGroup* window, HWND owner);
