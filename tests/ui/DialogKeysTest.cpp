// Keys typed into a dialog, modal or modeless: a key that the focused control uses (an open
// drop-down list's Enter or Escape, a multi-line edit's Enter) is not taken once more by the
// dialog as its default button or its cancel; the next Enter presses the default button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CommonIds.h"
#include "CtrlSampleDialog.h"
#include "CtrlSampleIds.h"
#include "FrameworkFixture.h"
#include "FrameworkIds.h"
#include "SampleDialogs.h"
#include "tests/support/DialogScript.h"

namespace {
struct cKeyCase {
    const char* name;
    int focusId;
    bool dropList;
    std::vector<WORD> keys;
    std::function<bool(HWND)> used;  // whether the focused control has taken the keys
};

bool Dropped(HWND dialog)
{
    return SendDlgItemMessageA(dialog, IDC_CS_COMBO, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

const cKeyCase KeyCases[] = {
    {"Enter in an open drop-down list takes the choice", IDC_CS_COMBO, true, {VK_DOWN, VK_RETURN},
     [](HWND d) { return SendDlgItemMessageA(d, IDC_CS_COMBO, CB_GETCURSEL, 0, 0) == 1; }},
    {"Escape in an open drop-down list closes it", IDC_CS_COMBO, true, {VK_ESCAPE},
     [](HWND) { return true; }},
    {"Enter in a multi-line edit starts a line", IDC_CS_TEXT, false, {VK_RETURN},
     [](HWND d) { return ItemText(GetDlgItem(d, IDC_CS_TEXT)) == "\r\n"; }},
};

// The sample with a filled list, in front, the focus on the case's control; then its keys.
void TypeKeys(HWND dialog, const cKeyCase& c)
{
    HWND combo = GetDlgItem(dialog, IDC_CS_COMBO);
    for (const char* line : {"一", "二", "三"}) SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)line);
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    SetForegroundWindow(dialog);
    SetFocus(GetDlgItem(dialog, c.focusId));
    if (c.dropList) SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    for (WORD key : c.keys) TapKey(key);
}

// The keys have done their work in the control, and nothing else.
void ExpectOnlyTheControlActed(HWND dialog, const cKeyCase& c, const std::vector<int>& commands)
{
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(Dropped(dialog));
    EXPECT_TRUE(c.used(dialog));
    for (int id : {IDOK, IDCANCEL, IDC_OK, IDC_CANCEL}) EXPECT_EQ(0, Count(commands, id)) << id;
}

// The next Enter, on the closed list, presses the default button.
void PressEnterOnTheList(HWND dialog)
{
    SetFocus(GetDlgItem(dialog, IDC_CS_COMBO));
    TapKey(VK_RETURN);
}
}  // namespace

// Typed keys go to whichever window is in front: run alone.
using RealInputDialogKeysTest = FrameworkTest;

TEST_F(RealInputDialogKeysTest, AKeyTheFocusedControlUsesLeavesAModalDialogOpen)
{
    for (const cKeyCase& c : KeyCases) {
        SCOPED_TRACE(c.name);
        cDlgCtrlSample dlg(nullptr);
        std::vector<int> commands;
        dlg.m_fnOnCommand = [&](cDlgCtrlSample&, WPARAM wParam) { commands.push_back(LOWORD(wParam)); };
        INT_PTR result = -1;
        {
            cDialogScript script;
            script.Add([&] { return dlg.m_hWnd; }, [&](HWND d) { TypeKeys(d, c); });
            // Timer steps come after the typed keys and the messages they posted.
            script.Add([&]() -> HWND { return dlg.m_hWnd && !Dropped(dlg.m_hWnd) && c.used(dlg.m_hWnd) ? dlg.m_hWnd : nullptr; },
                       [&](HWND d) {
                           ExpectOnlyTheControlActed(d, c, commands);
                           PressEnterOnTheList(d);
                       });
            result = dlg.DoModal(0);
        }
        EXPECT_EQ(1, result);
        EXPECT_EQ(1, Count(commands, IDC_OK));
    }
}

TEST_F(RealInputDialogKeysTest, AKeyTheFocusedControlUsesLeavesAModelessDialogOpen)
{
    for (const cKeyCase& c : KeyCases) {
        SCOPED_TRACE(c.name);
        cDlgCtrlSample dlg(nullptr);
        std::vector<int> commands;
        dlg.m_fnOnCommand = [&](cDlgCtrlSample&, WPARAM wParam) { commands.push_back(LOWORD(wParam)); };
        dlg.Create(0, 1);
        ASSERT_NE(nullptr, dlg.m_hWnd);
        HWND d = dlg.m_hWnd;
        Pump();
        TypeKeys(d, c);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(d) || (!Dropped(d) && c.used(d)); }));
        Pump();  // whatever the keys posted
        ASSERT_TRUE(IsWindow(d));
        ExpectOnlyTheControlActed(d, c, commands);
        PressEnterOnTheList(d);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(d); }));
        EXPECT_EQ(1, Count(commands, IDC_OK));
        dlg.Destroy();
    }
}

namespace {
// The keyboard cues a top-level window receives: a change of its state that shows the focus.
int CuesSeen = 0;
WNDPROC CuedProc = nullptr;

LRESULT CALLBACK RecordCues(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHANGEUISTATE && LOWORD(wParam) == UIS_CLEAR && (HIWORD(wParam) & UISF_HIDEFOCUS))
        CuesSeen++;
    return CallWindowProcA(CuedProc, hwnd, msg, wParam, lParam);
}

void WatchCues(HWND window)
{
    CuesSeen = 0;
    CuedProc = (WNDPROC)SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)RecordCues);
}

void StopWatchingCues(HWND window)
{
    SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)CuedProc);
}
}  // namespace

// Tab and the arrows show the focus from then on: the top-level window of the focus (a
// modeless dialog, a sheet around its page, a modal dialog) gets the keyboard cue, though it
// was opened without one.
TEST_F(RealInputDialogKeysTest, TabAndTheArrowsShowTheFocus)
{
    for (WORD key : {(WORD)VK_TAB, (WORD)VK_DOWN}) {
        SCOPED_TRACE(key);
        cDlgCtrlSample dlg(nullptr);
        dlg.Create(0, 1);
        ASSERT_NE(nullptr, dlg.m_hWnd);
        Pump();
        WatchCues(dlg.m_hWnd);
        SetForegroundWindow(dlg.m_hWnd);
        SetFocus(GetDlgItem(dlg.m_hWnd, IDC_CS_CHECK));
        TapKey(key);
        EXPECT_TRUE(PumpUntil([] { return CuesSeen > 0; }, 5000));
        StopWatchingCues(dlg.m_hWnd);
        dlg.Destroy();
    }

    cFormRecord record{"a", "1"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    ASSERT_NE(nullptr, sheet->m_hWnd);
    Pump();
    WatchCues(sheet->m_hWnd);
    SetForegroundWindow(sheet->m_hWnd);
    SetFocus(GetDlgItem(sheet->m_lpBasic->m_hWnd, IDC_FW_NAME));
    TapKey(VK_TAB);
    EXPECT_TRUE(PumpUntil([] { return CuesSeen > 0; }, 5000));
    StopWatchingCues(sheet->m_hWnd);
    SafeDelete(sheet);

    cDlgCtrlSample modal(nullptr);
    {
        cDialogScript script;
        script.Add([&] { return modal.m_hWnd; }, [&](HWND d) {
            WatchCues(d);
            SetForegroundWindow(d);
            SetFocus(GetDlgItem(d, IDC_CS_CHECK));
            TapKey(VK_TAB);
        });
        // Timer steps come after the typed key.
        script.Add([&]() -> HWND { return CuesSeen > 0 ? modal.m_hWnd : nullptr; }, [&](HWND d) {
            StopWatchingCues(d);
            PostClick(d, IDC_OK);
        });
        modal.DoModal(0);
    }
    EXPECT_GT(CuesSeen, 0);
}

namespace {
// A key typed on a control of the sample sheet; the name edit holds an edit the sheet's apply
// would store.
struct cSheetKeyCase {
    const char* name;
    std::function<HWND(cSheetFw&)> focus;
    WORD key;
    int browsePresses;  // presses of the basic page's "参照"
    bool applied;
    bool closed;
};

HWND PageItem(cSheetFw& sheet, int id)
{
    return GetDlgItem(sheet.m_lpBasic->m_hWnd, id);
}

const cSheetKeyCase SheetKeyCases[] = {
    {"Enter on the page's focused push button presses it",
     [](cSheetFw& s) { return PageItem(s, IDC_FW_BROWSE); }, VK_RETURN, 1, false, false},
    {"Space on the page's focused push button presses it",
     [](cSheetFw& s) { return PageItem(s, IDC_FW_BROWSE); }, VK_SPACE, 1, false, false},
    {"Escape on the page's focused push button cancels the sheet",
     [](cSheetFw& s) { return PageItem(s, IDC_FW_BROWSE); }, VK_ESCAPE, 0, false, true},
    {"Enter on the page's edit applies and closes the sheet",
     [](cSheetFw& s) { return PageItem(s, IDC_FW_NAME); }, VK_RETURN, 0, true, true},
    {"Enter on the sheet's focused cancel button cancels",
     [](cSheetFw& s) { return GetDlgItem(s.m_hWnd, IDCANCEL); }, VK_RETURN, 0, false, true},
};
}  // namespace

// In a modeless sheet Enter presses the push button that has the focus, as the dialog manager
// makes it the default one for the moment; on any other control Enter is the sheet's OK. Once
// the focus has left the button, Enter is OK again.
TEST_F(RealInputDialogKeysTest, EnterInASheetPressesTheFocusedPushButtonElseOk)
{
    for (const cSheetKeyCase& c : SheetKeyCases) {
        SCOPED_TRACE(c.name);
        cFormRecord record{"a", "1"};
        cSheetFw* sheet = nullptr;
        sheet = new cSheetFw(nullptr, &sheet, &record);
        ASSERT_NE(nullptr, sheet->m_hWnd);
        Pump();
        const HWND name = PageItem(*sheet, IDC_FW_NAME);
        SetWindowTextA(name, "b");
        SetForegroundWindow(sheet->m_hWnd);
        SetFocus(c.focus(*sheet));
        Pump();
        TapKey(c.key);
        if (c.closed) {
            EXPECT_TRUE(PumpUntil([&] { return sheet == nullptr; }, 5000));
        } else {
            EXPECT_TRUE(PumpUntil([&] { return !sheet || !sheet->m_lpBasic->m_vCommands.empty(); }, 5000));
            Pump();  // whatever the key posted
        }
        EXPECT_EQ(c.applied ? "b" : "a", std::string(record.m_strName.GetStr()));
        if (c.closed) {
            EXPECT_EQ(nullptr, sheet);
            SafeDelete(sheet);
            continue;
        }
        ASSERT_NE(nullptr, sheet);
        EXPECT_EQ(c.browsePresses, Count(sheet->m_lpBasic->m_vCommands, IDC_FW_BROWSE));
        EXPECT_EQ(0, sheet->m_lpBasic->m_nApply);
        // The focus on the edit again: Enter is the sheet's OK.
        SetFocus(name);
        TapKey(VK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return sheet == nullptr; }, 5000));
        EXPECT_EQ("b", std::string(record.m_strName.GetStr()));
        SafeDelete(sheet);
    }
}

// In a dialog, modeless or modal, Enter on a push button that is not the default one presses
// that button and leaves the dialog open; Enter on the name edit afterwards is OK.
TEST_F(RealInputDialogKeysTest, EnterInADialogPressesTheFocusedPushButtonElseOk)
{
    const auto pressButtonThenOk = [](HWND d) {
        SetForegroundWindow(d);
        SetFocus(GetDlgItem(d, IDC_CS_BUTTON));
        TapKey(VK_RETURN);
    };
    const auto okOnTheEdit = [](HWND d) {
        SetFocus(GetDlgItem(d, IDC_CS_NAME));
        TapKey(VK_RETURN);
    };
    {
        SCOPED_TRACE("modeless");
        cDlgCtrlSample dlg(nullptr);
        std::vector<int> commands;
        dlg.m_fnOnCommand = [&](cDlgCtrlSample&, WPARAM wParam) {
            if (HIWORD(wParam) == BN_CLICKED) commands.push_back(LOWORD(wParam));
        };
        dlg.Create(0, 1);
        ASSERT_NE(nullptr, dlg.m_hWnd);
        HWND d = dlg.m_hWnd;
        Pump();
        pressButtonThenOk(d);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(d) || Count(commands, IDC_CS_BUTTON) > 0; }, 5000));
        Pump();  // whatever the key posted
        ASSERT_TRUE(IsWindow(d));
        EXPECT_EQ(1, Count(commands, IDC_CS_BUTTON));
        okOnTheEdit(d);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(d); }, 5000));
        EXPECT_EQ(1, Count(commands, IDC_CS_BUTTON));
        EXPECT_EQ(1, Count(commands, IDC_OK));
        dlg.Destroy();
    }
    {
        SCOPED_TRACE("modal");
        cDlgCtrlSample dlg(nullptr);
        std::vector<int> commands;
        dlg.m_fnOnCommand = [&](cDlgCtrlSample&, WPARAM wParam) {
            if (HIWORD(wParam) == BN_CLICKED) commands.push_back(LOWORD(wParam));
        };
        INT_PTR result = -1;
        {
            cDialogScript script;
            script.Add([&] { return dlg.m_hWnd; }, pressButtonThenOk);
            // Timer steps come after the typed keys and the messages they posted.
            script.Add([&]() -> HWND { return dlg.m_hWnd && !commands.empty() ? dlg.m_hWnd : nullptr; },
                       [&](HWND d) {
                           EXPECT_EQ(std::vector<int>({IDC_CS_BUTTON}), commands);
                           okOnTheEdit(d);
                       });
            result = dlg.DoModal(0);
        }
        EXPECT_EQ(1, result);
        EXPECT_EQ(1, Count(commands, IDC_CS_BUTTON));
        EXPECT_EQ(1, Count(commands, IDC_OK));
    }
}

// Tests that need their window to stay active run alone.
using FocusDialogKeysTest = FrameworkTest;

// The default button the dialog names to the dialog manager, which Enter presses: the push
// button that has the focus, else the template's. A check box, an edit, a drop-down list, a
// button disabled and a push button of another window leave the template's default.
TEST_F(FocusDialogKeysTest, TheDefaultButtonIsThePushButtonWithTheFocusElseTheTemplates)
{
    cDlgCtrlSample dlg(nullptr);
    dlg.Create(0, 1);
    ASSERT_NE(nullptr, dlg.m_hWnd);
    cDlgCtrlSample other(nullptr);
    other.Create(0, 1);
    ASSERT_NE(nullptr, other.m_hWnd);
    const HWND d = dlg.m_hWnd;
    const HWND button = GetDlgItem(d, IDC_CS_BUTTON);
    const struct {
        const char* name;
        HWND focus;
        bool disable;  // the focused window is disabled afterwards
        int id;
    } cases[] = {
        {"a push button", button, false, IDC_CS_BUTTON},
        {"the default button", GetDlgItem(d, IDC_OK), false, IDC_OK},
        {"the cancel button", GetDlgItem(d, IDC_CANCEL), false, IDC_CANCEL},
        {"a check box", GetDlgItem(d, IDC_CS_CHECK), false, IDC_OK},
        {"an edit", GetDlgItem(d, IDC_CS_NAME), false, IDC_OK},
        {"a drop-down list", GetDlgItem(d, IDC_CS_COMBO), false, IDC_OK},
        {"a push button disabled", button, true, IDC_OK},
        {"a push button of another window", GetDlgItem(other.m_hWnd, IDC_CS_BUTTON), false, IDC_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND top = GetAncestor(c.focus, GA_ROOT);
        Activate(top);
        SetFocus(c.focus);
        ASSERT_EQ(c.focus, GetFocus());
        if (c.disable) EnableWindow(c.focus, FALSE);
        const LRESULT answer = SendMessageA(d, DM_GETDEFID, 0, 0);
        EXPECT_EQ(DC_HASDEFID, HIWORD(answer));
        EXPECT_EQ(c.id, LOWORD(answer));
        EnableWindow(c.focus, TRUE);
    }
    other.Destroy();
    dlg.Destroy();
}
