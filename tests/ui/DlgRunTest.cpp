// Modal and modeless runs of dialogs made from the sample templates.
#include <gtest/gtest.h>

#include "CommonIds.h"
#include "FrameworkFixture.h"
#include "FrameworkIds.h"
#include "SampleDialogs.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

using DlgRunTest = FrameworkTest;

// The click is posted, not sent, so it waits in the queue until the message loop runs, after the
// calling script has returned.
static void PostClick(HWND dialog, int id)
{
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

TEST_F(DlgRunTest, ModalOkStoresTheEditedValues)
{
    cFormRecord record{"勇者", "10"};
    cDlgFwForm dlg(nullptr, &record);
    std::string shownName;
    dlg.m_fnScript = [&](cDlgFwForm& d) {
        // The shown name is read before it is overwritten, which proves that the record was
        // already in the controls when the script ran.
        char text[64] = "";
        GetDlgItemTextA(d.m_hWnd, IDC_FW_NAME, text, sizeof(text));
        shownName = text;
        SetDlgItemTextA(d.m_hWnd, IDC_FW_NAME, "魔王");
        SetDlgItemTextA(d.m_hWnd, IDC_FW_VALUE, "25");
        PostClick(d.m_hWnd, IDC_OK);
    };
    EXPECT_EQ(1, dlg.DoModal(0));
    EXPECT_EQ("勇者", shownName);
    EXPECT_EQ("魔王", record.m_strName);
    EXPECT_EQ("25", record.m_strValue);
    // The run takes the window and the list of registered controls with it, though the dialog
    // object lives on.
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_TRUE(dlg.m_vCtrl.empty());
}

TEST_F(DlgRunTest, ModalCancelAndCloseLeaveTheRecord)
{
    struct {
        const char* how;
        std::function<void(HWND)> close;
    } cases[] = {
        {"cancel button", [](HWND d) { PostClick(d, IDC_CANCEL); }},
        {"system menu", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        cFormRecord record{"勇者", "10"};
        cDlgFwForm dlg(nullptr, &record);
        dlg.m_fnScript = [&](cDlgFwForm& d) {
            // The edit is changed first, so that a store on this way out would show up in the
            // record.
            SetDlgItemTextA(d.m_hWnd, IDC_FW_NAME, "魔王");
            c.close(d.m_hWnd);
        };
        EXPECT_EQ(0, dlg.DoModal(0));
        EXPECT_EQ("勇者", record.m_strName);
        EXPECT_EQ("10", record.m_strValue);
    }
}

TEST_F(DlgRunTest, RunFlagsHideAndDisableTheOthersWhileTheModalDialogRuns)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm modeless(nullptr, &record);
    modeless.Create(0, 1);
    // The sheet's constructor takes the address of this pointer, so the pointer has to be declared
    // before the sheet is made.
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    // All four start as true, so the checks for false below also fail if the script never runs.
    bool visible = true, enabled = true, sheetVisible = true, sheetEnabled = true;
    cDlgFwForm modal(nullptr, &record);
    modal.m_fnScript = [&](cDlgFwForm& d) {
        // The states have to be read inside the script: by the time DoModal returns, the other
        // windows are shown and enabled again.
        visible = IsWindowVisible(modeless.m_hWnd);
        enabled = !(GetWindowLongPtrA(modeless.m_hWnd, GWL_STYLE) & WS_DISABLED);
        sheetVisible = IsWindowVisible(sheet->m_hWnd);
        sheetEnabled = !(GetWindowLongPtrA(sheet->m_hWnd, GWL_STYLE) & WS_DISABLED);
        PostMessageA(d.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    };
    EXPECT_EQ(0, modal.DoModal(RunHideOthers | RunDisableOthers));
    EXPECT_FALSE(visible);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(sheetVisible);
    EXPECT_FALSE(sheetEnabled);
    EXPECT_TRUE(IsWindowVisible(modeless.m_hWnd));
    EXPECT_FALSE(GetWindowLongPtrA(modeless.m_hWnd, GWL_STYLE) & WS_DISABLED);
    EXPECT_TRUE(IsWindowVisible(sheet->m_hWnd));
    EXPECT_FALSE(GetWindowLongPtrA(sheet->m_hWnd, GWL_STYLE) & WS_DISABLED);
    SafeDelete(sheet);
    modeless.Destroy();
}

// A modal run that disables the others gives them back once, as it ends: a disable around
// it stays in force.
TEST_F(DlgRunTest, AModalRunUnderADisableLeavesItInForce)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm outer(nullptr, &record);
    outer.Create(0, 1);
    // This outer disable comes before the modal run and is matched by the EnableAll(1) further
    // down. The window must stay disabled between the two, even though the modal run disables and
    // enables it as well.
    WndRegistry.EnableAll(0);
    cDlgFwForm modal(nullptr, &record);
    modal.m_fnScript = [](cDlgFwForm& d) { PostMessageA(d.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); };
    EXPECT_EQ(0, modal.DoModal(RunDisableOthers));
    EXPECT_FALSE(IsWindowEnabled(outer.m_hWnd));
    WndRegistry.EnableAll(1);
    EXPECT_TRUE(IsWindowEnabled(outer.m_hWnd));
    outer.Destroy();
}

TEST_F(DlgRunTest, ModalRunOfAnOpenDialogReturnsZeroAtOnce)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 0);
    HWND open = dlg.m_hWnd;
    // The 0 is the same result as a cancel; the unchanged handle below shows that the open window
    // was neither replaced nor closed.
    EXPECT_EQ(0, dlg.DoModal(0));
    EXPECT_EQ(open, dlg.m_hWnd);
    dlg.Destroy();
}

TEST_F(DlgRunTest, CreateOnAnOpenDialogReplacesItsWindowAndListsItOnce)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 0);
    // The first handle is kept because the second Create puts a new one in m_hWnd.
    HWND first = dlg.m_hWnd;
    dlg.Create(0, 0);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    EXPECT_EQ(1, WndRegistry.m_lWnd.Size());
    EXPECT_EQ(&dlg, WndRegistry.m_lWnd.At(0));
    EXPECT_EQ(3u, dlg.m_vCtrl.size());  // attached anew, not twice
    dlg.Destroy();
    EXPECT_EQ(0, WndRegistry.m_lWnd.Size());
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

TEST_F(DlgRunTest, AModelessDialogLeavesTheRegistryWithItsWindow)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm* dlg = new cDlgFwForm(nullptr, &record);
    dlg->Create(0, 0);
    EXPECT_TRUE(WndRegistry.HasWnd(dlg));
    // Closed by the user: its own WM_CLOSE handling ends it without Destroy.
    SendMessageA(dlg->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(nullptr, dlg->m_hWnd);
    EXPECT_FALSE(WndRegistry.HasWnd(dlg));
    // The pre-translation passes never meet the closed dialog again.
    MSG msg = {};
    // The key is addressed to the main window, not to the closed dialog. A result of 0 means that
    // nothing in the registry took it.
    msg.hwnd = m_hMain;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F5;
    EXPECT_EQ(0, WndRegistry.PreTranslate(&msg));
    SafeDelete(dlg);  // Destroy finds no window and says nothing
    EXPECT_TRUE(m_Prompts.Seen().empty());
    EXPECT_EQ(0, WndRegistry.m_lWnd.Size());
}

// A window that leaves its owner outlives it: owned by the window it was given, out of the
// registry (a show or an enable of every window leaves it as it is), and destroyed later
// without a report. A hidden one stays hidden; one on screen stays there, disabled.
TEST_F(DlgRunTest, ADialogThatLeavesItsOwnerOutlivesIt)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm* owner = new cDlgFwForm(nullptr, &record);
    owner->Create(0, 1);
    cDlgFwForm* shown = new cDlgFwForm(owner, &record);
    shown->Create(0, 1);
    cDlgFwForm* hidden = new cDlgFwForm(owner, &record);
    hidden->Create(0, 0);
    // The ownership has to hold at the start, or surviving the owner's deletion would prove
    // nothing.
    ASSERT_EQ(owner->m_hWnd, GetWindow(hidden->m_hWnd, GW_OWNER));

    for (cDlgFwForm* left : {shown, hidden}) {
        // The call changes three things at once: the registry entry, the owner of the window and,
        // for the one on screen, its enabled state. The hidden window stays enabled.
        EXPECT_EQ(1, left->LeaveOwner(m_hMain));
        EXPECT_FALSE(WndRegistry.HasWnd(left));
        EXPECT_EQ(m_hMain, GetWindow(left->m_hWnd, GW_OWNER));
    }
    EXPECT_TRUE(IsWindowVisible(shown->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(shown->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(hidden->m_hWnd));
    // Windows destroys owned windows together with their owner, so these two survive only because
    // they were given to the main window first.
    SafeDelete(owner);
    ASSERT_TRUE(IsWindow(shown->m_hWnd));
    ASSERT_TRUE(IsWindow(hidden->m_hWnd));
    // Neither call may reach the two windows, as they are no longer listed: the hidden one would
    // appear and the disabled one would be enabled.
    WndRegistry.ShowAll(1);
    WndRegistry.EnableAll(1);
    EXPECT_FALSE(IsWindowVisible(hidden->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(shown->m_hWnd));
    for (cDlgFwForm* left : {shown, hidden}) {
        // The handle is saved because SafeDelete clears the pointer. It clears only the loop's
        // copy: shown and hidden keep their old addresses and must not be used after this loop.
        HWND window = left->m_hWnd;
        SafeDelete(left);
        EXPECT_FALSE(IsWindow(window));
    }
    EXPECT_TRUE(m_Prompts.Seen().empty());
    EXPECT_EQ(0, WndRegistry.m_lWnd.Size());
}

TEST_F(DlgRunTest, DestroyOfAnUnlistedDialogIsReported)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 0);
    // Taking the dialog out of the registry first makes Destroy miss its entry, which is what it
    // reports. The window is destroyed all the same.
    WndRegistry.RemoveWnd(&dlg);
    // The answer has to be set up before Destroy, since the message appears during that call.
    m_Prompts.AnswerMessage(IDOK);
    dlg.Destroy();
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("ウインドウの破棄に失敗！", m_Prompts.Seen()[0].text);
    EXPECT_EQ("エラー", m_Prompts.Seen()[0].caption);
}

TEST_F(DlgRunTest, AFailedCreationUndoesTheRunFlagsAndAsksTheMainWindowToClose)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm other(nullptr, &record);
    other.Create(0, 1);
    cDlgFwForm broken(nullptr, &record);
    broken.m_nTemplateId = 879;  // no such template
    // Takes away a WM_CLOSE that is already waiting, so that the one found below comes from the
    // failed Create.
    TakePosted(m_hMain, WM_CLOSE);
    EXPECT_EQ(0, broken.Create(RunDisableOthers, 1));
    EXPECT_EQ(nullptr, broken.m_hWnd);
    // No run follows a failed creation that could enable the other window later, so it must be
    // enabled by the time Create returns.
    EXPECT_FALSE(GetWindowLongPtrA(other.m_hWnd, GWL_STYLE) & WS_DISABLED);
    EXPECT_EQ(1, TakePosted(m_hMain, WM_CLOSE));
    EXPECT_TRUE(m_Prompts.Seen().empty());  // its message is for the debug log only
    // A failed creation gives -1, which keeps it apart from the 0 of a cancel or of a dialog that
    // is already open.
    EXPECT_EQ(-1, broken.DoModal(0));
    other.Destroy();
}
