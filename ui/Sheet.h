// cSheet: a modeless Win32 property sheet whose pages are cDlg objects of kind 2. A derived
// sheet creates its pages, lists them in m_vPages, registers itself and calls Create.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "base/Vec.h"

class cDlg;
class cWnd;
class cWndRegistry;

class cSheet {
public:
    cSheet(int modeless, cWnd* owner, cWndRegistry* registry);
    cSheet(const cSheet&) = delete;
    cSheet& operator=(const cSheet&) = delete;
    // Leaves the registry; a window still open is closed here so that it cannot outlive
    // the pages the derived sheet has already deleted.
    virtual ~cSheet();

    // Builds and shows the sheet; 0 when it could not be made.
    int Create();
    void DestroyWnd(int tag);
    void SelectPage(int index);
    int GetCurPage() const;
    void RedrawCurPage();
    void SetStyleBits(DWORD bits);
    void ClearStyleBits(DWORD bits);

    int m_bModeless;
    HWND m_hOwner;
    cWnd* m_lpOwner;
    cSheet* m_lpRegKey;
    cWndRegistry* m_lpRegistry;
    cVec<cDlg*> m_vPages;
    HPROPSHEETPAGE* m_lpPageHandles;
    HWND m_hWnd;
};

int CALLBACK SheetCallback(HWND hwnd, UINT message, LPARAM lParam);
