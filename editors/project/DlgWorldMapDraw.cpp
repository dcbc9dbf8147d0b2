// The world map editor's view: background, chips, event marks, grid and cursor are drawn into
// the view's back buffer, which is then copied to the screen in one transfer; then the cursor
// cell goes to the status bar.
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "data/GraphicSlots.h"
#include "data/WorldMap.h"
#include "draw/CellDraw.h"
#include "editors/project/DlgWorldMap.h"
#include "editors/project/WorldMapDraw.h"
#include "editors/project/WorldMapEditState.h"
#include "editors/stage/StageEditState.h"

// Rebuilds the whole view from the map, the scroll position and the shared cursor and edit state,
// changing none of them, so it can follow any message once m_bInit is set. Later steps paint over
// earlier ones, which keeps the cursor on top. DrawEvents and DrawCursor turn map cells into view
// pixels by subtracting the scroll cell and multiplying by 32.
void cDlgWorldMap::OnDraw()
{
    if (!m_bInit) return;
    cCtrlPicture& picture = m_cgCanvas.m_Ctrl;
    cDib& canvas = picture.m_Canvas;
    if (picture.m_Window.m_hDc && !canvas.IsEmpty()) {
        FillPaletteColour(canvas, WorldMap.m_nBackColor);
        const cDib& back = GraphicSlots[kSlotWorldBack];
        if (WorldMap.m_bBackImage && !back.IsEmpty()) {
            // Only the part of the image that exists is copied.
            const int sx = m_nScrollX * 32, sy = m_nScrollY * 32;
            // An image 800 wide scrolled by 10 cells has 800 - 320 = 480 columns left; scrolled
            // past its end, the width is zero or negative and the colour fill stays.
            const int w = std::min(m_nViewW, back.m_nWidth - sx);
            const int h = std::min(m_nViewH, back.m_nHeight - sy);
            if (w > 0 && h > 0) canvas.Blt(0, 0, w, h, back, sx, sy, 1);
        }
        // The extra row covers a partly visible cell: a height of 170 gives rows 0 to 5, the last
        // starting at pixel 160.
        for (int r = 0; r <= m_nViewH / 32; r++) {
            const int y = m_nScrollY + r;
            if (y >= WorldMap.m_nHeight) break;
            for (int c = 0; c <= m_nViewW / 32; c++) {
                const int x = m_nScrollX + c;
                if (x >= WorldMap.m_nWidth) break;
                if (const int32_t* chip = WorldMap.Cell(x, y)) DrawWorldChip(canvas, c * 32, r * 32, *chip);
            }
        }
        DrawEvents(canvas);
        DrawCellGrid(canvas, m_nViewW, m_nViewH);
        DrawCursor(canvas);
        picture.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
    }
    StageCursor.ShowInStatus(m_hStatus);
}

void cDlgWorldMap::DrawEvents(cDib& canvas)
{
    for (const cEdWorldEvent& event : WorldMap.m_vEvent) {
        // Page 0 supplies the mark, so an event without pages has none.
        if (event.m_vPage.empty()) continue;
        const int x = (event.m_nX - m_nScrollX) * 32 + 15;
        const int y = (event.m_nY - m_nScrollY) * 32 + 1;
        if (x + 16 <= 0 || y + 16 <= 0 || x >= m_nViewW || y >= m_nViewH) continue;
        const cEdWorldEventPage& page = event.m_vPage[0];
        DrawWorldEventMark(canvas, x, y, page.m_nGraphic, page.m_nWorldNo, 16);
        if (canvas.SetPen(PS_SOLID, 1, 0x00FFFF)) {
            canvas.Frame(x, y, 16, 16);
            canvas.DeletePen();
        }
        const int number = page.m_nWorldNo;
        if (page.m_nType != kWorldEventWorld || number == 0) continue;
        // Longer numbers start further left: 7 at x + 4, 42 at x, 123 at x - 8.
        const int shift = number >= 100 ? -8 : number >= 10 ? 0 : 4;
        canvas.Printf(x + shift, y, "%d", number);
    }
}

void cDlgWorldMap::DrawCursor(cDib& canvas)
{
    const cWorldMapEditState& s = WorldMapEditState;
    const cCursorCell& cur = *StageCursor.m_lpCur;
    if (!canvas.SetPen(PS_SOLID, 2, s.m_nToolMode == 1 ? 0x8000FF : 0xFF0080)) return;
    // The frame extends right and down from the cursor cell, as the pen paints.
    if (s.m_nToolMode == 0) {
        canvas.Frame((cur.m_nX - m_nScrollX) * 32, (cur.m_nY - m_nScrollY) * 32, s.m_nBrushW * 32,
                     s.m_nBrushH * 32);
    } else if (s.m_bPicking) {
        // A pick can run in any direction and includes both end cells: from column 7 to 4, left is
        // 4 and the width 4 cells.
        const int left = std::min((int)s.m_nPickStartX, (int)cur.m_nX);
        const int top = std::min((int)s.m_nPickStartY, (int)cur.m_nY);
        canvas.Frame((left - m_nScrollX) * 32, (top - m_nScrollY) * 32,
                     (std::abs(cur.m_nX - s.m_nPickStartX) + 1) * 32,
                     (std::abs(cur.m_nY - s.m_nPickStartY) + 1) * 32);
    }
    canvas.DeletePen();
}
