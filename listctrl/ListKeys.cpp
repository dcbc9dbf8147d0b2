// The list commands that come without the owner's buttons: keys in modal dialogs, accelerator
// tables and popup menus. Each reaches the owner as a WM_COMMAND with an id the list knows,
// and acts only in the list whose list box has the focus.
#include "listctrl/CtrlListBase.h"

#include "base/MessageBoxes.h"
#include "resources/ListIds.h"
#include "ui/Dlg.h"

namespace {

struct cListKey {
    int key;
    int needsCtrl;
};

// Cut, copy, paste, new, insert, clear, delete.
const cListKey ListKeys[kListCmdCount] = {
    {'X', 1}, {'C', 1}, {'V', 1}, {'I', 1}, {'I', 1}, {VK_DELETE, 0}, {VK_DELETE, 0},
};

struct cListIdSet {
    uint16_t accel[kListCmdCount];
    uint16_t menu[kListCmdCount];
};

// By mode (0 new and clear, 1 insert and delete) and type 1 to 4. The popup menus offer no
// new item in either mode.
const cListIdSet ListIdSets[2][4] = {
    {
        {{IDM_LIST1_CUT, IDM_LIST1_COPY, IDM_LIST1_PASTE, IDM_LIST1_NEW, 0, IDM_LIST1_CLEAR, 0},
         {IDM_POP1_CUT, IDM_POP1_COPY, IDM_POP1_PASTE, 0, 0, IDM_POP1_CLEAR, 0}},
        {{IDM_LIST2_CUT, IDM_LIST2_COPY, IDM_LIST2_PASTE, IDM_LIST2_NEW, 0, IDM_LIST2_CLEAR, 0},
         {IDM_POP2_CUT, IDM_POP2_COPY, IDM_POP2_PASTE, 0, 0, IDM_POP2_CLEAR, 0}},
        {{IDM_LIST3_CUT, IDM_LIST3_COPY, IDM_LIST3_PASTE, IDM_LIST3_NEW, 0, IDM_LIST3_CLEAR, 0},
         {IDM_POP3_CUT, IDM_POP3_COPY, IDM_POP3_PASTE, 0, 0, IDM_POP3_CLEAR, 0}},
        {{IDM_LIST4_CUT, IDM_LIST4_COPY, IDM_LIST4_PASTE, IDM_LIST4_NEW, 0, IDM_LIST4_CLEAR, 0},
         {IDM_POP4_CUT, IDM_POP4_COPY, IDM_POP4_PASTE, 0, 0, IDM_POP4_CLEAR, 0}},
    },
    {
        {{IDM_LIST1_CUT, IDM_LIST1_COPY, IDM_LIST1_PASTE, 0, IDM_LIST1_INSERT, 0,
          IDM_LIST1_DELETE},
         {IDM_POP1_CUT, IDM_POP1_COPY, IDM_POP1_PASTE, 0, IDM_POP1_INSERT, 0, IDM_POP1_DELETE}},
        {{IDM_LIST2_CUT, IDM_LIST2_COPY, IDM_LIST2_PASTE, 0, IDM_LIST2_INSERT, 0,
          IDM_LIST2_DELETE},
         {IDM_POP2_CUT, IDM_POP2_COPY, IDM_POP2_PASTE, 0, IDM_POP2_INSERT, 0, IDM_POP2_DELETE}},
        {{IDM_LIST3_CUT, IDM_LIST3_COPY, IDM_LIST3_PASTE, 0, IDM_LIST3_INSERT, 0,
          IDM_LIST3_DELETE},
         {IDM_POP3_CUT, IDM_POP3_COPY, IDM_POP3_PASTE, 0, IDM_POP3_INSERT, 0, IDM_POP3_DELETE}},
        {{IDM_LIST4_CUT, IDM_LIST4_COPY, IDM_LIST4_PASTE, 0, IDM_LIST4_INSERT, 0,
          IDM_LIST4_DELETE},
         {IDM_POP4_CUT, IDM_POP4_COPY, IDM_POP4_PASTE, 0, IDM_POP4_INSERT, 0, IDM_POP4_DELETE}},
    },
};

const cListIdSet* FindIdSet(int mode, int type)
{
    if (mode < 0 || mode > 1 || type < 1 || type > 4) return nullptr;
    return &ListIdSets[mode][type - 1];
}

void StoreIds(uint16_t* out, const uint16_t* ids)
{
    for (int i = 0; i < kListCmdCount; i++) out[i] = ids[i];
}

}  // namespace

int GetListIdSet(int mode, int type, uint16_t* accel, uint16_t* menu)
{
    const cListIdSet* set = FindIdSet(mode, type);
    if (!set) return 0;
    StoreIds(accel, set->accel);
    StoreIds(menu, set->menu);
    return 1;
}

// One key press runs one command: only the list with the focus sends, and only the first
// command whose id is set and whose key it is (with the constructor's ids Ctrl+I is new and
// Delete is clear, never both of a pair; two lists with the same ids never both act).
void cCtrlListBase::OnKeyDown(int key, LPARAM, int ctrlDown)
{
    if (!m_hWnd || !m_hOwner || GetFocus() != m_hWnd) return;
    for (int i = 0; i < kListCmdCount; i++) {
        if (!m_AccelId[i]) continue;
        if (ListKeys[i].needsCtrl && !ctrlDown) continue;
        if (key != ListKeys[i].key) continue;
        SendMessageA(m_hOwner, WM_COMMAND, m_AccelId[i], 0);
        return;
    }
}

int cCtrlListBase::RunCommand(int cmd)
{
    switch (cmd) {
    case ListCut:
        return Cut();
    case ListCopy:
        return Copy();
    case ListPaste:
        return Paste();
    case ListNew:
        return New();
    case ListInsert:
        return Insert();
    case ListClear:
        return Clear();
    case ListDelete:
        return Delete(-1, 0);
    }
    return 0;
}

int cCtrlListBase::RunCommandId(WPARAM wParam, const uint16_t* ids)
{
    if (!m_hWnd || GetFocus() != m_hWnd) return 0;
    int id = LOWORD(wParam);
    if (!id) return 0;
    for (int i = 0; i < kListCmdCount; i++)
        if (ids[i] == id) return RunCommand(i);
    return 0;
}

int cCtrlListBase::OnAccelCommand(WPARAM wParam)
{
    return RunCommandId(wParam, m_AccelId);
}

int cCtrlListBase::OnMenuCommand(WPARAM wParam)
{
    return RunCommandId(wParam, m_MenuId);
}

int cCtrlListBase::SetCommandIds(int accelTable, int menuId, int mode, int type)
{
    int accel = SetAccelByType(accelTable, mode, type);
    int menu = SetMenuByType(menuId, mode, type);
    return accel && menu;
}

int cCtrlListBase::SetAccelByType(int accelTable, int mode, int type)
{
    if (m_lpOwner) m_lpOwner->AddAccel(m_hWnd, accelTable);
    const cListIdSet* set = FindIdSet(mode, type);
    if (!set) {
        DebugErrorBox("アクセラレータのIDが用意されていません！");
        return 0;
    }
    StoreIds(m_AccelId, set->accel);
    return 1;
}

int cCtrlListBase::SetMenuByType(int menuId, int mode, int type)
{
    LoadPopup(menuId);
    const cListIdSet* set = FindIdSet(mode, type);
    if (!set) {
        DebugErrorBox("ポップアップメニューのIDが用意されていません！");
        return 0;
    }
    StoreIds(m_MenuId, set->menu);
    return 1;
}

// A menu loaded before is destroyed: the control owns the one it shows.
void cCtrlListBase::LoadPopup(int menuId)
{
    if (m_hMenuRes) DestroyMenu(m_hMenuRes);
    m_hMenuRes = nullptr;
    m_hPopup = nullptr;
    HINSTANCE instance = m_lpOwner ? m_lpOwner->m_hInst : GetModuleHandleA(nullptr);
    m_hMenuRes = LoadMenuA(instance, MAKEINTRESOURCEA(menuId));
    if (m_hMenuRes) m_hPopup = GetSubMenu(m_hMenuRes, 0);
}

void cCtrlListBase::SetAccel(int accelTable, int cut, int copy, int paste, int newId, int insert,
                             int clear, int del)
{
    if (m_lpOwner) m_lpOwner->AddAccel(m_hWnd, accelTable);
    SetAccelIds(cut, copy, paste, newId, insert, clear, del);
}

void cCtrlListBase::SetMenu(int menuId, int cut, int copy, int paste, int newId, int insert,
                            int clear, int del)
{
    LoadPopup(menuId);
    SetMenuIds(cut, copy, paste, newId, insert, clear, del);
}

static void StoreSeven(uint16_t* out, int cut, int copy, int paste, int newId, int insert,
                       int clear, int del)
{
    const int ids[kListCmdCount] = {cut, copy, paste, newId, insert, clear, del};
    for (int i = 0; i < kListCmdCount; i++) out[i] = (uint16_t)ids[i];
}

void cCtrlListBase::SetAccelIds(int cut, int copy, int paste, int newId, int insert, int clear,
                                int del)
{
    StoreSeven(m_AccelId, cut, copy, paste, newId, insert, clear, del);
}

void cCtrlListBase::SetMenuIds(int cut, int copy, int paste, int newId, int insert, int clear,
                               int del)
{
    StoreSeven(m_MenuId, cut, copy, paste, newId, insert, clear, del);
}

int cCtrlListBase::PopupAt(POINT screenPoint)
{
    if (!SelectAtPoint(screenPoint)) return 0;
    if (m_hPopup)
        TrackPopupMenu(m_hPopup, TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, m_hOwner,
                       nullptr);
    return 1;
}

// The keyboard's popup stands at the current line's left end, brought into view first, or at
// the list's top-left corner when there is no current line.
POINT cCtrlListBase::CurrentLinePoint()
{
    POINT pt = {0, 0};
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    const int line = m_nCurSel;
    if (line >= 0 && line < GetCount()) {
        RECT item = {};
        if (Lb(LB_GETITEMRECT, (WPARAM)line, (LPARAM)&item) != LB_ERR &&
            (item.top < client.top || item.bottom > client.bottom)) {
            Lb(LB_SETTOPINDEX, (WPARAM)line);
            m_nTopIndex = (int)Lb(LB_GETTOPINDEX);
        }
        if (Lb(LB_GETITEMRECT, (WPARAM)line, (LPARAM)&item) != LB_ERR) {
            pt.x = item.left;
            pt.y = item.bottom;
        }
    }
    if (pt.y > client.bottom) pt.y = client.bottom;
    ClientToScreen(m_hWnd, &pt);
    return pt;
}

int cCtrlListBase::OnContextMenu(WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd) return 0;
    const POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (pt.x != -1 || pt.y != -1) return PopupAt(pt);
    // The context-menu key or Shift+F10, typed into this list.
    if ((HWND)wParam != m_hWnd || !IsWindowEnabled(m_hWnd) || !IsWindowVisible(m_hWnd))
        return 0;
    SetFocus(m_hWnd);  // the popup commands act only on the list with the focus
    const POINT at = CurrentLinePoint();
    if (m_hPopup) TrackPopupMenu(m_hPopup, TPM_RIGHTBUTTON, at.x, at.y, 0, m_hOwner, nullptr);
    return 1;
}
