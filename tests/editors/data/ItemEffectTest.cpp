// The item effect page in the item data window: its controls over the item, its "継承" boxes,
// the effect commands edited through the item command chooser and its pages, the pasted
// commands checked, the list's clipboard between windows and the sound preview. The window
// is opened as a palette window opens it and the page is chosen by its place in the window.
#include <gtest/gtest.h>
#include <windows.h>

#include <prsht.h>

#include <string>

#include "data/CommandKinds.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "editors/data/DataEditState.h"
#include "editors/data/DlgItemEffect.h"
#include "editors/flow/CmdDescribe.h"
#include "editors/flow/CmdPages.h"
#include "editors/flow/DlgCmd.h"
#include "editors/flow/DlgCmdSelect.h"
#include "editors/flow/FlowEditorDialogs.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "resources/DataEditIds.h"
#include "resources/ListIds.h"
#include "sound/SoundStart.h"
#include "tests/editors/data/DataWindowFixture.h"
#include "tests/editors/data/DialogCatcher.h"
#include "tests/sound/FakeWinmm.h"
#include "tests/support/RealInput.h"
#include "tests/support/TempFolder.h"

namespace {

cEdItem NamedItem(const char* name, int graphic)
{
    cEdItem item;
    item.m_strName = name;
    item.m_sGraphic = (int16_t)graphic;
    return item;
}

cEdCommand ItemCommand(int kind)
{
    cEdCommand cmd;
    cmd.m_cSet = kCmdSetItem;
    cmd.m_cKind = (int8_t)kind;
    cmd.m_vParam.resize((size_t)CmdParamCount(kCmdSetItem, kind));
    return cmd;
}

std::string CmdLine(const cEdCommand& cmd)
{
    cStr line;
    ItemCmdToText(line, 0, cmd);
    return line.GetStr();
}

int LineCount(HWND page)
{
    return (int)SendDlgItemMessageA(page, IDC_LIST_COMMAND, LB_GETCOUNT, 0, 0);
}

std::string Line(HWND page, int line)
{
    char text[512] = "";
    SendDlgItemMessageA(page, IDC_LIST_COMMAND, LB_GETTEXT, (WPARAM)line, (LPARAM)text);
    return text;
}

// Line `line` alone selected and current, as a click leaves it.
void SelectLine(HWND page, int line)
{
    HWND list = GetDlgItem(page, IDC_LIST_COMMAND);
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, line);
    SendMessageA(list, LB_SETCARETINDEX, (WPARAM)line, 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_LIST_COMMAND, LBN_SELCHANGE), (LPARAM)list);
}

void Command(HWND page, int id)
{
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(page, id));
}

HWND Chooser()
{
    return CmdSelectDlg && CmdSelectDlg->m_bInit && !CmdPageDlg ? CmdSelectDlg->m_hWnd : nullptr;
}

HWND CmdPage(int templateId)
{
    if (!CmdPageDlg || !CmdPageDlg->m_bInit || CmdPageDlg->m_nTemplateId != templateId) return nullptr;
    return CmdPageDlg->m_hWnd;
}

class ItemEffectTest : public DataWindowTest {
protected:
    void SetUp() override
    {
        DataWindowTest::SetUp();
        FillFlowEditorDialogs(m_Dialogs);
        LastItemPage = 0;
        Database.m_vSound.Reset(3);
        Database.m_vSound[1].m_strName = "爆発";
        Database.m_vSound[1].m_strPath = "wave\\boom.wav";
        Database.m_vSound[2].m_strName = "鈴";
        Database.m_vSound[2].m_strPath = "wave\\bell.wav";
        Stage.m_vItem.Reset(4);
        CommonPalette.m_vItem.Reset(3);
        Stage.m_vItem[1] = NamedItem("薬草", 1);
        Stage.m_vItem[2] = NamedItem("金貨", 2);
        Stage.m_vItem[3] = NamedItem("鍵", 3);
        cEdItem& source = CommonPalette.m_vItem[1];
        source = NamedItem("コモン", 4);
        source.m_cGiant = 3;
        source.m_cGetType = 2;
        source.m_bShowAbove = 0;
        source.m_sSound = 2;
        source.m_vEffect = {ItemCommand(kItemCmdFlowChange), ItemCommand(kItemCmdFlowChange)};
        DataEditState.m_vEffectClip.clear();
    }
    void TearDown() override
    {
        DataWindowTest::TearDown();
        EXPECT_EQ(nullptr, ItemEffectPage);
    }
    // Opens the stage palette's item `index` and shows the effect page; its window.
    HWND OpenEffect(int index)
    {
        if (!OpenPaletteEntryWindow(kEntryItem, 1, index, m_lpOpener, m_Slots)) return nullptr;
        Pump();
        cSheetItem* sheet = DataEditState.m_lpCurSheetItem;
        if (!sheet || !ItemEffectPage) return nullptr;
        PropSheet_SetCurSel(sheet->m_hWnd, nullptr, ItemEffectPage->m_nPageIndex);
        Pump();
        return ItemEffectPage->m_hWnd;
    }
    HWND ItemSheetWnd() const
    {
        return DataEditState.m_lpCurSheetItem ? DataEditState.m_lpCurSheetItem->m_hWnd : nullptr;
    }
    void ApplyItem()
    {
        PropSheet_PressButton(ItemSheetWnd(), PSBTN_APPLYNOW);
        Pump();
        Pump();
    }
    void CancelItem()
    {
        PropSheet_PressButton(ItemSheetWnd(), PSBTN_CANCEL);
        EXPECT_TRUE(PumpUntil([] { return WndRegistry.m_lSheet.empty(); }));
    }
};

// A new item shows its defaults; the page's edits reach the page's record on Apply, and the
// palette once the window has the basic page that writes it back. Without a source the boxes
// are off.
TEST_F(ItemEffectTest, TheControlsEditTheItem)
{
    HWND page = OpenEffect(2);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("2", WindowText(page));
    EXPECT_EQ("No.2", ItemText(page, IDC_DATA_NO));
    EXPECT_EQ("しない", ItemText(page, IDC_ITEM_GIANT));
    EXPECT_EQ("1回だけ取れる", ItemText(page, IDC_ITEM_GET_TYPE));
    EXPECT_EQ(1, ItemChecked(page, IDC_ITEM_SHOW_ABOVE));
    EXPECT_EQ("なし", ItemText(page, IDC_ITEM_SOUND));
    EXPECT_EQ(1, LineCount(page));  // the end line alone
    for (int id = IDC_ITEM_INHERIT_GIANT; id <= IDC_ITEM_INHERIT_EFFECT; id++) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(ItemEnabled(page, id));
    }
    EXPECT_TRUE(ItemEnabled(page, IDC_LIST_COMMAND));

    SelectItem(page, IDC_ITEM_GIANT, 9);
    EXPECT_EQ("×100", ItemText(page, IDC_ITEM_GIANT));
    SelectItem(page, IDC_ITEM_GET_TYPE, 1);
    SetBox(page, IDC_ITEM_SHOW_ABOVE, BST_UNCHECKED);
    SelectItem(page, IDC_ITEM_SOUND, 2);
    EXPECT_EQ("02 鈴", ItemText(page, IDC_ITEM_SOUND));
    ApplyItem();
    const cEdItem& data = ItemEffectPage->m_Data;
    EXPECT_EQ(10, data.m_cGiant);
    EXPECT_EQ(1, data.m_cGetType);
    EXPECT_EQ(0, data.m_bShowAbove);
    EXPECT_EQ(2, data.m_sSound);
    EXPECT_EQ("金貨", data.m_strName);
    // The basic page before it wrote the item back.
    ASSERT_EQ(1, ItemEffectPage->m_nPageIndex);
    const cEdItem& stored = Stage.m_vItem[2];
    EXPECT_EQ(10, stored.m_cGiant);
    EXPECT_EQ(1, stored.m_cGetType);
    EXPECT_EQ(0, stored.m_bShowAbove);
    EXPECT_EQ(2, stored.m_sSound);
    // The next entry: its own values, the command list back at line 0.
    Command(page, IDC_DATA_NEXT);
    EXPECT_EQ("No.3", ItemText(page, IDC_DATA_NO));
    EXPECT_EQ("しない", ItemText(page, IDC_ITEM_GIANT));
    EXPECT_EQ("鍵", ItemEffectPage->m_Data.m_strName);
    CancelItem();
    EXPECT_EQ(1, Stage.m_vItem[3].m_cGiant);
}

// With a source, each box takes its group from the source entry and locks its controls; the
// effect box takes the source's commands.
TEST_F(ItemEffectTest, TheBoxesTakeTheirGroupsFromTheSource)
{
    cEdItem& item = Stage.m_vItem[1];
    item.m_cInheritKind = 1;
    item.m_sInheritIndex = 1;
    HWND page = OpenEffect(1);
    ASSERT_NE(nullptr, page);
    struct cCase {
        int box;
        int ctrl;
        std::string shown;  // the control's text once taken; empty for a check box or list
    };
    const cCase cases[] = {
        {IDC_ITEM_INHERIT_GIANT, IDC_ITEM_GIANT, "×9"},
        {IDC_ITEM_INHERIT_GET_TYPE, IDC_ITEM_GET_TYPE, "取れない"},
        {IDC_ITEM_INHERIT_SHOW_ABOVE, IDC_ITEM_SHOW_ABOVE, ""},
        {IDC_ITEM_INHERIT_SOUND, IDC_ITEM_SOUND, "02 鈴"},
        {IDC_ITEM_INHERIT_EFFECT, IDC_LIST_COMMAND, ""},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.box);
        EXPECT_TRUE(ItemEnabled(page, test.box));
        EXPECT_TRUE(ItemEnabled(page, test.ctrl));
        SetBox(page, test.box, BST_CHECKED);
        EXPECT_FALSE(ItemEnabled(page, test.ctrl));
        if (!test.shown.empty()) {
            EXPECT_EQ(test.shown, ItemText(page, test.ctrl));
        }
    }
    EXPECT_EQ(0, ItemChecked(page, IDC_ITEM_SHOW_ABOVE));
    EXPECT_FALSE(ItemEnabled(page, IDC_ITEM_EFFECT_INSERT));
    ASSERT_EQ(3, LineCount(page));
    EXPECT_EQ(CmdLine(ItemCommand(kItemCmdFlowChange)), Line(page, 0));
    // Unticked, the group is the user's again, with the values taken.
    SetBox(page, IDC_ITEM_INHERIT_GIANT, BST_UNCHECKED);
    EXPECT_TRUE(ItemEnabled(page, IDC_ITEM_GIANT));
    EXPECT_EQ("×9", ItemText(page, IDC_ITEM_GIANT));
    CancelItem();
}

// Commands of several kinds inserted through the chooser; a cancelled insert takes its command
// out again; an existing command opens its page at once; delete.
TEST_F(ItemEffectTest, TheCommandsAreEditedThroughTheItemChooser)
{
    HWND page = OpenEffect(1);
    ASSERT_NE(nullptr, page);
    cDialogScript script;
    script.Add([] { return ItemEffectPage->m_hWnd; }, [](HWND page) {
        SelectLine(page, 0);
        PostClick(page, IDC_ITEM_EFFECT_INSERT);
    });
    script.Add(Chooser, [](HWND chooser) {
        EXPECT_EQ("効果音の再生", ItemText(chooser, CmdKindButtonId(20)));
        PostClick(chooser, CmdKindButtonId(20));
    });
    script.Add([] { return CmdPage(IDD_CMD_SOUND); }, [](HWND sound) {
        SelectItem(sound, IDC_CMD_SOUND, 0);
        PostClick(sound, IDC_OK);
    });
    script.Add([] { return CmdSelectDlg ? nullptr : ItemEffectPage->m_hWnd; }, [](HWND page) {
        ASSERT_EQ(2, LineCount(page));
        // The line after the new command is current: the next goes behind it.
        PostClick(page, IDC_ITEM_EFFECT_INSERT);
    });
    script.Add(Chooser, [](HWND chooser) { PostClick(chooser, CmdKindButtonId(kItemCmdFlowChange)); });
    script.Add([] { return CmdPage(IDD_CMD_FLOW_CHANGE); }, [](HWND change) {
        SelectItem(change, IDC_FLOW_CHANGE_OP, 2);
        SelectItem(change, IDC_FLOW_CHANGE_ID, 4);
        PostClick(change, IDC_OK);
    });
    script.Add([] { return CmdSelectDlg ? nullptr : ItemEffectPage->m_hWnd; }, [](HWND page) {
        ASSERT_EQ(3, LineCount(page));
        PostClick(page, IDC_ITEM_EFFECT_INSERT);
    });
    script.Add(Chooser, [](HWND chooser) { PostMessageA(chooser, WM_CLOSE, 0, 0); });
    script.Add([] { return CmdSelectDlg ? nullptr : ItemEffectPage->m_hWnd; }, [](HWND page) {
        EXPECT_EQ(3, LineCount(page));
        SelectLine(page, 0);
        PostClick(page, IDC_ITEM_EFFECT_EDIT);
    });
    // An existing command: its page at once; Cancel keeps it.
    script.Add([] { return CmdPage(IDD_CMD_SOUND); }, [](HWND sound) {
        SelectItem(sound, IDC_CMD_SOUND, 1);
        PostClick(sound, IDC_CANCEL);
    });
    script.Add([] { return CmdSelectDlg ? nullptr : ItemEffectPage->m_hWnd; },
               [](HWND) {});
    EXPECT_TRUE(PumpUntil([&] { return script.Done(); }));
    const cVec<cEdCommand>& effect = ItemEffectPage->m_Data.m_vEffect;
    ASSERT_EQ(2, effect.Size());
    EXPECT_EQ(kCmdSetItem, effect[0].m_cSet);
    EXPECT_EQ(20, effect[0].m_cKind);
    EXPECT_EQ(1, effect[0].m_vParam[0]);
    EXPECT_EQ(kItemCmdFlowChange, effect[1].m_cKind);
    EXPECT_EQ(2, effect[1].m_vParam[0]);
    EXPECT_EQ(4, effect[1].m_vParam[1]);
    EXPECT_EQ(CmdLine(effect[0]), Line(page, 0));
    EXPECT_EQ(CmdLine(effect[1]), Line(page, 1));
    // Ctrl+I in the list inserts nothing and opens no chooser.
    {
        cDialogCatcher catcher([] { return CmdSelectDlg ? CmdSelectDlg->m_hWnd : nullptr; });
        SelectLine(page, 0);
        SetFocus(GetDlgItem(page, IDC_LIST_COMMAND));
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDM_LIST1_INSERT, 1), 0);
        Pump();
        EXPECT_EQ(0, catcher.Caught());
    }
    EXPECT_EQ(2, effect.Size());
    EXPECT_EQ(3, LineCount(page));
    // "削除" with the end line current deletes nothing, even with a command selected too.
    HWND list = GetDlgItem(page, IDC_LIST_COMMAND);
    SendMessageA(list, LB_SETSEL, TRUE, 2);
    SendMessageA(list, LB_SETCARETINDEX, 2, 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_LIST_COMMAND, LBN_SELCHANGE), (LPARAM)list);
    EXPECT_EQ(2, (int)SendMessageA(list, LB_GETSELCOUNT, 0, 0));
    Command(page, IDC_ITEM_EFFECT_DELETE);
    EXPECT_EQ(2, effect.Size());
    SelectLine(page, 0);
    Command(page, IDC_ITEM_EFFECT_DELETE);
    ASSERT_EQ(1, ItemEffectPage->m_Data.m_vEffect.Size());
    EXPECT_EQ(kItemCmdFlowChange, ItemEffectPage->m_Data.m_vEffect[0].m_cKind);
    CancelItem();
}

// Commands copied in an earlier item window are pasted in the next, every one of them checked
// against this project (a sound past the database's end is none); the list's clipboard goes
// back when the window closes.
TEST_F(ItemEffectTest, PastedCommandsAreCheckedAndTheClipboardMovesOn)
{
    cEdCommand loud = ItemCommand(20);
    loud.m_vParam[0] = 9;  // past the two sound effects
    loud.m_sSound = 40;
    DataEditState.m_vEffectClip = {loud, loud, loud};
    HWND page = OpenEffect(1);
    ASSERT_NE(nullptr, page);
    SelectLine(page, 0);
    SetFocus(GetDlgItem(page, IDC_LIST_COMMAND));
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDM_POP1_PASTE, 0), 0);
    const cVec<cEdCommand>& effect = ItemEffectPage->m_Data.m_vEffect;
    ASSERT_EQ(3, effect.Size());
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(0, effect[(size_t)i].m_sSound);
        EXPECT_EQ(1, effect[(size_t)i].m_vParam[0]);
    }
    EXPECT_EQ(4, LineCount(page));
    // Copy the first line alone: the next window's clipboard.
    SelectLine(page, 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDM_POP1_COPY, 0), 0);
    CancelItem();
    ASSERT_EQ(1, DataEditState.m_vEffectClip.Size());
    EXPECT_EQ(0, DataEditState.m_vEffectClip[0].m_sSound);
}

// The list runs its popup commands only while it has the focus, which another program's window
// activated meanwhile takes from it: run alone.
using FocusItemEffectTest = ItemEffectTest;

// A right click on another command's line makes it the selection, alone, and changes no
// field of the item; its popup's "削除" then takes that line only.
TEST_F(FocusItemEffectTest, ARightClickSelectsTheLineItsPopupActsOn)
{
    Stage.m_vItem[1].m_vEffect = {ItemCommand(20), ItemCommand(kItemCmdFlowChange)};
    Stage.m_vItem[1].m_sSound = 1;
    const cEdItem stored = Stage.m_vItem[1];
    HWND page = OpenEffect(1);
    ASSERT_NE(nullptr, page);
    SelectLine(page, 0);
    HWND list = GetDlgItem(page, IDC_LIST_COMMAND);
    RECT item = {};
    SendMessageA(list, LB_GETITEMRECT, 1, (LPARAM)&item);
    POINT pt = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &pt);
    cMenuCount menus;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseShownMenu);
    SendMessageA(page, WM_CONTEXTMENU, (WPARAM)list, MAKELPARAM(pt.x, pt.y));
    KillTimer(nullptr, timer);
    EXPECT_EQ(1, menus.Opened());
    EXPECT_EQ(0, SendMessageA(list, LB_GETSEL, 0, 0));
    EXPECT_LT(0, SendMessageA(list, LB_GETSEL, 1, 0));
    EXPECT_TRUE(ItemEffectPage->m_Data == stored);
    EXPECT_EQ(1, ItemChoice(page, IDC_ITEM_SOUND));
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDM_POP1_DELETE, 0), 0);
    ApplyItem();
    ASSERT_EQ(1, Stage.m_vItem[1].m_vEffect.Size());
    EXPECT_TRUE(Stage.m_vItem[1].m_vEffect[0] == stored.m_vEffect[0]);
    EXPECT_EQ(1, Stage.m_vItem[1].m_sSound);
    CancelItem();
}

// A sound chosen in the combo box plays at once; "なし" plays nothing.
TEST_F(ItemEffectTest, TheSoundPlaysWhenChosen)
{
    cFakeWinmm winmm;
    ASSERT_EQ(1, StartMciSound());
    HWND page = OpenEffect(1);
    ASSERT_NE(nullptr, page);
    winmm.ClearLog();
    SelectItem(page, IDC_ITEM_SOUND, 1);
    EXPECT_NE(std::string::npos, winmm.Log().find("open waveaudio wave\\boom.wav")) << winmm.Log();
    EXPECT_NE(std::string::npos, winmm.Log().find("play")) << winmm.Log();
    winmm.ClearLog();
    SelectItem(page, IDC_ITEM_SOUND, 0);
    EXPECT_EQ("", winmm.Log());
    CancelItem();
    ReleaseMciSound();
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

}  // namespace
