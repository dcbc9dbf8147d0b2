// The palette windows beside the stage editor: titles and showing by layer, geometry and
// scrolling, picking the brush, the right click, the toolbars of twins, the status text and
// the selection and clipboard frames.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/PrjOption.h"
#include "editors/stage/DataWindowHooks.h"
#include "editors/stage/WndPalette.h"
#include "resources/PaletteIds.h"
#include "resources/StageEditIds.h"
#include "tests/editors/stage/PaletteWindowFixture.h"
#include "tests/support/RealInput.h"
#include "ui/BarHeights.h"

namespace {
// Whether a button of a palette window's toolbar is checked.
bool ToolChecked(const cWndPalette& palette, int id)
{
    return palette.m_hToolBar && SendMessageA(palette.m_hToolBar, TB_ISBUTTONCHECKED, id, 0) != 0;
}
}  // namespace

TEST_F(PaletteWindowTest, SixWindowsWithTheirTitlesShownByLayer)
{
    OpenWindow();
    const char* titles[2][3] = {
        {"[コモン]ブロックパレット", "[コモン]キャラパレット", "[コモン]アイテムパレット"},
        {"[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット"}};
    for (int side = 0; side < 2; side++)
        for (int kind = 0; kind < 3; kind++) {
            SCOPED_TRACE(titles[side][kind]);
            ASSERT_NE(nullptr, Wnd().PaletteWindow(side, kind));
            EXPECT_EQ(titles[side][kind], Title(Palette(side, kind).m_hWnd));
            EXPECT_EQ(kind == 0, IsWindowVisible(Palette(side, kind).m_hWnd) != 0);
        }
    StageEditState.SetLayer(2);
    EXPECT_TRUE(IsWindowVisible(Palette(1, 2).m_hWnd));
    EXPECT_FALSE(IsWindowVisible(Palette(0, 0).m_hWnd));
    // A palette of the layer whose view flag is clear stays hidden.
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_VIEW_STAGE, 0);
    EXPECT_FALSE(IsWindowVisible(Palette(1, 2).m_hWnd));
    StageEditState.SetLayer(0);
    EXPECT_FALSE(IsWindowVisible(Palette(1, 0).m_hWnd));
    EXPECT_TRUE(IsWindowVisible(Palette(0, 0).m_hWnd));
    // Closing a palette window is refused.
    SendMessageA(Palette(0, 0).m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(Palette(0, 0).m_hWnd));
}

// Without a stored placement the stage twin stands directly below the common window, both
// to the right of the stage editor; the tallest client area fits the rows.
TEST_F(PaletteWindowTest, GeometryFollowsTheRows)
{
    OpenWindow();
    RECT common, stage, editor;
    GetWindowRect(Palette(0, 0).m_hWnd, &common);
    GetWindowRect(Palette(1, 0).m_hWnd, &stage);
    GetWindowRect(Wnd().m_hWnd, &editor);
    EXPECT_GT(common.left, editor.left + Wnd().m_nViewW);
    EXPECT_EQ(common.left, stage.left);
    EXPECT_EQ(editor.top + 8, common.top);
    EXPECT_EQ(common.bottom - common.top, stage.top - common.top);
    EXPECT_EQ(1, Palette(0, 0).Rows());
    EXPECT_EQ(2, Palette(1, 0).Rows());
    EXPECT_EQ(2 * 32 + Palette(1, 0).m_nViewY + StatusBarHeight, Palette(1, 0).MaxClientHeight());
    EXPECT_EQ(0, Palette(0, 0).m_cgVScroll.m_Ctrl.m_nMax);
    EXPECT_EQ(1, Palette(1, 0).m_cgVScroll.m_Ctrl.m_nMax);
    // The client area never grows past the rows.
    RECT client;
    GetClientRect(Palette(1, 0).m_hWnd, &client);
    EXPECT_LE(client.bottom, Palette(1, 0).MaxClientHeight());
}

// The wheel's delta is signed: toward the user it scrolls down by its whole notches.
TEST_F(PaletteWindowTest, TheWheelScrollsByWholeRows)
{
    NameList(Stage.m_vBlock, 400);
    OpenWindow();
    cWndPalette& p = Palette(1, 0);
    p.SetClientSize(256, p.m_nViewY + 5 * 32 + StatusBarHeight);
    SendMessageA(p.m_hWnd, WM_SIZE, 0, 0);
    struct {
        int delta, row;
    } turns[] = {{-360, 3}, {-120, 4}, {240, 2}, {60, 2}, {1200, 0}, {-2400, 20}};
    for (auto t : turns) {
        SendMessageA(p.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)t.delta), 0);
        EXPECT_EQ(t.row, p.m_nScrollRow) << t.delta;
    }
}

TEST_F(PaletteWindowTest, ALeftClickPicksTheEntryWithTheInheritanceDefault)
{
    PrjOption.m_nStagePutInheritBlock = 2;
    PrjOption.m_bbStagePutInheritBlock.Reset(cEdBlock::kInheritGroups);
    PrjOption.m_bbStagePutInheritBlock[3] = 1;
    OpenWindow();
    Click(Palette(1, 0), WM_LBUTTONDOWN, 5);
    const cStageEditState& s = StageEditState;
    EXPECT_EQ(1, s.m_nSelSide);
    EXPECT_EQ(5, s.m_nSelIndex);
    ASSERT_EQ(1, s.m_vBrushBlock.Size());
    EXPECT_EQ(cStr("e5"), s.m_vBrushBlock[0].m_strName);
    EXPECT_EQ(2, s.m_vBrushBlock[0].m_cInheritKind);
    EXPECT_EQ(5, s.m_vBrushBlock[0].m_sInheritIndex);
    EXPECT_EQ(1, s.m_vBrushBlock[0].m_bbInherit[3]);
    Palette(0, 0).OnDraw();
    EXPECT_EQ("5 : e5", Status(Palette(1, 0)));
    EXPECT_EQ("", Status(Palette(0, 0)));
    EXPECT_TRUE(FramedAt(Palette(1, 0), 5));
    EXPECT_FALSE(FramedAt(Palette(0, 0), 5));
    // "継承しない" keeps the index and the flags but names no palette.
    PrjOption.m_nStagePutInheritBlock = 0;
    Click(Palette(1, 0), WM_LBUTTONDOWN, 6);
    EXPECT_EQ(0, s.m_vBrushBlock[0].m_cInheritKind);
    EXPECT_EQ(6, s.m_vBrushBlock[0].m_sInheritIndex);
    // Below the last entry nothing changes.
    Click(Palette(1, 0), WM_LBUTTONDOWN, 12);
    EXPECT_EQ(6, s.m_nSelIndex);
    EXPECT_EQ(cStr("e6"), s.m_vBrushBlock[0].m_strName);
}

// In edit mode a right click opens a data window, which marks what its changes touch; in
// menu mode the popup's commands mark what they change. The click itself marks nothing.
TEST_F(PaletteWindowTest, ARightClickMarksNothing)
{
    OpenWindow();
    StageEditState.m_bStageModified = 0;
    Click(Palette(0, 0), WM_RBUTTONDOWN, 0);
    EXPECT_EQ(0, StageEditState.m_bStageModified);
    // Past the last entry: no data window.
    Click(Palette(0, 0), WM_RBUTTONDOWN, 12);
    EXPECT_EQ(0, StageEditState.m_bStageModified);
    EXPECT_EQ(0, StageEditState.m_bCommonModified);
    StageEditState.m_nRClickMode = 1;
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        Click(Palette(side, 0), WM_RBUTTONDOWN, 3);
        EXPECT_EQ(0, StageEditState.m_bCommonModified);
        EXPECT_EQ(0, StageEditState.m_bStageModified);
    }
}

// A tool or mode chosen in one window shows in its twin too.
TEST_F(PaletteWindowTest, ToolAndModeButtonsKeepTwinsInStep)
{
    OpenWindow();
    cWndPalette& common = Palette(0, 0);
    cWndPalette& stage = Palette(1, 0);
    EXPECT_TRUE(ToolChecked(stage, IDM_TOOL_PEN));
    SendMessageA(common.m_hWnd, WM_COMMAND, IDM_TOOL_FILL, 0);
    EXPECT_EQ(3, StageEditState.m_nTool);
    EXPECT_EQ(3, StageEditState.m_nMode);
    EXPECT_TRUE(ToolChecked(stage, IDM_TOOL_FILL));
    EXPECT_FALSE(ToolChecked(stage, IDM_TOOL_PEN));
    StageEditState.m_bCopied = 1;
    SendMessageA(stage.m_hWnd, WM_COMMAND, IDM_RCLICK_MENU, 0);
    EXPECT_EQ(1, StageEditState.m_nRClickMode);
    EXPECT_EQ(0, StageEditState.m_bCopied);
    EXPECT_TRUE(ToolChecked(common, IDM_RCLICK_MENU));
    // The palettes of a layer switched to show the tool.
    SendMessageA(common.m_hWnd, WM_COMMAND, IDM_TOOL_EDIT, 0);
    StageEditState.SetLayer(1);
    EXPECT_TRUE(ToolChecked(Palette(0, 1), IDM_TOOL_EDIT));
    EXPECT_TRUE(ToolChecked(Palette(1, 1), IDM_TOOL_EDIT));
}

// The tool buttons, in the order of their images: each chooses its tool and the mode the map
// view takes, and becomes the one checked tool button of the twin (the window clicked keeps
// its own through the check group); a number past the tools keeps the mode.
TEST_F(PaletteWindowTest, EveryToolButtonChoosesItsToolAndMode)
{
    OpenWindow();
    struct ToolCase {
        int id;
        int tool;
        int mode;
    };
    const ToolCase cases[] = {{IDM_TOOL_PEN, 0, 0},
                              {IDM_TOOL_LINE, 1, 1},
                              {IDM_TOOL_RECT, 2, 2},
                              {IDM_TOOL_FILL, 3, 3},
                              {IDM_TOOL_EDIT, 4, 3}};
    cWndPalette& common = Palette(0, 0);
    cWndPalette& stage = Palette(1, 0);
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.tool);
        TBBUTTON button = {};
        ASSERT_TRUE(SendMessageA(stage.m_hToolBar, TB_GETBUTTON, c.tool, (LPARAM)&button));
        EXPECT_EQ(c.id, button.idCommand);
        EXPECT_EQ(c.tool, button.iBitmap);
        SendMessageA(common.m_hWnd, WM_COMMAND, c.id, 0);
        EXPECT_EQ(c.tool, StageEditState.m_nTool);
        EXPECT_EQ(c.mode, StageEditState.m_nMode);
        for (const ToolCase& other : cases)
            EXPECT_EQ(other.id == c.id, ToolChecked(stage, other.id)) << other.id;
    }
    StageEditState.SetTool(5);
    EXPECT_EQ(3, StageEditState.m_nMode);
    StageEditState.SetTool(-1);
    EXPECT_EQ(3, StageEditState.m_nMode);
}

// The clipboard's source carries the dotted frame in its own window only.
TEST_F(PaletteWindowTest, TheClipboardFrameMarksItsSource)
{
    OpenWindow();
    StageEditState.m_nSelSide = 0;
    StageEditState.m_nSelIndex = 3;
    SendMessageA(Palette(0, 0).m_hWnd, WM_COMMAND, IDM_PLT_CUT, 0);
    StageEditState.m_nSelSide = 1;
    StageEditState.m_nSelIndex = 7;
    Palette(0, 0).OnDraw();
    Palette(1, 0).OnDraw();
    EXPECT_TRUE(FramedAt(Palette(0, 0), 3));
    EXPECT_FALSE(FramedAt(Palette(1, 0), 3));
    EXPECT_TRUE(FramedAt(Palette(1, 0), 7));
    EXPECT_FALSE(FramedAt(Palette(0, 0), 7));
}

// Placements stored for a larger screen, or left off it, are pulled back onto the work area:
// the stage editor and its six palette windows stand on it whole.
TEST_F(PaletteWindowTest, StoredPlacementsOffTheScreenArePulledBackOntoIt)
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const POINT stored[] = {{work.right + 500, 40}, {-900, work.bottom + 300}, {3000, -400}};
    EditConfig.m_WndPos[kWndPosStageEdit].Set(stored[0].x, stored[0].y, 640, 480);
    for (int i = kWndPosBlockCommon; i < kWndPosCharaGroup; i++) {
        const POINT& at = stored[i % 3];
        EditConfig.m_WndPos[i].Set(at.x, at.y, 256, 200);
        EditConfig.m_WndPos[i].m_bVisible = 1;
    }
    OpenWindow();
    std::vector<HWND> windows = {Wnd().m_hWnd};
    for (int kind = 0; kind < 3; kind++)
        for (int side = 0; side < 2; side++) windows.push_back(Palette(side, kind).m_hWnd);
    for (HWND window : windows) {
        SCOPED_TRACE(Title(window));
        RECT rc = {};
        GetWindowRect(window, &rc);
        EXPECT_GE(rc.left, work.left);
        EXPECT_GE(rc.top, work.top);
        EXPECT_LE(rc.right, work.right);
        EXPECT_LE(rc.bottom, work.bottom);
    }
}

namespace {
RECT WindowRect(HWND window)
{
    RECT rc = {};
    GetWindowRect(window, &rc);
    return rc;
}

RECT WorkArea()
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}
}  // namespace

// A palette that the user pushed partly off the screen stays there through the window's own
// changes: its list growing by a row, the close of the stage settings. A growing palette
// grows downward from where it stands.
TEST_F(PaletteWindowTest, TheUsersPlacementStaysThroughThePalettesOwnChanges)
{
    NameList(CommonPalette.m_vBlock, 16);  // two full rows
    OpenWindow();
    cWndPalette& palette = Palette(0, 0);
    const RECT work = WorkArea();
    const struct {
        const char* name;
        int x, y;  // where the user leaves the window, from the work area's bottom-right
    } places[] = {{"past the right and bottom edges", -60, -40}, {"past the bottom edge", -400, -30}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        SetWindowPos(palette.m_hWnd, nullptr, work.right + place.x, work.bottom + place.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT left = WindowRect(palette.m_hWnd);
        ASSERT_GT(left.bottom, work.bottom);
        // Entries appended until the list takes one more row.
        const int rows = palette.Rows();
        for (int i = 0; i < 8 && palette.Rows() == rows; i++)
            SendMessageA(palette.m_hWnd, WM_COMMAND, IDM_PLT_APPEND_NEW, 0);
        ASSERT_EQ(rows + 1, palette.Rows());
        RECT now = WindowRect(palette.m_hWnd);
        EXPECT_EQ(left.left, now.left);
        EXPECT_EQ(left.top, now.top);
        EXPECT_EQ(left.bottom + 32, now.bottom);  // the new row, below
        Wnd().OnStageSettingsClosed();
        now = WindowRect(palette.m_hWnd);
        EXPECT_EQ(left.left, now.left);
        EXPECT_EQ(left.top, now.top);
    }
}

// The tallest palette, of a list longer than the screen, fits the work area with its frame,
// and a change of the screen brings a palette left off it back, as it brings any window
// placed when it opened.
TEST_F(PaletteWindowTest, TheTallestPaletteFitsTheWorkAreaAndAScreenChangeBringsItBack)
{
    NameList(CommonPalette.m_vBlock, 999);
    EditConfig.m_WndPos[kWndPosBlockCommon].Set(40, 300, 256, 5000);
    OpenWindow();
    cWndPalette& palette = Palette(0, 0);
    const RECT work = WorkArea();
    RECT rc = WindowRect(palette.m_hWnd);
    EXPECT_LE(rc.bottom - rc.top, work.bottom - work.top);
    EXPECT_GE(rc.top, work.top);
    EXPECT_LE(rc.bottom, work.bottom);

    const std::vector<HWND> windows = {palette.m_hWnd, Wnd().m_hWnd};
    for (HWND window : windows) {
        SCOPED_TRACE(Title(window));
        SetWindowPos(window, nullptr, work.right - 30, work.bottom - 20, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageA(window, WM_DISPLAYCHANGE, 24, MAKELPARAM(work.right, work.bottom));
        rc = WindowRect(window);
        EXPECT_GE(rc.left, work.left);
        EXPECT_GE(rc.top, work.top);
        EXPECT_LE(rc.right, work.right);
        EXPECT_LE(rc.bottom, work.bottom);
    }
}

namespace {
// The data windows the palette asked for, by kind, mode and edited entry; none opens.
struct cOpened {
    int kind, mode, index;
};
std::vector<cOpened> Opened;

cSheet* RecordOpen(int kind, cWnd*, cSheet**)
{
    Opened.push_back({kind, StageEditState.DataEditMode, StageEditState.m_nSelIndex});
    return nullptr;
}

const cDataWindowHooks RecordingHooks = {RecordOpen, nullptr};

// Keys typed into the palette window in front: run alone.
class RealInputPaletteWindowTest : public PaletteWindowTest {
protected:
    void SetUp() override
    {
        PaletteWindowTest::SetUp();
        Opened.clear();
        m_lpPrevious = SetDataWindowHooks(&RecordingHooks);
    }
    void TearDown() override
    {
        SetDataWindowHooks(m_lpPrevious);
        PaletteWindowTest::TearDown();
    }
    // The palette window in front with the keyboard, then the keys; the loop runs until
    // done() holds or a while has passed, and a little longer, for whatever else the keys
    // would bring.
    void Type(cWndPalette& palette, const std::vector<std::pair<WORD, DWORD>>& keys,
              const std::function<bool()>& done = [] { return false; })
    {
        SetForegroundWindow(palette.m_hWnd);
        // Where the palette keeps the focus: on its canvas.
        SetFocus(palette.m_cgCanvas.m_Ctrl.m_hWnd);
        Pump();
        for (const auto& key : keys) SendKey(key.first, key.second);
        PumpFor(3000, done);
        PumpFor(400, [] { return false; });
    }
    void PumpFor(DWORD ms, const std::function<bool()>& done)
    {
        const DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < ms) {
            Pump();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    const cDataWindowHooks* m_lpPrevious = nullptr;
};

const std::vector<std::pair<WORD, DWORD>> AppsKey = {{VK_APPS, 0}, {VK_APPS, KEYEVENTF_KEYUP}};
const std::vector<std::pair<WORD, DWORD>> ShiftF10 = {
    {VK_SHIFT, 0}, {VK_F10, 0}, {VK_F10, KEYEVENTF_KEYUP}, {VK_SHIFT, KEYEVENTF_KEYUP}};
}  // namespace

// The context-menu key and Shift+F10 act on the current entry of the palette window as a
// right click on it does: its data window opens, or in menu mode its popup shows, once.
TEST_F(RealInputPaletteWindowTest, TheContextMenuKeysActOnTheCurrentEntry)
{
    OpenWindow();
    cWndPalette& common = Palette(0, 0);
    Click(common, WM_LBUTTONDOWN, 3);
    for (const auto* keys : {&AppsKey, &ShiftF10}) {
        Opened.clear();
        Type(common, *keys, [] { return !Opened.empty(); });
        ASSERT_EQ(1u, Opened.size());
        EXPECT_EQ(0, Opened[0].kind);
        EXPECT_EQ(2, Opened[0].mode);
        EXPECT_EQ(3, Opened[0].index);
    }
    // Entry 0 opens nothing, nor does the other side's selection.
    Opened.clear();
    Click(common, WM_LBUTTONDOWN, 0);
    Type(common, AppsKey);
    Click(Palette(1, 0), WM_LBUTTONDOWN, 2);
    Type(common, AppsKey);
    EXPECT_TRUE(Opened.empty());

    // Menu mode: the popup of the stage palette's current entry; a popup closed without a
    // command marks nothing.
    StageEditState.m_nRClickMode = 1;
    StageEditState.m_bStageModified = 0;
    cMenuCount menus;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseShownMenu);
    for (const auto* keys : {&AppsKey, &ShiftF10}) {
        const int before = menus.Opened();
        Type(Palette(1, 0), *keys, [&] { return menus.Opened() > before; });
        EXPECT_EQ(before + 1, menus.Opened());
    }
    KillTimer(nullptr, timer);
    EXPECT_EQ(0, StageEditState.m_bStageModified);
    EXPECT_EQ(1, StageEditState.m_nSelSide);
    EXPECT_EQ(2, StageEditState.m_nSelIndex);
    EXPECT_TRUE(Opened.empty());
}

// Space typed into a palette window switches the layer once, as in the stage editor window: the
// palette passes the key on to it once, whichever of the key's messages reaches the palette.
TEST_F(RealInputPaletteWindowTest, SpaceInAPaletteWindowSwitchesTheLayerOnce)
{
    OpenWindow();
    ASSERT_EQ(0, StageEditState.m_nLayer);
    cWndPalette& palette = Palette(0, 0);
    ASSERT_TRUE(IsWindowVisible(palette.m_hWnd));
    Type(palette, {{VK_SPACE, 0}, {VK_SPACE, KEYEVENTF_KEYUP}}, [] { return StageEditState.m_nLayer != 0; });
    EXPECT_EQ(1, StageEditState.m_nLayer);
}
