// cWnd: the base of every window, dialog and property page: layout, placement, toolbar,
// accelerators, mouse state and the framework's message dispatch.
#pragma once
#include <windows.h>

#include "base/Dib.h"
#include "base/List.h"
#include "base/Str.h"
#include "ui/Mouse.h"
#include "ui/Rect.h"
#include "ui/ToolButton.h"

class cCtrl;
class cWndRegistry;

// m_nKind
enum {
    WndPlain = 0,
    WndDialog = 1,
    WndPage = 2
};

// Posted by a sizable window to itself when its client area left the layout's limits.
const UINT WM_KEEPSIZE = WM_USER + 1001;

// A requested position that was not given.
const int NoInitPos = -1000;

struct cAccelEntry {
    HACCEL m_hTable;
    HWND m_hTarget;  // the window itself, or a list box whose focus gates the table
};

class cWnd {
public:
    cWnd();
    cWnd(int x, int y);
    cWnd(cWnd* placeWnd, int center);
    cWnd(cCtrl* anchor, int center);
    cWnd(const cWnd&) = delete;
    cWnd& operator=(const cWnd&) = delete;

    // Operations in slot order; the destructor never destroys the window.
    virtual ~cWnd();
    virtual void OnIdle() {}
    virtual void OnCommand(WPARAM, LPARAM) {}
    virtual void OnMouseMove(WPARAM, LPARAM) {}
    virtual void OnLButtonDown(WPARAM, LPARAM) {}
    virtual void OnRButtonDown(WPARAM, LPARAM) {}
    virtual void OnLButtonDblClk(WPARAM, LPARAM) {}
    virtual void OnRButtonDblClk(WPARAM, LPARAM) {}
    virtual void OnLButtonUp(WPARAM, LPARAM) {}
    virtual void OnRButtonUp(WPARAM, LPARAM) {}
    // The derived class's own handler: calls WndProc first, then handles its messages.
    virtual LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }
    // The framework dispatch; 1 for the messages it handled.
    virtual LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void RedrawList() {}
    virtual void OnDraw() {}

    // Setup.
    void SetTemplate(int templateId, HWND hParent, cWndRegistry* registry);
    void SetLayout(int viewW, int viewH, int minViewW, int minViewH, int maxViewW, int maxViewH,
                   int style, int menu, int toolRows, int status, int reserved, int scrollBars);
    int AddAccel(HWND target, int tableId);
    // A table the caller made; it outlives the window (the window does not destroy it).
    int AddAccelTable(HWND target, HACCEL table);
    // Buttons with the common-control standard images; the caller's records are not changed.
    void AddToolButtons(const cToolButton* buttons, int count);
    // Buttons with images from a bitmap file of 16 x 15 images; nothing when it is missing.
    void AddToolButtonsFromFile(const cToolButton* buttons, int count, const char* path);
    // A tooltip for the button at index (-1: the last button added).
    void AddToolTip(const cToolButton* button, int index);

    // Geometry.
    void GetPos(int* out) const;
    cRect* GetClientRect(cRect* out) const;
    // Moves the window where asked, also partly off the screen: the placement a user gave a
    // window is left alone by the window's own later moves. Place keeps it on the work area.
    void MoveTo(int x, int y);
    void SetClientSize(int cx, int cy);
    // The first placement: beside the place window or anchor, at the initial position, or
    // where the dialog manager put it, on the work area of its monitor. Such a window is
    // kept there when the screen or its work area changes.
    void Place();
    void UpdateStyle();
    void AddStyle(DWORD bits);
    void RemoveStyle(DWORD bits);
    void Enable(int flag);
    int Show(int flag);
    void GetMinMaxInfo(MINMAXINFO* info) const;
    // The layout's insets are those of the window itself once it exists.
    void RecalcLayout();
    // A window with a sizing frame and a maximum: its size stays within the layout's limits.
    int IsSizable() const;
    void KeepSizingRect(int edge, RECT* rc) const;

    // Mouse and menus.
    int UpdateMouse(int anywhere, int mask);
    int ClickedActive();
    int PopupMenu(HMENU hMenu);

    void EndCommand() { m_bInCommand = 0; }

    int m_nKind;
    HWND m_hWnd;
    HINSTANCE m_hInst;
    int m_nTemplateId;
    HWND m_hParent;
    HWND m_hSheet;
    DLGPROC m_lpfnDlgProc;
    cWnd* m_lpRegKey;
    cWndRegistry* m_lpRegistry;
    cDib m_Dib;
    cDib m_Dib2;
    int m_nPosX, m_nPosY;
    int m_nViewX, m_nViewY, m_nViewW, m_nViewH;
    cMouse m_Mouse;
    POINT m_ptPopup;
    cMouse m_MouseInit;
    int m_bClickArmed;
    cRect m_rcLayout;
    cRect m_rcClient;
    cRect m_rcMin;
    cRect m_rcMax;
    cRect m_rcWindow;
    DWORD m_dwStyle;
    int m_bMenu;
    int m_nToolRows;
    int m_bStatus;
    int m_nLayoutReserved;
    int m_nScrollBars;  // bit 0 horizontal, bit 1 vertical view scroll bar
    HWND m_hToolBar;
    HWND m_hStatus;
    int m_nFrameL, m_nFrameR, m_nFrameT, m_nFrameB;
    HMENU m_hMenu;
    cList<cAccelEntry> m_lAccel;
    int m_bInit;
    int m_bInCommand;
    cStr m_strTrace;
    int m_bTrace;
    int m_nInitX, m_nInitY;
    cCtrl* m_lpAnchor;
    cWnd* m_lpPlaceWnd;
    int m_bCenter;

private:
    int m_bKeepSizePosted = 0;
    int m_bOnWorkArea = 0;  // placed on the work area by Place
    // A change of the screen passed the window over while it was minimised or maximised: its
    // normal place is looked at when it is restored to it.
    int m_bPlaceWhenRestored = 0;
    void Clear();
    // A change of the screen or of its work area: the window (and the registry's sheets) on it.
    void OnScreenChange();
    // A window restored to its normal size: where a change of the screen passed it over, onto
    // the work area.
    void OnRestored();
    void CheckClientLimits();
    void KeepFrameInLimits(const WINDOWPOS* pos);
    void KeepSize();
    void Trace(UINT msg, WPARAM wParam, LPARAM lParam) const;
    void AddButtonsWithImages(const cToolButton* buttons, int count, int imageOffset, int offsetSeparators);
};
