// Whose conditions a condition list offers, opened through real windows from each place that
// holds one: the block and item windows the player's (no distance condition, "主人公" first
// among the targets and in the lines), the flow operation command of a chara's flow and of the
// flows an item's flow change carries the chara's (the distance condition, "自分"); once a
// window has closed nobody's are shown.
#include <gtest/gtest.h>
#include <windows.h>

#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

#include "data/CommandKinds.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "editors/data/DataEditState.h"
#include "editors/data/DataKind.h"
#include "editors/data/DlgBlock.h"
#include "editors/data/DlgCharaFlow.h"
#include "editors/data/DlgCond.h"
#include "editors/data/DlgCondEdit.h"
#include "editors/data/DlgItemBasic.h"
#include "editors/data/DlgItemEffect.h"
#include "editors/flow/CondEditContext.h"
#include "editors/flow/DlgCmd.h"
#include "editors/flow/DlgCmdFlowOp.h"
#include "editors/flow/DlgCmdSelect.h"
#include "editors/flow/FlowEditorDialogs.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "resources/DataEditIds.h"
#include "resources/FlowEditIds.h"
#include "resources/ListIds.h"
#include "tests/editors/data/DataWindowFixture.h"
#include "ui/WndRegistry.h"

namespace {

const std::vector<std::string> kCharaTargets = {"自分", "ターゲット1", "ターゲット2",
                                                "ターゲット3", "ターゲット4", "システム"};
const std::vector<std::string> kPlayerTargets = {"主人公", "ターゲット1", "ターゲット2",
                                                 "ターゲット3", "ターゲット4", "システム"};

// The line of a new status condition left as it opens (target 0's chara variable 1 is 0),
// with target 0's name.
std::string StatusLine(const char* target)
{
    return std::string("ステータス条件 ： ") + target + " の 「1 キャラ変数-1」 が 0 である";
}

// What a condition list offered for a new condition: the picker's distance condition, the
// status condition's targets, and the line the list then shows for that condition.
struct cOffered {
    bool distance = false;
    std::vector<std::string> targets;
    std::string line;
};

HWND Picker()
{
    return CondPickerDlg && CondPickerDlg->m_bInit ? CondPickerDlg->m_hWnd : nullptr;
}

HWND CondDialog()
{
    return CondEditDlg && CondEditDlg->m_bInit ? CondEditDlg->m_hWnd : nullptr;
}

// The command chooser of a set (the item chooser stays shown while its page runs).
HWND Chooser(int set)
{
    return CmdSelectDlg && CmdSelectDlg->m_bInit && CmdSelectDlg->m_nSet == set ? CmdSelectDlg->m_hWnd : nullptr;
}

// The flow operation page, while no condition dialog runs over it.
HWND FlowOp()
{
    return FlowOpPage && FlowOpPage->m_bInit && !CondPickerDlg ? FlowOpPage->m_hWnd : nullptr;
}

// The chara flow page, while no command of it is edited.
HWND FlowPageAlone()
{
    if (!CharaFlowDlg || !CharaFlowDlg->m_bInit || FlowOpPage || Chooser(kCmdSetChara)) return nullptr;
    return CharaFlowDlg->m_hWnd;
}

std::vector<std::string> ComboLines(HWND dialog, int id)
{
    std::vector<std::string> lines;
    HWND combo = GetDlgItem(dialog, id);
    const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        char text[256] = "";
        if (SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)i, 0) < (LRESULT)sizeof(text))
            SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        lines.push_back(text);
    }
    return lines;
}

std::string FirstLine(HWND page)
{
    char text[512] = "";
    if (SendDlgItemMessageA(page, IDC_LIST_COND, LB_GETTEXTLEN, 0, 0) < (LRESULT)sizeof(text))
        SendDlgItemMessageA(page, IDC_LIST_COND, LB_GETTEXT, 0, (LPARAM)text);
    return text;
}

// The steps from a page whose condition list (IDC_LIST_COND) is empty, once its "挿入" has
// been pressed: the picker's distance button is read, a status condition is chosen, its
// dialog's targets are read and OK pressed; then the line the page shows for it.
void ReadOffered(cDialogScript& script, cOffered& offered, const std::function<HWND()>& page)
{
    script.Add(Picker, [&offered](HWND picker) {
        offered.distance = ItemEnabled(picker, IDC_COND_KIND_DISTANCE);
        PostClick(picker, IDC_COND_KIND_STATUS);
    });
    script.Add(CondDialog, [&offered](HWND dialog) {
        offered.targets = ComboLines(dialog, IDC_STATUS_TARGET);
        PostClick(dialog, IDC_OK);
    });
    script.Add([page] { return CondPickerDlg ? nullptr : page(); },
               [&offered](HWND shown) { offered.line = FirstLine(shown); });
}

// The same from a data window's first page: its condition list's "挿入" pressed first.
void ReadOfferedOnPage(cDialogScript& script, cOffered& offered, const std::function<HWND()>& page)
{
    script.Add(page, [](HWND shown) { PostClick(shown, IDC_DATA_COND_INSERT); });
    ReadOffered(script, offered, page);
}

// A chara's conditions offered, or else the player's.
void ExpectOffered(const cOffered& offered, bool chara)
{
    EXPECT_EQ(chara, offered.distance);
    EXPECT_EQ(chara ? kCharaTargets : kPlayerTargets, offered.targets);
    EXPECT_EQ(StatusLine(chara ? "自分" : "主人公"), offered.line);
}

// The steps from a chara flow page: a new flow operation command with its conditions on,
// the picker of its condition list read, and every dialog cancelled back to the flow page.
void ReadOfferedByFlowOp(cDialogScript& script, cOffered& offered)
{
    script.Add(FlowPageAlone, [](HWND page) {
        SendDlgItemMessageA(page, IDC_FLOW_CMD_LIST, LB_SETSEL, TRUE, 0);
        SendDlgItemMessageA(page, IDC_FLOW_CMD_LIST, LB_SETCARETINDEX, 0, 0);
        PostClick(page, IDC_FLOW_CMD_INSERT);
    });
    script.Add([] { return Chooser(kCmdSetChara); },
               [](HWND chooser) { PostClick(chooser, CmdKindButtonId(kCmdFlowOp)); });
    script.Add(FlowOp, [](HWND page) {
        SetBox(page, IDC_FLOW_OP_COND_ON, BST_CHECKED);
        PostClick(page, IDC_FLOW_OP_COND_INSERT);
    });
    ReadOffered(script, offered, FlowOp);
    script.Add(FlowOp, [](HWND page) { PostClick(page, IDC_CANCEL); });
}

class CondOwnerTest : public DataWindowTest {
protected:
    void SetUp() override
    {
        DataWindowTest::SetUp();
        FillFlowEditorDialogs(m_Dialogs);
        LastCharaPage = 0;
        LastItemPage = 0;
        Stage.m_vChara.Reset(2);
        Stage.m_vChara[1].m_strName = "キャラ";
        Stage.m_vChara[1].m_sGraphic = 1;
        Stage.m_vItem.Reset(2);
        Stage.m_vItem[1].m_strName = "アイテム";
        Stage.m_vItem[1].m_sGraphic = 1;
    }
    // The open window's page at index, made on its first showing.
    void ShowPage(int index)
    {
        PropSheet_SetCurSel(SheetWnd(), nullptr, index);
        Pump();
    }
    // Runs the script to its end and closes the window; nobody's conditions are shown then.
    void Finish(const cDialogScript& script)
    {
        EXPECT_TRUE(PumpUntil([&] { return script.Done(); }));
        CancelAndWait();
        EXPECT_EQ(CondOwnerNone, CurCondOwner());
    }
};
}  // namespace

TEST_F(CondOwnerTest, TheBlockWindowOffersThePlayersConditions)
{
    ASSERT_EQ(1, OpenBlock(1, 1));
    cOffered offered;
    cDialogScript script;
    ReadOfferedOnPage(script, offered, [] { return BlockPage->m_hWnd; });
    Finish(script);
    ExpectOffered(offered, false);
}

TEST_F(CondOwnerTest, TheItemWindowOffersThePlayersConditions)
{
    ASSERT_EQ(1, OpenData(kEntryItem, 1, 1));
    ASSERT_NE(nullptr, ItemBasicPage);
    cOffered offered;
    cDialogScript script;
    ReadOfferedOnPage(script, offered, [] { return ItemBasicPage->m_hWnd; });
    Finish(script);
    ExpectOffered(offered, false);
}

TEST_F(CondOwnerTest, ACharasFlowOffersTheCharasConditions)
{
    ASSERT_EQ(1, OpenData(kEntryChara, 1, 1));
    ShowPage(3);
    ASSERT_NE(nullptr, FlowPageAlone());
    cOffered offered;
    cDialogScript script;
    ReadOfferedByFlowOp(script, offered);
    Finish(script);
    ExpectOffered(offered, true);
}

// The flows an item's flow change carries are a chara's: their conditions are the chara's
// while their page runs, and the item's own are the player's again once it has closed.
TEST_F(CondOwnerTest, TheFlowsOfAnItemsFlowChangeOfferTheCharasConditions)
{
    ASSERT_EQ(1, OpenData(kEntryItem, 1, 1));
    ShowPage(1);
    ASSERT_NE(nullptr, ItemEffectPage);
    cOffered inFlows, afterwards;
    HWND chooser = nullptr, change = nullptr;
    cDialogScript script;
    script.Add([] { return ItemEffectPage->m_hWnd; }, [](HWND page) {
        SendDlgItemMessageA(page, IDC_LIST_COMMAND, LB_SETSEL, TRUE, 0);
        SendDlgItemMessageA(page, IDC_LIST_COMMAND, LB_SETCARETINDEX, 0, 0);
        PostClick(page, IDC_ITEM_EFFECT_INSERT);
    });
    script.Add([] { return CmdPageDlg ? nullptr : Chooser(kCmdSetItem); }, [&chooser](HWND shown) {
        chooser = shown;
        PostClick(shown, CmdKindButtonId(kItemCmdFlowChange));
    });
    script.Add(
        [] {
            return CmdPageDlg && CmdPageDlg->m_bInit && CmdPageDlg->m_nTemplateId == IDD_CMD_FLOW_CHANGE
                       ? CmdPageDlg->m_hWnd
                       : nullptr;
        },
        [&change](HWND page) {
            change = page;
            PostClick(page, IDC_FLOW_CHANGE_FLOWS);
        });
    ReadOfferedByFlowOp(script, inFlows);
    script.Add(FlowPageAlone, [](HWND page) { PostClick(page, IDC_CANCEL); });
    script.Add([&change] { return CharaFlowDlg ? nullptr : change; },
               [](HWND page) { PostClick(page, IDC_CANCEL); });
    script.Add([&chooser] { return IsWindow(chooser) ? nullptr : ItemEffectPage->m_hWnd; },
               [this](HWND) { PropSheet_SetCurSel(SheetWnd(), nullptr, 0); });
    ReadOfferedOnPage(script, afterwards, [] { return ItemBasicPage ? ItemBasicPage->m_hWnd : nullptr; });
    Finish(script);
    {
        SCOPED_TRACE("in the flows");
        ExpectOffered(inFlows, true);
    }
    SCOPED_TRACE("the item's own afterwards");
    ExpectOffered(afterwards, false);
}
