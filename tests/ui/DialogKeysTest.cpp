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
