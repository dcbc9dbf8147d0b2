// The stage editor's commands from its menu, toolbar and accelerators; the file, stage option
// and test-play commands are in StageFileCommands.cpp. Commands that open the windows of the
// stage settings, the data windows and the project editors are added with those windows;
// until then they do nothing.
#include "editors/stage/WndStageEdit.h"

#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "editors/stage/ShellHooks.h"
#include "resources/StageEditIds.h"
#include "ui/WndHelpers.h"

static const char* const kClearCaption = "データクリアの確認";

static int ConfirmClear(HWND owner, const char* text)
{
    return MsgBoxOwner(owner, text, kClearCaption, MB_YESNO) == IDYES;
}

// A clear empties every cell of the layers of the mask: each keeps its size with blank cells,
// and the open undo step keeps the whole layers as they were. The blank cells are made before
// the step is pushed: without the memory for them the layers and the history stay as they are.
static void ClearLayers(cWndStageEdit& wnd, const char* question, int mask)
{
    if (!ConfirmClear(wnd.m_hWnd, question)) return;
    cBlankLayers blank;
    if (!blank.Make(mask, Stage.m_vBlockLayer.size())) {
        OutOfMemory();
        return;
    }
    wnd.PushUndo(mask);
    Stage.ResetLayers(blank);
    StageEditState.m_bStageModified = 1;
}

// The view flags of the three palettes of one side always change together.
static void ToggleViewFlags(int first)
{
    for (int tool = first; tool <= ToolStageItem; tool += 2) {
        cEdWndPos& pos = EditConfig.m_WndPos[kWndPosBlockCommon + tool];
        pos.m_bVisible = !pos.m_bVisible;
    }
    SaveEditConfig();
}

void cWndStageEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    if (OnFileCommand(id)) return;
    const int open = StageEditState.m_bStageOpen;
    cBlockLayer& blocks = Stage.m_vBlockLayer;
    cCharaLayer& charas = Stage.m_vCharaLayer;
    cItemLayer& items = Stage.m_vItemLayer;
    switch (id) {
    case IDM_ACC_UNDO:
    case IDM_UNDO:
        ReportF("Undo !!! LOWORD(wParam) = %d", id);
        if (!open) break;
        m_strStatusNote.clear();
        StageEditState.NoteStageChange(StageEditState.Undo(blocks, charas, items));
        ReportFailedWrites();
        SyncUndoButtons();
        SyncUndoMenu();
        RedrawPalettes();
        break;
    case IDM_ACC_REDO:
    case IDM_REDO:
        if (!open) break;
        m_strStatusNote.clear();
        StageEditState.NoteStageChange(StageEditState.Redo(blocks, charas, items));
        ReportFailedWrites();
        SyncUndoButtons();
        SyncUndoMenu();
        RedrawPalettes();
        break;
    case IDM_TB_BLOCK:
    case IDM_LAYER_BLOCK:
    case IDM_TB_CHARA:
    case IDM_LAYER_CHARA:
    case IDM_TB_ITEM:
    case IDM_LAYER_ITEM: {
        if (!open) break;
        const int layer = (id == IDM_TB_BLOCK || id == IDM_LAYER_BLOCK) ? 0
                          : (id == IDM_TB_CHARA || id == IDM_LAYER_CHARA) ? 1 : 2;
        StageEditState.SetLayer(layer);
        SetFocus(m_hWnd);
        break;
    }
    case IDM_CLEAR_ALL:
        ClearLayers(*this, "全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？", LayerMaskAll);
        break;
    case IDM_CLEAR_BLOCKS: ClearLayers(*this, "全てのブロックをクリアしますか？", LayerMaskBlock); break;
    case IDM_CLEAR_CHARAS: ClearLayers(*this, "全てのキャラをクリアしますか？", LayerMaskChara); break;
    case IDM_CLEAR_ITEMS: ClearLayers(*this, "全てのアイテムをクリアしますか？", LayerMaskItem); break;
    case IDM_VIEW_COMMON:
    case IDM_VIEW_STAGE: {
        if (!open) break;
        const int first = (id == IDM_VIEW_COMMON) ? ToolCommonBlock : ToolStageBlock;
        ToggleViewFlags(first);
        CheckMenu(id, ToolViewFlag(first));
        const int tool = first + 2 * StageEditState.m_nLayer;
        ShowTool(tool, ToolViewFlag(tool));
        break;
    }
    case IDM_WORLD_MAP:
        // The world map editor hides and disables every other window while it is open.
        if (OpenProjectWindow(ProjectWindowWorldMap, this)) m_nEditMode = 1;
        break;
    case IDM_STAGE_SETTINGS:
        OpenStageSettings();
        break;
    case IDM_SYSTEM:
        OpenProjectWindow(ProjectWindowSystem, this);
        break;
    case IDM_PROJECT_OPTION:
        OpenProjectWindow(ProjectWindowPrjOption, this);
        break;
    case IDM_BMP_CONVERT:
        OpenProjectWindow(ProjectWindowBmpConvert, this);
        break;
    case IDM_DATABASE:
        // The database window hides and disables every other window while it is open.
        OpenProjectWindow(ProjectWindowDatabase, this);
        break;
    case IDM_VIEW_GROUP: {
        if (!open) break;
        cEdWndPos& pos = EditConfig.m_WndPos[kWndPosCharaGroup];
        pos.m_bVisible = !pos.m_bVisible;
        SaveEditConfig();
        CheckMenu(IDM_VIEW_GROUP, pos.m_bVisible);
        if (StageEditState.m_nLayer == 1) ShowTool(ToolCharaGroup, pos.m_bVisible);
        break;
    }
    }
}
