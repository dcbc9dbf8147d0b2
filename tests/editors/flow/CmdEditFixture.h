// The fixture of the command chooser and page tests: an owner dialog whose list box stands
// for the command list, a small database of animes, and runners that drive the chooser and
// the pages from a modal script.
#pragma once
#include <windows.h>

#include "FrameworkFixture.h"
#include "data/EdCommand.h"
#include "editors/flow/DlgCmd.h"
#include "tests/support/ModalScript.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

// The window that owns the command list: it counts the redraws of its lists.
class cListOwnerDlg : public cDlg {
public:
    cListOwnerDlg();
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void RedrawList() override { m_nRedraw++; }

    cgLabel m_cgList;  // the list box, as the anchor of the chooser and the pages
    int m_nRedraw = 0;
};

class CmdEditTest : public FrameworkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The chooser over cmd, anchored on the owner's list (or on nothing), driven by script;
    // its result. The script must have finished.
    int RunChooser(cEdCommand& cmd, int isNew, cModalScript& script, bool anchored = true);
    // The page of (set, kind) run directly, as the chooser runs it.
    int RunPage(int kind, cEdCommand& cmd, int isNew, cModalScript& script);

    cListOwnerDlg* m_lpOwner = nullptr;
};

// Ends every chooser and page that is open: a script's escape.
void EndCmdDialogs();
// The page of this template is open, filled and shown.
bool PageOpen(int templateId);
// The chooser is shown with its buttons.
bool ChooserShown();
HWND PageWnd();
HWND ChooserWnd();
// A command as a new one from the list: set 0, kind 0, nothing else.
cEdCommand NewCommand();
