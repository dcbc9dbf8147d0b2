// The stage editor and the data windows: the window of the entry placed in the cursor cell,
// and what the editor does when any data window closes.
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "draw/CellDraw.h"
#include "editors/stage/DataWindowHooks.h"
#include "editors/stage/EntryPlaces.h"
#include "editors/stage/WndStageEdit.h"

namespace {
// The layers a cell edit tries when the current one is empty in the cell, by current layer.
const int OtherLayers[3][2] = {{1, 2}, {2, 0}, {1, 0}};

// A look at the cell, which takes nothing for writing.
int IsPresent(int layer, int cell)
{
    const cEdStage& stage = Stage;
    switch (layer) {
    case 0: return stage.m_vBlockLayer[(size_t)cell].m_sGraphic != 0;
    case 1: return stage.m_vCharaLayer[(size_t)cell].m_sGraphic != 0;
    case 2: return stage.m_vItemLayer[(size_t)cell].m_sGraphic != 0;
    }
    return 0;
}

// The target, when it is a cell of the layer, taken again through the layer's write path.
template <class T>
void RetakeCell(cStageLayer<T>& layer, T*& target)
{
    const int index = layer.Cells().IndexOf(target);
    if (index >= 0) target = &layer[(size_t)index];
}
}  // namespace

void PushUndoForPlacedEntry(int kind)
{
    if (!StageWindow) return;
    switch (kind) {
    case kEntryBlock:
        StageWindow->PushUndo(LayerMaskBlock);
        RetakeCell(Stage.m_vBlockLayer, StageEditState.m_lpEditBlock);
        break;
    case kEntryChara:
        StageWindow->PushUndo(LayerMaskChara);
        RetakeCell(Stage.m_vCharaLayer, StageEditState.m_lpEditChara);
        break;
    case kEntryItem:
        StageWindow->PushUndo(LayerMaskItem);
        RetakeCell(Stage.m_vItemLayer, StageEditState.m_lpEditItem);
        break;
    }
}

void cWndStageEdit::OpenCellData()
{
    cCursorCell* cursor = StageCursor.m_lpCur;
    if (!StageEditState.m_bStageOpen || !cursor) return;
    if (cursor->m_nX < 0 || cursor->m_nX >= Stage.m_nWidth || cursor->m_nY < 0 ||
        cursor->m_nY >= Stage.m_nHeight)
        return;
    const int cell = Stage.CellIndex(cursor->m_nX, cursor->m_nY);
    if (!Stage.IsCellIndex(cell)) return;
    // At most one data window is open: one left over here closes before the layer moves.
    CloseDataWindows(m_CellDataSlots);
    int layer = StageEditState.m_nLayer;
    if (layer < 0 || layer > 2) return;
    if (!IsPresent(layer, cell)) {
        const int* others = OtherLayers[layer];
        if (IsPresent(others[0], cell))
            layer = others[0];
        else if (IsPresent(others[1], cell))
            layer = others[1];
        else
            return;
        StageEditState.SwitchLayer(layer);
    }
    switch (layer) {
    case 0: StageEditState.m_lpEditBlock = &Stage.m_vBlockLayer[(size_t)cell]; break;
    case 1: StageEditState.m_lpEditChara = &Stage.m_vCharaLayer[(size_t)cell]; break;
    case 2: StageEditState.m_lpEditItem = &Stage.m_vItemLayer[(size_t)cell]; break;
    }
    // A window that did not open will not close: the layer goes back at once.
    if (!OpenDataWindow(layer, kEditPlaced, this, m_CellDataSlots)) ReturnToPrevLayer();
}

void cWndStageEdit::ReturnToPrevLayer()
{
    if (StageEditState.m_nPrevLayer == StageEditState.m_nLayer) return;
    StageEditState.SetLayer(StageEditState.m_nPrevLayer);
}

void cWndStageEdit::OnBlockDataClosed()
{
    OnDataClosed(kEntryBlock);
}

void cWndStageEdit::OnCharaDataClosed()
{
    OnDataClosed(kEntryChara);
}

void cWndStageEdit::OnItemDataClosed()
{
    OnDataClosed(kEntryItem);
}

void cWndStageEdit::OnDataClosed(int kind)
{
    const int mode = StageEditState.DataEditMode;
    if (kind == kEntryBlock) ReturnToPrevLayer();
    EnableAfterDataWindow();
    if (mode != kEditDefaultData) {
        ShowPaletteWindows();
        RedrawPalettes();
    } else if (kind == kEntryItem) {
        RedrawPalettes();
    }
    switch (mode) {
    case kEditPlaced:
        if (m_hWnd) SetActiveWindow(m_hWnd);
        break;
    case kEditStagePalette:
    case kEditCommonPalette: {
        const int stage = mode == kEditStagePalette;
        HWND palette = ToolHwnd(ToolCommonBlock + 2 * kind + stage);
        if (palette) SetActiveWindow(palette);
        BrushFromPaletteEntry(kind, stage, StageEditState.m_nSelIndex);
        break;
    }
    }
    if (mode != kEditDefaultData) ReturnToPrevLayer();
}
