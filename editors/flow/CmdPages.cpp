// Finding a kind's page and running it with the command put back after anything but OK.
#include "editors/flow/CmdPages.h"

#include "base/MessageBoxes.h"
#include "data/CommandKinds.h"
#include "ui/CtrlLookup.h"

const cCmdPage* FindCmdPage(int set, int kind)
{
    if (!IsValidCmdKind(set, kind) || kind == kCmdNone) return nullptr;
    for (int i = 0; i < CmdPageCount; i++)
        if (CmdPageTable[i].m_nSet == set && CmdPageTable[i].m_nKind == kind)
            return &CmdPageTable[i];
    if (set == kCmdSetChara) return nullptr;
    int chara = CharaKindOf(set, kind);
    return chara > 0 ? FindCmdPage(kCmdSetChara, chara) : nullptr;
}

int RunCmdPage(int set, int kind, cWnd* parent, const cCmdEditContext& context,
               cWndRegistry* registry, cCtrl* anchor, cDlgCmd** holder)
{
    return RunCmdPageOf(FindCmdPage(set, kind), set, kind, parent, context, registry, anchor,
                        holder);
}

int RunCmdPageOf(const cCmdPage* page, int set, int kind, cWnd* parent,
                 const cCmdEditContext& context, cWndRegistry* registry, cCtrl* anchor,
                 cDlgCmd** holder)
{
    cEdCommand* cmd = context.m_lpCommand;
    if (!cmd || !page) return 0;
    // The page edits the command in place; this copy is what a cancel gives back.
    cEdCommand before = *cmd;
    cmd->m_cSet = (int8_t)set;
    cmd->m_cKind = (int8_t)kind;
    cDlgCmd* local = nullptr;
    cDlgCmd*& slot = holder ? *holder : local;
    const cCmdPageArgs args = {page->m_nTemplateId, parent, &context, registry, anchor};
    slot = page->m_lpfnMake(args);
    int result = 0;
    if (!slot) {
        OutOfMemory();
    } else {
        // A template that cannot be made gives -1: no page ran.
        result = slot->DoModal(0) == 1 ? 1 : 0;
        if (!result) slot->KeepAfterCancel(before);
        SafeDelete(slot);
    }
    if (!result) *cmd = before;
    return result;
}
