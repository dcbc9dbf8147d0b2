// The parameter pages by command kind, and the one runner through which the choosers open
// them. Every page registers itself with one line of CmdPageTable.cpp:
//     CmdPageOf<cDlgCmdWait>(kCmdSetChara, kCmdWait, IDD_CMD_WAIT),
// A kind without a line has no page: the chooser's button for it is disabled, and an
// existing command of that kind opens nothing and stays as it was.
#pragma once
#include <new>

#include "editors/flow/DlgCmd.h"
#include "ui/Ctrl.h"
#include "ui/Wnd.h"

class cWndRegistry;

// What a page is made with.
struct cCmdPageArgs {
    int m_nTemplateId;
    cWnd* m_lpParent;  // the chooser
    const cCmdEditContext* m_lpContext;
    cWndRegistry* m_lpRegistry;
    cCtrl* m_lpAnchor;  // the command list the page is centred on; null: the parent
};

// Makes the page; null when it cannot be made.
typedef cDlgCmd* (*CmdPageMaker)(const cCmdPageArgs& args);

struct cCmdPage {
    int m_nSet;  // eCmdSet
    int m_nKind;
    int m_nTemplateId;
    CmdPageMaker m_lpfnMake;
};

template <class T>
cDlgCmd* MakeCmdPage(const cCmdPageArgs& args)
{
    return new (std::nothrow) T(args.m_nTemplateId, args.m_lpParent, WndDialog,
                                *args.m_lpContext, args.m_lpRegistry, args.m_lpAnchor, 1);
}

template <class T>
constexpr cCmdPage CmdPageOf(int set, int kind, int templateId)
{
    return cCmdPage{set, kind, templateId, &MakeCmdPage<T>};
}

// The registered pages (CmdPageTable.cpp).
extern const cCmdPage CmdPageTable[];
extern const int CmdPageCount;

// The page of a kind of a set: the item set's kinds from 2 on share the pages of the chara
// kinds they stand for. Null for a kind without a page and for any value outside the tables.
const cCmdPage* FindCmdPage(int set, int kind);

// Writes set and kind into the context's command and runs that kind's page on it, modally,
// under parent and centred on anchor (on parent without one). The holder keeps the page
// while it runs. 1 after OK. A page that is cancelled or closed, a kind without a page, a
// page that cannot be made (reported as out of memory) and a context without a command give
// 0, and the command is then exactly what it was before the call.
int RunCmdPage(int set, int kind, cWnd* parent, const cCmdEditContext& context,
               cWndRegistry* registry, cCtrl* anchor, cDlgCmd** holder);
// The same with the page given (null: none).
int RunCmdPageOf(const cCmdPage* page, int set, int kind, cWnd* parent,
                 const cCmdEditContext& context, cWndRegistry* registry, cCtrl* anchor,
                 cDlgCmd** holder);
