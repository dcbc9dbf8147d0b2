// cDlg view scroll bars: attached from the layout, kept beside the view, moved by keys and
// by dragging past the view's edges.
#include "ui/Dlg.h"

#include <algorithm>

#include "resources/CommonIds.h"

// Keeps the view's scroll bars along its bottom and right edges and turns keys, bar messages and
// drags into bar positions. Attaching binds the bars that m_nScrollBars asks for, bit 1 horizontal
// and bit 2 vertical. Keys move no bar directly: they are posted to the dialog as scroll messages.
// ScrollView redraws when the position has changed, while AutoScroll only hands the new position
// back. The control ids and drag counters are shared by all dialogs.
static int HScrollCtrlId = IDC_VIEW_HSCROLL;
static int VScrollCtrlId = IDC_VIEW_VSCROLL;

// Bars already attached keep their old ids, since AttachBar copies the id into the descriptor.
void SetScrollCtrlIds(int horizontalId, int verticalId)
{
    HScrollCtrlId = horizontalId;
    VScrollCtrlId = verticalId;
}

static void ResetBar(cgScroll& bar)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    SetScrollInfo(bar.m_Ctrl.m_hWnd, SB_CTL, &si, TRUE);
}

// The bars lie outside the view rectangle: a 320 by 240 view at (10, 10) gets its horizontal bar
// at (10, 250) and its vertical one at (330, 10).
void cDlg::PlaceViewScrollBars(int resetPos)
{
    if ((m_nScrollBars & 1) && m_cgHScroll.m_Ctrl.m_hWnd) {
        cCtrlScroll& bar = m_cgHScroll.m_Ctrl;
        bar.Move(m_nViewX, m_nViewY + m_nViewH);
        bar.UpdatePos();
        bar.Resize(m_nViewW, GetSystemMetrics(SM_CYHSCROLL));
        if (resetPos) ResetBar(m_cgHScroll);
    }
    if ((m_nScrollBars & 2) && m_cgVScroll.m_Ctrl.m_hWnd) {
        cCtrlScroll& bar = m_cgVScroll.m_Ctrl;
        bar.Move(m_nViewX + m_nViewW, m_nViewY);
        bar.UpdatePos();
        bar.Resize(GetSystemMetrics(SM_CXVSCROLL), m_nViewH);
        if (resetPos) ResetBar(m_cgVScroll);
    }
}

// With 20 columns in a 320-pixel view the range is 0 to 19 and the page 10, so Windows stops the
// thumb at 19 - 10 + 1 = 10, where the last column is just in view. The position is read last
// because a new range or page can pull it back. An output whose bar has no window stays untouched.
void cDlg::FitCellView(int columns, int rows, int32_t* scrollX, int32_t* scrollY)
{
    if (m_cgCanvas.m_Ctrl.m_hWnd) {
        m_cgCanvas.m_Ctrl.Move(m_nViewX, m_nViewY);
        m_cgCanvas.m_Ctrl.Resize(m_nViewW, m_nViewH);
    }
    if (m_cgHScroll.m_Ctrl.m_hWnd) {
        m_cgHScroll.m_Ctrl.SetRange(0, std::max(0, columns - 1));
        m_cgHScroll.m_Ctrl.SetPage(m_nViewW / 32);
        *scrollX = m_cgHScroll.m_Ctrl.GetPos();
    }
    if (m_cgVScroll.m_Ctrl.m_hWnd) {
        m_cgVScroll.m_Ctrl.SetRange(0, std::max(0, rows - 1));
        m_cgVScroll.m_Ctrl.SetPage(m_nViewH / 32);
        *scrollY = m_cgVScroll.m_Ctrl.GetPos();
    }
}

static void AttachBar(cDlg* dlg, cgScroll& bar, int id, int which)
{
    bar.m_Desc = cDescScroll();
    bar.m_Desc.m_nId = (uint16_t)id;
    bar.m_Desc.m_nBar = which;
    bar.m_Ctrl.Attach(dlg, &bar.m_Desc);
    dlg->m_vCtrl.push_back(&bar.m_Ctrl);
}

// Placing comes after attaching because it skips bars without a window.
void cDlg::AttachViewScrollBars()
{
    if (m_nScrollBars & 1) AttachBar(this, m_cgHScroll, HScrollCtrlId, SB_HORZ);
    if (m_nScrollBars & 2) AttachBar(this, m_cgVScroll, VScrollCtrlId, SB_VERT);
    PlaceViewScrollBars(1);
}

// One switch serves both bars, as the left and right codes have the same values as the up and down
// ones. Other codes leave the position as it was.
void cDlg::ScrollView(cgScroll& bar, WPARAM wParam)
{
    HWND window = bar.m_Ctrl.m_hWnd;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    GetScrollInfo(window, SB_CTL, &si);
    int old = si.nPos;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: si.nPos -= 1; break;
    case SB_LINEDOWN: si.nPos += 1; break;
    case SB_PAGEUP: si.nPos -= (int)si.nPage; break;
    case SB_PAGEDOWN: si.nPos += (int)si.nPage; break;
    case SB_THUMBTRACK: si.nPos = si.nTrackPos; break;
    case SB_TOP: si.nPos = si.nMin; break;
    case SB_BOTTOM: si.nPos = si.nMax; break;
    }
    si.fMask = SIF_POS;
    SetScrollInfo(window, SB_CTL, &si, TRUE);
    GetScrollInfo(window, SB_CTL, &si);  // the system has clamped it into the range
    // A page down at the end of the range is clamped back to the old position and draws nothing.
    if (si.nPos != old) OnDraw();
}

namespace {
struct sScrollKey {
    WPARAM key;
    UINT msg;
    WORD code;
    int vertical;
};

// End and Home move sideways by a page, not to the ends of the range.
const sScrollKey ScrollKeys[] = {
    {VK_PRIOR, WM_VSCROLL, SB_PAGEUP, 1},     {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN, 1},
    {VK_END, WM_HSCROLL, SB_PAGERIGHT, 0},    {VK_HOME, WM_HSCROLL, SB_PAGELEFT, 0},
    {VK_LEFT, WM_HSCROLL, SB_LINELEFT, 0},    {VK_UP, WM_VSCROLL, SB_LINEUP, 1},
    {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT, 0},  {VK_DOWN, WM_VSCROLL, SB_LINEDOWN, 1},
};
}  // namespace

void cDlg::OnKeyDown(WPARAM key, LPARAM lParam)
{
    for (const sScrollKey& entry : ScrollKeys) {
        if (entry.key != key) continue;
        int bit = entry.vertical ? 2 : 1;
        const cgScroll& bar = entry.vertical ? m_cgVScroll : m_cgHScroll;
        HWND window = (m_nScrollBars & bit) ? bar.m_Ctrl.m_hWnd : nullptr;
        PostMessageA(m_hWnd, entry.msg, entry.code, (LPARAM)window);
    }
    // Modeless windows get their key commands through accelerators instead.
    if (m_bModeless) return;
    // The size is read again on each pass, so the loop stops if a handler ends the dialog: End
    // empties m_vCtrl.
    for (size_t i = 0; i < m_vCtrl.size(); i++)
        m_vCtrl[i]->OnKeyDown((int)key, lParam, HookCtrlDown);
}

// Within 32 pixels outside the view the bar moves on every 8th call, farther out on every
// call; each side keeps its own count.
static int DragCounters[4];  // left, right, top, bottom

// At 10 pixels outside, calls 1 to 7 only count and the 8th steps; at 33 each call steps.
static void DragSide(int side, int outside, cgScroll& bar, int delta, int* out)
{
    if (++DragCounters[side] < 8 && outside <= 32) return;
    DragCounters[side] = 0;
    if (!bar.m_Ctrl.m_hWnd) return;
    *out = bar.m_Ctrl.Step(delta);
}

// The right and bottom edges count as outside from distance 0, the left and top from 1. Both axes
// can step in one call, so a corner scrolls diagonally.
void cDlg::AutoScroll(int* outX, int* outY)
{
    int x = m_Mouse.x, y = m_Mouse.y;
    if (x < 0) DragSide(0, -x, m_cgHScroll, -1, outX);
    if (x >= m_nViewW) DragSide(1, x - m_nViewW, m_cgHScroll, 1, outX);
    if (y < 0) DragSide(2, -y, m_cgVScroll, -1, outY);
    if (y >= m_nViewH) DragSide(3, y - m_nViewH, m_cgVScroll, 1, outY);
}

// A count of 5 left by one drag would make the next step on its 3rd call.
void ResetAutoScroll()
{
    for (int& counter : DragCounters) counter = 0;
}
