// The base window: re-entry guard, trace, layout, minimum and maximum sizes, toolbars.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "FrameworkIds.h"
#include "SampleDialogs.h"
#include "base/Log.h"
#include "tests/support/TempFolder.h"
#include "ui/BarHeights.h"
#include "ui/WmName.h"
#include "ui/ToolTipQueue.h"
#include "ui/Wnd.h"

using WndTest = FrameworkTest;

namespace {
// A plain window whose command handler sends a second command to itself.
class cWndNested : public cWnd {
public:
    // The inner command is sent, not posted, so it re-enters the window procedure while command 1
    // is still being handled. Had it been accepted, the list would hold 2 as well.
    void OnCommand(WPARAM wParam, LPARAM) override
    {
        m_vIds.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == 1) m_nInner = SendMessageA(m_hWnd, WM_COMMAND, 2, 0);
    }
    std::vector<int> m_vIds;
    // Starts at -1, so that the 0 returned for a dropped command differs from no command having
    // been sent.
    LRESULT m_nInner = -1;
};
}  // namespace

TEST_F(WndTest, CommandWhileHandlingOneIsDroppedAndTheNextIsHandled)
{
    cWndNested wnd;
    HWND hwnd = CreatePlainWindow(&wnd, "nested", WS_OVERLAPPEDWINDOW, 200, 100);
    ASSERT_NE(nullptr, hwnd);
    // The procedure is called directly to see its own answer: 1 for the handled outer command,
    // against 0 for the nested one.
    EXPECT_EQ(1, wnd.WndProc(hwnd, WM_COMMAND, 1, 0));
    EXPECT_EQ(0, wnd.m_nInner);
    EXPECT_EQ(std::vector<int>({1}), wnd.m_vIds);
    // The guard has to be down again once the outer handler returns, or the command sent next
    // would be dropped too.
    EXPECT_EQ(0, wnd.m_bInCommand);
    SendMessageA(hwnd, WM_COMMAND, 2, 0);
    EXPECT_EQ(std::vector<int>({1, 2}), wnd.m_vIds);
    DestroyWindow(hwnd);
}

TEST_F(WndTest, NotificationsOfAHandlersOwnChangesDoNotReenterIt)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    // Setting the edit's text makes the edit send its change notification as a WM_COMMAND to the
    // dialog, in the middle of handling the check box's click.
    dlg.m_fnOnCommand = [](cDlgFwForm& d, WPARAM wParam) {
        if (LOWORD(wParam) == IDC_FW_CHECK) SetDlgItemTextA(d.m_hWnd, IDC_FW_NAME, "変更");
    };
    dlg.Create(0, 1);
    ASSERT_NE(nullptr, dlg.m_hWnd);
    SetFocus(GetDlgItem(dlg.m_hWnd, IDC_FW_CHECK));
    // Creating and filling the dialog may already have counted changes and commands, so both
    // records are cleared just before the click.
    dlg.Edit(0).m_Ctrl.m_nChange = 0;
    dlg.m_vCommands.clear();
    SendMessageA(GetDlgItem(dlg.m_hWnd, IDC_FW_CHECK), BM_CLICK, 0, 0);
    EXPECT_EQ(std::vector<int>({IDC_FW_CHECK}), dlg.m_vCommands);
    EXPECT_EQ(0, dlg.Edit(0).m_Ctrl.m_nChange);
    // The edit's own notifications are handled once the handler has returned.
    SetDlgItemTextA(dlg.m_hWnd, IDC_FW_NAME, "再変更");
    // The same kind of text change, made outside a handler, is counted once: the notification was
    // held off by the running command, not switched off for good.
    EXPECT_EQ(1, dlg.Edit(0).m_Ctrl.m_nChange);
    dlg.Destroy();
}

TEST_F(WndTest, TraceWritesOneLinePerMessageExceptGetText)
{
    cTempFolder folder;
    std::string path = folder.File("EC_Editor.txt");
    // The log is global to the process, so it is pointed at a temporary file here and set back to
    // off and its usual name before the test ends.
    SetReportLog(1, path.c_str());
    cWnd wnd;
    HWND hwnd = CreatePlainWindow(&wnd, "trace", WS_OVERLAPPEDWINDOW, 200, 100);
    wnd.m_strTrace = "テスト窓";
    SendMessageA(hwnd, 0x401, MAKEWPARAM(3, 2), MAKELPARAM(5, 7));
    EXPECT_FALSE(FileExists(path));  // the switch is off by default

    wnd.m_bTrace = 1;
    char text[16];
    SendMessageA(hwnd, WM_GETTEXT, sizeof(text), (LPARAM)text);
    SendMessageA(hwnd, 0x401, MAKEWPARAM(3, 2), MAKELPARAM(5, 7));
    // Tracing stops before the window is destroyed, because the messages of its destruction would
    // add lines to the log and break the exact comparison below.
    wnd.m_bTrace = 0;
    SetReportLog(0, "EC_Editor.txt");
    DestroyWindow(hwnd);

    std::vector<unsigned char> bytes = ReadAll(path);
    std::string log(bytes.begin(), bytes.end());
    EXPECT_EQ(std::string::npos, log.find("WM_GETTEXT"));
    // The pairs are printed high word first: MAKEWPARAM(3, 2) is 2 * 65536 + 3 = 131075, shown as
    // (2,3), and MAKELPARAM(5, 7) is 7 * 65536 + 5 = 458757, shown as (7,5). The message 0x401 is
    // 1025.
    EXPECT_EQ("テスト窓 | msg:1025 | wp:131075(2,3) | lp:458757(7,5)\r\n", log);
}

TEST_F(WndTest, MessageNamesTakeTheFirstPairAndNumbersOtherwise)
{
    // Some numbers have two names in the Windows headers: 0x100 is both WM_KEYFIRST and
    // WM_KEYDOWN, and 0x200 is both WM_MOUSEFIRST and WM_MOUSEMOVE. The first one listed wins. A
    // number without a name is printed unsigned, so 0xFFFFFFFF does not become -1.
    struct {
        UINT msg;
        const char* name;
    } cases[] = {
        {0x100, "WM_KEYFIRST"},   {0x10F, "WM_IME_COMPOSITION"}, {0x200, "WM_MOUSEFIRST"},
        {WM_COMMAND, "WM_COMMAND"}, {WM_USER, "WM_USER"},       {0x401, "1025"},
        {0xFFFFFFFF, "4294967295"},
    };
    for (auto& c : cases) EXPECT_STREQ(c.name, WmName(c.msg)) << c.msg;
}

TEST_F(WndTest, LayoutAddsBarsToTheViewAndRecalcGivesItBack)
{
    struct {
        int scrollBars, status, toolRows, menu;
        DWORD style;
    } cases[] = {
        {3, 1, 1, 1, WS_CAPTION | WS_THICKFRAME},
        {0, 0, 0, 0, WS_CAPTION | WS_DLGFRAME},
        {1, 0, 2, 0, WS_POPUP},
    };
    // The row height is a global shared with other tests. It is changed to 30 so that the sums
    // must use the variable, and put back to 28 at the end.
    ToolBarRowHeight = 30;
    for (auto& c : cases) {
        SCOPED_TRACE(c.scrollBars * 1000 + c.toolRows);
        cWnd wnd;
        // The layout is pure arithmetic on the members here; the object has no window yet.
        wnd.SetLayout(300, 200, 384, 160, 640, 480, (int)c.style, c.menu, c.toolRows, c.status, 9,
                      c.scrollBars);
        // Bit 2 of scrollBars stands for the vertical bar, which costs width, and bit 1 for the
        // horizontal one, which costs height. The third case, with 1 and two tool rows, adds
        // nothing to the width and SM_CYHSCROLL + 60 to the height.
        int w = (c.scrollBars & 2) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
        int h = ((c.scrollBars & 1) ? GetSystemMetrics(SM_CYHSCROLL) : 0) +
                (c.status ? StatusBarHeight : 0) + c.toolRows * 30;
        EXPECT_EQ(300 + w, wnd.m_rcClient.right);
        EXPECT_EQ(200 + h, wnd.m_rcClient.bottom);
        EXPECT_EQ(384 + w, wnd.m_rcMin.right);
        EXPECT_EQ(160 + h, wnd.m_rcMin.bottom);
        EXPECT_EQ(640 + w, wnd.m_rcMax.right);
        EXPECT_EQ(480 + h, wnd.m_rcMax.bottom);
        // Tool rows push the view down by their height, two rows of 30 giving 60, while its size
        // stays the one asked for.
        EXPECT_EQ(0, wnd.m_nViewX);
        EXPECT_EQ(c.toolRows * 30, wnd.m_nViewY);
        EXPECT_EQ(300, wnd.m_nViewW);
        EXPECT_EQ(200, wnd.m_nViewH);

        int frameX = 0, frameY = 0;
        // The order of the two tests matters: WS_CAPTION contains the WS_DLGFRAME bit, so a
        // sizable window with a caption has both, and the thick frame has to win.
        if (c.style & WS_THICKFRAME) {
            frameX = GetSystemMetrics(SM_CXFRAME);
            frameY = GetSystemMetrics(SM_CYFRAME);
        } else if (c.style & WS_DLGFRAME) {
            frameX = GetSystemMetrics(SM_CXDLGFRAME);
            frameY = GetSystemMetrics(SM_CYDLGFRAME);
        }
        // WS_CAPTION is made of two bits, so the whole mask is compared. Testing for a non-zero
        // result would take a window with a mere dialog frame or border for one with a caption.
        int caption = (c.style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
        int menu = c.menu ? GetSystemMetrics(SM_CYMENU) : 0;
        EXPECT_EQ(frameX, wnd.m_nFrameL);
        EXPECT_EQ(caption + frameY + menu, wnd.m_nFrameT);
        EXPECT_EQ(wnd.m_rcClient.right + 2 * frameX, wnd.m_rcWindow.right);
        EXPECT_EQ(wnd.m_rcClient.bottom + 2 * frameY + caption + menu, wnd.m_rcWindow.bottom);

        MINMAXINFO info = {};
        // A marker in a field that is not about the limits: GetMinMaxInfo must fill in the track
        // sizes and leave the rest of what the system supplied.
        info.ptMaxPosition.x = 77;
        wnd.GetMinMaxInfo(&info);
        EXPECT_EQ(384 + w + 2 * frameX, info.ptMinTrackSize.x);
        EXPECT_EQ(480 + h + 2 * frameY + caption + menu, info.ptMaxTrackSize.y);
        EXPECT_EQ(77, info.ptMaxPosition.x);
    }
    ToolBarRowHeight = 28;
}

TEST_F(WndTest, ASizedWindowRecomputesItsViewAndKeepsTheStatusBarBelowIt)
{
    cWnd wnd;
    wnd.SetLayout(300, 200, 100, 100, 640, 480, WS_OVERLAPPEDWINDOW, 0, 1, 1, 0, 0);
    HWND hwnd = CreatePlainWindow(&wnd, "status", WS_OVERLAPPEDWINDOW, 200, 100);
    // A status bar that keeps the place it is given instead of aligning itself.
    wnd.m_hStatus = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE |
                                    CCS_NORESIZE | CCS_NOPARENTALIGN, 0, 0, 10, 10, hwnd,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
    wnd.UpdateStyle();
    // The client size asked for already includes the tool row and the status bar, as SetLayout
    // added them to the 300 by 200 view.
    wnd.SetClientSize(wnd.m_rcLayout.right, wnd.m_rcLayout.bottom);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, wnd.m_rcClient.right);
    EXPECT_EQ(client.bottom, wnd.m_rcClient.bottom);
    // Without a vertical scroll bar the view is as wide as the client area; its height is what
    // remains after one tool row and the status bar.
    EXPECT_EQ(client.right, wnd.m_nViewW);
    EXPECT_EQ(client.bottom - ToolBarRowHeight - StatusBarHeight, wnd.m_nViewH);
    RECT status;
    GetWindowRect(wnd.m_hStatus, &status);
    // The status bar's rectangle is brought into client coordinates, so that its top can be
    // compared with the client height.
    MapWindowPoints(nullptr, hwnd, (POINT*)&status, 2);
    EXPECT_EQ(client.bottom - StatusBarHeight, status.top);
    EXPECT_EQ(StatusBarHeight, status.bottom - status.top);
    EXPECT_EQ(wnd.m_nViewW, status.right - status.left);
    DestroyWindow(hwnd);
}

// A sizable window that is minimised stands at the system's small size, outside its layout's
// limits: it asks for no size of its own then (which the minimised window would be set to
// over and over), and comes back at the size it had.
TEST_F(WndTest, AMinimisedWindowKeepsItsSizeAndAsksForNoOther)
{
    // The layout's minimum of 100 by 100 is larger than a minimised window, which is what would
    // make the window ask for another size.
    cWnd wnd;
    wnd.SetLayout(300, 200, 100, 100, 640, 480, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0);
    HWND hwnd = CreatePlainWindow(&wnd, "minimised", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100);
    wnd.UpdateStyle();
    wnd.SetClientSize(wnd.m_rcLayout.right, wnd.m_rcLayout.bottom);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // The size is read after the queue has been emptied, when messages left over from creating and
    // sizing the window can no longer change it.
    RECT before = {};
    GetWindowRect(hwnd, &before);
    ShowWindow(hwnd, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(hwnd));
    // Checked before any message is handled: on the fault each one posts the next.
    ASSERT_FALSE(PeekMessageA(&msg, hwnd, WM_KEEPSIZE, WM_KEEPSIZE, PM_NOREMOVE));
    // One posted just before the window was minimised changes nothing either.
    SendMessageA(hwnd, WM_KEEPSIZE, 0, 0);
    // The message sent just before is handled directly, so a further request would already be in
    // the queue here. Peeking without removing leaves the queue as it is.
    ASSERT_FALSE(PeekMessageA(&msg, hwnd, WM_KEEPSIZE, WM_KEEPSIZE, PM_NOREMOVE));
    ShowWindow(hwnd, SW_RESTORE);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    RECT after = {};
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(before.right - before.left, after.right - after.left);
    EXPECT_EQ(before.bottom - before.top, after.bottom - after.top);
    DestroyWindow(hwnd);
}

namespace {
// The tooltip windows owned by a window, and each one's tools.
struct sTips {
    HWND owner;
    std::vector<HWND> windows;
};

// Keeps the windows of the tooltip class that the wanted window owns. The class name is compared
// without regard to case, as Windows does itself, and returning TRUE carries the enumeration on to
// the next window.
BOOL CALLBACK CollectTip(HWND hwnd, LPARAM lParam)
{
    sTips* tips = (sTips*)lParam;
    char cls[64] = "";
    GetClassNameA(hwnd, cls, sizeof(cls));
    if (!lstrcmpiA(cls, TOOLTIPS_CLASSA) && GetWindow(hwnd, GW_OWNER) == tips->owner) tips->windows.push_back(hwnd);
    return TRUE;
}

// Tooltips are top-level popups with an owner, not children, so they are found by going through
// the thread's windows instead of the owner's child list.
std::vector<HWND> TipWindows(HWND owner)
{
    sTips tips = {owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectTip, (LPARAM)&tips);
    return tips.windows;
}

// The tools of every tooltip window of a window: one per toolbar button.
int CountTips(HWND owner)
{
    int count = 0;
    for (HWND tip : TipWindows(owner)) count += (int)SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0);
    return count;
}

HWND CreateToolBar(cWnd& wnd)
{
    wnd.m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE, 0, 0,
                                     0, 0, wnd.m_hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
    // A toolbar made with CreateWindowEx has to be told the size of TBBUTTON before bitmaps or
    // buttons are added, since it uses that size to recognise the structure's version.
    SendMessageA(wnd.m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    return wnd.m_hToolBar;
}

// The texts of those tools, sorted.
std::vector<std::string> TipTexts(HWND owner)
{
    std::vector<std::string> texts;
    for (HWND tip : TipWindows(owner)) {
        const int count = (int)SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0);
        for (int i = 0; i < count; i++) {
            char text[80] = "";
            TOOLINFOA info = {};
            // The size of the structure without its last, later field, which common controls older
            // than version 6 accept as well. With a size it does not know, the control would
            // refuse the request.
            info.cbSize = TTTOOLINFOA_V2_SIZE;
            info.lpszText = text;
            if (SendMessageA(tip, TTM_ENUMTOOLSA, (WPARAM)i, (LPARAM)&info)) texts.push_back(text);
        }
    }
    // Sorted because the order of enumeration is of no interest; the tests sort their expected
    // lists the same way before comparing.
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Each button's tool covers the button.
bool ToolsCoverTheirButtons(HWND owner, HWND toolbar)
{
    // With no tools at all this returns true, so the tests also check the number of tools.
    for (HWND tip : TipWindows(owner)) {
        const int count = (int)SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0);
        for (int i = 0; i < count; i++) {
            TOOLINFOA info = {};
            info.cbSize = TTTOOLINFOA_V2_SIZE;
            if (!SendMessageA(tip, TTM_ENUMTOOLSA, (WPARAM)i, (LPARAM)&info)) return false;
            RECT button = {};
            // A tool's id is its button's index plus 1, so id 1 belongs to button 0. The rectangle
            // is in the toolbar's client coordinates, which is why the tool must name the toolbar
            // as its window.
            SendMessageA(toolbar, TB_GETITEMRECT, (WPARAM)(info.uId - 1), (LPARAM)&button);
            if (info.hwnd != toolbar || !EqualRect(&button, &info.rect)) return false;
        }
    }
    return true;
}

int ButtonImage(HWND toolbar, int index)
{
    // Zeroed, so an index without a button gives image 0 instead of a random value.
    TBBUTTON button = {};
    SendMessageA(toolbar, TB_GETBUTTON, (WPARAM)index, (LPARAM)&button);
    return button.iBitmap;
}

int ButtonStyle(HWND toolbar, int index)
{
    TBBUTTON button = {};
    SendMessageA(toolbar, TB_GETBUTTON, (WPARAM)index, (LPARAM)&button);
    return button.fsStyle;
}
}  // namespace

TEST_F(WndTest, ToolButtonsLeaveTheCallersTableAsItWas)
{
    cToolButton table[3];
    table[0].Set(STD_FILENEW, 40001, TBSTATE_ENABLED, TBSTYLE_BUTTON, "新規");
    table[1].Set(0, 0, 0, TBSTYLE_SEP, "");
    table[2].Set(STD_FILESAVE, 40002, TBSTATE_ENABLED, TBSTYLE_BUTTON, "保存");
    cToolButton original[3];
    // A byte copy, compared byte for byte later: it would show a change to the image index, the
    // easiest thing to alter while moving the buttons to their place in the toolbar's image list.
    std::memcpy(original, table, sizeof(table));

    // Two windows of one kind share the table, as the palette windows do. Each toolbar holds
    // two images of its own first, so the standard images start at 2.
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        cWnd wnd;
        CreatePlainWindow(&wnd, "tools", WS_OVERLAPPEDWINDOW, 300, 100);
        HWND toolbar = CreateToolBar(wnd);
        // The bitmap is 32 by 15, which makes two images of 16 by 15. The answer of 0 to
        // TB_ADDBITMAP is the index of the first one and shows that the toolbar had none before.
        HBITMAP own = CreateBitmap(32, 15, 1, 32, nullptr);
        TBADDBITMAP images = {nullptr, (UINT_PTR)own};
        ASSERT_EQ(0, (int)SendMessageA(toolbar, TB_ADDBITMAP, 2, (LPARAM)&images));
        wnd.AddToolButtons(table, 3);
        EXPECT_EQ(0, std::memcmp(original, table, sizeof(table)));
        EXPECT_EQ(3, (int)SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
        // STD_FILENEW is 6 and STD_FILESAVE is 8, so the buttons must show images 8 and 10. In the
        // second round an altered table would give numbers 2 too high.
        EXPECT_EQ(2 + STD_FILENEW, ButtonImage(toolbar, 0));
        EXPECT_EQ(2 + STD_FILESAVE, ButtonImage(toolbar, 2));
        EXPECT_EQ(3, CountTips(wnd.m_hWnd));  // a tool per button, in one tooltip window
        EXPECT_EQ(1u, TipWindows(wnd.m_hWnd).size());
        EXPECT_TRUE(ToolsCoverTheirButtons(wnd.m_hWnd, toolbar));
        // The separator has a tool too, with an empty text, hence three entries for two visible
        // buttons.
        std::vector<std::string> tips = {"", "新規", "保存"};
        std::sort(tips.begin(), tips.end());
        EXPECT_EQ(tips, TipTexts(wnd.m_hWnd));
        DestroyWindow(wnd.m_hWnd);
        // The toolbar was given the bitmap's handle, so the bitmap is deleted after the window
        // that uses it.
        DeleteObject(own);
    }
}

// Queued, the tooltips are made later, a few at a time, each with its button's text; those of a
// window that has gone meanwhile are dropped.
TEST_F(WndTest, QueuedToolTipsAreMadeLaterInTheirOrder)
{
    cToolButton table[3];
    table[0].Set(STD_FILENEW, 40079, TBSTATE_ENABLED, TBSTYLE_BUTTON, "新規");
    table[1].Set(0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, "");
    table[2].Set(STD_FILESAVE, 40077, TBSTATE_ENABLED, TBSTYLE_BUTTON, "保存");
    cWnd wnd, gone;
    CreatePlainWindow(&wnd, "tools", WS_OVERLAPPEDWINDOW, 300, 100);
    CreatePlainWindow(&gone, "gone", WS_OVERLAPPEDWINDOW, 300, 100);
    HWND toolbar = CreateToolBar(wnd);
    CreateToolBar(gone);
    // Queueing is a switch for the process, not for a window. It is on while both windows add
    // their buttons, and turning it off afterwards keeps what is already queued.
    QueueToolTips(1);
    wnd.AddToolButtons(table, 3);
    gone.AddToolButtons(table, 1);
    QueueToolTips(0);
    EXPECT_EQ(0, CountTips(wnd.m_hWnd));
    // Three buttons of the first window and one of the second make four, the separator included.
    EXPECT_EQ(4, QueuedToolTips());
    // The result is the number still waiting: four queued less two made. They are taken in the
    // order they were added, so both belong to the first window.
    EXPECT_EQ(2, MakeQueuedToolTips(2));
    EXPECT_EQ(2, CountTips(wnd.m_hWnd));
    DestroyWindow(gone.m_hWnd);
    // Two were left: the first window's last one, which is made, and the destroyed window's, which
    // is dropped. The queue is empty either way, and the count rises from 2 to 3 only.
    EXPECT_EQ(0, MakeQueuedToolTips(10));
    EXPECT_EQ(3, CountTips(wnd.m_hWnd));
    std::vector<std::string> tips = {"", "新規", "保存"};
    std::sort(tips.begin(), tips.end());
    EXPECT_EQ(tips, TipTexts(wnd.m_hWnd));
    // Off again: a tooltip is made at once.
    wnd.AddToolButtons(table, 1);
    // The button added with queueing off has its tool as the call returns, in the tooltip window
    // that already exists.
    EXPECT_EQ(4, CountTips(wnd.m_hWnd));
    EXPECT_EQ(1u, TipWindows(wnd.m_hWnd).size());
    EXPECT_TRUE(ToolsCoverTheirButtons(wnd.m_hWnd, toolbar));
    DestroyWindow(wnd.m_hWnd);
}

// A 24-bit bitmap file's bytes, every pixel grey; its rows are stride bytes from offset on.
static std::vector<unsigned char> BmpBytes(int width, int height, int* stride, int* offset)
{
    *stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    // Rows of a bitmap are padded to a multiple of four bytes: 5 pixels need 15 bytes and take 16,
    // while 32 pixels need 96 and have no padding.
    info.biSizeImage = (DWORD)(*stride * height);
    file.bfType = 0x4D42;
    // The pixels follow directly on the two headers, 14 + 40 = 54 bytes from the start of the
    // file.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    *offset = (int)file.bfOffBits;
    std::vector<unsigned char> bytes(file.bfSize, 0x80);
    std::memcpy(bytes.data(), &file, sizeof(file));
    std::memcpy(bytes.data() + sizeof(file), &info, sizeof(info));
    return bytes;
}

static void WriteBmp(const std::string& path, int width, int height)
{
    int stride = 0, offset = 0;
    // An ASSERT may stand in a function returning void only, and it leaves just this helper: the
    // calling test is marked as failed but goes on.
    ASSERT_TRUE(WriteAll(path, BmpBytes(width, height, &stride, &offset)));
}

TEST_F(WndTest, ToolButtonsFromAFileOrNothingWhenItIsMissing)
{
    cTempFolder folder;
    WriteBmp(folder.File("tools.bmp"), 32, 15);
    cToolButton table[2];
    table[0].Set(0, 40044, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "普通");
    table[1].Set(1, 40045, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "直線");

    cWnd wnd;
    CreatePlainWindow(&wnd, "tools", WS_OVERLAPPEDWINDOW, 300, 100);
    HWND toolbar = CreateToolBar(wnd);
    // A file that cannot be loaded adds neither buttons nor tools, rather than buttons without
    // images. The same toolbar then takes the buttons from the file that exists.
    wnd.AddToolButtonsFromFile(table, 2, folder.File("missing.bmp").c_str());
    EXPECT_EQ(0, (int)SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    EXPECT_EQ(0, CountTips(wnd.m_hWnd));

    wnd.AddToolButtonsFromFile(table, 2, folder.File("tools.bmp").c_str());
    EXPECT_EQ(2, (int)SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    // Just the distance between the two images is compared, so the test does not depend on where
    // in the image list the file's images begin.
    EXPECT_EQ(1, ButtonImage(toolbar, 1) - ButtonImage(toolbar, 0));
    // The table keeps its own index, as it does with the standard images.
    EXPECT_EQ(1, table[1].m_Button.iBitmap);
    EXPECT_EQ(2, CountTips(wnd.m_hWnd));
    DestroyWindow(wnd.m_hWnd);
}

// Buttons added in turns, a separator alone between: each button keeps its image and has its
// own tool, and the separator adds no image.
TEST_F(WndTest, ButtonsAddedInTurnsKeepTheirImagesAndTools)
{
    cToolButton file[2], separator[1];
    file[0].Set(STD_FILENEW, 40101, TBSTATE_ENABLED, TBSTYLE_BUTTON, "新規");
    file[1].Set(STD_FILESAVE, 40102, TBSTATE_ENABLED, TBSTYLE_BUTTON, "保存");
    separator[0].Set(0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, "");
    cWnd wnd;
    CreatePlainWindow(&wnd, "tools", WS_OVERLAPPEDWINDOW, 300, 100);
    HWND toolbar = CreateToolBar(wnd);
    wnd.AddToolButtons(file, 2);
    HIMAGELIST images = (HIMAGELIST)SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0);
    ASSERT_NE(nullptr, images);
    // Counted after the first buttons, so that the images they brought are the reference for the
    // separator added next.
    const int count = ImageList_GetImageCount(images);
    wnd.AddToolButtons(separator, 1);
    EXPECT_EQ(count, ImageList_GetImageCount(images));
    wnd.AddToolButtons(file, 1);
    ASSERT_EQ(4, (int)SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    EXPECT_EQ(TBSTYLE_SEP, ButtonStyle(toolbar, 2));
    // The last button was added in a later call but stands for the same command as the first, so
    // it must show the same image wherever the standard images begin.
    EXPECT_EQ(ButtonImage(toolbar, 0), ButtonImage(toolbar, 3));
    EXPECT_EQ(STD_FILESAVE - STD_FILENEW, ButtonImage(toolbar, 1) - ButtonImage(toolbar, 0));
    EXPECT_EQ(4, CountTips(wnd.m_hWnd));
    EXPECT_TRUE(ToolsCoverTheirButtons(wnd.m_hWnd, toolbar));
    // The new button's text appears twice because each of its two buttons has a tool of its own.
    std::vector<std::string> tips = {"", "新規", "新規", "保存"};
    std::sort(tips.begin(), tips.end());
    EXPECT_EQ(tips, TipTexts(wnd.m_hWnd));
    DestroyWindow(wnd.m_hWnd);
}

namespace {
// A 24-bit file of width x 15 whose every pixel differs from its neighbours, but for the top
// left pixel of each 16 x 15 image, which has the colour toolbars take as see-through.
void WritePatternBmp(const std::string& path, int width)
{
    // The see-through colour is the system's button face, which depends on the user's settings, so
    // it is read at run time and not written as a constant.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int height = 15;
    int stride = 0, offset = 0;
    std::vector<unsigned char> bytes = BmpBytes(width, height, &stride, &offset);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            unsigned char* pixel = bytes.data() + offset + y * stride + x * 3;
            // The rows of this file run from the bottom up, so y == height - 1 is the top row, and
            // x % 16 == 0 is the left column of an image. For a width of 32 this marks x 0 and x
            // 16.
            const bool seeThrough = x % 16 == 0 && y == height - 1;
            // The bytes of a pixel are in the order blue, green, red. For the 32 pixel wide file
            // the values do not overflow: x * 7 reaches 217 and y * 16 reaches 224.
            pixel[0] = seeThrough ? GetBValue(face) : (unsigned char)(x * 7);
            pixel[1] = seeThrough ? GetGValue(face) : (unsigned char)(y * 16);
            pixel[2] = seeThrough ? GetRValue(face) : 0x30;
        }
    ASSERT_TRUE(WriteAll(path, bytes));
}

// The pixels of a toolbar's image as drawn on white.
std::vector<COLORREF> DrawnImage(HWND toolbar, int image)
{
    HIMAGELIST images = (HIMAGELIST)SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0);
    std::vector<COLORREF> pixels;
    // Without an image list the result is empty, which the caller's check of the size turns into a
    // failure before it reads a pixel.
    if (!images) return pixels;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 16, 15);
    HGDIOBJ old = SelectObject(dc, canvas);
    RECT all = {0, 0, 16, 15};
    // The canvas starts out undefined, and a see-through pixel lets it show, so it is painted
    // white to make the results comparable.
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    ImageList_Draw(images, image, dc, 0, 0, ILD_NORMAL);
    // Pixels are stored row by row, so (x, y) is found at y * 16 + x, and index 5 is x 5 in the
    // top row.
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 16; x++) pixels.push_back(GetPixel(dc, x, y));
    // GDI does not delete a bitmap that is selected into a device context, so the old one is
    // selected again before the canvas is deleted.
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}
}  // namespace

// Every toolbar that takes its images from one file shows them alike, see-through pixels too:
// the file is read once and shared, and no toolbar's adding spoils it for the next.
TEST_F(WndTest, ToolbarsFromOneFileShowTheSameImages)
{
    cTempFolder folder;
    const std::string path = folder.File("pattern.bmp");
    WritePatternBmp(path, 32);
    cToolButton table[2];
    table[0].Set(0, 40111, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "普通");
    table[1].Set(1, 40112, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "直線");
    std::vector<COLORREF> first[2];
    // The first round sets the reference and the two after it must match. Each round destroys its
    // window, so the shared images have to outlive the toolbar that used them.
    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE(round);
        cWnd wnd;
        CreatePlainWindow(&wnd, "tools", WS_OVERLAPPEDWINDOW, 300, 100);
        HWND toolbar = CreateToolBar(wnd);
        wnd.AddToolButtonsFromFile(table, 2, path.c_str());
        ASSERT_EQ(2, (int)SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
        for (int button = 0; button < 2; button++) {
            // For the second button, index 5 is x 21 in the file, which gives blue 21 * 7 = 147,
            // green 14 * 16 = 224 and red 0x30.
            std::vector<COLORREF> drawn = DrawnImage(toolbar, ButtonImage(toolbar, button));
            ASSERT_EQ(16u * 15u, drawn.size());
            // The file's pixel at (5, 0) of the image: its bottom row is the file's first.
            EXPECT_EQ(RGB(0x30, 14 * 16, (button * 16 + 5) * 7), drawn[5]);
            if (round == 0)
                first[button] = drawn;
            else
                EXPECT_EQ(first[button], drawn);
        }
        DestroyWindow(wnd.m_hWnd);
    }
}

TEST_F(WndTest, AcceleratorTablesAreListedInOrderAdded)
{
    cWnd wnd;
    HWND hwnd = CreatePlainWindow(&wnd, "accel", WS_OVERLAPPEDWINDOW, 200, 100);
    wnd.SetTemplate(0, nullptr, nullptr);
    EXPECT_EQ(1, wnd.AddAccel(hwnd, IDR_FW_ACCEL));
    // The number returned is the length of the list, so an entry is added even for an id that has
    // no table; its handle is then null while its place in the order is kept.
    EXPECT_EQ(2, wnd.AddAccel(m_hMain, 12345));
    EXPECT_NE(nullptr, wnd.m_lAccel.At(0).m_hTable);
    EXPECT_EQ(hwnd, wnd.m_lAccel.At(0).m_hTarget);
    EXPECT_EQ(nullptr, wnd.m_lAccel.At(1).m_hTable);  // a table that does not load
    DestroyWindow(hwnd);
}

namespace {
// A plain window that records which of its operations the dispatcher called.
class cWndSlots : public cWnd {
public:
    void OnCommand(WPARAM w, LPARAM l) override { Note(2, w, l); }
    void OnMouseMove(WPARAM w, LPARAM l) override { Note(3, w, l); }
    void OnLButtonDown(WPARAM w, LPARAM l) override { Note(4, w, l); }
    void OnRButtonDown(WPARAM w, LPARAM l) override { Note(5, w, l); }
    void OnLButtonDblClk(WPARAM w, LPARAM l) override { Note(6, w, l); }
    void OnRButtonDblClk(WPARAM w, LPARAM l) override { Note(7, w, l); }
    void OnLButtonUp(WPARAM w, LPARAM l) override { Note(8, w, l); }
    void OnRButtonUp(WPARAM w, LPARAM l) override { Note(9, w, l); }
    void OnDraw() override { Note(13, 0, 0); }

    // The number identifies the operation that was called, and the parameters are kept to show
    // that the dispatcher passes them on unchanged.
    void Note(int slot, WPARAM w, LPARAM l)
    {
        m_vSlots.push_back(slot);
        m_wParam = w;
        m_lParam = l;
    }
    std::vector<int> m_vSlots;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
};
}  // namespace

TEST_F(WndTest, EachMessageReachesItsOperationAndOthersAreLeftToTheCaller)
{
    cWndSlots wnd;
    HWND hwnd = CreatePlainWindow(&wnd, "slots", WS_OVERLAPPEDWINDOW, 200, 100);
    ASSERT_NE(nullptr, hwnd);
    // WM_ACTIVATEAPP is the odd one: it is reported as handled although no operation is called.
    // The last two return 0, which leaves them to the caller.
    struct {
        UINT msg;
        int slot;  // 0: no operation
        LRESULT handled;
    } cases[] = {
        {WM_COMMAND, 2, 1},      {WM_MOUSEMOVE, 3, 1},     {WM_LBUTTONDOWN, 4, 1},
        {WM_RBUTTONDOWN, 5, 1},  {WM_LBUTTONDBLCLK, 6, 1}, {WM_RBUTTONDBLCLK, 7, 1},
        {WM_LBUTTONUP, 8, 1},    {WM_RBUTTONUP, 9, 1},     {WM_PAINT, 13, 1},
        {WM_ACTIVATEAPP, 0, 1},  {WM_KEYDOWN, 0, 0},       {WM_APP + 3, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(WmName(c.msg));
        wnd.m_vSlots.clear();
        // Called directly, because SendMessage would not show whether a 0 came from the window's
        // own procedure or from the default handling after it.
        EXPECT_EQ(c.handled, wnd.WndProc(hwnd, c.msg, 0x12345, 0x00300040));
        if (c.slot) {
            EXPECT_EQ(std::vector<int>({c.slot}), wnd.m_vSlots);
            // OnDraw takes no parameters and notes zeros, so the comparison is left out for it.
            if (c.slot != 13) {
                EXPECT_EQ(0x12345u, wnd.m_wParam);
                EXPECT_EQ(0x00300040, wnd.m_lParam);
            }
        } else {
            EXPECT_TRUE(wnd.m_vSlots.empty());
        }
    }
    EXPECT_EQ(0, wnd.m_bInCommand);

    // The window limits come from the layout, in window sizes.
    wnd.SetLayout(0, 0, 150, 120, 500, 400, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0);
    MINMAXINFO info = {};
    EXPECT_EQ(1, wnd.WndProc(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&info));
    // The layout's limits are client sizes while the system wants window sizes, so the frame on
    // both sides is added: 150 plus left and right, 400 plus top and bottom.
    EXPECT_EQ(150 + wnd.m_nFrameL + wnd.m_nFrameR, info.ptMinTrackSize.x);
    EXPECT_EQ(400 + wnd.m_nFrameT + wnd.m_nFrameB, info.ptMaxTrackSize.y);

    DestroyWindow(hwnd);
    // The object outlives its window, and a handle left in it would name a window that no longer
    // exists.
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

TEST_F(WndTest, GeometryFollowsTheWindowAndNeedsOne)
{
    cWnd wnd;
    cRect rc{7, 7, 7, 7};
    // Without a window the answer is null and the caller's rectangle is not written, which the
    // four sevens show.
    EXPECT_EQ(nullptr, wnd.GetClientRect(&rc));
    EXPECT_EQ(7, rc.left);  // left alone
    EXPECT_EQ(7, rc.bottom);

    // Sizes within the limits of the layout (WM_GETMINMAXINFO applies them).
    wnd.SetLayout(0, 0, 100, 50, 640, 480, 0, 0, 0, 0, 0, 0);
    HWND hwnd = CreatePlainWindow(&wnd, "geometry", WS_OVERLAPPEDWINDOW, 200, 100);
    wnd.UpdateStyle();
    wnd.SetClientSize(180, 90);
    // On success the pointer passed in comes back, so a caller can use the result both as a test
    // and as the rectangle.
    ASSERT_EQ(&rc, wnd.GetClientRect(&rc));
    EXPECT_EQ(0, rc.left);
    EXPECT_EQ(180, rc.right);
    EXPECT_EQ(90, rc.bottom);

    wnd.MoveTo(33, 44);
    int pos[2] = {0, 0};
    wnd.GetPos(pos);
    EXPECT_EQ(33, pos[0]);
    EXPECT_EQ(44, pos[1]);
    EXPECT_EQ(33, wnd.m_nPosX);
    RECT outer;
    GetWindowRect(hwnd, &outer);
    // The right and bottom of m_rcWindow serve as width and height, since the rectangle starts at
    // 0 and does not follow the window's position.
    EXPECT_EQ(wnd.m_rcWindow.right, outer.right - outer.left);
    EXPECT_EQ(wnd.m_rcWindow.bottom, outer.bottom - outer.top);
    ASSERT_EQ(&rc, wnd.GetClientRect(&rc));
    EXPECT_EQ(180, rc.right);  // moving keeps the client size

    // Moved by anyone: WM_MOVE keeps the position current.
    SetWindowPos(hwnd, nullptr, 61, 52, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The system sends WM_MOVE within SetWindowPos, so the members are current when the call
    // returns, with no message loop in between.
    EXPECT_EQ(61, wnd.m_nPosX);
    EXPECT_EQ(52, wnd.m_nPosY);

    wnd.Enable(0);
    // Disabling has to change the window's real style and the copy in m_dwStyle together, or the
    // two would disagree about the window's state.
    EXPECT_TRUE(GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_DISABLED);
    EXPECT_TRUE(wnd.m_dwStyle & WS_DISABLED);
    wnd.Enable(1);
    EXPECT_FALSE(GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_DISABLED);
    wnd.Show(1);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    wnd.Show(0);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    DestroyWindow(hwnd);
}
