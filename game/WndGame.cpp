// The game window: a status line, the 640 x 480 view (or the world map's list in its place)
// and a line of key help.
#include "game/WndGame.h"

#include <algorithm>

#include "base/MainWindowHandle.h"
#include "data/EdStage.h"
#include "data/WorldMap.h"
#include "draw/CellDraw.h"
#include "game/GameEnd.h"
#include "game/GameReport.h"

// Runs one window in two modes, the world map's list and a scrolled stage view. Create makes the
// canvas, window and controls, then enters one mode; Proc finds the object through GWLP_USERDATA
// and passes messages to OnMessage. m_bStageShown decides painting and focus, and m_bFromList
// whether Escape returns to the list. The stage on view is the global Stage, with scroll offsets
// counted in cells. Register must succeed before Create, and WM_DESTROY tells the editor and ends
// the message loop.
const char* const cWndGame::kClassName = "Velmora4_Game";
const char* const cWndGame::kTitle = "テストプレイ";

namespace {
const int kLineHeight = 24;
const COLORREF kSkyColour = RGB(40, 64, 112);
const char* const kStageHelp = "矢印キー：スクロール　Home：プレイヤーへ　Esc：終了";
const char* const kListStageHelp = "矢印キー：スクロール　Home：プレイヤーへ　Esc：ワールドマップへ戻る";
const char* const kListHelp = "Enter：ステージを開く　Esc：終了";
const char* const kNoWorldStages = "ワールドマップにステージがありません";

int Clamp(int value, int low, int high)
{
    // low is applied last, so it wins should high be below it.
    return std::max(low, std::min(value, high));
}
}  // namespace

cWndGame::cWndGame()
    : m_hWnd(nullptr), m_hStatus(nullptr), m_hList(nullptr), m_hHelp(nullptr), m_hFont(nullptr),
      m_bStageShown(0), m_bStageLoaded(0), m_bFromList(0), m_nScrollX(0), m_nScrollY(0),
      m_nProjectLines(0), m_bEndSent(0)
{
}

cWndGame::~cWndGame()
{
    if (m_hWnd) {
        // With the pointer cleared, Proc hands the remaining messages to DefWindowProcA, so
        // nothing runs on a half-destroyed object. A window closed earlier has already set m_hWnd
        // to null.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
    if (m_hFont) DeleteObject(m_hFont);
}

int cWndGame::Register(HINSTANCE instance)
{
    WNDCLASSEXA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    // A class that is already registered counts as success.
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

int cWndGame::Create(HINSTANCE instance, const char* stagePath)
{
    // Taken before a stage is opened: with 3 lines from the project load, ShowWorldList later cuts
    // the report back to those 3.
    m_nProjectLines = GameReport.Lines().size();
    if (!m_Canvas.Create(kViewWidth, kViewHeight, 32, 0)) return 0;
    m_Canvas.CreateFont("MS Gothic", 0, 16);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // The client area is 640 x 528: the 480 of the view plus a 24-pixel text line above and below.
    // AdjustWindowRect adds the caption and borders.
    RECT rect = {0, 0, kViewWidth, kViewHeight + 2 * kLineHeight};
    AdjustWindowRect(&rect, style, FALSE);
    // The last argument reaches Proc in WM_NCCREATE, which sets m_hWnd before this call returns;
    // CreateControls needs it as the parent.
    HWND window = CreateWindowExA(0, kClassName, kTitle, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  rect.right - rect.left, rect.bottom - rect.top, nullptr,
                                  nullptr, instance, this);
    if (!window) return 0;
    CreateControls(instance);
    if (stagePath && *stagePath)
        ShowStage(stagePath);
    else
        ShowWorldList();
    ShowWindow(m_hWnd, SW_SHOW);
    UpdateWindow(m_hWnd);
    SetForegroundWindow(m_hWnd);
    return 1;
}

void cWndGame::CreateControls(HINSTANCE instance)
{
    m_hFont = ::CreateFontA(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH, "MS PGothic");
    // Paths are shown as they are: no '&' is taken for a mnemonic.
    const DWORD lineStyle = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
    m_hStatus = CreateWindowExA(0, "STATIC", "", lineStyle, 6, 4, kViewWidth - 12, kLineHeight - 4, m_hWnd,
                                (HMENU)(INT_PTR)kStatusId, instance, nullptr);
    m_hHelp = CreateWindowExA(0, "STATIC", "", lineStyle, 6, kLineHeight + kViewHeight + 4,
                              kViewWidth - 12, kLineHeight - 4, m_hWnd,
                              (HMENU)(INT_PTR)kHelpId, instance, nullptr);
    // LBS_WANTKEYBOARDINPUT sends the list's keys to this window as WM_VKEYTOITEM, and LBS_NOTIFY
    // its double clicks as WM_COMMAND. The list starts hidden until ShowWorldList shows it.
    m_hList = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                              WS_CHILD | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                  LBS_WANTKEYBOARDINPUT | LBS_HASSTRINGS,
                              0, kLineHeight, kViewWidth, kViewHeight, m_hWnd,
                              (HMENU)(INT_PTR)kListId, instance, nullptr);
    for (HWND control : {m_hStatus, m_hHelp, m_hList})
        if (control && m_hFont) SendMessageA(control, WM_SETFONT, (WPARAM)m_hFont, FALSE);
}

void cWndGame::SetText(int id, const char* text)
{
    HWND control = GetDlgItem(m_hWnd, id);
    if (control) SetWindowTextA(control, text);
}

void cWndGame::ShowStage(const char* path)
{
    m_bStageShown = 1;
    m_bStageLoaded = OpenGameStage(path);
    // After a failure the newest line is the reason, since OpenGameStage reports just before it
    // returns 0.
    const cVec<cStr>& lines = GameReport.Lines();
    if (m_bStageLoaded)
        SetText(kStatusId, DescribeStage(Stage).GetStr());
    else
        SetText(kStatusId, lines.empty() ? "" : lines.back().GetStr());
    SetText(kHelpId, m_bFromList ? kListStageHelp : kStageHelp);
    // Start at the top left, because ViewOnPlayer leaves the offsets alone when there is no stage
    // or no player.
    m_nScrollX = m_nScrollY = 0;
    ViewOnPlayer();
    ShowWindow(m_hList, SW_HIDE);
    // The arrow keys must arrive here as WM_KEYDOWN, not at the hidden list.
    SetFocus(m_hWnd);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void cWndGame::ShowWorldList()
{
    m_bStageShown = 0;
    m_bStageLoaded = 0;
    m_bFromList = 0;
    GameReport.Truncate(m_nProjectLines);
    ListWorldStages(WorldMap, m_vStages);
    SendMessageA(m_hList, LB_RESETCONTENT, 0, 0);
    // Without LBS_SORT the lines keep the vector's order, so a list index is also an index into
    // m_vStages; OpenSelectedStage relies on that.
    for (size_t i = 0; i < m_vStages.size(); i++)
        SendMessageA(m_hList, LB_ADDSTRING, 0, (LPARAM)DescribeWorldStage(m_vStages[i]).GetStr());
    if (m_vStages.empty()) {
        SetText(kStatusId, kNoWorldStages);
    } else {
        SetText(kStatusId, FormatStr("%s  ステージ %d", WorldMap.m_strName.GetStr(),
                                     (int)m_vStages.size()).GetStr());
        SendMessageA(m_hList, LB_SETCURSEL, 0, 0);
    }
    SetText(kHelpId, kListHelp);
    ShowWindow(m_hList, SW_SHOW);
    SetFocus(m_hList);
    // The background is erased here because WM_PAINT draws nothing in list mode.
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void cWndGame::OpenSelectedStage()
{
    const LRESULT selected = SendMessageA(m_hList, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when nothing is selected, as in an empty list.
    if (selected < 0 || (size_t)selected >= m_vStages.size()) return;
    // Set before ShowStage, which chooses the help line by it.
    m_bFromList = 1;
    ShowStage(m_vStages[(size_t)selected].strPath.GetStr());
}

void cWndGame::OnEscape()
{
    // m_bStageShown is also set for a stage that failed to load, so Escape leads back to the list
    // from there too.
    if (m_bStageShown && m_bFromList)
        ShowWorldList();
    else
        DestroyWindow(m_hWnd);
}

void cWndGame::OnKeyDown(int key)
{
    switch (key) {
    case VK_ESCAPE:
        OnEscape();
        break;
    case VK_LEFT:
        Scroll(-1, 0);
        break;
    case VK_RIGHT:
        Scroll(1, 0);
        break;
    case VK_UP:
        Scroll(0, -1);
        break;
    case VK_DOWN:
        Scroll(0, 1);
        break;
    case VK_HOME:
        ViewOnPlayer();
        // Scroll asks for no redraw when the target is 0,0, although the view may have moved there
        // from elsewhere.
        InvalidateRect(m_hWnd, nullptr, FALSE);
        break;
    }
}

void cWndGame::Scroll(int dx, int dy)
{
    if (!m_bStageLoaded) return;
    // A stage 50 cells wide scrolls from 0 to 50 - 20 = 30; one narrower than the view stays at 0.
    const int x = Clamp(m_nScrollX + dx, 0, std::max(0, (int)Stage.m_nWidth - kViewCellsX));
    const int y = Clamp(m_nScrollY + dy, 0, std::max(0, (int)Stage.m_nHeight - kViewCellsY));
    if (x == m_nScrollX && y == m_nScrollY) return;
    m_nScrollX = x;
    m_nScrollY = y;
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

// The player in the middle of the view, as far as the stage's edges allow.
void cWndGame::ViewOnPlayer()
{
    if (!m_bStageLoaded) return;
    int x = -1, y = -1;
    Stage.FindPlayer(x, y);
    if (x < 0) return;
    // From offset 0 the distances act as positions: a player at x 25 gives 25 - 10 = 15, and one
    // at x 4 gives -6, which Scroll clamps to 0.
    m_nScrollX = 0;
    m_nScrollY = 0;
    Scroll(x - kViewCellsX / 2, y - kViewCellsY / 2);
}

void cWndGame::DrawView()
{
    m_Canvas.Fill(m_bStageLoaded ? kSkyColour : RGB(0, 0, 0));
    if (m_bStageLoaded) {
        DrawBlockLayer(m_Canvas, kViewWidth, kViewHeight, m_nScrollX, m_nScrollY);
        DrawCharaLayer(m_Canvas, kViewWidth, kViewHeight, m_nScrollX, m_nScrollY);
        DrawItemLayer(m_Canvas, kViewWidth, kViewHeight, m_nScrollX, m_nScrollY);
    }
    // What the loaders reported stays readable over the stage.
    int y = 8;
    for (size_t i = 0; i < GameReport.Lines().size(); i++) {
        const char* text = GameReport.Lines()[i].GetStr();
        m_Canvas.TextOut(9, y + 1, text, RGB(0, 0, 0), TRANSPARENT);
        m_Canvas.TextOut(8, y, text, RGB(255, 255, 255), TRANSPARENT);
        // Each line break adds 20 pixels and each entry 24, so after a two-line text y goes from 8
        // to 52.
        for (const char* p = text; *p; p++)
            if (*p == '\n') y += 20;
        y += 24;
    }
}

LRESULT CALLBACK cWndGame::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        cWndGame* self = static_cast<cWndGame*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->m_hWnd = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, (LONG_PTR)self);
    }
    cWndGame* self = reinterpret_cast<cWndGame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages such as WM_GETMINMAXINFO come before WM_NCCREATE, when no object is linked yet.
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    // The window's last message: unlinking here keeps the destructor from destroying the window a
    // second time.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->m_hWnd = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT cWndGame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint are needed in list mode too; without them the area stays invalid
        // and WM_PAINT keeps coming.
        HDC dc = BeginPaint(m_hWnd, &paint);
        if (m_bStageShown) {
            DrawView();
            BitBlt(dc, 0, kLineHeight, kViewWidth, kViewHeight, m_Canvas.GetDc(), 0, 0, SRCCOPY);
        }
        EndPaint(m_hWnd, &paint);
        return 0;
    }
    case WM_KEYDOWN:
        OnKeyDown((int)wParam);
        return 0;
    case WM_VKEYTOITEM:
        // The list's keys: Enter opens the stage, Escape ends; the rest move the selection.
        if (LOWORD(wParam) == VK_RETURN) {
            OpenSelectedStage();
            // -2 tells the list box that the key is dealt with; -1 below leaves it to the list's
            // own handling.
            return -2;
        }
        if (LOWORD(wParam) == VK_ESCAPE) {
            OnEscape();
            return -2;
        }
        return -1;
    case WM_COMMAND:
        if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK) OpenSelectedStage();
        return 0;
    case WM_ACTIVATE:
        // Coming back to the window, the focus goes to whichever part takes the keys in the
        // current mode.
        if (LOWORD(wParam) != WA_INACTIVE) SetFocus(m_bStageShown ? m_hWnd : m_hList);
        return 0;
    case WM_DESTROY:
        SetMainWindowHandle(nullptr);
        if (!m_bEndSent) {
            m_bEndSent = 1;
            // m_hWnd is still valid as the sender, since it becomes null only in WM_NCDESTROY. The
            // call may wait for the editor before the quit message is posted.
            SendTestEnd(m_hWnd);
        }
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(m_hWnd, message, wParam, lParam);
}
