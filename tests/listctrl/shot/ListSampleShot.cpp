// The list sample for a look at it: a numbered multiple-selection list of twelve charas with
// three lines selected, the end line, and the list's popup menu open on a selected line. It
// stays open until it is ended.
#include <windows.h>

#include <commctrl.h>

#include "ListSampleDialog.h"
#include "ListSampleIds.h"
#include "Watchdog.h"
#include "resources/ListIds.h"

static cDlgListSample* Sample = nullptr;

static void CALLBACK OpenPopup(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    KillTimer(hwnd, id);
    cCtrlListBase& list = Sample->m_cgMulti.m_Ctrl;
    RECT item = {};
    SendMessageA(list.m_hWnd, LB_GETITEMRECT, 4, (LPARAM)&item);
    POINT pt = {item.left + 40, (item.top + item.bottom) / 2};
    ClientToScreen(list.m_hWnd, &pt);
    list.PopupAt(pt);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    InitCommonControls();
    cDlgListSample dlg;
    Sample = &dlg;
    const char* names[] = {"スライム", "ゴブリン", "コウモリ", "ドラゴン", "魔法使い",
                           "騎士",     "盗賊",     "ゴーレム", "幽霊",     "吸血鬼",
                           "宝箱",     "勇者"};
    for (const char* name : names) dlg.m_vMulti.push_back(name);
    dlg.m_vSingle = {"草原", "洞窟", "城"};
    dlg.m_MultiIds = {IDR_LIST_ACCEL_T1M1, IDR_LIST_MENU_T1M1, 1, 1};
    dlg.m_bLockTarget = 1;
    dlg.m_fnScript = [](cDlgListSample& d) {
        cCtrlListBase& list = d.m_cgMulti.m_Ctrl;
        for (int line : {2, 3, 4}) SendMessageA(list.m_hWnd, LB_SETSEL, TRUE, line);
        SendMessageA(list.m_hWnd, LB_SETSEL, FALSE, 0);
        SendMessageA(list.m_hWnd, LB_SETCARETINDEX, 4, 0);
        list.OnSelChange();
        d.UpdateCtrlsExcept(0, &list);
        d.RedrawList();
        StopWatchdog(d.m_hWnd);  // it stays until ended
        SetTimer(d.m_hWnd, 1, 500, OpenPopup);
    };
    dlg.DoModal(0);
    return 0;
}
