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
    sPosted(UINT message, WPARAM k, bool release = false) : msg(message), key(k), up(release) {}
    UINT msg;
    WPARAM key;
    bool up;  // bit 31 of lParam: a release
};

// Takes the key messages posted to hwnd, in order.
std::vector<sPosted> TakeKeys(HWND hwnd)
{
    std::vector<sPosted> keys;
    MSG m;
    while (PeekMessageA(&m, hwnd, 0, 0, PM_REMOVE)) {
        if (m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_HOOKKEY ||
            m.message == WM_KEYCOPY)
            keys.push_back({m.message, m.wParam, (m.lParam & 0x80000000) != 0});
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
        if (a[i].msg != b[i].msg || a[i].key != b[i].key || a[i].up != b[i].up) return false;
    return true;
}

// Runs checks once the sample form runs modally and is active; the form ends after them.
void RunChecksInModalForm(const std::function<void(cDlgFwForm&)>& checks)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    bool ran = false;
    dlg.m_fnScript = [](cDlgFwForm& d) { PostMessageA(d.m_hWnd, WM_COMMAND, kRunChecks, 0); };
    dlg.m_fnOnCommand = [&](cDlgFwForm& d, WPARAM wParam) {
        if (LOWORD(wParam) != kRunChecks) return;
        ran = true;
        checks(d);
        d.End(0);
    };
    dlg.DoModal(0);
    EXPECT_TRUE(ran);
}
}  // namespace

TEST_F(FocusHookTest, EveryKeyButTabReachesTheActiveModalDialog)
{
    RunChecksInModalForm([&](cDlgFwForm& d) {
        Activate(d.m_hWnd);
        EXPECT_EQ(&d.m_Hook, GetPropA(d.m_hWnd, kHookProp));
        EXPECT_TRUE(IsKeyboardHooked());
        struct {
            WPARAM key;
            LPARAM lParam;
            std::vector<sPosted> expected;
        } cases[] = {
            {'A', Down(), {{WM_KEYCOPY, 'A'}}},
            {'A', Up(), {{WM_KEYCOPY, 'A', true}}},
            {VK_DOWN, Down(), {{WM_HOOKKEY, VK_DOWN}}},
            {VK_F8, Down(), {{WM_HOOKKEY, VK_F8}}},
            {VK_F9, Down(), {{WM_KEYCOPY, VK_F9}}},
            {VK_TAB, Down(), {}},
            {VK_TAB, Up(), {{WM_KEYCOPY, VK_TAB, true}}},
            {VK_RETURN, Down(), {{WM_KEYCOPY, VK_RETURN}}},
            {VK_CONTROL, Down(), {{WM_KEYCOPY, VK_CONTROL}}},  // modal: Ctrl blocks nothing
            {'C', Down(), {{WM_KEYCOPY, 'C'}}},
            {VK_CONTROL, Up(), {{WM_KEYCOPY, VK_CONTROL, true}}},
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
    });
}

namespace {
BOOL CALLBACK DisableControl(HWND control, LPARAM)
{
    EnableWindow(control, FALSE);
    return TRUE;
}

// A dialog keeps the focus itself only while none of its controls can take it (the dialog
// manager hands the focus on to a control otherwise): every control is disabled first.
bool HoldFocusOnDialog(HWND dialog)
{
    EnumChildWindows(dialog, DisableControl, 0);
    SetFocus(dialog);
    return GetFocus() == dialog;
}

// Dispatches what waits for hwnd, as the modal loop would.
void DispatchWaiting(HWND hwnd)
{
    MSG m;
    while (PeekMessageA(&m, hwnd, 0, 0, PM_REMOVE))
        if (m.message != WM_TIMER) DispatchMessageA(&m);
}
}  // namespace

// While the dialog has the focus itself, a key's own message reaches it as well as the hook's
// copy: the dialog passes over the own message and acts on the copy, once. The copy also acts
// when the own message never came (an accelerator took it), and a key message that no stroke
// noted (one another window passes on) still acts.
TEST_F(FocusHookTest, AKeyReachesADialogWithTheFocusOnItselfOnce)
{
    RunChecksInModalForm([&](cDlgFwForm& d) {
        const std::vector<int>& keys = d.Edit(0).m_Ctrl.m_vKeys;
        struct {
            const char* name;
            bool ownFocus;     // the dialog itself has the focus
            bool ownMessage;   // the key's own message reaches the dialog
            WPARAM key;
        } cases[] = {
            {"focus on a control", false, true, 'D'},
            {"a letter, focus on the dialog", true, true, 'B'},
            {"a hook key, focus on the dialog", true, true, VK_DELETE},
            {"the own message taken before", true, false, 'C'},
        };
        for (auto& c : cases) {
            SCOPED_TRACE(c.name);
            Activate(d.m_hWnd);
            if (c.ownFocus)
                ASSERT_TRUE(HoldFocusOnDialog(d.m_hWnd));
            else
                SetFocus(GetDlgItem(d.m_hWnd, IDC_FW_NAME));
            DispatchWaiting(d.m_hWnd);
            const int before = Count(keys, (int)c.key);
            cHook::HookProc(HC_ACTION, c.key, Down());
            if (c.ownMessage) SendMessageA(d.m_hWnd, WM_KEYDOWN, c.key, Down());
            DispatchWaiting(d.m_hWnd);
            // With the focus on a control the message sent here stands for one that another
            // window passes on: it acts as well as the copy.
            EXPECT_EQ(c.ownFocus ? 1 : 2, Count(keys, (int)c.key) - before);
            // The note is gone: the same key sent again acts.
            SendMessageA(d.m_hWnd, WM_KEYDOWN, c.key, Down());
            EXPECT_EQ(c.ownFocus ? 2 : 3, Count(keys, (int)c.key) - before);
        }
    });
}

TEST_F(FocusHookTest, AnOpenCompositionKeepsEnterAndTurnsHookKeysIntoPlainKeys)
{
    RunChecksInModalForm([&](cDlgFwForm& d) {
        SetCompositionReader(FakeCompositionReader);
        struct {
            int composing;  // 1 open, 0 none, -1 no input context
            WPARAM key;
            std::vector<sPosted> expected;
        } cases[] = {
            {1, VK_RETURN, {}},
            {0, VK_RETURN, {{WM_KEYCOPY, VK_RETURN}}},
            {-1, VK_RETURN, {{WM_KEYCOPY, VK_RETURN}}},
            {1, VK_DOWN, {{WM_KEYCOPY, VK_DOWN}}},
            {0, VK_DOWN, {{WM_HOOKKEY, VK_DOWN}}},
            {-1, VK_DOWN, {{WM_KEYCOPY, VK_DOWN}}},
            {1, 'A', {{WM_KEYCOPY, 'A'}}},
            {1, VK_TAB, {}},
        };
        for (auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.key << " composing " << c.composing);
            FakeComposing = c.composing;
            EXPECT_TRUE(Same(c.expected, Hook(d.m_hWnd, c.key, Down())));
        }
        // Releases are posted whatever the composition.
        FakeComposing = 1;
        EXPECT_TRUE(Same({{WM_KEYCOPY, VK_RETURN, true}}, Hook(d.m_hWnd, VK_RETURN, Up())));
    });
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
    EXPECT_TRUE(Same({{WM_KEYCOPY, VK_CONTROL, true}}, Hook(dlg.m_hWnd, VK_CONTROL, Up())));
    SetCtrlState(false);
    EXPECT_EQ(0, HookCtrlDown);
    EXPECT_TRUE(Same({{WM_KEYCOPY, 'C'}}, Hook(dlg.m_hWnd, 'C', Down())));
    dlg.Destroy();
}

// Alt, F10 and the keys typed with Alt belong to a window's menu bar: only passed on there,
// so that the system opens the menu; a window without a menu bar still gets them.
TEST_F(FocusHookTest, MenuBarKeysOfAWindowWithAMenuAreOnlyPassedOn)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 1);
    const LPARAM altDown = Down() | ((LPARAM)KF_ALTDOWN << 16);
    const LPARAM altUp = (LPARAM)(0xC0000001u | (KF_ALTDOWN << 16));
    struct {
        WPARAM key;
        LPARAM lParam;
        std::vector<sPosted> withoutMenu;
        std::vector<sPosted> withMenu;
    } cases[] = {
        {VK_MENU, altDown, {{WM_KEYCOPY, VK_MENU}}, {}},
        {'F', altDown, {{WM_KEYCOPY, 'F'}}, {}},
        {'F', altUp, {{WM_KEYCOPY, 'F', true}}, {}},
        {VK_SPACE, altDown, {{WM_HOOKKEY, VK_SPACE}}, {}},
        {VK_F10, Down(), {{WM_KEYCOPY, VK_F10}}, {}},
        {'F', Down(), {{WM_KEYCOPY, 'F'}}, {{WM_KEYCOPY, 'F'}}},
        {VK_RIGHT, Down(), {{WM_HOOKKEY, VK_RIGHT}}, {{WM_HOOKKEY, VK_RIGHT}}},
    };
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 100, "&File");
    for (int withMenu = 0; withMenu < 2; withMenu++) {
        if (withMenu) SetMenu(dlg.m_hWnd, bar);
        for (auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.key << " lParam " << std::hex << c.lParam
                                            << (withMenu ? " with" : " without") << " menu");
            EXPECT_TRUE(Same(withMenu ? c.withMenu : c.withoutMenu, Hook(dlg.m_hWnd, c.key, c.lParam)));
        }
    }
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
    EXPECT_TRUE(Same({{WM_KEYCOPY, 'C'}}, Hook(dlg.m_hWnd, 'C', Down())));

    // A release the hook never saw (another program was active) is caught up with the
    // next key.
    HookCtrlDown = 1;
    EXPECT_TRUE(Same({{WM_KEYCOPY, 'V'}}, Hook(dlg.m_hWnd, 'V', Down())));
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
const WORD TypedKeys[] = {'A', VK_F9, VK_DOWN};  // the arrow last: it may move the focus

// Ends the typing dialog once the keys have come through, or after a while.
void CALLBACK TypingDone(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    const std::vector<int>& keys = Typing->Edit(0).m_Ctrl.m_vKeys;
    bool done = true;
    for (WORD key : TypedKeys) done = done && Count(keys, key);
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

// A key reaches the dialog's controls once, whether a control has the focus (the hook's copy
// brings the key) or the dialog itself (the key's own message comes as well as the copy).
TEST_F(RealInputHookTest, KeysTypedIntoAModalDialogReachItOnceWhereverTheFocusIs)
{
    const struct {
        const char* name;
        bool onEdit;
        const char* typed;  // what the edit shows
    } cases[] = {{"focus on an edit", true, "a"}, {"focus on the dialog itself", false, ""}};
    bool heldFocus = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cFormRecord record{"", "1"};
        // The hook comes with this first dialog; the modal one below must not add a second,
        // which would forward every key twice.
        cDlgFwForm first(nullptr, &record);
        first.Create(0, 0);
        cDlgFwForm dlg(nullptr, &record);
        Typing = &dlg;
        Typed.clear();
        const bool onEdit = c.onEdit;
        heldFocus = true;
        dlg.m_fnScript = [onEdit, &heldFocus](cDlgFwForm& d) {
            SetForegroundWindow(d.m_hWnd);
            if (onEdit)
                SetFocus(GetDlgItem(d.m_hWnd, IDC_FW_NAME));
            else
                heldFocus = HoldFocusOnDialog(d.m_hWnd);
            for (WORD key : TypedKeys) TapKey(key);
            TypingStart = GetTickCount();
            SetTimer(d.m_hWnd, 1, 50, TypingDone);
        };
        EXPECT_EQ(1, dlg.DoModal(0));
        EXPECT_TRUE(heldFocus);
        EXPECT_EQ(c.typed, Typed);
        // 'A' and F9 as their copies, the arrow through message 2024; each reached every
        // control once.
        for (int i = 0; i < 2; i++) {
            SCOPED_TRACE(i);
            for (WORD key : TypedKeys) EXPECT_EQ(1, Count(dlg.Edit(i).m_Ctrl.m_vKeys, key)) << key;
        }
        Typing = nullptr;
        first.Destroy();
    }
}

