// The database window fixture.
#include "tests/app/project/DatabaseFixture.h"

#include <commctrl.h>

#include "app/MainLoop.h"
#include "app/MainWindow.h"
#include "app/ProjectEditorHooks.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/GraphicSlots.h"
#include "editors/stage/DatabaseHooks.h"
#include "editors/stage/StageEditState.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/CommonIds.h"
#include "resources/StageEditIds.h"
#include "starter/Starter.h"
#include "tests/editors/stage/StageWindowOwner.h"
#include "ui/CtrlLookup.h"
#include "ui/InputDlg.h"
#include "ui/WndRegistry.h"

// Drives the database window of a running stage editor by window messages, so tests go through the
// same handlers as a user's clicks. SetUp prepares starter files, default data and hooks before it
// starts the stage window; TearDown stops the windows first and then takes hooks and data back.
// OpenDatabase has to run before Sheet, Page or ShowTab, which reach the sheet through
// StageWindow. For a dialog that appears later, WhenOpen leaves a finder and a script in two
// shared variables, and a timer callback runs the script once the window is visible.
COLORREF CellColour(int c)
{
    return RGB(10 * c, 255 - 10 * c, 100);
}

std::vector<std::string> MessagesSeen(const cScriptedPrompts& prompts)
{
    std::vector<std::string> texts;
    for (const cSeenPrompt& seen : prompts.Seen())
        if (seen.kind == "message") texts.push_back(seen.text);
    return texts;
}

namespace {
// A chara sheet whose 20 cell columns each have their own colour.
void MakeCharaSheet()
{
    cDib& sheet = GraphicSlots[kSlotChara];
    sheet.Release();
    sheet.Create(640, 480, 32, 0);
    for (int c = 0; c < 20; c++) {
        // FillRect leaves out the right and bottom edges, so column 2 paints x 64 to 95 and the 20
        // columns fill the 640 pixels without overlap.
        RECT rc = {c * 32, 0, c * 32 + 32, 480};
        HBRUSH brush = CreateSolidBrush(CellColour(c));
        FillRect(sheet.m_hDc, &rc, brush);
        DeleteObject(brush);
    }
}

// The element dialogs of the database pages' lists, as the program installs them.
cListElementDialogs ElementDialogs = {};

std::function<HWND()> OpenFind;
std::function<void(HWND)> OpenScript;

VOID CALLBACK RunWhenOpen(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND window = OpenFind ? OpenFind() : nullptr;
    // Not open yet: the timer keeps running and looks again at its next tick.
    if (!window || !IsWindowVisible(window)) return;
    KillTimer(nullptr, timer);
    // Both variables are emptied before the script runs, so a script may call WhenOpen for a
    // further dialog without its request being wiped here.
    std::function<void(HWND)> script = OpenScript;
    OpenScript = nullptr;
    OpenFind = nullptr;
    if (script) script(window);
}
}  // namespace

void DatabaseWindowTest::SetUp()
{
    // A fatal assertion only leaves the function it stands in, so the helper is wrapped to stop
    // SetUp as well.
    ASSERT_NO_FATAL_FAILURE(StartMainWindow());
    cStr failed;
    ASSERT_EQ(1, WriteStarterFolders(&failed)) << failed.GetStr();
    ASSERT_EQ(1, WriteStarterBitmaps(&failed)) << failed.GetStr();
    ASSERT_EQ(1, WriteStarterSounds(&failed)) << failed.GetStr();
    MakeCharaSheet();
    // As a project load leaves it: entry 0 of the effect lists is kind 0.
    Database.SetDefaults();
    Database.Validate();
    Stage.Reset();
    Stage.SetSize(20, 15, 0, 0);
    StageEditState.Reset();
    StageEditState.m_bStageOpen = 1;
    InstallProjectEditorHooks();
    FillProjectEditorDialogs(ElementDialogs);
    SetListElementDialogs(&ElementDialogs);
    ASSERT_NO_FATAL_FAILURE(StartStageWindow());
    Pump();
}

void DatabaseWindowTest::TearDown()
{
    // The windows go and their remaining messages are handled while the hooks are still installed;
    // only then are the hooks cleared.
    StopMainWindow();
    Pump();
    SetDatabaseWindowHooks(nullptr);
    SetDatabasePreviewHooks(nullptr);
    SetListElementDialogs(nullptr);
    for (cDib& sheet : GraphicSlots) sheet.Release();
    StageEditState.FreeUndo();
    Database.SetDefaults();
}

void DatabaseWindowTest::Pump()
{
    // At least one message passes the registry, which deletes a sheet that has closed.
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        // A message the registry has handled must not be dispatched a second time.
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void DatabaseWindowTest::OpenDatabase()
{
    // SendMessageA returns after the command handler has run, so the sheet can be checked straight
    // away.
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_DATABASE, 0);
    Pump();
    ASSERT_NE(nullptr, StageWindow->m_lpSheetDatabase);
    ASSERT_NE(nullptr, StageWindow->m_lpSheetDatabase->m_hWnd);
}

cSheetDatabase& DatabaseWindowTest::Sheet()
{
    return *StageWindow->m_lpSheetDatabase;
}

void DatabaseWindowTest::ShowTab(int tab)
{
    Sheet().SelectPage(tab);
    Pump();
}

cDlgDatabaseFrame& DatabaseWindowTest::Page(int tab)
{
    return *Sheet().Page(tab);
}

void DatabaseWindowTest::Click(const cDlg& dlg, int id)
{
    SendMessageA(Item(dlg, id), BM_CLICK, 0, 0);
}

void DatabaseWindowTest::Type(const cDlg& dlg, int id, const char* text)
{
    SetWindowTextA(Item(dlg, id), text);
}

std::string DatabaseWindowTest::Text(const cDlg& dlg, int id)
{
    char text[1024] = "";
    GetWindowTextA(Item(dlg, id), text, sizeof(text));
    return text;
}

void DatabaseWindowTest::SelectLine(const cDlg& dlg, int id, int line)
{
    HWND list = Item(dlg, id);
    if (GetWindowLongA(list, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
        // In a multiple-selection list, index -1 with FALSE clears every line, so the one set next
        // is the only one selected.
        SendMessageA(list, LB_SETSEL, FALSE, -1);
        SendMessageA(list, LB_SETSEL, TRUE, line);
        SendMessageA(list, LB_SETCARETINDEX, line, 0);
        SendMessageA(list, LB_SETANCHORINDEX, line, 0);
    } else {
        SendMessageA(list, LB_SETCURSEL, line, 0);
    }
    // A list box sends no LBN_SELCHANGE when its selection is set by message, so the dialog is
    // told by hand.
    SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), (LPARAM)list);
}

void DatabaseWindowTest::ChooseEntry(const cDlg& dlg, int comboId, int position)
{
    HWND combo = Item(dlg, comboId);
    SendMessageA(combo, CB_SETCURSEL, position, 0);
    // CB_SETCURSEL does not notify the parent either; without this the page would not learn of the
    // choice.
    SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), (LPARAM)combo);
}

int DatabaseWindowTest::Checked(const cDlg& dlg, int id)
{
    return (int)SendMessageA(Item(dlg, id), BM_GETCHECK, 0, 0);
}

void DatabaseWindowTest::ListCommand(const cDlg& dlg, int listId, int commandId)
{
    // The command carries no list id, so the focus is put on the list first, as it would be for a
    // user pressing the key.
    SetFocus(Item(dlg, listId));
    // As TranslateAccelerator sends it: the command id with 1 in the high word.
    SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(commandId, 1), 0);
}

int DatabaseWindowTest::LineCount(const cDlg& dlg, int listId)
{
    return (int)SendMessageA(Item(dlg, listId), LB_GETCOUNT, 0, 0);
}

std::string DatabaseWindowTest::Line(const cDlg& dlg, int listId, int line)
{
    char text[512] = "";
    // LB_GETTEXT takes no buffer size, so the length is checked first: 511 characters still fit
    // with the terminator, 512 give an empty string. A line that does not exist reports -1, passes
    // this test and also ends as an empty string.
    if (SendMessageA(Item(dlg, listId), LB_GETTEXTLEN, line, 0) >= (LRESULT)sizeof(text))
        return "";
    SendMessageA(Item(dlg, listId), LB_GETTEXT, line, (LPARAM)text);
    return text;
}

void DatabaseWindowTest::WhenOpen(std::function<HWND()> find, std::function<void(HWND)> script)
{
    // Only one request can wait at a time; a second call before the first has run replaces it.
    OpenFind = find;
    OpenScript = script;
    // A timer without a window fires from whichever message loop runs on this thread, including
    // that of a modal dialog.
    SetTimer(nullptr, 0, 10, RunWhenOpen);
}

void DatabaseWindowTest::AnswerCount(int n)
{
    // Call this before the action that opens the count dialog. The number is captured by value
    // because the script runs after this method has returned.
    WhenOpen([] { return InputValDlg ? InputValDlg->m_hWnd : nullptr; },
             [n](HWND dialog) {
                 HWND edit = FindWindowExA(dialog, nullptr, "Edit", nullptr);
                 SetWindowTextA(edit, std::to_string(n).c_str());
                 // Posted, not sent, so the timer callback returns before the dialog handles OK.
                 PostMessageA(GetDlgItem(dialog, IDC_OK), BM_CLICK, 0, 0);
             });
}

void DatabaseWindowTest::PressApply()
{
    SendMessageA(SheetWnd(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    Pump();
}

void DatabaseWindowTest::PressOk()
{
    SendMessageA(SheetWnd(), PSM_PRESSBUTTON, PSBTN_OK, 0);
    // If the sheet has closed, this pump lets the registry delete it, so references taken from
    // Sheet or Page must not be used afterwards.
    Pump();
}

void DatabaseWindowTest::PressCancel()
{
    SendMessageA(SheetWnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump();
}
