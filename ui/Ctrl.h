// cCtrl: the base of every control object bound to an item of a dialog template. A control
// never creates its window: it attaches to the item when the dialog initialises.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/Str.h"

class cDlg;

// m_nKind
enum {
    CtrlLabel = 0,
    CtrlButton = 1,
    CtrlEditVal = 2,
    CtrlEditStr = 3,
    CtrlPicture = 4,
    CtrlCheck = 5,
    CtrlCombo = 7,
    CtrlList = 8,
    CtrlSpin = 9,
    CtrlSlider = 10,
    CtrlScroll = 11
};

class cCtrl {
public:
    cCtrl();
    cCtrl(const cCtrl& other) = default;
    // Bindings are assigned while their vectors are sized: only the window and the id of
    // the base part travel, the rest stays with the element.
    cCtrl& operator=(const cCtrl& other);

    // Operations in slot order; the defaults do nothing unless noted.
    virtual ~cCtrl() {}
    virtual void Enable(int flag);  // EnableWindow
    virtual void DataToCtrl() {}
    virtual void CtrlToData() {}
    virtual void OnChange() {}
    virtual int OnNotify(WPARAM, LPARAM) { return 0; }  // non-zero: taken
    virtual int OnScroll(WPARAM, LPARAM) { return 0; }  // non-zero: taken
    virtual void Reserved() {}  // empty in every control; keeps the later slots in place
    virtual void Redraw() {}
    virtual void OnKillFocus() {}
    virtual void AfterCommand() {}
    virtual void OnKeyDown(int, LPARAM, int) {}

    void Attach(cDlg* dlg, int id);
    void UpdatePos();
    int Resize(int cx, int cy);
    void Move(int x, int y);
    int HitTest(POINT screenPoint) const;
    int Show(int flag);
    void RemoveStyle(DWORD bits);
    int HasStyle(DWORD bits) const;
    int IsEnabled() const { return !HasStyle(WS_DISABLED); }

    // Texts (window helpers).
    void SetText(const char* text);
    void SetTextStr(const char* text);  // at most 5119 bytes
    void GetText(cStr& out) const;      // at most 1023 bytes
    void SetDlgText(const cStr& str);

    // Check states, for check boxes bound or not.
    void SetCheck(int state);
    void SetCheck(char state);
    void SetCheck(unsigned char state);
    int GetCheck() const;

    HWND m_hWnd;
    WNDPROC m_lpfnOrgProc;
    cDlg* m_lpOwner;
    HWND m_hOwner;
    int m_nKind;
    uint16_t m_nId;
    int m_nScreenX, m_nScreenY;
    int m_nX, m_nY;
    int m_bBusy;
};
