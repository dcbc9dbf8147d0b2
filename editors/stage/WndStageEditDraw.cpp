// The stage editor's map view: everything is drawn into the canvas's back buffer, which is
// then copied to the screen in one transfer; then the cursor cell goes to the status bar.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "base/Numeric.h"
#include "base/StepMarks.h"
#include "data/EdStage.h"
#include "draw/CellDraw.h"
#include "editors/stage/LineWalk.h"
#include "editors/stage/StageToolTable.h"
#include "editors/stage/WndStageEdit.h"

// Paints the map from the stage, the scroll position and the edit state. The three layers go down
// first, then the grid and the guides, and the cursor last, so later drawing covers earlier. The
// cursor step picks a plain frame, a brush preview or a selection rectangle by mode and drag
// state. These turn a cell into pixels by subtracting the scroll and multiplying by 32. A held
// view or a closed stage leaves early, without touching the status bar.
void cWndStageEdit::OnDraw()
{
    if (!m_bInit) return;
    cCtrlPicture& picture = m_cgCanvas.m_Ctrl;
    cDib& canvas = picture.m_Canvas;
    // While a hold is counted nothing is composed: the previous frame is copied again, and the
    // stale flag records that a redraw is owed.
    if (m_nViewHolds > 0) {
        m_bViewStale = 1;
        if (picture.m_Window.m_hDc && !canvas.IsEmpty())
            picture.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
        return;
    }
    if (!StageEditState.m_bStageOpen) {
        if (canvas.IsEmpty()) return;
        canvas.Fill(RGB(0, 0, 0));
        if (picture.m_Window.m_hDc) {
            picture.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
            NoteMapShown();
        }
        return;
    }
    if (picture.m_Window.m_hDc && !canvas.IsEmpty()) {
        canvas.Fill(RGB(0, 0, 0));
        DrawBlockLayer(canvas, m_nViewW, m_nViewH, m_nScrollX, m_nScrollY);
        DrawCharaLayer(canvas, m_nViewW, m_nViewH, m_nScrollX, m_nScrollY);
        DrawItemLayer(canvas, m_nViewW, m_nViewH, m_nScrollX, m_nScrollY);
        DrawCellGrid(canvas, m_nViewW, m_nViewH);
        DrawScreenGuide(canvas);
        DrawScrollLimits(canvas, m_nScrollX, m_nScrollY);
        DrawCursor(canvas);
        picture.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
        NoteMapShown();
    }
    // Reached even when there is no window DC or the canvas is empty, so the status bar still
    // follows the cursor.
    ShowStatus();
}

// The benchmark's mark of the first map on screen of this window (black without a stage).
void cWndStageEdit::NoteMapShown()
{
    // A draw into a hidden window does not count, so the mark waits for a visible one and is then
    // set only once.
    if (m_bMapShown || !IsWindowVisible(m_hWnd)) return;
    m_bMapShown = 1;
    MarkStep(kStepMapPainted);
}

void cWndStageEdit::ShowStatus()
{
    StageCursor.ShowInStatus(m_hStatus, m_strStatusNote.GetStr());
}

void cWndStageEdit::DrawCursor(cDib& canvas)
{
    const int mode = StageEditState.m_nMode;
    // Every path after this must reach DeletePen below, so the cases break and do not return.
    if (!canvas.SetPen(0, 2, mode == ModeSelect ? RGB(255, 0, 128) : RGB(128, 0, 255))) return;
    // With the scroll at 10, cell 12 starts at pixel 64; a cell before the scroll position gives a
    // negative coordinate.
    const int x = (StageCursor.m_lpCur->m_nX - m_nScrollX) * 32;
    const int y = (StageCursor.m_lpCur->m_nY - m_nScrollY) * 32;
    const int dragging = StageEditState.m_bDragging && m_Mouse.leftDown;
    switch (mode) {
    case ModeBrush:
        canvas.Frame(x, y, StageEditState.m_nBrushW * 32, StageEditState.m_nBrushH * 32);
        break;
    case ModeLine:
        if (dragging)
            DrawLinePreview(canvas);
        else
            canvas.Frame(x, y, 32, 32);
        break;
    case ModeRect:
        if (dragging)
            DrawRectPreview(canvas);
        else
            canvas.Frame(x, y, 32, 32);
        break;
    case ModeCell:
        canvas.Frame(x, y, 32, 32);
        break;
    case ModeSelect:
        // Selection is dragged with the right button, so the left button test in dragging does not
        // apply here.
        if (StageEditState.m_bDragging) DrawSelectionRect(canvas);
        break;
    }
    canvas.DeletePen();
}

// An index past a brush vector (a brush copied with Shift holds fewer entries on some
// layers) draws nothing for that layer.
void cWndStageEdit::DrawBrushCell(cDib& canvas, int x, int y, int i)
{
    const cStageEditState& s = StageEditState;
    if (i < 0) return;
    // Shift previews all three brush layers at once; without it only the current layer is drawn.
    const int shift = IsShiftDown();
    if ((shift || s.m_nLayer == 0) && i < s.m_vBrushBlock.Size())
        DrawBlockGraphic(canvas, x, y, s.m_vBrushBlock[(size_t)i], 0);
    if ((shift || s.m_nLayer == 1) && i < s.m_vBrushChara.Size())
        DrawCharaGraphic(canvas, x, y, s.m_vBrushChara[(size_t)i], 0);
    if ((shift || s.m_nLayer == 2) && i < s.m_vBrushItem.Size())
        DrawItemGraphic(canvas, x, y, s.m_vBrushItem[(size_t)i], 1);
}

void cWndStageEdit::DrawLinePreview(cDib& canvas)
{
    const cCursorCell& cur = *StageCursor.m_lpCur;
    // The walk may leave the stage, so each cell is checked before it is drawn; c is the brush
    // index for that cell.
    WalkLine(StageEditState.m_nLineX, StageEditState.m_nLineY, cur.m_nX, cur.m_nY,
             std::max(1, (int)StageEditState.m_nBrushW), [&](int cx, int cy, int c) {
                 if (cx < 0 || cy < 0 || cx >= Stage.m_nWidth || cy >= Stage.m_nHeight) return;
                 const int x = (cx - m_nScrollX) * 32, y = (cy - m_nScrollY) * 32;
                 DrawBrushCell(canvas, x, y, c);
                 canvas.Frame(x, y, 32, 32);
             });
}

void cWndStageEdit::DrawRectPreview(cDib& canvas)
{
    const cStageEditState& s = StageEditState;
    const cCursorCell& cur = *StageCursor.m_lpCur;
    // The drag may run in any direction, so the smaller coordinate is the corner.
    const int left = std::min((int)s.m_nRectX, (int)cur.m_nX);
    const int top = std::min((int)s.m_nRectY, (int)cur.m_nY);
    const int brushW = std::max(1, (int)s.m_nBrushW), brushH = std::max(1, (int)s.m_nBrushH);
    int r = 0;
    for (int i = 0; i < s.m_nRectH && top + i < Stage.m_nHeight; i++) {
        int c = 0;
        for (int j = 0; j < s.m_nRectW && left + j < Stage.m_nWidth; j++) {
            // The brush repeats from the corner, as r and c wrap at its size. With a 3 by 2 brush,
            // i = 3 and j = 4 give r = 1 and c = 1, so entry 4.
            DrawBrushCell(canvas, (left + j - m_nScrollX) * 32, (top + i - m_nScrollY) * 32,
                          r * brushW + c);
            c = (c + 1 >= brushW) ? 0 : c + 1;
        }
        r = (r + 1 >= brushH) ? 0 : r + 1;
    }
    canvas.Frame((left - m_nScrollX) * 32, (top - m_nScrollY) * 32, s.m_nRectW * 32,
                 s.m_nRectH * 32);
}

void cWndStageEdit::DrawSelectionRect(cDib& canvas)
{
    const cStageEditState& s = StageEditState;
    const cCursorCell& cur = *StageCursor.m_lpCur;
    const int left = std::min((int)s.m_nSelAnchorX, (int)cur.m_nX);
    const int top = std::min((int)s.m_nSelAnchorY, (int)cur.m_nY);
    // Both end cells are included: anchor 5 and cursor 2 give 4 cells, 128 pixels.
    canvas.Frame((left - m_nScrollX) * 32, (top - m_nScrollY) * 32,
                 (std::abs(cur.m_nX - s.m_nSelAnchorX) + 1) * 32,
                 (std::abs(cur.m_nY - s.m_nSelAnchorY) + 1) * 32);
}
