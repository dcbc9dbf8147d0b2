// cDlgCmdWait: the page of "ウエイト" (template 207), the smallest page: the time block alone.
#pragma once
#include "editors/flow/DlgCmd.h"

class cDlgCmdWait : public cDlgCmd {
public:
    // A new wait lasts 1/10 s.
    cDlgCmdWait(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                cWndRegistry* registry, cCtrl* anchor, int center);

protected:
    void AddBindings() override {}
};
