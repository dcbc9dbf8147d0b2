// The command editors' element dialogs of the lists.
#include "editors/flow/FlowEditorDialogs.h"

#include <new>

#include "editors/flow/DlgCmdSelect.h"
#include "listctrl/ListElementDialogs.h"

void FillFlowEditorDialogs(cListElementDialogs& table)
{
    table.CmdSelect = MakeCmdSelectElementDialog;
    table.CmdSelectItem = MakeCmdSelectItemElementDialog;
}

cDlg* MakeCmdSelectItemElementDialog(const cElementDlgArgs<cEdCommand>& args)
{
    cCmdEditContext context = {args.m_lpContext ? args.m_lpContext->m_lpElement : nullptr,
                               args.m_lpContext ? (int)args.m_lpContext->m_bInsert : 0};
    return new (std::nothrow)
        cDlgCmdSelectItem(args.m_nTemplateId, args.m_lpOwner, WndDialog, context,
                          args.m_lpRegistry, args.m_lpParentList, context.m_bNew ? 0 : 1);
}

cDlg* MakeCmdSelectElementDialog(const cElementDlgArgs<cEdCommand>& args)
{
    // Without a context there is no command: the chooser then ends at once with 0.
    cCmdEditContext context = {args.m_lpContext ? args.m_lpContext->m_lpElement : nullptr,
                               args.m_lpContext ? (int)args.m_lpContext->m_bInsert : 0};
    // The anchor is the list the edit came from, passed in: no window is looked up.
    return new (std::nothrow)
        cDlgCmdSelect(args.m_nTemplateId, args.m_lpOwner, WndDialog, context, args.m_lpRegistry,
                      args.m_lpParentList, context.m_bNew ? 0 : 1);
}
