// The hooks of the world map editor that the stage editor opens with command 40064.
#include "app/WorldMapEditorHooks.h"

#include <new>

#include "base/MessageBoxes.h"
#include "editors/project/DlgWorldEvent.h"
#include "editors/project/DlgWorldMap.h"
#include "editors/project/WorldMapEditState.h"
#include "editors/stage/WndStageEdit.h"
#include "editors/stage/WorldMapHooks.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/WorldMapIds.h"
#include "ui/CtrlLookup.h"

namespace {
// Every other registered window is hidden and disabled while the editor is open.
int OpenWorldMap(cWndStageEdit* stageWindow)
{
    if (!stageWindow) return 0;
    WorldMapEditState.Reset();
    SafeDelete(stageWindow->m_lpDlgWorldMap);
    cDlgWorldMap* editor = new (std::nothrow)
        cDlgWorldMap(IDD_WORLD_MAP, stageWindow, WndDialog, stageWindow->m_lpRegistry);
    if (!editor) {
        OutOfMemory();
        return 0;
    }
    stageWindow->m_lpDlgWorldMap = editor;
    editor->Create(RunHideOthers | RunDisableOthers, 1);
    if (!editor->m_hWnd) return 0;
    SetFocus(editor->m_hWnd);
    return 1;
}

void CloseWorldMap(cWndStageEdit* stageWindow)
{
    if (stageWindow) SafeDelete(stageWindow->m_lpDlgWorldMap);
}

// Closing the program deletes the editor: its map is saved or discarded first, as when the
// editor itself is closed.
int ConfirmCloseWorldMap(cWndStageEdit* stageWindow)
{
    cDlgWorldMap* editor = stageWindow ? stageWindow->m_lpDlgWorldMap : nullptr;
    if (!editor || !editor->m_hWnd) return 1;
    return editor->ConfirmSave();
}

const cWorldMapHooks WorldMapHooks = {OpenWorldMap, CloseWorldMap, ConfirmCloseWorldMap};
}  // namespace

void InstallWorldMapEditorHooks()
{
    SetWorldMapHooks(&WorldMapHooks);
}

void FillWorldMapDialogs(cListElementDialogs& table)
{
    table.WorldEvent = MakeWorldEventElementDialog;
}

cDlg* MakeWorldEventElementDialog(const cElementDlgArgs<cEdWorldEvent>& args)
{
    cEdWorldEvent* event = args.m_lpContext ? args.m_lpContext->m_lpElement : nullptr;
    cCtrl* anchor = args.m_bPlace ? args.m_lpParentList : nullptr;
    return new (std::nothrow) cDlgWorldEvent(args.m_lpOwner, event, args.m_lpRegistry, anchor, args.m_bPlace);
}
