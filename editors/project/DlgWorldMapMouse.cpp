// The world map editor's mouse: the cursor cell, the pen in both layers, the right-button
// brush pick, the idle step that follows a pick out of the view, and the popup menu.
#include <algorithm>
#include <cstdlib>

#include "data/EditConfig.h"
#include "data/WorldMap.h"
#include "editors/project/DlgWorldChipPalette.h"
#include "editors/project/DlgWorldMap.h"
#include "editors/project/WorldMapEditState.h"
#include "editors/stage/StageEditState.h"
#include "resources/WorldMapIds.h"

int cDlgWorldMap::CursorOnMap()
{
    const cCursorCell& cur = *StageCursor.m_lpCur;
    return (uint32_t)cur.m_nX < (uint32_t)WorldMap.m_nWidth &&
           (uint32_t)cur.m_nY < (uint32_t)WorldMap.m_nHeight;
}

// The pointer was taken when the popup menu opened; an undo or a reload since then may have
// replaced the placed events it pointed into.
cEdWorldEvent* cDlgWorldMap::EventAtCursor()
{
    cEdWorldEvent* event = WorldMapEditState.m_pEventAtCursor;
    for (cEdWorldEvent& placed : WorldMap.m_vEvent)
        if (&placed == event) return event;
    return nullptr;
}

// The cell is not clamped to the map: the handlers test it against the map's size.
void cDlgWorldMap::MouseToCell(POINT pt)
{
    cCursorCell* cursor = StageCursor.m_lpCur;
    if (!cursor) return;
    const int x = std::clamp((int)pt.x, 0, std::max(0, m_nViewW - 1));
    const int y = std::clamp((int)pt.y, 0, std::max(0, m_nViewH - 1));
    const int c = x / 32, r = y / 32;
    cursor->m_nX = m_nScrollX + c;
    cursor->m_nY = m_nScrollY + r;
    cursor->m_nPixelX = c * 32;
    cursor->m_nPixelY = r * 32;
}

void cDlgWorldMap::OnMouse(UINT msg, WPARAM wParam, POINT pt)
{
    MouseToCell(pt);
    const int press = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN;
    // Any click in the view counts as a possible change.
    if (press) WorldMapModified = 1;
    const int tool = WorldMapEditState.m_nTool;
    if (tool >= 0 && tool < (int)(sizeof(m_aToolProc) / sizeof(m_aToolProc[0])))
        (this->*m_aToolProc[tool])(msg, wParam);
    if (WorldMapEditState.m_nLayer == 0) PickMouse(msg);
    if (press) SetFocus(m_hWnd);
}

// Whether painting the cell with the selected template opens the event dialog.
static int DialogOpensAt(int x, int y)
{
    return (EditConfig.m_bEventEditPlaced && WorldMap.HasEvent(x, y)) || EditConfig.m_bEventEditOnPut;
}

// The press itself paints, and a move while the message says the button is held: a click
// whose release came before its press was handled still counts.
void cDlgWorldMap::PenTool(UINT msg, WPARAM wParam)
{
    cWorldMapEditState& s = WorldMapEditState;
    const cCursorCell cur = *StageCursor.m_lpCur;
    if (msg == WM_LBUTTONDOWN && (s.m_nLayer == 0 || !DialogOpensAt(cur.m_nX, cur.m_nY))) PushUndo();
    if (msg != WM_LBUTTONDOWN && !(msg == WM_MOUSEMOVE && (wParam & MK_LBUTTON))) return;
    const int rows = std::min((int)s.m_nBrushH, cWorldMapEditState::kBrushRows);
    const int columns = std::min((int)s.m_nBrushW, cWorldMapEditState::kBrushColumns);
    for (int i = 0; i < rows; i++) {
        const int y = cur.m_nY + i;
        if (y >= WorldMap.m_nHeight) break;
        for (int j = 0; j < columns; j++) {
            const int x = cur.m_nX + j;
            if (x >= WorldMap.m_nWidth) break;
            if (s.m_nLayer == 0) {
                const int32_t chip = s.m_Brush[i][j];
                int32_t* cell = WorldMap.Cell(x, y);
                if (cell && (uint32_t)chip < (uint32_t)WorldMap.m_vChip.size()) *cell = chip;
                continue;
            }
            if (s.m_nSelIndex == -1) continue;
            cEdWorldEvent* placed = WorldMap.FindEvent(x, y);
            if (EditConfig.m_bEventEditPlaced && placed) {
                EditEvent(placed);
                continue;
            }
            m_NewEvent = s.m_EventTemplate;
            if (EditConfig.m_bEventAutoWorldNo) WorldMap.NumberPages(m_NewEvent, placed);
            if (!EditConfig.m_bEventEditOnPut || EditEvent(&m_NewEvent)) WorldMap.PutEvent(m_NewEvent, x, y);
        }
    }
    RefreshPalette();
}

void cDlgWorldMap::PickMouse(UINT msg)
{
    cWorldMapEditState& s = WorldMapEditState;
    if (msg == WM_RBUTTONDOWN) {
        s.m_nPickStartX = StageCursor.m_lpCur->m_nX;
        s.m_nPickStartY = StageCursor.m_lpCur->m_nY;
        s.m_nToolMode = 1;
        s.m_nSelIndex = -1;
        s.m_bPicking = 1;
        RefreshPalette();
    } else if (msg == WM_RBUTTONUP && s.m_bPicking) {
        FinishPick();
    }
}

// The rectangle between the start and the cursor becomes the brush. The cursor may lie past
// the map, so the rectangle is held to the brush's own size.
void cDlgWorldMap::FinishPick()
{
    cWorldMapEditState& s = WorldMapEditState;
    const cCursorCell& cur = *StageCursor.m_lpCur;
    const int left = std::min((int)s.m_nPickStartX, (int)cur.m_nX);
    const int top = std::min((int)s.m_nPickStartY, (int)cur.m_nY);
    s.m_nBrushW = std::min(std::abs(cur.m_nX - s.m_nPickStartX) + 1, cWorldMapEditState::kBrushColumns);
    s.m_nBrushH = std::min(std::abs(cur.m_nY - s.m_nPickStartY) + 1, cWorldMapEditState::kBrushRows);
    for (int i = 0; i < s.m_nBrushH && top + i < WorldMap.m_nHeight; i++)
        for (int j = 0; j < s.m_nBrushW && left + j < WorldMap.m_nWidth; j++)
            if (const int32_t* cell = WorldMap.Cell(left + j, top + i)) s.m_Brush[i][j] = *cell;
    s.SetTool(s.m_nTool);
    s.m_bPicking = 0;
    RefreshPalette();
}

void cDlgWorldMap::OnIdle()
{
    cWorldMapEditState& s = WorldMapEditState;
    UpdateMouse(1, MouseAll);
    if (ClickedActive() && s.m_nLayer == 1) ShowPopup();
    const POINT pt = {m_Mouse.x, m_Mouse.y};
    const int inside = pt.x >= 0 && pt.x < m_nViewW && pt.y >= 0 && pt.y < m_nViewH;
    if (inside || !s.m_bPicking) return;
    MouseToCell(pt);
    if (s.m_nToolMode == 1) {
        if (m_Mouse.rightPressed) {
            s.m_bPicking = 0;
            return;
        }
        if (m_Mouse.rightReleased) FinishPick();
    }
    if (m_Mouse.rightDown) AutoScroll(&m_nScrollX, &m_nScrollY);
    OnDraw();
}

void cDlgWorldMap::PreparePopup()
{
    cWorldMapEditState& s = WorldMapEditState;
    const cCursorCell& cur = *StageCursor.m_lpCur;
    s.m_pEventAtCursor = WorldMap.FindEvent(cur.m_nX, cur.m_nY);
    const int event = s.m_pEventAtCursor != nullptr;
    EnableMenu(m_hPopup, IDM_WM_POP_EDIT, event);
    EnableMenu(m_hPopup, IDM_WM_POP_CUT, event);
    EnableMenu(m_hPopup, IDM_WM_POP_COPY, event);
    EnableMenu(m_hPopup, IDM_WM_POP_DELETE, event);
    // Nothing is placed off the map.
    EnableMenu(m_hPopup, IDM_WM_POP_PASTE, s.m_bEventClip && CursorOnMap());
    EnableMenu(m_hPopup, IDM_WM_POP_NEW, CursorOnMap());
    // A menu dismissed without a command, or "新規作成", leaves its record: at most one
    // stays above the stage editor's own, so the records do not pile up.
    while (StageCursor.m_vRecords.Size() >= 2) StageCursor.Pop();
    StageCursor.Push();
}

void cDlgWorldMap::ShowPopup()
{
    PreparePopup();
    if (m_hPopup) PopupMenu(m_hPopup);
}
