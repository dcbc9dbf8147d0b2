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
