// The command kind chooser over real windows: its buttons, a new command of every kind
// confirmed and cancelled, existing commands going straight to their page, kind bytes outside
// the table, placement, and the page runner's failures.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CmdEditFixture.h"
#include "base/MessageBoxes.h"
#include "data/CommandKinds.h"
#include "editors/flow/CmdPages.h"
#include "editors/flow/DlgCmdSelect.h"
#include "editors/flow/DlgCmdWait.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "ui/WndRegistry.h"

namespace {

TEST_F(CmdEditTest, ChooserShowsOneButtonPerKindAndOffersEveryKind)
{
    cEdCommand cmd;
    cDialogScript script;
    script.Add(ChooserWnd, [](HWND) {
        HWND chooser = ChooserWnd();
        for (int k = 1; k < kCmdButtonCount; k++) {
            SCOPED_TRACE(k);
            int id = CmdKindButtonId(k);
            ASSERT_NE(nullptr, GetDlgItem(chooser, id));
            if (k >= kCharaKindCount) {
                EXPECT_FALSE(ItemVisible(chooser, id));
                continue;
            }
            EXPECT_TRUE(ItemVisible(chooser, id));
            EXPECT_EQ(CommandKindTable[(size_t)k].m_strName.GetStr(), ItemText(chooser, id));
            EXPECT_TRUE(ItemEnabled(chooser, id));
        }
        EXPECT_EQ(nullptr, GetDlgItem(chooser, IDC_CMD_KIND_SKIPPED));
        EXPECT_EQ(1267, CmdKindButtonId(1));
        EXPECT_EQ(1298, CmdKindButtonId(32));
        EXPECT_EQ(1300, CmdKindButtonId(33));
        EXPECT_EQ(1306, CmdKindButtonId(39));
        PostMessageA(chooser, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(0, RunChooser(cmd, 1));
    EXPECT_TRUE(cmd == cEdCommand());
}

// A new command: a kind's button opens that kind's page on the command at once; OK keeps
// what the page wrote, Cancel leaves the command as the list inserted it.
TEST_F(CmdEditTest, NewCommandOfEachKindWithAPage)
{
    struct cCase {
        int kind;
        std::function<void(const cEdCommand&)> check;  // after OK
    };
    auto move = [](const cEdCommand& c) { return c.m_pMove.Get(); };
    const std::vector<cCase> cases = {
        {kCmdWait, [&](const cEdCommand& c) { EXPECT_EQ(nullptr, move(c)); }},
        {kCmdMoveStraight, [&](const cEdCommand& c) { EXPECT_EQ(200, move(c)->m_sMaxSpeed); }},
        {kCmdMoveGround, [&](const cEdCommand& c) { EXPECT_EQ(200, move(c)->m_sMaxSpeed); }},
        {kCmdMoveCircle,
         [&](const cEdCommand& c) {
             EXPECT_EQ(1, move(c)->m_cSpeedMode);
             EXPECT_EQ(20, move(c)->m_sSpeed);
             EXPECT_EQ(0, move(c)->m_sAngle);
             EXPECT_EQ(360, move(c)->m_sDistance);
             EXPECT_EQ(6, move(c)->m_sAux);
         }},
        {kCmdMoveCharge, [&](const cEdCommand& c) { EXPECT_EQ(200, move(c)->m_sMaxSpeed); }},
        {kCmdMoveHoming,
         [&](const cEdCommand& c) {
             EXPECT_EQ(0, move(c)->m_sAux);
             EXPECT_EQ(200, move(c)->m_sMaxSpeed);
         }},
        {kCmdMoveEvade, [&](const cEdCommand& c) { EXPECT_EQ(200, move(c)->m_sMaxSpeed); }},
        {kCmdMoveStop,
         [&](const cEdCommand& c) {
             // The record's own defaults.
             cEdMove defaults;
             EXPECT_TRUE(*move(c) == defaults);
         }},
    };
    for (const cCase& test : cases) {
        for (int ok = 0; ok < 2; ok++) {
            SCOPED_TRACE(testing::Message() << "kind " << test.kind << (ok ? " OK" : " cancel"));
            cEdCommand cmd;
            cmd.m_vParam = {7, 8};  // what a kind without parameters must lose
            const cEdCommand inserted = cmd;
            cDialogScript script;
            script.Add(ChooserWnd,
                       [&](HWND) { PostClick(ChooserWnd(), CmdKindButtonId(test.kind)); });
            script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND) {
                // The page edits the command itself, already of its kind.
                EXPECT_EQ(test.kind, cmd.m_cKind);
                EXPECT_EQ(0, cmd.m_vParam.Size());
                EXPECT_EQ("1", ItemText(PageWnd(), IDC_CMD_TIME));
                EXPECT_EQ(test.kind != kCmdMoveCircle, ItemEnabled(PageWnd(), IDC_CMD_TIME));
                PostClick(PageWnd(), ok ? IDC_OK : IDC_CANCEL);
            });
            EXPECT_EQ(ok, RunChooser(cmd, 1));
            EXPECT_EQ(nullptr, CmdSelectDlg);
            EXPECT_EQ(nullptr, CmdPageDlg);
            if (!ok) {
                EXPECT_TRUE(cmd == inserted);
                continue;
            }
            EXPECT_EQ(kCmdSetChara, cmd.m_cSet);
            EXPECT_EQ(test.kind, cmd.m_cKind);
            EXPECT_EQ(0, cmd.m_vParam.Size());
            EXPECT_EQ(1, cmd.m_sTime);
            test.check(cmd);
        }
    }
}

cEdCommand StraightMove()
{
    cEdCommand cmd;
    cmd.m_cKind = kCmdMoveStraight;
    cmd.m_sTime = 30;
    cmd.m_sAnime = 2;
    CreateShared(cmd.m_pMove);
    cmd.m_pMove.Get()->m_cDir = 3;
    cmd.m_pMove.Get()->m_sSpeed = 30;
    cmd.m_pMove.Get()->m_sDistance = 5;
    cmd.m_pMove.Get()->m_sMaxSpeed = 50;
    cmd.m_pMove.Get()->m_dTurnFactor = 1.5;
    return cmd;
}

// An existing command opens its kind's page directly: the chooser never shows. Cancel leaves
// it exactly as it was, whatever the page's controls showed; OK writes them.
TEST_F(CmdEditTest, ExistingCommandGoesStraightToItsPage)
{
    for (int ok = 0; ok < 2; ok++) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        cEdCommand cmd = StraightMove();
        const cEdCommand before = cmd;
        cDialogScript script;
        script.Add([] { return PageOf(IDD_CMD_MOVE_STRAIGHT); }, [&](HWND) {
            EXPECT_FALSE(IsWindowVisible(ChooserWnd()));
            EXPECT_EQ("30", ItemText(PageWnd(), IDC_MOVE_SPEED));
            EXPECT_EQ("1.5", ItemText(PageWnd(), IDC_MOVE_TURN_FACTOR));
            EXPECT_EQ(2, ItemChoice(PageWnd(), IDC_MOVE_ANIME));
            TypeText(PageWnd(), IDC_MOVE_SPEED, "77");
            SetBox(PageWnd(), IDC_MOVE_INERTIA, BST_CHECKED);
            SelectItem(PageWnd(), IDC_MOVE_DIR, 5);
            PostClick(PageWnd(), ok ? IDC_OK : IDC_CANCEL);
        });
        EXPECT_EQ(ok, RunChooser(cmd, 0));
        if (!ok) {
            EXPECT_TRUE(cmd == before);
            continue;
        }
        cEdCommand expected = before;
        expected.m_pMove.Get()->m_sSpeed = 77;
        expected.m_pMove.Get()->m_bInertia = 1;
        expected.m_pMove.Get()->m_cDir = 5;
        EXPECT_TRUE(cmd == expected);
    }
}

// A kind byte that names no kind shows the buttons, and a page cancelled from there gives the
// command back its kind and set bytes.
TEST_F(CmdEditTest, KindBytesOutsideTheTableShowTheButtons)
{
    struct cCase {
        const char* name;
        int set;
        int kind;
    };
    const cCase cases[] = {{"kind 0", kCmdSetChara, 0},
                           {"kind 200", kCmdSetChara, 200},
                           {"kind -1", kCmdSetChara, -1},
                           {"kind 40", kCmdSetChara, 40},
                           {"set 7, kind 0", 7, 0}};
    for (const cCase& test : cases) {
        for (int choose = 0; choose < 2; choose++) {
            SCOPED_TRACE(testing::Message() << test.name << (choose ? ", a page cancelled" : ""));
            cEdCommand cmd;
            cmd.m_cSet = (int8_t)test.set;
            cmd.m_cKind = (int8_t)test.kind;
            cmd.m_vParam = {1, 2, 3};
            const cEdCommand before = cmd;
            cDialogScript script;
            if (choose) {
                script.Add(ChooserWnd,
                           [](HWND) { PostClick(ChooserWnd(), CmdKindButtonId(kCmdMoveCircle)); });
                script.Add([] { return PageOf(IDD_CMD_MOVE_CIRCLE); },
                           [](HWND) { PostMessageA(PageWnd(), WM_CLOSE, 0, 0); });
            } else {
                script.Add(ChooserWnd,
                           [](HWND) { PostMessageA(ChooserWnd(), WM_CLOSE, 0, 0); });
            }
            EXPECT_EQ(0, RunChooser(cmd, 0));
            EXPECT_TRUE(cmd == before);
            EXPECT_EQ(test.set, cmd.m_cSet);
            EXPECT_EQ((int8_t)test.kind, cmd.m_cKind);
        }
    }
}

// The chooser of a new command stands on the command list's top-left corner and the page is
// centred on the list; without a list both are centred on the owner. Every message the
// chooser handles redraws the owner's lists.
TEST_F(CmdEditTest, ChooserAndPageArePlacedOnTheCommandList)
{
    for (int anchored = 0; anchored < 2; anchored++) {
        SCOPED_TRACE(anchored ? "on the list" : "without a list");
        HWND basis = anchored ? m_lpOwner->m_cgList.m_Ctrl.m_hWnd : m_lpOwner->m_hWnd;
        auto centreOf = [](HWND hwnd) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            MapWindowPoints(hwnd, nullptr, (POINT*)&rc, 2);
            return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        };
        m_lpOwner->m_nRedraw = 0;
        cEdCommand cmd;
        cDialogScript script;
        script.Add(ChooserWnd, [&](HWND) {
            RECT chooser, list;
            GetWindowRect(ChooserWnd(), &chooser);
            GetWindowRect(basis, &list);
            if (anchored) {
                EXPECT_EQ(list.left, chooser.left);
                EXPECT_EQ(list.top, chooser.top);
            } else {
                POINT a = centreOf(ChooserWnd()), b = centreOf(basis);
                EXPECT_NEAR(b.x, a.x, 12);
                EXPECT_NEAR(b.y, a.y, 24);
            }
            PostClick(ChooserWnd(), CmdKindButtonId(kCmdWait));
        });
        script.Add([] { return PageOf(IDD_CMD_WAIT); }, [&](HWND) {
            POINT page = centreOf(PageWnd());
            POINT list = centreOf(anchored ? basis : ChooserWnd());
            EXPECT_NEAR(list.x, page.x, 12);
            EXPECT_NEAR(list.y, page.y, 24);
            PostClick(PageWnd(), IDC_OK);
        });
        EXPECT_EQ(1, RunChooser(cmd, 1, anchored != 0));
        EXPECT_GT(m_lpOwner->m_nRedraw, 0);
    }
}

cDlgCmd* MakeNothing(const cCmdPageArgs&)
{
    return nullptr;
}

// A page that cannot be made, or whose template cannot be made, gives 0 and leaves the
// command as it was; a chooser or runner without a command opens nothing.
TEST_F(CmdEditTest, PagesThatCannotBeMadeGiveZero)
{
    const cCmdPage noMemory = {kCmdSetChara, kCmdWait, IDD_CMD_WAIT, MakeNothing};
    const cCmdPage noTemplate = {kCmdSetChara, kCmdWait, 9999, MakeCmdPage<cDlgCmdWait>};
    struct cCase {
        const char* name;
        const cCmdPage* page;
        int prompts;
    };
    const cCase cases[] = {{"no memory", &noMemory, 1}, {"no template", &noTemplate, 0}};
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd;
        cmd.m_cKind = kCmdJump;
        cmd.m_vParam = {1, 2, 3, 4, 5};
        const cEdCommand before = cmd;
        cCmdEditContext context = {&cmd, 0};
        size_t seen = m_Prompts.Seen().size();
        cDlgCmd* holder = nullptr;
        EXPECT_EQ(0, RunCmdPageOf(test.page, kCmdSetChara, kCmdWait, m_lpOwner, context,
                                  &WndRegistry, nullptr, &holder));
        EXPECT_EQ(nullptr, holder);
        EXPECT_TRUE(cmd == before);
        ASSERT_EQ(seen + test.prompts, m_Prompts.Seen().size());
        if (test.prompts) {
            EXPECT_EQ(kOutOfMemoryText, m_Prompts.Seen().back().text);
        }
    }
    cCmdEditContext none = {nullptr, 1};
    EXPECT_EQ(0, RunCmdSelect(m_lpOwner, none, &WndRegistry, nullptr, 0));
    EXPECT_EQ(0, RunCmdPage(kCmdSetChara, kCmdWait, m_lpOwner, none, &WndRegistry, nullptr,
                            nullptr));
}

// The pages by kind: the item set's kinds from 2 on share the chara kinds' pages, and no
// value outside the tables finds one.
TEST(CmdPageTable, FindsThePageOfEachKind)
{
    for (int k = 0; k < kCharaKindCount; k++) {
        SCOPED_TRACE(k);
        const cCmdPage* page = FindCmdPage(kCmdSetChara, k);
        ASSERT_EQ(kPageTemplates[k] != 0, page != nullptr);
        if (page) {
            EXPECT_EQ(kPageTemplates[k], page->m_nTemplateId);
        }
    }
    for (int k = 2; k < kItemKindCount; k++)
        EXPECT_EQ(FindCmdPage(kCmdSetChara, k + kItemKindOffset), FindCmdPage(kCmdSetItem, k));
    const cCmdPage* change = FindCmdPage(kCmdSetItem, kItemCmdFlowChange);
    ASSERT_NE(nullptr, change);
    EXPECT_EQ(IDD_CMD_FLOW_CHANGE, change->m_nTemplateId);
    for (int set : {-1, 2, 255})
        for (int kind : {-1, 0, 1, 2, 39, 40, 200}) EXPECT_EQ(nullptr, FindCmdPage(set, kind));
    for (int kind : {-1, 0, 40, 200}) EXPECT_EQ(nullptr, FindCmdPage(kCmdSetChara, kind));
}


// Typed keys go to whichever window is in front: run alone.
using RealInputCmdEditTest = CmdEditTest;

// Enter presses the kind button with the focus, as Space does, also where the dialog manager
// put the focus without making the button the default one (as the chooser opens, or after a
// press dragged off the button): the page of that kind opens. Enter there is the page's OK;
// Escape closes the chooser as its close box does.
TEST_F(RealInputCmdEditTest, EnterAndSpacePressTheKindButtonWithTheFocusAndEscapeCloses)
{
    const struct {
        const char* name;
        int focusKind;  // the button given the focus; 0: where the chooser put it
        WORD key;
        int opened;     // the kind whose page opens; 0: none, the chooser closes
    } cases[] = {
        {"Enter on the button the chooser gave the focus", 0, VK_RETURN, kCmdWait},
        {"Enter on a button pressed and left", kCmdJump, VK_RETURN, kCmdJump},
        {"Space on a button pressed and left", kCmdJump, VK_SPACE, kCmdJump},
        {"Escape", kCmdJump, VK_ESCAPE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cEdCommand cmd;
        int typedOk = 0;
        cDialogScript script;
        script.Add(ChooserWnd, [&](HWND chooser) {
            SetForegroundWindow(chooser);
            if (c.focusKind) SetFocus(GetDlgItem(chooser, CmdKindButtonId(c.focusKind)));
            TapKey(c.key);
        });
        if (c.opened) {
            script.Add([&] { return PageOf(kPageTemplates[c.opened]); }, [&](HWND page) {
                SetForegroundWindow(page);
                typedOk = 1;
                TapKey(VK_RETURN);
            });
        }
        const int result = RunChooser(cmd, 1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(c.opened ? 1 : 0, result);
        EXPECT_EQ(c.opened != 0, typedOk == 1);
        EXPECT_EQ(c.opened, cmd.m_cKind);
    }
}

}  // namespace
