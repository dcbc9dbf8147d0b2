// The keyboard hook: which keys reach the active dialog and how, and the Ctrl state.
#include <gtest/gtest.h>

#include "CommonIds.h"
#include "FrameworkFixture.h"
#include "FrameworkIds.h"
#include "SampleDialogs.h"
#include "ui/Hook.h"

namespace {
const int kRunChecks = 1990;  // posted once the modal dialog runs and is active

LPARAM Down()
{
    return 1;
}
LPARAM Up()
{
    return (LPARAM)0xC0000001u;
}

struct sPosted {
    UINT msg;
    WPARAM key;
};

// Takes the key messages posted to hwnd, in order.
std::vector<sPosted> TakeKeys(HWND hwnd)
{
    std::vector<sPosted> keys;
    MSG m;
    while (PeekMessageA(&m, hwnd, 0, 0, PM_REMOVE)) {
        if (m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_HOOKKEY)
            keys.push_back({m.message, m.wParam});
        else if (m.message != WM_TIMER)
            DispatchMessageA(&m);
    }
    return keys;
}

void SetCtrlState(bool down)
{
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = down ? 0x80 : 0;
    state[VK_LCONTROL] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

int FakeComposing = 0;
int FakeCompositionReader(HWND)
{
    return FakeComposing;
}

// Every key goes to the active window: run alone (Focus).
class FocusHookTest : public FrameworkTest {
protected:
    void TearDown() override
    {
        SetCompositionReader(nullptr);
        SetCtrlState(false);
        HookCtrlDown = 0;
        FrameworkTest::TearDown();
    }
    // Sends one key through the hook procedure; returns what reached hwnd.
    std::vector<sPosted> Hook(HWND hwnd, WPARAM key, LPARAM lParam)
    {
        Activate(hwnd);
        TakeKeys(hwnd);
        cHook::HookProc(HC_ACTION, key, lParam);
        return TakeKeys(hwnd);
    }
};

bool Same(const std::vector<sPosted>& a, const std::vector<sPosted>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].msg != b[i].msg || a[i].key != b[i].key) return false;
    return true;
}
}  // namespace

TEST_F(FocusHookTest, EveryKeyButTabReachesTheActiveModalDialog)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    bool ran = false;
    dlg.m_fnScript = [](cDlgFwForm& d) {
        PostMessageA(d.m_hWnd, WM_COMMAND, kRunChecks, 0);
    };
    dlg.m_fnOnCommand = [&](cDlgFwForm& d, WPARAM wParam) {
        if (LOWORD(wParam) != kRunChecks) return;
        ran = true;
        Activate(d.m_hWnd);
        EXPECT_EQ(&d.m_Hook, GetPropA(d.m_hWnd, kHookProp));
        EXPECT_TRUE(IsKeyboardHooked());
        struct {
            WPARAM key;
            LPARAM lParam;
            std::vector<sPosted> expected;
        } cases[] = {
            {'A', Down(), {{WM_KEYDOWN, 'A'}}},
            {'A', Up(), {{WM_KEYUP, 'A'}}},
            {VK_DOWN, Down(), {{WM_HOOKKEY, VK_DOWN}}},
            {VK_F8, Down(), {{WM_HOOKKEY, VK_F8}}},
            {VK_F9, Down(), {{WM_KEYDOWN, VK_F9}}},
            {VK_TAB, Down(), {}},
            {VK_TAB, Up(), {{WM_KEYUP, VK_TAB}}},
            {VK_RETURN, Down(), {{WM_KEYDOWN, VK_RETURN}}},
            {VK_CONTROL, Down(), {{WM_KEYDOWN, VK_CONTROL}}},  // modal: Ctrl blocks nothing
            {'C', Down(), {{WM_KEYDOWN, 'C'}}},
            {VK_CONTROL, Up(), {{WM_KEYUP, VK_CONTROL}}},
        };
        for (auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.key << (c.lParam < 0 ? " up" : " down"));
            Activate(d.m_hWnd);
            EXPECT_TRUE(Same(c.expected, Hook(d.m_hWnd, c.key, c.lParam)));
        }
        EXPECT_EQ(0, HookCtrlDown);
        // HC_NOREMOVE is a peek: nothing is posted for it.
        cHook::HookProc(HC_NOREMOVE, 'A', Down());
        EXPECT_TRUE(TakeKeys(d.m_hWnd).empty());
        d.End(0);
    };
    dlg.DoModal(0);
    EXPECT_TRUE(ran);
}

TEST_F(FocusHookTest, AnOpenCompositionKeepsEnterAndTurnsHookKeysIntoPlainKeys)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    bool ran = false;
    dlg.m_fnScript = [](cDlgFwForm& d) {
        PostMessageA(d.m_hWnd, WM_COMMAND, kRunChecks, 0);
    };
    dlg.m_fnOnCommand = [&](cDlgFwForm& d, WPARAM wParam) {
        if (LOWORD(wParam) != kRunChecks) return;
        ran = true;
        SetCompositionReader(FakeCompositionReader);
        struct {
            int composing;  // 1 open, 0 none, -1 no input context
            WPARAM key;
            std::vector<sPosted> expected;
        } cases[] = {
            {1, VK_RETURN, {}},
            {0, VK_RETURN, {{WM_KEYDOWN, VK_RETURN}}},
            {-1, VK_RETURN, {{WM_KEYDOWN, VK_RETURN}}},
            {1, VK_DOWN, {{WM_KEYDOWN, VK_DOWN}}},
            {0, VK_DOWN, {{WM_HOOKKEY, VK_DOWN}}},
            {-1, VK_DOWN, {{WM_KEYDOWN, VK_DOWN}}},
            {1, 'A', {{WM_KEYDOWN, 'A'}}},
            {1, VK_TAB, {}},
        };
        for (auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.key << " composing " << c.composing);
            FakeComposing = c.composing;
            EXPECT_TRUE(Same(c.expected, Hook(d.m_hWnd, c.key, Down())));
        }
        // Releases are posted whatever the composition.
        FakeComposing = 1;
        EXPECT_TRUE(Same({{WM_KEYUP, VK_RETURN}}, Hook(d.m_hWnd, VK_RETURN, Up())));
        d.End(0);
    };
    dlg.DoModal(0);
    EXPECT_TRUE(ran);
}

TEST_F(FocusHookTest, ModelessDialogGetsOnlyHookKeysWhileCtrlIsHeld)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 1);
    EXPECT_EQ(1, dlg.m_Hook.m_bModeless);

    EXPECT_TRUE(Same({}, Hook(dlg.m_hWnd, VK_CONTROL, Down())));
    EXPECT_EQ(1, HookCtrlDown);
    SetCtrlState(true);
    EXPECT_TRUE(Same({}, Hook(dlg.m_hWnd, 'C', Down())));
    EXPECT_TRUE(Same({}, Hook(dlg.m_hWnd, 'C', Up())));
    EXPECT_TRUE(Same({{WM_HOOKKEY, VK_DOWN}}, Hook(dlg.m_hWnd, VK_DOWN, Down())));
    EXPECT_TRUE(Same({{WM_KEYUP, VK_CONTROL}}, Hook(dlg.m_hWnd, VK_CONTROL, Up())));
    SetCtrlState(false);
    EXPECT_EQ(0, HookCtrlDown);
    EXPECT_TRUE(Same({{WM_KEYDOWN, 'C'}}, Hook(dlg.m_hWnd, 'C', Down())));
    dlg.Destroy();
}

TEST_F(FocusHookTest, CtrlReleasedWhileAnotherWindowIsActiveIsSeen)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 1);
    cWnd plain;
    HWND other = CreatePlainWindow(&plain, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100);

    // Released over a window the hook does not serve: nothing is posted there...
    Hook(dlg.m_hWnd, VK_CONTROL, Down());
    SetCtrlState(true);
    EXPECT_TRUE(Same({}, Hook(other, VK_CONTROL, Up())));
    SetCtrlState(false);
    // ...but the state follows, and the modeless dialog gets its keys again.
    EXPECT_EQ(0, HookCtrlDown);
    EXPECT_TRUE(Same({{WM_KEYDOWN, 'C'}}, Hook(dlg.m_hWnd, 'C', Down())));

    // A release the hook never saw (another program was active) is caught up with the
    // next key.
    HookCtrlDown = 1;
    EXPECT_TRUE(Same({{WM_KEYDOWN, 'V'}}, Hook(dlg.m_hWnd, 'V', Down())));
    EXPECT_EQ(0, HookCtrlDown);
    DestroyWindow(other);
    dlg.Destroy();
}

TEST_F(FocusHookTest, KeysWhileAWindowTheHookDoesNotServeIsActiveAreOnlyPassedOn)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 1);
    cWnd plain;
    HWND other = CreatePlainWindow(&plain, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100);
    struct {
        const char* how;
        bool marked;  // carries the mark of the dialog's hook object, not its own
    } windows[] = {{"unmarked", false}, {"marked for another window", true}};
    for (auto& w : windows) {
        SCOPED_TRACE(w.how);
        if (w.marked) SetPropA(other, kHookProp, &dlg.m_Hook);
        for (WPARAM key : {(WPARAM)'A', (WPARAM)VK_DOWN, (WPARAM)VK_RETURN, (WPARAM)VK_F1}) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(Same({}, Hook(other, key, Down())));
            EXPECT_TRUE(Same({}, Hook(other, key, Up())));
            EXPECT_TRUE(TakeKeys(dlg.m_hWnd).empty());
        }
    }
    RemovePropA(other, kHookProp);
    DestroyWindow(other);
    dlg.Destroy();
}

TEST_F(FocusHookTest, UnhookRemovesTheHookAndTheNextDialogInstallsIt)
{
    cFormRecord record{"a", "1"};
    {
        cDlgFwForm dlg(nullptr, &record);
        dlg.Create(0, 0);
        EXPECT_TRUE(IsKeyboardHooked());
    }
    UnhookKeyboard();
    EXPECT_FALSE(IsKeyboardHooked());
    UnhookKeyboard();  // nothing to remove
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 0);
    EXPECT_TRUE(IsKeyboardHooked());
    EXPECT_EQ(dlg.m_hWnd, dlg.m_Hook.m_hWnd);
}

namespace {
cDlgFwForm* Typing = nullptr;
DWORD TypingStart = 0;
std::string Typed;

// Ends the typing dialog once the keys have come through, or after a while.
void CALLBACK TypingDone(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    const std::vector<int>& keys = Typing->Edit(0).m_Ctrl.m_vKeys;
    bool done = Count(keys, 'A') && Count(keys, VK_DOWN);
    if (!done && GetTickCount() - TypingStart < 5000) return;
    KillTimer(hwnd, id);
    char text[32] = "";
    GetDlgItemTextA(hwnd, IDC_FW_NAME, text, sizeof(text));
    Typed = text;
    Typing->End(1);
}
}  // namespace

// Typed keys go to whichever window is in front: run alone.
using RealInputHookTest = FocusHookTest;

TEST_F(RealInputHookTest, KeysTypedIntoAnEditOfAModalDialogAlsoReachTheDialogOnce)
{
    cFormRecord record{"", "1"};
    // The hook comes with this first dialog; the modal one below must not add a second,
    // which would forward every key twice.
    cDlgFwForm first(nullptr, &record);
    first.Create(0, 0);
    cDlgFwForm dlg(nullptr, &record);
    Typing = &dlg;
    Typed.clear();
    dlg.m_fnScript = [](cDlgFwForm& d) {
        SetForegroundWindow(d.m_hWnd);
        SetFocus(GetDlgItem(d.m_hWnd, IDC_FW_NAME));
        SendKey('A', 0);
        SendKey('A', KEYEVENTF_KEYUP);
        SendKey(VK_DOWN, 0);
        SendKey(VK_DOWN, KEYEVENTF_KEYUP);
        TypingStart = GetTickCount();
        SetTimer(d.m_hWnd, 1, 50, TypingDone);
    };
    EXPECT_EQ(1, dlg.DoModal(0));
    EXPECT_EQ("a", Typed);  // the edit still got its key
    // 'A' as WM_KEYDOWN, the arrow through message 2024; each reached every control once.
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(1, Count(dlg.Edit(i).m_Ctrl.m_vKeys, 'A'));
        EXPECT_EQ(1, Count(dlg.Edit(i).m_Ctrl.m_vKeys, VK_DOWN));
    }
    Typing = nullptr;
    first.Destroy();
}
