// The right-button selection of the map view: the selected cells become the brush when the
// button is released; while it is held, D cuts them into the brush, Q empties them and R
// turns the charas among them round.
#include <algorithm>
#include <cstdlib>

#include "data/EdStage.h"
#include "editors/stage/StageToolTable.h"
#include "editors/stage/WndStageEdit.h"
#include "ui/WndHelpers.h"

namespace {
struct cSelRect {
    int left, top, width, height;
};

// The rectangle from the anchor to the cursor; its size as the selection's brush size says.
cSelRect SelectionRect()
{
    const cStageEditState& s = StageEditState;
    const cCursorCell& cur = *StageCursor.m_lpCur;
    cSelRect r;
    r.left = std::min((int)s.m_nSelAnchorX, (int)cur.m_nX);
    r.top = std::min((int)s.m_nSelAnchorY, (int)cur.m_nY);
    r.width = std::max(1, (int)s.m_nBrushW);
    r.height = std::max(1, (int)s.m_nBrushH);
    return r;
}

// Every cell of the rectangle inside the stage, by cell index.
template <class Visit>
void ForEachCell(const cSelRect& r, Visit visit)
{
    for (int i = 0; i < r.height && r.top + i < Stage.m_nHeight; i++)
        for (int j = 0; j < r.width && r.left + j < Stage.m_nWidth; j++)
            if (r.left + j >= 0 && r.top + i >= 0) visit(i, j, Stage.CellIndex(r.left + j, r.top + i));
}

template <class T>
int IsPresent(const cStageLayer<T>& layer, int cell)
{
    return layer[(size_t)cell].m_sGraphic != 0;
}

int HoldsPlayer(const cStageLayer<cEdChara>& layer, int cell)
{
    return layer[(size_t)cell].IsPlacedPlayer();
}

template <class T>
void CopyCells(const cStageLayer<T>& layer, cVec<T>& brush, const cSelRect& r)
{
    brush.resize((size_t)r.width * (size_t)r.height);
    ForEachCell(r, [&](int i, int j, int cell) { brush[(size_t)(i * r.width + j)] = layer[(size_t)cell]; });
}
}  // namespace

void cWndStageEdit::OnSelectMouse(UINT msg)
{
    cStageEditState& s = StageEditState;
    const cCursorCell& cur = *StageCursor.m_lpCur;
    if (msg == WM_RBUTTONDOWN) {
        s.m_nSelAnchorX = cur.m_nX;
        s.m_nSelAnchorY = cur.m_nY;
        s.m_nMode = ModeSelect;
        s.m_nSelIndex = -1;
        s.m_bDragging = 1;
        msg = WM_MOUSEMOVE;
    }
    if (msg == WM_MOUSEMOVE) {
        if (s.m_nMode != ModeSelect || !s.m_bDragging) return;
        s.m_nBrushW = std::abs(cur.m_nX - s.m_nSelAnchorX) + 1;
        s.m_nBrushH = std::abs(cur.m_nY - s.m_nSelAnchorY) + 1;
        return;
    }
    if (msg != WM_RBUTTONUP || !s.m_bDragging || s.m_nMode != ModeSelect) return;
    CopySelection();
    s.SetTool(s.m_nTool);
    RedrawPalettes();
    s.m_bDragging = 0;
}

// Empty cells are copied as they are: put, they empty their cells.
void cWndStageEdit::CopySelection()
{
    cStageEditState& s = StageEditState;
    if (s.m_nMode != ModeSelect) return;
    SetWaitCursor();
    const cCursorCell& cur = *StageCursor.m_lpCur;
    s.m_nBrushW = std::abs(cur.m_nX - s.m_nSelAnchorX) + 1;
    s.m_nBrushH = std::abs(cur.m_nY - s.m_nSelAnchorY) + 1;
    const cSelRect r = SelectionRect();
    const int all = IsShiftDown();
    if (all || s.m_nLayer == 0) CopyCells<cEdBlock>(Stage.m_vBlockLayer, s.m_vBrushBlock, r);
    if (all || s.m_nLayer == 1) CopyCells<cEdChara>(Stage.m_vCharaLayer, s.m_vBrushChara, r);
    if (all || s.m_nLayer == 2) CopyCells<cEdItem>(Stage.m_vItemLayer, s.m_vBrushItem, r);
    SetArrowCursor();
}

// A cell that is empty already is left as it is: emptying it changes nothing the stage is
// saved for, and on a cleared layer it would build memory for nothing (or, without memory,
// report a failure for an action that changed nothing). Emptying the player's cell is noted
// for the status bar.
void cWndStageEdit::DeleteSelection()
{
    cStageEditState& s = StageEditState;
    if (s.m_nMode != ModeSelect) return;
    SetWaitCursor();
    const int all = IsShiftDown();
    const int layer = s.m_nLayer;
    int changed = 0;
    ForEachCell(SelectionRect(), [&](int, int, int cell) {
        if ((all || layer == 0) && IsPresent(Stage.m_vBlockLayer, cell)) {
            if (cEdBlock* block = Stage.m_vBlockLayer.TryWrite((size_t)cell)) {
                block->Erase();
                changed = 1;
            }
        }
        if ((all || layer == 1) && IsPresent(Stage.m_vCharaLayer, cell)) {
            const int player = HoldsPlayer(Stage.m_vCharaLayer, cell);
            if (player) NotePlayerBefore();
            if (cEdChara* chara = Stage.m_vCharaLayer.TryWrite((size_t)cell)) {
                if (player) m_bPlayerTouched = 1;
                chara->InitEmpty();
                changed = 1;
            }
        }
        if ((all || layer == 2) && IsPresent(Stage.m_vItemLayer, cell)) {
            if (cEdItem* item = Stage.m_vItemLayer.TryWrite((size_t)cell)) {
                item->Erase();
                changed = 1;
            }
        }
    });
    s.NoteStageChange(changed);
    SetArrowCursor();
}

// Empty chara cells turn too: their facing is part of the record. A cell whose chunk finds
// no memory does not turn, and marks nothing.
void cWndStageEdit::ReverseSelection()
{
    const cStageEditState& s = StageEditState;
    if (s.m_nMode != ModeSelect) return;
    SetWaitCursor();
    if (IsShiftDown() || s.m_nLayer == 1) {
        const cStageLayer<cEdChara>& charas = Stage.m_vCharaLayer;
        ForEachCell(SelectionRect(), [&](int, int, int cell) {
            const cInheritFlags& inherit = charas[(size_t)cell].m_bbInherit;
            // A chara whose facing comes from its palette entry is left alone.
            if (inherit.Size() > kCharaInheritFacing && inherit[kCharaInheritFacing]) return;
            cEdChara* chara = Stage.m_vCharaLayer.TryWrite((size_t)cell);
            if (!chara) return;
            chara->ToggleFacing();
            StageEditState.NoteStageChange(1);
        });
    }
    SetArrowCursor();
}

// D ends the selection and its drag: the release that follows finds nothing to copy.
int cWndStageEdit::OnSelectionKey(WPARAM key)
{
    cStageEditState& s = StageEditState;
    if (s.m_nMode != ModeSelect || (key != 'D' && key != 'Q' && key != 'R')) return 0;
    PushUndoForEdit();
    WatchPlayer();
    switch (key) {
    case 'D':
        CopySelection();
        DeleteSelection();
        s.SetTool(s.m_nTool);
        s.m_bDragging = 0;
        break;
    case 'Q':
        DeleteSelection();
        break;
    case 'R':
        ReverseSelection();
        break;
    }
    // D and Q may take the player away: the status bar says so.
    TellPlayerMove();
    RedrawPalettes();
    return 1;
}
