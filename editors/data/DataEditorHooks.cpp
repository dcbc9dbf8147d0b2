// The hooks through which the stage editor reaches the data editors' windows.
#include "editors/data/DataEditorHooks.h"

#include <new>

#include "base/MessageBoxes.h"
#include "editors/data/DataSheet.h"
#include "editors/data/DlgCharaFlow.h"
#include "editors/data/DlgCharaGroup.h"
#include "editors/data/DlgCond.h"
#include "editors/data/DlgGraphic.h"
#include "editors/data/DlgKeyCond.h"
#include "editors/flow/DataPageHooks.h"
#include "editors/stage/CharaGroupHooks.h"
#include "editors/stage/DataWindowHooks.h"
#include "listctrl/EditorLists.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/DataEditIds.h"
#include "ui/WndRegistry.h"

namespace {
cDlgCharaGroup* OpenGroupWindow(cWnd* stageWindow, int show)
{
    cDlgCharaGroup* window =
        new (std::nothrow) cDlgCharaGroup(IDD_CHARA_GROUP, stageWindow, WndDialog, &WndRegistry);
    if (!window) {
        OutOfMemory();
        return nullptr;
    }
    window->Create(0, show);  // a window that cannot be made has been reported
    if (!window->m_hWnd) {
        delete window;
        return nullptr;
    }
    window->OnDraw();
    return window;
}

void RefreshGroupWindow(cDlgCharaGroup* window)
{
    window->OnDraw();
}

HWND GroupWindowHandle(const cDlgCharaGroup* window)
{
    return window->m_hWnd;
}

void CloseGroupWindow(cDlgCharaGroup* window)
{
    delete window;
}

int LeaveGroupWindow(cDlgCharaGroup* window, HWND owner)
{
    return window->LeaveStageWindow(owner);
}

const cCharaGroupHooks GroupHooks = {OpenGroupWindow, RefreshGroupWindow, GroupWindowHandle,
                                     CloseGroupWindow, LeaveGroupWindow};
const cDataWindowHooks DataWindows = {OpenDataSheet, RedrawDataSheets};
const cDataPageHooks DataPages = {RunCarriedFlowEdit, SelectGraphicChipBySource};
}  // namespace

void InstallDataEditorHooks()
{
    SetCharaGroupHooks(&GroupHooks);
    SetDataWindowHooks(&DataWindows);
    SetDataPageHooks(&DataPages);
}

void FillDataEditorDialogs(cListElementDialogs& table)
{
    table.Cond = MakeCondElementDialog;
    table.KeyCond = MakeKeyCondElementDialog;
}

cDlg* MakeCondElementDialog(const cElementDlgArgs<cEdCond>& args)
{
    // Without a context there is no condition: the picker then offers nothing to write.
    cEdCond* cond = args.m_lpContext ? args.m_lpContext->m_lpElement : nullptr;
    int isNew = args.m_lpContext ? args.m_lpContext->m_bInsert : 0;
    cCondEditContext context = MakeCondEditContext(cond, isNew);
    // A flow's and a flow operation's conditions are always a chara's.
    const int owner = args.m_lpContext ? args.m_lpContext->m_nOwner : CondListDataPage;
    if (owner == CondListFlowPage || owner == CondListFlowOp) context.m_bAllowDistance = 1;
    cCtrl* anchor = args.m_bPlace ? args.m_lpParentList : nullptr;
    return new (std::nothrow) cDlgCond(args.m_nTemplateId, args.m_lpOwner, WndDialog, context,
                                       args.m_lpRegistry, anchor, args.m_bPlace);
}

cDlg* MakeKeyCondElementDialog(const cElementDlgArgs<cEdKeyCond>& args)
{
    cKeyCondEditContext context = {args.m_lpContext ? args.m_lpContext->m_lpElement : nullptr,
                                   args.m_lpContext ? (int)args.m_lpContext->m_bInsert : 0};
    // A key condition just inserted stands on its list; an edited one on the flow page.
    cCtrl* anchor = args.m_bPlace ? args.m_lpParentList : nullptr;
    return new (std::nothrow) cDlgKeyCond(args.m_nTemplateId, args.m_lpOwner, WndDialog, context,
                                          args.m_lpRegistry, anchor, 1);
}
