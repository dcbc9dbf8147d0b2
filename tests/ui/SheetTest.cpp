// The property-sheet host: pages, apply and cancel, page selection, teardown.
#include <gtest/gtest.h>

#include "CommonIds.h"
#include "FrameworkFixture.h"
#include "FrameworkIds.h"
#include "SampleDialogs.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

using SheetTest = FrameworkTest;

TEST_F(SheetTest, CreateHandsEveryPageItsSheetAndOwner)
{
    cFormRecord record{"勇者", "10"};
    cDlgFwForm owner(nullptr, &record);
    owner.Create(0, 0);
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(&owner, &sheet, &record);
    ASSERT_NE(nullptr, sheet->m_hWnd);
    EXPECT_EQ(owner.m_hWnd, sheet->m_hOwner);
    for (cDlg* page : sheet->m_vPages) {
        EXPECT_EQ(1, page->m_bModeless);
        EXPECT_EQ(sheet, page->m_lpSheet);
        EXPECT_EQ(&owner, page->m_lpParent);
        EXPECT_EQ(sheet->m_hWnd, page->m_hSheet);
        EXPECT_EQ(WndPage, page->m_nKind);
    }
    EXPECT_FALSE(GetWindowLongPtrA(sheet->m_hWnd, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
    char caption[64] = "";
    GetWindowTextA(sheet->m_hWnd, caption, sizeof(caption));
    EXPECT_STREQ("サンプルの設定", caption);
    // The first page is shown and registered; the second waits until it is selected.
    EXPECT_TRUE(WndRegistry.HasWnd(sheet->m_lpBasic));
    EXPECT_FALSE(WndRegistry.HasWnd(sheet->m_lpDetail));
    char text[32] = "";
    GetDlgItemTextA(sheet->m_lpBasic->m_hWnd, IDC_FW_NAME, text, sizeof(text));
    EXPECT_STREQ("勇者", text);
    SafeDelete(sheet);
    owner.Destroy();
}

TEST_F(SheetTest, ApplyWritesEveryShownPageAndCancelWritesNothing)
{
    cFormRecord record{"勇者", "10"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    sheet->SelectPage(1);
    EXPECT_EQ(1, sheet->GetCurPage());
    SetDlgItemTextA(sheet->m_lpBasic->m_hWnd, IDC_FW_NAME, "魔王");
    SetDlgItemTextA(sheet->m_lpDetail->m_hWnd, IDC_FW_VALUE, "99");
    EXPECT_EQ("勇者", record.m_strName);  // nothing before apply

    PropSheet_PressButton(sheet->m_hWnd, PSBTN_APPLYNOW);
    PumpUntil([&] { return sheet->m_lpDetail->m_nApply > 0; });
    EXPECT_EQ("魔王", record.m_strName);
    EXPECT_EQ("99", record.m_strValue);
    EXPECT_NE(nullptr, sheet);  // apply keeps the sheet open

    SetDlgItemTextA(sheet->m_lpBasic->m_hWnd, IDC_FW_NAME, "村人");
    PropSheet_PressButton(sheet->m_hWnd, PSBTN_CANCEL);
    EXPECT_TRUE(PumpUntil([&] { return sheet == nullptr; }));
    EXPECT_EQ("魔王", record.m_strName);
    EXPECT_EQ("99", record.m_strValue);
}

// The loop deletes an ended sheet at its next message: OK, Cancel and the close box leave one,
// so the sheet goes at once, not at the user's next input.
TEST_F(SheetTest, OkAndCancelCloseTheSheetWithoutWaitingForInput)
{
    const int kCloseBox = -1;
    for (int applied = 0; applied < 2; applied++) {
        for (int button : {PSBTN_OK, PSBTN_CANCEL, kCloseBox}) {
            SCOPED_TRACE(testing::Message() << "button " << button << (applied ? " after Apply" : ""));
            cFormRecord record{"a", "1"};
            cSheetFw* sheet = nullptr;
            sheet = new cSheetFw(nullptr, &sheet, &record);
            if (applied) {
                SetDlgItemTextA(sheet->m_lpBasic->m_hWnd, IDC_FW_NAME, "b");
                PropSheet_PressButton(sheet->m_hWnd, PSBTN_APPLYNOW);
                Pump();
                ASSERT_EQ("b", record.m_strName);
            }
            if (button == kCloseBox)
                SendMessageA(sheet->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                PropSheet_PressButton(sheet->m_hWnd, button);
            Pump();
            EXPECT_EQ(nullptr, sheet);
            SafeDelete(sheet);
        }
    }
}

TEST_F(SheetTest, SelectAndRedrawTheCurrentPage)
{
    cFormRecord record{"a", "1"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    EXPECT_EQ(0, sheet->GetCurPage());
    sheet->SelectPage(1);
    EXPECT_EQ(1, sheet->GetCurPage());
    EXPECT_EQ(sheet->m_lpDetail->m_hWnd,
              (HWND)SendMessageA(sheet->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    sheet->m_lpBasic->m_nDraw = sheet->m_lpDetail->m_nDraw = 0;
    sheet->RedrawCurPage();
    EXPECT_EQ(1, sheet->m_lpDetail->m_nDraw);
    EXPECT_EQ(0, sheet->m_lpBasic->m_nDraw);
    SafeDelete(sheet);
}

TEST_F(SheetTest, DeletingAnOpenSheetClosesItsWindowAndLeavesTheRegistry)
{
    cFormRecord record{"a", "1"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    HWND window = sheet->m_hWnd;
    HWND page = sheet->m_lpBasic->m_hWnd;
    SafeDelete(sheet);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(page));
    EXPECT_EQ(0, WndRegistry.m_lSheet.Size());
    EXPECT_EQ(0, WndRegistry.m_lWnd.Size());
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

TEST_F(SheetTest, DestroyWndWithoutAWindowDoesNothingAndAnUnlistedSheetIsReported)
{
    cSheet bare(1, nullptr, &WndRegistry);
    bare.m_lpRegKey = &bare;
    bare.DestroyWnd(0);
    EXPECT_EQ(nullptr, bare.m_hWnd);

    cFormRecord record{"a", "1"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    sheet->DestroyWnd(0);
    EXPECT_EQ(nullptr, sheet->m_hWnd);
    WndRegistry.RemoveSheet(sheet);
    m_Prompts.AnswerMessage(IDOK);
    m_Prompts.AnswerMessage(IDOK);
    SafeDelete(sheet);
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("ウインドウの破棄に失敗！", m_Prompts.Seen()[0].text);
    bare.m_lpRegistry = nullptr;
}

// A sheet whose owner stands in a corner of the screen opens on the work area, whole: its
// buttons stay within reach.
TEST_F(SheetTest, ASheetBesideAWindowInTheCornerOpensOnTheWorkArea)
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    cFormRecord record{"a", "1"};
    cDlgFwForm owner(nullptr, &record, 5000, 5000);
    owner.Create(0, 1);
    RECT placed = {};
    GetWindowRect(owner.m_hWnd, &placed);
    ASSERT_EQ(work.right, placed.right);
    ASSERT_EQ(work.bottom, placed.bottom);
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(&owner, &sheet, &record);
    ASSERT_NE(nullptr, sheet->m_hWnd);
    RECT rc = {};
    GetWindowRect(sheet->m_hWnd, &rc);
    EXPECT_GE(rc.left, work.left);
    EXPECT_GE(rc.top, work.top);
    EXPECT_LE(rc.right, work.right);
    EXPECT_LE(rc.bottom, work.bottom);
    SafeDelete(sheet);
    owner.Destroy();
}

// Tests that need their window to stay active run alone.
using FocusSheetTest = SheetTest;

// A page shown in place of the page with the focus takes the focus, on its first control:
// chosen by code or by Ctrl+Tab. Keys then never go to a control of a hidden page. A focus
// that stays in sight (on the tabs) stays where it is.
TEST_F(FocusSheetTest, ThePageShownTakesTheFocusFromTheHiddenOne)
{
    cFormRecord record{"a", "1"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    ASSERT_NE(nullptr, sheet->m_hWnd);
    Activate(sheet->m_hWnd);
    const HWND basic = sheet->m_lpBasic->m_hWnd;
    SetFocus(GetDlgItem(basic, IDC_FW_NAME));
    sheet->SelectPage(1);
    const HWND detail = sheet->m_lpDetail->m_hWnd;
    EXPECT_TRUE(IsChild(detail, GetFocus()));
    EXPECT_TRUE(IsWindowVisible(GetFocus()));

    // Ctrl+Tab, as the registry passes it to the sheet.
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    SetKeyboardState(state);
    MSG msg = {};
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    msg.lParam = 1;
    EXPECT_EQ(1, WndRegistry.PreTranslate(&msg));
    state[VK_CONTROL] = state[VK_LCONTROL] = 0;
    SetKeyboardState(state);
    EXPECT_EQ(0, sheet->GetCurPage());
    EXPECT_TRUE(IsChild(basic, GetFocus()));

    const HWND tabs = (HWND)SendMessageA(sheet->m_hWnd, PSM_GETTABCONTROL, 0, 0);
    SetFocus(tabs);
    sheet->SelectPage(1);
    EXPECT_EQ(tabs, GetFocus());
    SafeDelete(sheet);
}
