// A condition list of the list control opens the condition kind picker through the element
// dialogs the executable installs: the new condition is written and shown in the list's line.
#include <gtest/gtest.h>
#include <windows.h>

#include "editors/data/DataEditState.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/data/DlgCond.h"
#include "editors/flow/CondEditContext.h"
#include "editors/flow/CondLine.h"
#include "editors/stage/StageEditState.h"
#include "listctrl/EditorLists.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/CommonIds.h"
#include "resources/DataEditIds.h"
#include "resources/ListIds.h"
#include "resources/ListSampleIds.h"
#include "tests/editors/data/DataEditorFixture.h"
#include "ui/WndRegistry.h"

namespace {
int SheetStandIn = 0;

// A page with one appearance-condition list, as the block, chara and item pages hold it.
class cDlgCondOwner : public cDlg {
public:
    cDlgCondOwner() : cDlg(IDD_LIST_INSTANCES, nullptr, WndDialog, &WndRegistry)
    {
        AppearanceCondList.Set(m_cgCondList, nullptr, &m_vCond, nullptr, CondToText);
    }
    ~cDlgCondOwner() override { Destroy(); }
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        cDlg::OnInitDialog(wParam, lParam);
        AppearanceCondList.Start(*this, m_cgCondList);
        DataToCtrls();
        m_bInit = 1;
    }
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        return WndProc(hwnd, msg, wParam, lParam);
    }
    std::string Line(int line)
    {
        char text[512] = "";
        SendDlgItemMessageA(m_hWnd, IDC_LIST_COND, LB_GETTEXT, (WPARAM)line, (LPARAM)text);
        return text;
    }

    cVec<cEdCond> m_vCond;
    cgList<cEdCond> m_cgCondList;
    cDlg* m_lpDlgCond = nullptr;
};

HWND Picker()
{
    return CondPickerDlg ? CondPickerDlg->m_hWnd : nullptr;
}

HWND CondDialog()
{
    return CondEditDlg ? CondEditDlg->m_hWnd : nullptr;
}

class CondListTest : public DataEditorTest {
protected:
    void SetUp() override
    {
        DataEditorTest::SetUp();
        FillDataEditorDialogs(m_Dialogs);
        m_lpPrevious = SetListElementDialogs(&m_Dialogs);
    }
    void TearDown() override
    {
        SetListElementDialogs(m_lpPrevious);
        DataEditorTest::TearDown();
    }
    cListElementDialogs m_Dialogs = {};
    const cListElementDialogs* m_lpPrevious = nullptr;
};
}  // namespace

TEST_F(CondListTest, TheListsInsertAndEditRunsThePickerAndShowsTheNewLine)
{
    EXPECT_EQ(MakeCondElementDialog, m_Dialogs.Cond);
    DataEditState.m_lpCurSheetChara = reinterpret_cast<cSheetChara*>(&SheetStandIn);
    UpdateCondOwner();
    cDlgCondOwner page;
    page.Create(0, 1);
    ASSERT_NE(nullptr, page.m_hWnd);
    {
        cDialogScript script;
        script.Add(Picker, [](HWND picker) {
            // A chara's conditions: the distance condition is offered.
            EXPECT_TRUE(ItemEnabled(picker, IDC_COND_KIND_DISTANCE));
            PostClick(picker, IDC_COND_KIND_STATUS3);
        });
        script.Add(CondDialog, [](HWND dialog) {
            SelectItem(dialog, IDC_STATE_PARAM, 3);
            PostClick(dialog, IDC_OK);
        });
        EXPECT_EQ(1, AppearanceCondList.InsertAndEdit(page.m_cgCondList, &page.m_lpDlgCond));
    }
    ASSERT_EQ(1, page.m_vCond.Size());
    EXPECT_EQ(6, page.m_vCond[0].m_cKind);
    EXPECT_EQ(3, page.m_vCond[0].m_cItem);
    EXPECT_EQ("ステータス条件3 ： 自分 が 画面内にいる なら", page.Line(0));

    // The edit of the condition opens its kind's dialog at once; Cancel keeps it.
    page.m_cgCondList.m_Ctrl.Select(0, 1);
    DataEditState.m_lpCurSheetChara = nullptr;
    DataEditState.m_lpCurSheetBlock = reinterpret_cast<cSheetBlock*>(&SheetStandIn);
    UpdateCondOwner();
    {
        cDialogScript script;
        script.Add(CondDialog, [](HWND dialog) {
            // A block's conditions: the first target is the player.
            EXPECT_EQ("主人公", ItemText(dialog, IDC_STATE_TARGET));
            SelectItem(dialog, IDC_STATE_PARAM, 0);
            PostClick(dialog, IDC_CANCEL);
        });
        EXPECT_EQ(0, AppearanceCondList.Edit(page.m_cgCondList, &page.m_lpDlgCond));
    }
    EXPECT_EQ(3, page.m_vCond[0].m_cItem);
    EXPECT_EQ(nullptr, page.m_lpDlgCond);
    DataEditState.m_lpCurSheetBlock = nullptr;
    UpdateCondOwner();
}

// The data editors tell the command pages whose conditions the open window shows: a chara's
// in the chara window and in a flow page over the item window, the player's in the block and
// item windows, nobody's without a window.
TEST_F(CondListTest, TheOpenWindowTellsWhoseConditionsAreShown)
{
    int standIn = 0;
    cSheetBlock* block = reinterpret_cast<cSheetBlock*>(&standIn);
    cSheetChara* chara = reinterpret_cast<cSheetChara*>(&standIn);
    cSheetItem* item = reinterpret_cast<cSheetItem*>(&standIn);
    cDlgCharaFlow* flowPage = reinterpret_cast<cDlgCharaFlow*>(&standIn);
    const struct {
        const char* name;
        cSheetBlock* block;
        cSheetChara* chara;
        cSheetItem* item;
        cDlgCharaFlow* flowPage;
        int owner;
    } cases[] = {
        {"none", nullptr, nullptr, nullptr, nullptr, CondOwnerNone},
        {"block", block, nullptr, nullptr, nullptr, CondOwnerHero},
        {"chara", nullptr, chara, nullptr, flowPage, CondOwnerChara},
        {"item", nullptr, nullptr, item, nullptr, CondOwnerHero},
        {"item flow", nullptr, nullptr, item, flowPage, CondOwnerChara},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataEditState.m_lpCurSheetBlock = c.block;
        DataEditState.m_lpCurSheetChara = c.chara;
        DataEditState.m_lpCurSheetItem = c.item;
        DataEditState.m_lpFlowPage = c.flowPage;
        UpdateCondOwner();
        EXPECT_EQ(c.owner, CurCondOwner());
    }
    DataEditState = cDataEditState();
    UpdateCondOwner();
}
