// The chip palette: placement, the view of the first chips, the selection frame and the
// click that makes the brush.
#include "editors/project/DlgWorldChipPalette.h"

#include <commctrl.h>

#include <algorithm>

#include "data/EditConfig.h"
#include "data/WorldMap.h"
#include "editors/project/DlgWorldMap.h"
#include "editors/project/WorldMapDraw.h"
#include "editors/project/WorldMapEditState.h"
#include "resources/WorldMapIds.h"

// Shows the first ten chips of the world map in a small window and turns a click into a brush of
// one chip. OnClick writes the selection and the brush to the shared WorldMapEditState, and
// OnMessage then calls OnDraw, which reads the selection back for the frame and the status text.
// The constructor sets the global pointer and the destructor clears it. The placement goes to
// EditConfig on WM_DESTROY and is read again when the next palette is constructed.
cDlgWorldChipPalette* WorldChipPalette = nullptr;

namespace {
// Cells are 32 pixels: five columns make 160, and the height runs from one row (32) to two (64).
const int kViewW = 160, kMinViewH = 32, kMaxViewH = 64;
const int kColumns = 5, kRows = 2;

const cEdWndPos& Placement()
{
    return EditConfig.m_WndPos[kWndPosWorldChip];
}

// Without a stored placement the palette opens right of the editor, 10 pixels below its top.
POINT InitialPos(cWnd* editor)
{
    if (Placement().m_bValid) return POINT{Placement().m_nX, Placement().m_nY};
    // Without an editor window the rectangle stays zero and the palette opens at 0, 10.
    RECT rc = {};
    if (editor && editor->m_hWnd) GetWindowRect(editor->m_hWnd, &rc);
    return POINT{rc.right, rc.top + 10};
}
}  // namespace

cDlgWorldChipPalette::cDlgWorldChipPalette(cDlgWorldMap* editor, cWndRegistry* registry)
    : cDlg(IDD_WORLD_CHIP_PALETTE, editor, WndDialog, registry, InitialPos(editor).x,
           InitialPos(editor).y)
{
    int height = kMaxViewH;
    // A stored height of 20 becomes 32 and one of 200 becomes 64; the stored width is not used.
    if (Placement().m_bValid) height = std::clamp((int)Placement().m_nHeight, kMinViewH, kMaxViewH);
    SetLayout(kViewW, height, kViewW, kMinViewH, kViewW, kMaxViewH, 0, 0, 0, 1, 0, 2);
    m_cgCanvas.m_Desc.Set(IDC_WCP_VIEW, kViewW, kMaxViewH);
    WorldChipPalette = this;
}

cDlgWorldChipPalette::~cDlgWorldChipPalette()
{
    // Destroyed here because a virtual call from the base destructor would no longer reach this
    // class's OnMessage, which saves the placement.
    Destroy();
    // A newer palette may already have put itself here, and its pointer must stay.
    if (WorldChipPalette == this) WorldChipPalette = nullptr;
}

void cDlgWorldChipPalette::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrl(m_cgCanvas);
    m_hStatus = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | CCS_BOTTOM, "", m_hWnd, IDC_WCP_STATUS);
    if (m_hStatus) SendMessageA(m_hStatus, SB_SIMPLE, TRUE, 0);
    // Needs the canvas control added above, since OnSize skips controls that have no window yet.
    OnSize();
    cDlgWorldMap::AddKeysTo(*this);
    DataToCtrls();
    // Set last: OnDraw does nothing before this.
    m_bInit = 1;
}

void cDlgWorldChipPalette::OnSize()
{
    if (m_cgCanvas.m_Ctrl.m_hWnd) {
        m_cgCanvas.m_Ctrl.Move(m_nViewX, m_nViewY);
        m_cgCanvas.m_Ctrl.Resize(m_nViewW, m_nViewH);
    }
    // The bar keeps its empty range: the palette always starts with chip 0.
    if (m_cgVScroll.m_Ctrl.m_hWnd) m_cgVScroll.m_Ctrl.SetPage(m_nViewH / 32);
}

void cDlgWorldChipPalette::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    if (WorldMapWindow && WorldMapWindow->PassOn(LOWORD(wParam))) return;
    if (LOWORD(wParam) == IDM_WCP_PEN) WorldMapEditState.SetTool(0);
}

void cDlgWorldChipPalette::OnClick(POINT pt)
{
    cWorldMapEditState& s = WorldMapEditState;
    // Tested before the division, which rounds towards zero: x = -5 would otherwise give column 0.
    if (pt.x < 0 || pt.y < 0 || pt.x >= m_nViewW || pt.y >= m_nViewH) return;
    // The point 70, 40 is column 2 of row 1 and gives 2 + 1 * 5 = 7.
    const int index = pt.x / 32 + pt.y / 32 * kColumns;
    s.m_nSelIndex = index;
    s.m_Brush[0][0] = index;
    s.m_nBrushW = s.m_nBrushH = 1;
}

LRESULT cDlgWorldChipPalette::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY:
        EditConfig.m_WndPos[kWndPosWorldChip].Set(m_nPosX, m_nPosY, m_nViewW, m_nViewH);
        SaveEditConfig();
        return 1;
    case WM_SIZE:
        OnSize();
        break;
    case WM_VSCROLL:
        if (m_cgVScroll.m_Ctrl.m_hWnd) m_nFirstRow = m_cgVScroll.m_Ctrl.GetPos();
        break;
    case WM_CLOSE:
        // The palette goes with the editor or with a change of layer.
        return 1;
    case WM_LBUTTONDOWN:
        // The short casts keep the sign of coordinates left of or above the client area.
        OnClick(POINT{(short)LOWORD(lParam) - m_nViewX, (short)HIWORD(lParam) - m_nViewY});
        break;
    default:
        if (!r) return 0;
    }
    if (hwnd == m_hWnd) OnDraw();
    return 1;
}

void cDlgWorldChipPalette::OnDraw()
{
    if (!m_bInit) return;
    const cWorldMapEditState& s = WorldMapEditState;
    cCtrlPicture& picture = m_cgCanvas.m_Ctrl;
    cDib& canvas = picture.m_Canvas;
    if (picture.m_Window.m_hDc && !canvas.IsEmpty()) {
        FillPaletteColour(canvas, 53);
        for (int n = 0; n < kRows * kColumns; n++) {
            const int index = m_nFirstRow * kColumns + n;
            if (index >= WorldMap.m_vChip.Size()) break;
            DrawWorldChip(canvas, n % kColumns * 32, n / kColumns * 32, index);
        }
        if (s.m_nSelIndex != -1 && canvas.SetPen(PS_SOLID, 2, 0xFF007F)) {
            canvas.Frame(s.m_nSelIndex % kColumns * 32, s.m_nSelIndex / kColumns * 32, 32, 32);
            canvas.DeletePen();
        }
        picture.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
    }
    if (m_hStatus) {
        cStr text;
        // An empty cell can be selected, so the index is checked against the chips; the text then
        // stays empty and clears the old one.
        if (s.m_nSelIndex >= 0 && s.m_nSelIndex < WorldMap.m_vChip.Size())
            text.Format("%d : %s", s.m_nSelIndex, WorldMap.m_vChip[(size_t)s.m_nSelIndex].m_strName.GetStr());
        SendMessageA(m_hStatus, SB_SETTEXTA, 255, (LPARAM)text.GetStr());
    }
}
