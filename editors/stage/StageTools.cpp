// The drawing tools of the map view: pen, line, rectangle, fill and edit. Each puts the brush
// into the current layer, or into all three while Shift is held, after the undo step of its
// edit; cells are read through const references and written through cEdStage's puts.
#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "base/MessageBoxes.h"
#include "data/EdStage.h"
#include "editors/stage/LineWalk.h"
#include "editors/stage/WndStageEdit.h"
#include "ui/WndHelpers.h"

const char* const kPlayerMovedNote = "主人公を移動しました";
const char* const kPlayerRemovedNote = "主人公を削除しました";

namespace {
// Threads that build a layer's blank cells: the first touch of fresh memory scales up to
// about three.
int BuildThreads()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return std::max(1, std::min(3, (int)info.dwNumberOfProcessors));
}

// The flood of one layer from (column, row): the region of connected cells equal to the
// start cell (target, copied first) is found before anything is put, so what the puts do
// (a displaced player, an old player blanked) cannot change it; then each of its cells, in
// row-major order, gets the brush entry of the pattern anchored at the start. Brush entries
// the vector does not hold are skipped. An explicit stack walks the region, so its size is
// bounded only by the stage. A region of half the layer or more has the layer's blank cells
// built first, side by side. Returns the cells put, or -1 when the working memory could not
// be had.
template <class T, class Put>
int FloodLayer(cStageLayer<T>& writable, int column, int row, const cVec<T>& brush, T& target, Put put)
{
    const cStageLayer<T>& layer = writable;  // reads record nothing
    const int width = Stage.m_nWidth, height = Stage.m_nHeight, shift = Stage.m_nPitchShift;
    const int brushW = std::max(1, (int)StageEditState.m_nBrushW);
    const int brushH = std::max(1, (int)StageEditState.m_nBrushH);
    const int start = Stage.CellIndex(column, row);
    if (!Stage.IsCellIndex(start)) return 0;
    std::vector<uint8_t> region;
    std::vector<int32_t> stack;
    try {
        region.assign((size_t)Stage.m_nPitch * (size_t)height, 0);
        stack.reserve(1024);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    target = layer[(size_t)start];
    size_t regionCells = 1;
    region[(size_t)start] = 1;
    stack.push_back(start);
    int top = row, bottom = row;
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        const int x = cell & (Stage.m_nPitch - 1), y = cell >> shift;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] >= width || n[1] < 0 || n[1] >= height) continue;
            const int c = n[0] + (n[1] << shift);
            if (region[(size_t)c]) continue;
            if (!SameCell(layer[(size_t)c], target)) continue;
            region[(size_t)c] = 1;
            regionCells++;
            stack.push_back(c);
        }
    }
    // f(cell, brush entry) for each cell of the region, in row-major order.
    auto walk = [&](auto f) {
        for (int y = top; y <= bottom; y++) {
            const uint8_t* rowMarks = region.data() + ((size_t)y << shift);
            const int by = ((y - row) % brushH + brushH) % brushH;
            int bx = ((0 - column) % brushW + brushW) % brushW;
            for (int x = 0; x < width; x++, bx = bx + 1 == brushW ? 0 : bx + 1) {
                if (!rowMarks[x]) continue;
                const int i = by * brushW + bx;
                if (i < brush.Size()) f(x + (y << shift), brush[(size_t)i]);
            }
        }
    };
    // Every cell of the region reads as the target: a put changes it only where its brush
    // entry differs. Only when those cells make half the layer are its chunks built ahead.
    if (regionCells * 2 >= layer.size()) {
        size_t changing = 0;
        walk([&](int, const T& entry) { changing += !SameCell(entry, target); });
        if (changing * 2 >= layer.size()) writable.UnrecordedCells().BuildAll(BuildThreads());
    }
    int filled = 0;
    walk([&](int cell, const T& entry) {
        put(cell, entry);
        filled++;
    });
    return filled;
}

const cCursorCell& Cursor()
{
    return *StageCursor.m_lpCur;
}
}  // namespace

void cWndStageEdit::PutCell(int cell, int i)
{
    if (i < 0) return;
    const cStageEditState& s = StageEditState;
    const int all = IsShiftDown();
    int changed = 0;
    if ((all || s.m_nLayer == 0) && i < s.m_vBrushBlock.Size()) changed |= Stage.PutBlock(cell, s.m_vBrushBlock[(size_t)i]);
    if ((all || s.m_nLayer == 1) && i < s.m_vBrushChara.Size()) {
        NotePlayerBefore();
        const int put = Stage.PutChara(cell, s.m_vBrushChara[(size_t)i]);
        changed |= put;
        if (put & cEdStage::kPutMovedPlayer) m_bPlayerTouched = 1;
    }
    if ((all || s.m_nLayer == 2) && i < s.m_vBrushItem.Size()) changed |= Stage.PutItem(cell, s.m_vBrushItem[(size_t)i]);
    StageEditState.NoteStageChange(changed);
}

// One stage holds one player: a put over the player or of a new player moves it, which a
// pasted selection or a brush with it in may do far from where the user looks. Only edits
// that write charas look for it, once, before their first chara is written: Shift may come
// down in the middle of a pen drag that began on another layer.
void cWndStageEdit::WatchPlayer()
{
    m_bPlayerTouched = 0;
    m_nPlayerBefore = -2;
}

void cWndStageEdit::NotePlayerBefore()
{
    if (m_nPlayerBefore == -2) m_nPlayerBefore = Stage.PlayerCell();
}

void cWndStageEdit::TellPlayerMove()
{
    if (!m_bPlayerTouched) return;
    m_bPlayerTouched = 0;
    if (m_nPlayerBefore < 0) return;  // none to move, or an edit that was to write no chara
    const int after = Stage.PlayerCell();
    if (after == m_nPlayerBefore)
        m_strStatusNote.clear();
    else
        m_strStatusNote = after < 0 ? kPlayerRemovedNote : kPlayerMovedNote;
    ShowStatus();
}

void cWndStageEdit::PushUndoForEdit()
{
    if (IsShiftDown())
        PushUndo(LayerMaskAll);
    else
        PushUndoLayer(StageEditState.m_nLayer);
}

// The brush's top-left entry goes to the cursor cell; a drag stamps it at every move.
void cWndStageEdit::PenTool(UINT msg)
{
    if (msg == WM_LBUTTONDOWN) {
        PushUndo(LayerMaskAll);
        WatchPlayer();
    } else if (msg != WM_MOUSEMOVE || !m_bLeftHeld) {
        return;
    }
    const cStageEditState& s = StageEditState;
    const int brushW = std::max(1, (int)s.m_nBrushW), brushH = std::max(1, (int)s.m_nBrushH);
    const int cx = Cursor().m_nX, cy = Cursor().m_nY;
    for (int i = 0; i < brushH && cy + i < Stage.m_nHeight; i++)
        for (int j = 0; j < brushW && cx + j < Stage.m_nWidth; j++)
            PutCell(Stage.CellIndex(cx + j, cy + i), i * brushW + j);
    TellPlayerMove();
    RedrawPalettes();
}

void cWndStageEdit::LineTool(UINT msg)
{
    cStageEditState& s = StageEditState;
    if (msg == WM_LBUTTONDOWN) {
        s.m_nLineX = Cursor().m_nX;
        s.m_nLineY = Cursor().m_nY;
        s.m_bDragging = 1;
        return;
    }
    if (msg != WM_LBUTTONUP || !s.m_bDragging) return;
    SetWaitCursor();
    PushUndoForEdit();
    WatchPlayer();
    WalkLine(s.m_nLineX, s.m_nLineY, Cursor().m_nX, Cursor().m_nY, std::max(1, (int)s.m_nBrushW),
             [&](int x, int y, int c) {
                 if (x >= 0 && y >= 0 && x < Stage.m_nWidth && y < Stage.m_nHeight)
                     PutCell(Stage.CellIndex(x, y), c);
             });
    TellPlayerMove();
    RedrawPalettes();
    s.m_bDragging = 0;
    SetArrowCursor();
}

// The brush is tiled from the rectangle's top-left cell.
void cWndStageEdit::RectTool(UINT msg)
{
    cStageEditState& s = StageEditState;
    if (msg == WM_LBUTTONDOWN) {
        s.m_nRectX = Cursor().m_nX;
        s.m_nRectY = Cursor().m_nY;
        s.m_bDragging = 1;
        msg = WM_MOUSEMOVE;
    }
    if (msg == WM_MOUSEMOVE) {
        if (!m_bLeftHeld || !s.m_bDragging) return;
        s.m_nRectW = std::abs(Cursor().m_nX - s.m_nRectX) + 1;
        s.m_nRectH = std::abs(Cursor().m_nY - s.m_nRectY) + 1;
        return;
    }
    if (msg != WM_LBUTTONUP || !s.m_bDragging) return;
    SetWaitCursor();
    PushUndoForEdit();
    WatchPlayer();
    // The size from the start as pressed, then the start moves to the top left corner.
    s.m_nRectW = std::abs(Cursor().m_nX - s.m_nRectX) + 1;
    s.m_nRectH = std::abs(Cursor().m_nY - s.m_nRectY) + 1;
    s.m_nRectX = std::min((int)s.m_nRectX, Cursor().m_nX);
    s.m_nRectY = std::min((int)s.m_nRectY, Cursor().m_nY);
    const int brushW = std::max(1, (int)s.m_nBrushW), brushH = std::max(1, (int)s.m_nBrushH);
    int r = 0;
    for (int i = 0; i < s.m_nRectH && s.m_nRectY + i < Stage.m_nHeight; i++) {
        int c = 0;
        for (int j = 0; j < s.m_nRectW && s.m_nRectX + j < Stage.m_nWidth; j++) {
            PutCell(Stage.CellIndex(s.m_nRectX + j, s.m_nRectY + i), r * brushW + c);
            c = (c + 1 >= brushW) ? 0 : c + 1;
        }
        r = (r + 1 >= brushH) ? 0 : r + 1;
    }
    TellPlayerMove();
    RedrawPalettes();
    s.m_bDragging = 0;
    SetArrowCursor();
}

// The fill works on the current layer alone, Shift or not.
void cWndStageEdit::FillTool(UINT msg)
{
    if (msg != WM_LBUTTONDOWN) return;
    SetWaitCursor();
    const int layer = StageEditState.m_nLayer;
    PushUndoLayer(layer);
    WatchPlayer();
    const int x = Cursor().m_nX, y = Cursor().m_nY;
    int filled = 0;
    switch (layer) {
    case 0: filled = FillBlocks(x, y); break;
    case 1: filled = FillCharas(x, y); break;
    case 2: filled = FillItems(x, y); break;
    }
    if (filled < 0) {
        SetArrowCursor();
        OutOfMemory();
        return;
    }
    TellPlayerMove();
    RedrawPalettes();
    SetArrowCursor();
}

int cWndStageEdit::FillBlocks(int column, int row)
{
    return FloodLayer(Stage.m_vBlockLayer, column, row,
                      StageEditState.m_vBrushBlock, m_FillBlock,
                      [](int cell, const cEdBlock& b) { StageEditState.NoteStageChange(Stage.PutBlock(cell, b)); });
}

// Charas go by the pen's player rules, cell by cell in row-major order, the player's cell
// followed through the run: a player displaced from the start cell goes to the first empty
// cell, which the region no longer takes in; with a player brush each new player blanks the
// one put before it, so the last cell of the region keeps the player.
int cWndStageEdit::FillCharas(int column, int row)
{
    NotePlayerBefore();
    int player = Stage.PlayerCell();
    const int filled = FloodLayer(Stage.m_vCharaLayer, column, row, StageEditState.m_vBrushChara, m_FillChara,
                                  [&](int cell, const cEdChara& c) {
                                      const int put = Stage.PutChara(cell, c, &player);
                                      StageEditState.NoteStageChange(put);
                                      if (put & cEdStage::kPutMovedPlayer) m_bPlayerTouched = 1;
                                  });
    if (filled > 0) StageEditState.NoteStageChange(Stage.KeepOnePlayer());
    return filled;
}

int cWndStageEdit::FillItems(int column, int row)
{
    return FloodLayer(Stage.m_vItemLayer, column, row,
                      StageEditState.m_vBrushItem, m_FillItem,
                      [](int cell, const cEdItem& item) { StageEditState.NoteStageChange(Stage.PutItem(cell, item)); });
}

void cWndStageEdit::EditTool(UINT msg)
{
    if (msg == WM_LBUTTONDOWN) OpenCellData();
}
