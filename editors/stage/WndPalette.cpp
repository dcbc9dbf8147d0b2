// The palette window: placement and size, toolbar, scrolling, drawing and the mouse.
#include "editors/stage/WndPalette.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "data/CommonPalette.h"
#include "data/EditConfig.h"
#include "draw/CellDraw.h"
#include "editors/stage/EntryPlaces.h"
#include "editors/stage/PaletteKinds.h"
#include "editors/stage/StageToolTable.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/PaletteIds.h"
#include "resources/StageEditIds.h"
#include "ui/BarHeights.h"
#include "ui/WndRegistry.h"
#include "ui/WorkArea.h"

namespace {
const char* const kTitles[2][3] = {
    {"[コモン]ブロックパレット", "[コモン]キャラパレット", "[コモン]アイテムパレット"},
    {"[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット"},
};
const int kModeIds[2] = {IDM_RCLICK_EDIT, IDM_RCLICK_MENU};
const int kViewW = 256, kDefaultViewH = 960, kMinViewH = 32;

int ValidSide(int side)
{
    return side ? PaletteSideStage : PaletteSideCommon;
}

int ValidKind(int kind)
{
    return kind >= 0 && kind <= 2 ? kind : 0;
}

cEdWndPos& Placement(int side, int kind)
{
    return EditConfig.m_WndPos[kWndPosBlockCommon + 2 * ValidKind(kind) + ValidSide(side)];
}

// The height of the work area the window stands on (the primary one before it exists).
int WorkAreaHeight(HWND hwnd)
{
    RECT rc = {};
    if (hwnd) GetWindowRect(hwnd, &rc);
    const RECT work = WorkAreaNear(rc);
    return work.bottom - work.top;
}
}  // namespace

cWndPalette::cWndPalette(int templateId, cWndStageEdit* stageWindow, int runKind,
                         cWndRegistry* registry, int side, int kind)
    : cDlg(templateId, stageWindow, runKind, registry), m_lpStageWnd(stageWindow)
{
    m_bStage = ValidSide(side);
    m_nKind = ValidKind(kind);
    switch (m_nKind) {
    case 0: m_lpBlockList = m_bStage ? &Stage.m_vBlock : &CommonPalette.m_vBlock; break;
    case 1: m_lpCharaList = m_bStage ? &Stage.m_vChara : &CommonPalette.m_vChara; break;
    case 2: m_lpItemList = m_bStage ? &Stage.m_vItem : &CommonPalette.m_vItem; break;
    }
    m_lpWndPos = &Placement(m_bStage, m_nKind);
    int viewH = kDefaultViewH;
    if (m_lpWndPos->m_bValid) viewH = std::max(kMinViewH, std::min((int)m_lpWndPos->m_nHeight, kDefaultViewH));
    m_nUserViewH = viewH;
    SetLayout(kViewW, viewH, kViewW, kMinViewH, kViewW, kDefaultViewH, 0, 1, 1, 1, 0, 2);
    // The window opens no taller than its rows, so that its placement sees its true size.
    FitHeight();
    m_rcClient.bottom = std::max(m_rcMin.bottom, std::min((int)m_rcClient.bottom, (int)m_rcMax.bottom));
    m_rcLayout = m_rcClient;
    RecalcLayout();
    int x = 0, y = 0;
    if (m_lpWndPos->m_bValid) {
        x = m_lpWndPos->m_nX;
        y = m_lpWndPos->m_nY;
    } else {
        RECT stage = {};
        if (stageWindow && stageWindow->m_hWnd) GetWindowRect(stageWindow->m_hWnd, &stage);
        const int stageClientW = stageWindow ? stageWindow->m_rcClient.right - stageWindow->m_rcClient.left : 0;
        x = stage.left + stageClientW + 8;
        y = stage.top + 8;
        if (m_bStage) {
            cWndPalette* twin = stageWindow ? stageWindow->PaletteWindow(PaletteSideCommon, m_nKind) : nullptr;
            RECT above = {};
            if (twin && twin->m_hWnd) GetWindowRect(twin->m_hWnd, &above);
            y = stage.top + (above.bottom - above.top) + 8;
        }
    }
    m_nInitX = x;
    m_nInitY = y;
    m_cgCanvas.m_Desc.Set(IDC_PALETTE_CANVAS, kViewW, kDefaultViewH);
}

cWndPalette::~cWndPalette()
{
    CloseDataWindows(m_DataSlots);
    Destroy();
    if (m_hPopupMenu) DestroyMenu(m_hPopupMenu);
}

int cWndPalette::LeaveStageWindow(HWND owner)
{
    if (!m_hWnd) return 0;
    CloseDataWindows(m_DataSlots);
    if (!LeaveOwner(owner)) return 0;
    m_lpStageWnd = nullptr;
    // The next window of this kind opens where this one stood, whenever this one goes.
    if (m_lpWndPos) m_lpWndPos->Set(m_nPosX, m_nPosY, m_nViewW, m_nUserViewH);
    m_lpWndPos = nullptr;
    return 1;
}

void cWndPalette::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The menu bar first, so that the base sizes the client area under it.
    m_hMenu = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_PALETTE_MENU));
    if (m_hMenu) SetMenu(m_hWnd, m_hMenu);
    cDlg::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, kTitles[m_bStage][m_nKind]);
    m_hStatus = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, "DLG_PLT",
                                    m_hWnd, IDC_PALETTE_STATUS);
    if (m_hStatus) SendMessageA(m_hStatus, SB_SIMPLE, TRUE, 0);
    AddToolBar();
    CheckToolButton(StageEditState.m_nTool);
    CheckRightClickButton(StageEditState.m_nRClickMode);
    UpdateStyle();
    Resize();
    // Its size settled with the bars, the window opens on the work area whole.
    KeepOnWorkArea(m_hWnd);
    AddCtrl(m_cgCanvas);
    m_cgCanvas.m_Ctrl.Move(m_nViewX, m_nViewY);
    m_cgCanvas.m_Ctrl.Resize(m_nViewW, m_nViewH);
    AddAccel(m_hWnd, IDR_STAGE_ACCEL);
    DataToCtrls();
    m_hPopupMenu = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_PALETTE_POPUP));
    m_bInit = 1;
}

void cWndPalette::AddToolBar()
{
    m_hToolBar = CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE, IDC_PALETTE_TOOLBAR, 0, nullptr, 0,
                                 nullptr, 0, 16, 15, 16, 15, sizeof(TBBUTTON));
    if (!m_hToolBar) return;
    const BYTE group = TBSTYLE_CHECKGROUP;
    std::vector<cToolButton> tools((size_t)StageToolCount);
    for (int i = 0; i < StageToolCount; i++)
        tools[(size_t)i].Set(i, StageToolTable[i].m_nCommandId, TBSTATE_ENABLED, group, StageToolTable[i].m_lpLabel);
    cToolButton separator[1], modes[2];
    separator[0].Set(0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, "");
    modes[0].Set(0, IDM_RCLICK_EDIT, TBSTATE_ENABLED, group, "右クリックでパレットデータの編集");
    modes[1].Set(1, IDM_RCLICK_MENU, TBSTATE_ENABLED, group, "右クリックでメニュー");
    AddToolButtonsFromFile(tools.data(), StageToolCount, "e_bmp\\ToolBar_Pen.bmp");
    AddToolButtons(separator, 1);
    AddToolButtonsFromFile(modes, 2, "e_bmp\\ToolBar_PltEdit.bmp");
}

int cWndPalette::GetDataCount() const
{
    int count = 0;
    ForKind([&](const auto& list) { count = list.Size(); });
    return count;
}

int cWndPalette::Rows() const
{
    return (GetDataCount() - 1) / kColumns + 1;
}

// The tallest client area shows every row between toolbar and status bar, and no more than
// the work area holds with the window's frame around it. The window stays where it stands.
void cWndPalette::FitHeight()
{
    int height = Rows() * kCell + m_nViewY + (m_bStatus ? StatusBarHeight : 0);
    const int room = WorkAreaHeight(m_hWnd) - m_nFrameT - m_nFrameB;
    if (room > 0 && height > room) height = room;
    m_rcMax.bottom = height;
}

// The user's height, as far as the rows reach: a list that grows shows more rows again.
void cWndPalette::Resize()
{
    FitHeight();
    if (!m_hWnd) return;
    const int bars = (m_rcClient.bottom - m_rcClient.top) - m_nViewH;
    m_rcClient.bottom = m_rcClient.top + std::max(m_rcMin.bottom, std::min(m_nUserViewH + bars, (int)m_rcMax.bottom));
    RecalcLayout();
    m_bFitting = 1;
    MoveTo(m_nPosX, m_nPosY);
    m_bFitting = 0;
    if (m_cgVScroll.m_Ctrl.m_hWnd) {
        m_cgVScroll.m_Ctrl.SetRange(0, Rows() - 1);
        m_cgVScroll.m_Ctrl.SetPage(m_nViewH / kCell);
        SetScrollRow(m_cgVScroll.m_Ctrl.GetPos());
    }
}

void cWndPalette::SetScrollRow(int row)
{
    m_nScrollRow = std::max(0, row);
}

// A turn away from the user scrolls up by its whole notches, toward the user down by them.
void cWndPalette::OnWheel(WPARAM wParam)
{
    const int notches = (short)HIWORD(wParam) / WHEEL_DELTA;
    if (!notches || !m_cgVScroll.m_Ctrl.m_hWnd) return;
    m_cgVScroll.m_Ctrl.Scroll(-notches);
    SetScrollRow(m_cgVScroll.m_Ctrl.GetPos());
}

// A taller window shows the last row at its bottom rather than space past it. A size the
// window did not give itself is the user's.
void cWndPalette::OnSizeMessage()
{
    if (m_bInit && !m_bFitting && m_hWnd && !IsIconic(m_hWnd)) m_nUserViewH = std::max(kMinViewH, (int)m_nViewH);
    if (m_cgCanvas.m_Ctrl.m_hWnd) {
        m_cgCanvas.m_Ctrl.Move(m_nViewX, m_nViewY);
        m_cgCanvas.m_Ctrl.Resize(m_nViewW, m_nViewH);
    }
    const int clientH = m_rcClient.bottom - m_rcClient.top;
    if (m_nScrollRow * kCell + clientH >= MaxClientHeight())
        SetScrollRow((MaxClientHeight() - clientH) / kCell);
    if (m_cgVScroll.m_Ctrl.m_hWnd) {
        m_cgVScroll.m_Ctrl.SetPage(m_nViewH / kCell);
        m_cgVScroll.m_Ctrl.SetPos(m_nScrollRow);
        SetScrollRow(m_cgVScroll.m_Ctrl.GetPos());
    }
}

int cWndPalette::CellAt(int clientX, int clientY) const
{
    const int x = clientX - m_nViewX, y = clientY - m_nViewY;
    if (x < 0 || y < 0 || x >= kColumns * kCell) return -1;
    return x / kCell + (y / kCell + m_nScrollRow) * kColumns;
}

int cWndPalette::ViewCellOf(int index) const
{
    const int row = index / kColumns - m_nScrollRow;
    if (index < 0 || row < 0 || row >= kMaxRows) return -1;
    return row * kColumns + index % kColumns;
}

void cWndPalette::SelectCell(int cell)
{
    if (cell < 0 || cell >= GetDataCount()) return;
    StageEditState.m_nSelSide = m_bStage;
    StageEditState.m_nSelIndex = cell;
    PickSelection();
}

// A placed entry inherits by default from the very palette entry it was picked from
// (BrushFromPaletteEntry, which the closing of a data window shares).
void cWndPalette::PickSelection()
{
    cStageEditState& s = StageEditState;
    if (s.m_nSelIndex == -1) return;
    ForKind([&](auto& list) {
        typedef typename std::decay_t<decltype(list)>::value_type T;
        if (list.empty()) return;
        cVec<T>& brush = cPaletteKind<T>::Brush();
        if (brush.empty()) brush.Reset(1);
        if (s.m_nSelIndex < 0 || s.m_nSelIndex >= list.Size()) {
            s.m_nSelIndex = 0;
            brush[0] = list[0];
        } else {
            BrushFromPaletteEntry(m_nKind, s.m_nSelSide, s.m_nSelIndex);
        }
    });
    s.m_nBrushW = s.m_nBrushH = 1;
}

void cWndPalette::OnLButtonDown(WPARAM, LPARAM lParam)
{
    SelectCell(CellAt((short)LOWORD(lParam), (short)HIWORD(lParam)));
    OnDraw();
}

// Entry 0 opens nothing, nor does a cell past the last entry. The data window marks the
// stage or the palette modified when it writes a change: one closed by Cancel or Esc leaves
// both unmodified; so do the popup menu's commands, which mark only when they change the list.
void cWndPalette::OnRButtonDown(WPARAM, LPARAM lParam)
{
    m_nClickX = (short)LOWORD(lParam);
    m_nClickY = (short)HIWORD(lParam);
    m_bRightArmed = 1;
    PressRight(CellAt(m_nClickX, m_nClickY));
    OnDraw();
}

void cWndPalette::PressRight(int cell)
{
    // In menu mode the press changes nothing: the popup's commands mark their own side.
    if (StageEditState.m_nRClickMode == 0 && cell > 0) OpenDataWindow(cell);
}

// The context-menu key and Shift+F10: a right click on the current entry of this window, the
// brush, whose popup stands on its cell.
void cWndPalette::OnKeyContextMenu()
{
    const cStageEditState& s = StageEditState;
    if (s.m_nSelSide != m_bStage || s.m_nSelIndex < 0 || s.m_nSelIndex >= GetDataCount()) return;
    const int cell = s.m_nSelIndex;
    PressRight(cell);
    if (StageEditState.m_nRClickMode != 1) return;
    const int shown = ViewCellOf(cell);
    POINT pt = {m_nViewX, m_nViewY};
    if (shown >= 0) {
        pt.x += (shown % kColumns) * kCell + kCell / 2;
        pt.y += (shown / kColumns) * kCell + kCell / 2;
    }
    ClientToScreen(m_hWnd, &pt);
    m_ptPopup = pt;
    ShowPopupFor(cell);
}

void cWndPalette::ShowPopup()
{
    ShowPopupFor(CellAt(m_nClickX, m_nClickY));
}

void cWndPalette::ShowPopupFor(int cell)
{
    SelectCell(cell);
    OnDraw();
    if (cell < 0 || cell >= GetDataCount() || !m_hPopupMenu) return;
    HMENU menu = GetSubMenu(m_hPopupMenu, 0);
    if (!menu) return;
    EnablePopup(menu, cell);
    PopupMenu(menu);
}

LRESULT cWndPalette::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = WndProc(hwnd, msg, wParam, lParam);
    // A right click completed in this window opens the popup in menu mode.
    if (msg == WM_RBUTTONUP && m_bRightArmed && StageEditState.m_nRClickMode == 1 && m_bInit) {
        m_bRightArmed = 0;
        ShowPopup();
    }
    switch (msg) {
    case WM_KEYDOWN:
        if (wParam == VK_F7 && m_lpStageWnd && m_lpStageWnd->m_hWnd)
            SendMessageA(m_lpStageWnd->m_hWnd, WM_COMMAND, IDM_ACC_TESTPLAY_GAME, 0);
        // Space switches the layer from here too, as from the chara group window; the stage
        // editor takes the keyboard back.
        if (wParam == VK_SPACE && m_lpStageWnd && m_lpStageWnd->m_hWnd)
            SendMessageA(m_lpStageWnd->m_hWnd, WM_KEYDOWN, wParam, lParam);
        break;
    case WM_MOUSEWHEEL:
        OnWheel(wParam);
        break;
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
        // Another screen: the height it allows, and the window on it.
        if (m_bInit && (msg == WM_DISPLAYCHANGE || wParam == SPI_SETWORKAREA)) {
            Resize();
            KeepOnWorkArea(m_hWnd);
        }
        return 0;
    case WM_CONTEXTMENU:
        // A right click opens its popup at its release; this is the keyboard's (no point).
        if (lParam == -1 && m_bInit)
            OnKeyContextMenu();
        else if (!r)
            return 0;
        break;
    case WM_VSCROLL:
        if (m_cgVScroll.m_Ctrl.m_hWnd) SetScrollRow(m_cgVScroll.m_Ctrl.GetPos());
        break;
    case WM_SIZE:
        OnSizeMessage();
        break;
    case WM_CLOSE:
        // The user cannot close a palette window: the stage editor shows and hides it.
        return 1;
    case WM_DESTROY:
        if (m_lpWndPos) m_lpWndPos->Set(m_nPosX, m_nPosY, m_nViewW, m_nUserViewH);
        SaveEditConfig(1);
        return 1;
    default:
        if (!r) return 0;
    }
    OnDraw();
    return 1;
}

// Tools and modes: the window clicked keeps its own state through its check group.
void cWndPalette::CheckToolButton(int tool)
{
    if (!m_hToolBar || !StageToolOf(tool)) return;
    for (int i = 0; i < StageToolCount; i++)
        SendMessageA(m_hToolBar, TB_SETSTATE, StageToolTable[i].m_nCommandId,
                     MAKELONG(TBSTATE_ENABLED | (i == tool ? TBSTATE_CHECKED : 0), 0));
}

void cWndPalette::CheckRightClickButton(int mode)
{
    if (!m_hToolBar || mode < 0 || mode > 1) return;
    for (int i = 0; i < 2; i++)
        SendMessageA(m_hToolBar, TB_SETSTATE, kModeIds[i], MAKELONG(TBSTATE_ENABLED | (i == mode ? TBSTATE_CHECKED : 0), 0));
}

cWndPalette* cWndPalette::Twin() const
{
    return m_lpStageWnd ? m_lpStageWnd->PaletteWindow(m_bStage ? 0 : 1, m_nKind) : nullptr;
}

void cWndPalette::SyncToolButtons(int tool)
{
    if (cWndPalette* twin = Twin()) twin->CheckToolButton(tool);
}

void cWndPalette::SyncRightClickButtons(int mode)
{
    if (cWndPalette* twin = Twin()) twin->CheckRightClickButton(mode);
}

// Drawing: the cells from the first visible row, the selection frame, the clipboard's
// dotted frame, then the status text.
void cWndPalette::OnDraw()
{
    if (!m_bInit) return;
    cCtrlPicture& picture = m_cgCanvas.m_Ctrl;
    cDib& canvas = picture.m_Canvas;
    if (!canvas.IsEmpty()) {
        canvas.Fill(RGB(0, 0, 0));
        const int count = GetDataCount();
        for (int r = 0; r < kMaxRows; r++)
            for (int c = 0; c < kColumns; c++) {
                const int i = (m_nScrollRow + r) * kColumns + c;
                if (i >= count) break;
                const int x = c * kCell, y = r * kCell;
                switch (m_nKind) {
                case 0: DrawBlockGraphic(canvas, x, y, (*m_lpBlockList)[(size_t)i], 0); break;
                case 1: DrawCharaGraphic(canvas, x, y, (*m_lpCharaList)[(size_t)i], 0); break;
                case 2: DrawItemGraphic(canvas, x, y, (*m_lpItemList)[(size_t)i], 0); break;
                }
            }
        DrawSelection(canvas);
        DrawCutFrame(canvas);
        if (picture.m_Window.m_hDc)
            picture.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
    }
    UpdateStatus();
}

void cWndPalette::DrawSelection(cDib& canvas)
{
    const cStageEditState& s = StageEditState;
    if (s.m_nSelSide != m_bStage || s.m_nSelIndex == -1) return;
    if (!canvas.SetPen(PS_SOLID, 2, RGB(255, 255, 255))) return;
    canvas.Frame((s.m_nSelIndex % kColumns) * kCell, (s.m_nSelIndex / kColumns - m_nScrollRow) * kCell, kCell, kCell);
    canvas.DeletePen();
}

// The source of the clipboard, after a copy as after a cut.
void cWndPalette::DrawCutFrame(cDib& canvas)
{
    const cStageEditState& s = StageEditState;
    if (!s.m_bCopied || s.m_nCopySide != m_bStage) return;
    if (!canvas.SetPen(PS_DOT, 1, RGB(255, 255, 255))) return;
    canvas.Frame((s.m_nCopyIndex % kColumns) * kCell, (s.m_nCopyIndex / kColumns - m_nScrollRow) * kCell, kCell, kCell);
    canvas.DeletePen();
}

void cWndPalette::UpdateStatus()
{
    if (!m_hStatus) return;
    const cStageEditState& s = StageEditState;
    cStr text;
    ForKind([&](const auto& list) {
        if (s.m_nSelSide == m_bStage && s.m_nSelIndex >= 0 && s.m_nSelIndex < list.Size())
            text.Format("%d : %s", (int)s.m_nSelIndex, list[(size_t)s.m_nSelIndex].m_strName.GetStr());
    });
    SendMessageA(m_hStatus, SB_SETTEXTA, 255, (LPARAM)text.GetStr());
}
