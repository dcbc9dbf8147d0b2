// The value and string input dialogs run modally through their runners, driven by a timer
// from inside their modal loops; and the message window.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "CommonIds.h"
#include "CtrlSampleDialog.h"
#include "FrameworkFixture.h"
#include "InputIds.h"
#include "SampleDialogs.h"
#include "ui/InputDlg.h"
#include "ui/MessageWnd.h"
#include "ui/WndRegistry.h"

namespace {

// Runs once the runner's dialog is open, from a thread timer that its modal loop serves.
std::function<void(HWND)> Script;
HWND (*OpenDialog)() = nullptr;
int ScriptRuns = 0;

VOID CALLBACK RunScript(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = OpenDialog ? OpenDialog() : nullptr;
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    ScriptRuns++;
    std::function<void(HWND)> script = Script;
    Script = nullptr;
    if (script) script(dialog);
}

HWND ValueDialog()
{
    return InputValDlg ? InputValDlg->m_hWnd : nullptr;
}

HWND StringDialog()
{
    return InputStrDlg ? InputStrDlg->m_hWnd : nullptr;
}

class InputDlgTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        ScriptRuns = 0;
    }
    void Drive(HWND (*dialog)(), std::function<void(HWND)> script)
    {
        OpenDialog = dialog;
        Script = script;
        SetTimer(nullptr, 0, 20, RunScript);
    }
};

void PostClick(HWND dialog, int id)
{
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void PostKey(HWND window, WPARAM key)
{
    PostMessageA(window, WM_KEYDOWN, key, 0);
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

// A template's own window: no bindings, so every style is as the template gives it.
INT_PTR CALLBACK PlainDlgProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG;
}

struct cExpectedItem {
    int id;
    const char* className;
    const char* text;
    DWORD style;  // bits the item must have
    RECT rect;    // dialog units: left, top, width, height
};

struct cExpectedTemplate {
    int id;
    const char* caption;
    int width, height;
    int sysMenu;
    std::vector<cExpectedItem> items;
};

RECT ItemRect(HWND dialog, HWND item)
{
    RECT rc;
    GetWindowRect(item, &rc);
    MapWindowPoints(nullptr, dialog, (POINT*)&rc, 2);
    return rc;
}

// Left, top, width and height in dialog units to pixels, each converted on its own as the
// dialog manager does; the result holds width and height in right and bottom.
RECT DialogUnits(HWND dialog, RECT box)
{
    MapDialogRect(dialog, &box);
    return box;
}

RECT PlaceAndSize(HWND dialog, HWND item)
{
    RECT rc = ItemRect(dialog, item);
    return {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace

TEST_F(InputDlgTest, TemplatesHoldTheirControlsWithTheirIdsStylesAndPlaces)
{
    const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
    const cExpectedTemplate templates[] = {
        {IDD_INPUT_VALUE, "値の入力", 125, 75, 1,
         {{IDC_INPUT_ICON, "Static", "", SS_BITMAP, {7, 7, 20, 21}},
          {IDC_INPUT_EDIT, "Edit", "", ES_RIGHT | ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP,
           {45, 20, 32, 14}},
          {IDC_INPUT_SPIN, "msctls_updown32", "Spin1", spin, {75, 20, 10, 14}},
          {IDC_OK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, {10, 50, 50, 14}},
          {IDC_CANCEL, "Button", "ｷｬﾝｾﾙ", WS_TABSTOP, {65, 50, 50, 14}}}},
        {IDD_INPUT_STRING, "文字列の入力", 150, 75, 1,
         {{IDC_INPUT_ICON, "Static", "", SS_BITMAP, {7, 7, 20, 21}},
          {IDC_INPUT_EDIT, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, {15, 20, 116, 14}},
          {IDC_OK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, {35, 50, 50, 14}},
          {IDC_CANCEL, "Button", "ｷｬﾝｾﾙ", WS_TABSTOP, {90, 50, 50, 14}}}},
        {IDD_MESSAGE, "", 150, 55, 0,
         {{IDC_MESSAGE_TEXT, "Static", "Static", SS_CENTER | SS_CENTERIMAGE | WS_GROUP,
           {15, 15, 120, 30}}}},
    };
    for (const cExpectedTemplate& tmpl : templates) {
        SCOPED_TRACE(tmpl.id);
        HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(tmpl.id),
                                         nullptr, PlainDlgProc, 0);
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(tmpl.caption, ItemText(dialog));
        LONG_PTR style = GetWindowLongPtrA(dialog, GWL_STYLE);
        EXPECT_EQ((LONG_PTR)(WS_POPUP | WS_CAPTION), style & (WS_POPUP | WS_CAPTION));
        EXPECT_EQ(tmpl.sysMenu, (style & WS_SYSMENU) ? 1 : 0);
        EXPECT_TRUE(GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        RECT client;
        GetClientRect(dialog, &client);
        RECT size = DialogUnits(dialog, {0, 0, tmpl.width, tmpl.height});
        EXPECT_EQ(size.right, client.right);
        EXPECT_EQ(size.bottom, client.bottom);
        LOGFONTA font = {};
        GetObjectA((HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0), sizeof(font), &font);
        EXPECT_STREQ("MS PGothic", font.lfFaceName);

        int count = 0;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            count++;
        EXPECT_EQ((int)tmpl.items.size(), count);
        for (const cExpectedItem& item : tmpl.items) {
            SCOPED_TRACE(item.id);
            HWND hwnd = GetDlgItem(dialog, item.id);
            ASSERT_NE(nullptr, hwnd);
            char className[64] = "";
            GetClassNameA(hwnd, className, sizeof(className));
            EXPECT_EQ(0, lstrcmpiA(item.className, className)) << className;
            EXPECT_EQ(item.text, ItemText(hwnd));
            EXPECT_EQ(item.style, (DWORD)GetWindowLongPtrA(hwnd, GWL_STYLE) & item.style);
            if (item.id == IDC_INPUT_EDIT) {
                // The dialog manager draws an edit's border as a sunken client edge.
                EXPECT_TRUE((GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_BORDER) ||
                            (GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
            }
            RECT expected = DialogUnits(dialog, item.rect);
            RECT actual = PlaceAndSize(dialog, hwnd);
            EXPECT_EQ(expected.top, actual.top);
            EXPECT_EQ(expected.bottom, actual.bottom);
            if (item.id == IDC_INPUT_SPIN) continue;  // moved to its buddy, as below
            EXPECT_EQ(expected.left, actual.left);
            if (tmpl.id == IDD_INPUT_VALUE && item.id == IDC_INPUT_EDIT) {
                // The up-down control takes its place at the right end of its buddy, which
                // gives up that much of its width.
                RECT updown = ItemRect(dialog, GetDlgItem(dialog, IDC_INPUT_SPIN));
                EXPECT_LE(updown.right, expected.left + expected.right);
                EXPECT_GE(updown.left, expected.left);
                continue;
            }
            EXPECT_EQ(expected.right, actual.right);
        }
        DestroyWindow(dialog);
    }
}

TEST_F(InputDlgTest, ValueInputShowsTheValueAndStoresTheEditOnOk)
{
    int value = 5;
    std::string caption, shown;
    Drive(ValueDialog, [&](HWND d) {
        char text[64] = "";
        GetWindowTextA(d, text, sizeof(text));
        caption = text;
        HWND edit = GetDlgItem(d, IDC_INPUT_EDIT);
        shown = ItemText(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        TypeChars(edit, "42");
        PostClick(d, IDC_OK);
    });
    EXPECT_EQ(1, RunValueInputDlg(nullptr, &WndRegistry, &value, 1, 999, "データ数", nullptr, 0));
    EXPECT_EQ(1, ScriptRuns);
    EXPECT_EQ("データ数", caption);
    EXPECT_EQ("5", shown);
    EXPECT_EQ(42, value);
    EXPECT_EQ(nullptr, InputValDlg);
}

TEST_F(InputDlgTest, TheValueShownIsSelectedSoThatTypingReplacesIt)
{
    // Opened without the modal loop, and hidden, so that no other window can take the focus
    // and the selection with it before they are looked at.
    int value = 5;
    cDlgInputVal dlg(nullptr, &WndRegistry, 10, 10);
    dlg.Setup(&value, 1, 999, "データ数");
    dlg.Create(0, 0);
    HWND edit = GetDlgItem(dlg.m_hWnd, IDC_INPUT_EDIT);
    DWORD start = 1, end = 0;
    SendMessageA(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(0u, start);
    EXPECT_EQ(1u, end);
    TypeChars(edit, "7");
    EXPECT_EQ("7", ItemText(edit));
    dlg.Destroy();
    EXPECT_EQ(5, value);
}

TEST_F(InputDlgTest, EnterConfirmsAndATypedValueIsClampedFirst)
{
    int value = 5;
    Drive(ValueDialog, [&](HWND d) {
        HWND edit = GetDlgItem(d, IDC_INPUT_EDIT);
        SetWindowTextA(edit, "");
        TypeChars(edit, "5000");
        PostKey(edit, VK_RETURN);
    });
    EXPECT_EQ(1, RunValueInputDlg(nullptr, &WndRegistry, &value, 1, 999, "データ数", nullptr, 0));
    EXPECT_EQ(999, value);
}

TEST_F(InputDlgTest, CancelTheCloseBoxAndEscapeLeaveTheValue)
{
    struct {
        const char* how;
        std::function<void(HWND)> close;
    } cases[] = {
        {"cancel", [](HWND d) { PostClick(d, IDC_CANCEL); }},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        // Escape is no command of these dialogs: it changes nothing and Cancel ends it.
        {"escape",
         [](HWND d) {
             PostKey(GetDlgItem(d, IDC_INPUT_EDIT), VK_ESCAPE);
             PostClick(d, IDC_CANCEL);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        int value = 5;
        Drive(ValueDialog, [&](HWND d) {
            TypeChars(GetDlgItem(d, IDC_INPUT_EDIT), "77");
            c.close(d);
        });
        EXPECT_EQ(0, RunValueInputDlgAt(nullptr, &WndRegistry, &value, 1, 999, "データ数", 100,
                                        100));
        EXPECT_EQ(5, value);
    }
}

TEST_F(InputDlgTest, EscapeAloneKeepsTheDialogOpen)
{
    int value = 5;
    int stillOpen = 0;
    Drive(ValueDialog, [&](HWND d) {
        HWND edit = GetDlgItem(d, IDC_INPUT_EDIT);
        SendMessageA(d, WM_COMMAND, IDCANCEL, 0);  // what the dialog manager makes of Escape
        stillOpen = IsWindow(d) && InputValDlg && InputValDlg->m_hWnd == d;
        SetWindowTextA(edit, "");
        TypeChars(edit, "3");
        PostClick(d, IDC_OK);
    });
    EXPECT_EQ(1, RunValueInputDlg(nullptr, &WndRegistry, &value, 1, 999, "データ数", nullptr, 0));
    EXPECT_EQ(1, stillOpen);
    EXPECT_EQ(3, value);
}

TEST_F(InputDlgTest, StringInputNeverGrowsBeyondItsLength)
{
    cStr name = "hero";
    std::string shown;
    Drive(StringDialog, [&](HWND d) {
        HWND edit = GetDlgItem(d, IDC_INPUT_EDIT);
        shown = ItemText(edit);
        SetWindowTextA(edit, "");
        Paste(edit, "あいうえおかきくけこさし");
        Paste(edit, "す");
        PostClick(d, IDC_OK);
    });
    EXPECT_EQ(1, RunStringInputDlg(nullptr, &WndRegistry, &name, 12, 1, "変数名の入力", nullptr, 1));
    EXPECT_EQ("hero", shown);
    EXPECT_EQ("あいうえおかきくけこさし", name);
    EXPECT_EQ(nullptr, InputStrDlg);

    Drive(StringDialog, [&](HWND d) {
        Paste(GetDlgItem(d, IDC_INPUT_EDIT), "x");
        PostClick(d, IDC_CANCEL);
    });
    EXPECT_EQ(0, RunStringInputDlgAt(nullptr, &WndRegistry, &name, 12, 1, "変数名の入力", 50, 50));
    EXPECT_EQ("あいうえおかきくけこさし", name);
}

TEST_F(InputDlgTest, PlacedAtAPointOrCentredOnTheAnchor)
{
    int value = 1;
    RECT atPoint = {}, centred = {};
    Drive(ValueDialog, [&](HWND d) {
        GetWindowRect(d, &atPoint);
        PostClick(d, IDC_CANCEL);
    });
    RunValueInputDlgAt(nullptr, &WndRegistry, &value, 1, 9, "データ数", 120, 80);
    EXPECT_EQ(120, atPoint.left);
    EXPECT_EQ(80, atPoint.top);

    cFormRecord record{"a", "1"};
    cDlgFwForm owner(nullptr, &record, 300, 200);
    owner.Create(0, 1);
    cCtrl anchor;
    anchor.Attach(&owner, IDC_OK);
    RECT anchorRect = {}, anchorClient = {}, client = {};
    GetWindowRect(anchor.m_hWnd, &anchorRect);
    GetClientRect(anchor.m_hWnd, &anchorClient);
    Drive(ValueDialog, [&](HWND d) {
        GetWindowRect(d, &centred);
        GetClientRect(d, &client);
        PostClick(d, IDC_CANCEL);
    });
    RunValueInputDlg(&owner, &WndRegistry, &value, 1, 9, "データ数", &anchor, 1);
    // Centred as every window is centred on a control: client half on client half.
    EXPECT_EQ(anchorRect.left + anchorClient.right / 2 - client.right / 2, centred.left);
    EXPECT_EQ(anchorRect.top + anchorClient.bottom / 2 - client.bottom / 2, centred.top);
    owner.Destroy();
}

TEST_F(InputDlgTest, TheMessageWindowDisablesTheOthersWhileItIsOpen)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm other(nullptr, &record);
    other.Create(0, 1);
    OpenMessageWnd(nullptr, &WndRegistry, "ステージを保存しています...", "ステージの保存", &other, 1,
                   1);
    ASSERT_NE(nullptr, MessageWnd);
    HWND first = MessageWnd->m_hWnd;
    ASSERT_TRUE(IsWindow(first));
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_EQ("ステージの保存", ItemText(first));
    EXPECT_EQ("ステージを保存しています...", ItemText(GetDlgItem(first, IDC_MESSAGE_TEXT)));
    EXPECT_FALSE(IsWindowEnabled(other.m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(first));

    // A second open replaces the first window.
    OpenMessageWndAt(nullptr, &WndRegistry, "ステージを読み込んでいます...", "ステージの読み込み", 10,
                     10, 0);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(2, WndRegistry.m_lWnd.Size());
    EXPECT_EQ("ステージを読み込んでいます...",
              ItemText(GetDlgItem(MessageWnd->m_hWnd, IDC_MESSAGE_TEXT)));
    EXPECT_FALSE(IsWindowEnabled(other.m_hWnd));

    CloseMessageWnd();
    EXPECT_EQ(nullptr, MessageWnd);
    EXPECT_TRUE(IsWindowEnabled(other.m_hWnd));
    EXPECT_EQ(1, WndRegistry.m_lWnd.Size());
    CloseMessageWnd();  // none open: only the cursor
    EXPECT_TRUE(m_Prompts.Seen().empty());
    other.Destroy();
}

namespace {
// What stood as the message window's destroy began: the active window and whether its owner
// was enabled again.
struct cAtMessageDestroy {
    HWND window = nullptr;
    bool seen = false;
    HWND active = nullptr;
    HWND owner = nullptr;
    bool ownerEnabled = false;
} AtMessageDestroy;

LRESULT CALLBACK NoteMessageDestroy(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_DESTROYWND && (HWND)wParam == AtMessageDestroy.window) {
        AtMessageDestroy.seen = true;
        AtMessageDestroy.active = GetActiveWindow();
        AtMessageDestroy.ownerEnabled = IsWindowEnabled(AtMessageDestroy.owner) != FALSE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

// As the message window goes, the window that was active before it is active again; a window
// the user activated while it stood keeps the activation. As at a modal dialog's end, the
// others are enabled and the activation is back before the window is destroyed, so the system
// activates no other window on the way.
TEST_F(InputDlgTest, TheMessageWindowGivesTheActivationBackAsItGoes)
{
    struct {
        const char* name;
        bool replaced;          // a second message window replaced the first
        bool otherActivated;    // the other window was activated while it stood
    } cases[] = {
        {"closed", false, false},
        {"replaced, then closed", true, false},
        {"another window activated meanwhile", false, true},
    };
    cFormRecord record{"a", "1"};
    cDlgFwForm worked(nullptr, &record);
    cDlgFwForm other(nullptr, &record);
    worked.Create(0, 1);
    other.Create(0, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetForegroundWindow(worked.m_hWnd);
        SetActiveWindow(worked.m_hWnd);
        ASSERT_EQ(worked.m_hWnd, GetActiveWindow());
        OpenMessageWnd(&other, &WndRegistry, "ステージを保存しています...", "ステージの保存", &worked, 1, 0);
        ASSERT_NE(nullptr, MessageWnd);
        ASSERT_EQ(MessageWnd->m_hWnd, GetActiveWindow());
        if (c.replaced)
            OpenMessageWndAt(&other, &WndRegistry, "ステージを読み込んでいます...", "ステージの読み込み", 10, 10, 0);
        if (c.otherActivated) {
            EnableWindow(other.m_hWnd, TRUE);
            SetActiveWindow(other.m_hWnd);
        }
        AtMessageDestroy = {};
        AtMessageDestroy.window = MessageWnd->m_hWnd;
        AtMessageDestroy.owner = other.m_hWnd;
        HHOOK hook = SetWindowsHookExA(WH_CBT, NoteMessageDestroy, nullptr, GetCurrentThreadId());
        CloseMessageWnd();
        UnhookWindowsHookEx(hook);
        const HWND expected = c.otherActivated ? other.m_hWnd : worked.m_hWnd;
        EXPECT_EQ(expected, GetActiveWindow());
        EXPECT_TRUE(AtMessageDestroy.seen);
        EXPECT_EQ(expected, AtMessageDestroy.active);
        EXPECT_TRUE(AtMessageDestroy.ownerEnabled);
        EXPECT_TRUE(IsWindowEnabled(other.m_hWnd));
    }
    other.Destroy();
    worked.Destroy();
}
