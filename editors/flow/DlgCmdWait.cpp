// The wait page.
#include "editors/flow/DlgCmdWait.h"

// Gives a new wait the time 1, then sets up the time block, its only control group.
cDlgCmdWait::cDlgCmdWait(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                         cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    if (IsNew()) Cmd().m_sTime = 1;
    UseTimeBlock();
}
