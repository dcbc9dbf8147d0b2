// The fixture of the command chooser and page tests: an owner dialog whose list box stands
// for the command list, a small database of animes, and runners of the chooser and the pages
// (a cDialogScript made before the run drives them).
#pragma once
#include <windows.h>

#include "FrameworkFixture.h"
#include "base/Str.h"
#include "base/Vec.h"
#include "data/CommandKinds.h"
#include "data/EdCommand.h"
#include "editors/flow/DlgCmd.h"
#include "tests/support/DialogScript.h"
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

    // The chooser over cmd, anchored on the owner's list (or on nothing); its result.
    int RunChooser(cEdCommand& cmd, int isNew, bool anchored = true);
    // The page of a chara kind run directly, as the chooser runs it.
    int RunPage(int kind, cEdCommand& cmd, int isNew);

    cListOwnerDlg* m_lpOwner = nullptr;
};

// The template of each chara kind's page, 0 for a kind without one yet.
extern const int* const kPageTemplates;  // kCharaKindCount entries

// The page of this template once it is filled; null otherwise.
HWND PageOf(int templateId);
// The chooser once it is filled (visible only for a new command).
HWND ChooserWnd();
HWND PageWnd();

// A palette list of count entries named "name1", "name2"... after the blank entry 0.
template <class T>
void NamePalette(cVec<T>& list, int count, const char* name)
{
    list.resize((size_t)count + 1);
    for (int i = 1; i <= count; i++) list[(size_t)i].m_strName = FormatStr("%s%d", name, i);
}
