// cCtrlScroll: a SCROLLBAR item, or the standard scroll bar of a window, with its range,
// page and position; cgScroll binds it.
#pragma once
#include <cstdint>

#include "ui/Ctrl.h"

struct cDescScroll {
    uint16_t m_nId;
    HWND* m_lphTarget;  // the window whose standard bar is meant; null: the item itself
    int m_nBar;         // SB_HORZ or SB_VERT of the target
    int m_nSpare;       // not read
    int m_nMin;
    int m_nMax;
    int m_nPage;
    int m_bRedraw;
};

class cCtrlScroll : public cCtrl {
public:
    cCtrlScroll() { m_nKind = CtrlScroll; }
    cCtrlScroll(const cCtrlScroll&) = default;
    cCtrlScroll& operator=(const cCtrlScroll&) = default;
    ~cCtrlScroll() override;

    void Attach(cDlg* dialog, const cDescScroll* desc);
    int GetPos() const;
    void SetPos(int pos);
    void SetRange(int min, int max);
    void SetPage(int page);
    // Moves the item's own bar by delta; 1 when the position changed.
    int Scroll(int delta);
    // Moves the item's own bar by delta; the position after the system clamped it.
    int Step(int delta);

    HWND* m_lphTarget = nullptr;  // read at each call: the target may be created later
    int m_nBar = SB_CTL;
    int m_nSpare = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nPage = 0;
    int m_bRedraw = 0;

private:
    HWND BarWindow(int* bar) const;
};

struct cgScroll {
    cCtrlScroll m_Ctrl;
    cDescScroll m_Desc;
};

extern const char* const kScrollProp;  // "CTRL_SCROLL_CLASS"
LRESULT CALLBACK ScrollSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
