// The stage edit state apart from its history: reset, layers, tools, the palette clipboard,
// the per-layer memos, and the cursor cell stack.
#include "editors/stage/StageEditState.h"

#include <commctrl.h>

#include "editors/stage/StageToolTable.h"
#include "editors/stage/WndPalette.h"
#include "editors/stage/WndStageEdit.h"

// Defines the editor's shared globals and the state changes that must move several fields
// together. Layer changes run through ApplyLayer, which swaps the selection memo, brings the stage
// window's menu, buttons and palettes in line, applies the tool again and empties the clipboard.
// The stage window is tested before use, so the state also works without one. The cursor is a
// stack of cells with two pointers into it.
cStageEditState StageEditState;
cStageCursor StageCursor;
int TestPlayRunning = 0;

cStageEditState::cStageEditState()
{
    Reset();
}

// The undo and redo histories are not touched here; FreeUndo and AllocUndo handle them.
void cStageEditState::Reset()
{
    m_bStageOpen = m_bStageModified = m_bCommonModified = m_bWorldModified = 0;
    m_nPrevLayer = m_nLayer = m_nTool = m_nMode = m_nRClickMode = 0;
    m_nSelSide = 0;
    m_nSelIndex = 0;
    m_nBrushW = m_nBrushH = 1;
    m_nSelAnchorX = m_nSelAnchorY = -1;
    m_bDragging = 0;
    m_lpEditBlock = nullptr;
    m_lpEditChara = nullptr;
    m_lpEditItem = nullptr;
    m_lpCurSheetBlock = nullptr;
    m_lpCurSheetChara = nullptr;
    m_lpCurSheetItem = nullptr;
    ClearCopiedData();
    m_vBrushBlock.Reset(1);
    m_vBrushChara.Reset(1);
    m_vBrushItem.Reset(1);
    m_strPath = "";
}

void cStageEditState::ResetKeepingStage()
{
    // These five values are copied out first because Reset clears them; brushes, selection and
    // clipboard still start over.
    const cStr path = m_strPath;
    const int open = m_bStageOpen;
    const int stageModified = m_bStageModified;
    const int commonModified = m_bCommonModified;
    const int worldModified = m_bWorldModified;
    Reset();
    m_strPath = path;
    m_bStageOpen = open;
    m_bStageModified = stageModified;
    m_bCommonModified = commonModified;
    m_bWorldModified = worldModified;
}

void cStageEditState::SwitchLayer(int layer)
{
    // Must be read before ApplyLayer overwrites m_nLayer. From layer 0, SwitchLayer(2) leaves
    // m_nPrevLayer at 0, while SetLayer(2) makes it 2 as well.
    m_nPrevLayer = m_nLayer;
    ApplyLayer(layer);
}

void cStageEditState::SetLayer(int layer)
{
    m_nPrevLayer = layer;
    ApplyLayer(layer);
}

void cStageEditState::ApplyLayer(int layer)
{
    if (layer >= 0 && layer <= 2) {
        // Save comes before load, since loading overwrites the selection index and brush size of
        // the layer being left. Choosing the current layer again skips the swap but still
        // refreshes the windows.
        if (layer != m_nLayer) {
            SaveLayerMemo(m_nLayer);
            LoadLayerMemo(layer);
        }
        m_nLayer = layer;
        if (StageWindow) {
            StageWindow->SyncLayerMenu();
            StageWindow->SyncLayerButtons();
            if (layer == 0) StageWindow->ShowBlockPalettes();
            if (layer == 1) StageWindow->ShowCharaPalettes();
            if (layer == 2) StageWindow->ShowItemPalettes();
        }
        SetTool(m_nTool);
        // The layer's palette windows show the current tool.
        if (StageWindow) {
            if (cWndPalette* stage = StageWindow->PaletteWindow(PaletteSideStage, layer)) stage->CheckToolButton(m_nTool);
            if (cWndPalette* common = StageWindow->PaletteWindow(PaletteSideCommon, layer)) common->CheckToolButton(m_nTool);
        }
    }
    // Outside the range test, so the clipboard is emptied even when the layer number is refused or
    // unchanged.
    ClearCopiedData();
}

void cStageEditState::NextLayer()
{
    // Cycles 0, 1, 2 and back to 0.
    SetLayer(m_nLayer >= 2 ? 0 : m_nLayer + 1);
}

void cStageEditState::SetTool(int tool)
{
    m_nTool = tool;
    // A tool with no table entry is still stored, but m_nMode keeps its earlier value.
    if (const cStageTool* entry = StageToolOf(tool)) m_nMode = entry->m_nMode;
}

void cStageEditState::SetRightClickMode(int mode)
{
    m_nRClickMode = mode;
    ClearCopiedData();
}

void cStageEditState::ClearCopiedData()
{
    // The flags are cleared together with the holders, so neither stays set with no entry behind
    // it.
    m_bCopied = 0;
    m_bCutPending = 0;
    ClearCopiedBlock();
    ClearCopiedChara();
    ClearCopiedItem();
}

// A layer number that does not name a layer (a damaged caller) leaves the memos alone.
void cStageEditState::SaveLayerMemo(int layer)
{
    if (layer < 0 || layer > 2) return;
    cLayerMemo& memo = m_aLayerMemo[layer];
    memo.m_nSelIndex = m_nSelIndex;
    memo.m_nBrushW = m_nBrushW;
    memo.m_nBrushH = m_nBrushH;
}

void cStageEditState::LoadLayerMemo(int layer)
{
    if (layer < 0 || layer > 2) return;
    const cLayerMemo& memo = m_aLayerMemo[layer];
    m_nSelIndex = memo.m_nSelIndex;
    m_nBrushW = memo.m_nBrushW;
    m_nBrushH = memo.m_nBrushH;
}

void cStageCursor::Reset()
{
    m_vRecords.Reset(1);
    m_lpCur = &m_vRecords[0];
    m_lpPrev = nullptr;
}

// The pointers are set again after every change: the records may have moved.
void cStageCursor::Push()
{
    // Taken by value, since growing the vector can move the records that a reference would point
    // into.
    const cCursorCell top = m_vRecords.empty() ? cCursorCell() : m_vRecords.back();
    m_vRecords.push_back(top);
    m_lpCur = &m_vRecords.back();
    m_lpPrev = &m_vRecords[m_vRecords.size() - 2];
}

void cStageCursor::Pop()
{
    // The last record is kept, so m_lpCur still has a cell to point at.
    if (m_vRecords.Size() < 2) return;
    const cCursorCell top = m_vRecords.back();
    m_vRecords.pop_back();
    // With (1,1) below and (4,2) on top, one record holding (4,2) remains and m_lpPrev becomes
    // null.
    m_vRecords.back() = top;
    m_lpCur = &m_vRecords.back();
    m_lpPrev = m_vRecords.Size() >= 2 ? &m_vRecords[m_vRecords.size() - 2] : nullptr;
}

void cStageCursor::ShowInStatus(HWND status, const char* note) const
{
    if (!status || !m_lpCur) return;
    cStr text;
    text.Format("座標 (%d,%d)", m_lpCur->m_nX, m_lpCur->m_nY);
    if (note && *note) {
        text += "　";
        text += note;
    }
    // Part 255 is SB_SIMPLEID, the text a status bar shows in simple mode. SendMessageA returns
    // only after the control has handled the message, so the local string lives long enough.
    SendMessageA(status, SB_SETTEXTA, 255, (LPARAM)text.GetStr());
}
