// The map view's layers and lines: only the cells in view are visited, whatever the stage's
// size, and empty cells are skipped before any drawing call.
#include "data/EdStage.h"
#include "draw/CellDraw.h"

template <class T, class Draw>
static void DrawLayer(cDib& canvas, const cStageLayer<T>& layer, int viewWidth, int viewHeight,
                      int scrollX, int scrollY, int half, Draw draw)
{
    const int rows = viewHeight / 32 + 1, columns = viewWidth / 32 + 1;
    for (int i = 0; i < rows; i++) {
        const int y = scrollY + i;
        if (y < 0 || y >= Stage.m_nHeight) continue;
        for (int j = 0; j < columns; j++) {
            const int x = scrollX + j;
            if (x < 0 || x >= Stage.m_nWidth) continue;
            const size_t index = ((size_t)y << Stage.m_nPitchShift) + (size_t)x;
            if (index >= layer.size()) continue;
            const T& entry = layer[index];
            if (entry.m_sGraphic == 0) continue;
            draw(canvas, j * 32, i * 32, entry, half);
        }
    }
}

void DrawBlockLayer(cDib& canvas, int viewWidth, int viewHeight, int scrollX, int scrollY)
{
    DrawLayer(canvas, Stage.m_vBlockLayer, viewWidth, viewHeight, scrollX, scrollY, 0,
              DrawBlockGraphic);
}

void DrawCharaLayer(cDib& canvas, int viewWidth, int viewHeight, int scrollX, int scrollY)
{
    DrawLayer(canvas, Stage.m_vCharaLayer, viewWidth, viewHeight, scrollX, scrollY, 0,
              DrawCharaGraphic);
}

// Items always show in the top-right quarter of their cell, over the block and the chara.
void DrawItemLayer(cDib& canvas, int viewWidth, int viewHeight, int scrollX, int scrollY)
{
    DrawLayer(canvas, Stage.m_vItemLayer, viewWidth, viewHeight, scrollX, scrollY, 1,
              DrawItemGraphic);
}

// The cell at the centre of a 640 x 480 game screen; fixed in the view.
void DrawScreenGuide(cDib& canvas)
{
    if (!canvas.SetPen(0, 1, RGB(255, 64, 32))) return;
    canvas.Line(304, 0, 304, 479);
    canvas.Line(336, 0, 336, 479);
    canvas.Line(0, 224, 639, 224);
    canvas.Line(0, 256, 639, 256);
    canvas.DeletePen();
}

// Left and top lines lie on the last pixel before the allowed area, right and bottom lines on
// the second pixel behind it.
void DrawScrollLimits(cDib& canvas, int scrollX, int scrollY)
{
    if (!canvas.SetPen(0, 1, RGB(32, 255, 64))) return;
    if (Stage.m_bScrollMinX) {
        const int x = (Stage.m_nScrollMinX - scrollX) * 32 - 1;
        canvas.Line(x, 0, x, 479);
    }
    if (Stage.m_bScrollMaxX) {
        const int x = (Stage.m_nScrollMaxX - scrollX + 1) * 32 + 1;
        canvas.Line(x, 0, x, 479);
    }
    if (Stage.m_bScrollMinY) {
        const int y = (Stage.m_nScrollMinY - scrollY) * 32 - 1;
        canvas.Line(0, y, 639, y);
    }
    if (Stage.m_bScrollMaxY) {
        const int y = (Stage.m_nScrollMaxY - scrollY + 1) * 32 + 1;
        canvas.Line(0, y, 639, y);
    }
    canvas.DeletePen();
}
