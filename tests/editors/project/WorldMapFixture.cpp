// The world map editor fixture.
#include "tests/editors/project/WorldMapFixture.h"

#include <commctrl.h>

#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/GraphicSlots.h"
#include "data/WorldMap.h"
#include "editors/project/DlgWorldChipPalette.h"
#include "editors/project/ProjectEditorHooks.h"
#include "editors/project/WorldMapEditState.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/StageEditIds.h"
#include "starter/Starter.h"
#include "tests/editors/stage/StageWindowOwner.h"
#include "ui/CtrlLookup.h"
#include "ui/Dlg.h"
#include "ui/Mouse.h"
#include "ui/WndRegistry.h"

// The two mark colours differ clearly in red and green, so one sampled pixel tells which event
// column was drawn.
const COLORREF kNumberedMarkColour = RGB(200, 40, 40);
const COLORREF kPlainMarkColour = RGB(40, 200, 40);

// Gives each chip its own colour, so a pixel read back identifies the chip: n = 3 gives RGB(80,
// 100, 170). Red passes 255 from n = 12, so keep n between 0 and 11.
COLORREF ChipColour(int n)
{
    return RGB(20 + 20 * n, 100, 200 - 10 * n);
}

namespace {
// Ten chips, five a row; eight event graphics in two columns.
void MakeSheets()
{
    cDib& chips = GraphicSlots[kSlotWorldChip];
    chips.Release();
    chips.Create(160, 64, 32, 0);
    for (int n = 0; n < 10; n++) {
        cDib cell;
        cell.Create(32, 32, 32, 0);
        cell.Fill(ChipColour(n));
        // Chip 7 lands in column 2, row 1, at pixel (64, 32).
        chips.Blt(n % 5 * 32, n / 5 * 32, 32, 32, cell, 0, 0, 1);
    }
    cDib& events = GraphicSlots[kSlotWorldEvent];
    events.Release();
    events.Create(64, 256, 32, 0);
    cDib numbered, plain;
    numbered.Create(32, 256, 32, 0);
    numbered.Fill(kNumberedMarkColour);
    plain.Create(32, 256, 32, 0);
    plain.Fill(kPlainMarkColour);
    events.Blt(0, 0, 32, 256, numbered, 0, 0, 1);
    events.Blt(32, 0, 32, 256, plain, 0, 0, 1);
}

UINT_PTR DriveTimer = 0;
std::function<HWND()> DriveDialog;
std::function<void(HWND)> DriveAction;
int DriveCount = 0;

// Polls on each timer tick until the dialog exists and is visible, then runs the action once.
VOID CALLBACK RunDrive(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = DriveDialog ? DriveDialog() : nullptr;
    if (!dialog || !IsWindowVisible(dialog)) return;
    // The timer is stopped before the action, which may pump messages itself and would otherwise
    // be entered again.
    KillTimer(nullptr, timer);
    DriveTimer = 0;
    DriveCount++;
    // The action is moved to a local first, so it can call Drive for a follow-up dialog without
    // that new action being cleared here.
    std::function<void(HWND)> action = DriveAction;
    DriveAction = nullptr;
    if (action) action(dialog);
}
}  // namespace

void WorldMapEditorTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(StartMainWindow());
    cStr failed;
    ASSERT_EQ(1, WriteStarterFolders(&failed)) << failed.GetStr();
    ASSERT_EQ(1, WriteStarterBitmaps(&failed)) << failed.GetStr();
    MakeSheets();
    // RGBQUAD starts with blue, so entry 100 is blue 100, green 155, red 50; no two entries match.
    for (int i = 0; i < 256; i++) EditorPalette[i] = RGBQUAD{(BYTE)i, (BYTE)(255 - i), (BYTE)(i / 2), 0};
    EditConfig.SetDefaults();
    // These globals outlive a test, so each one is put back before any window is created that
    // could read them.
    WorldMap = cEdWorldMap();
    Stage.Reset();
    Stage.SetSize(40, 30, 0, 0);
    StageEditState.Reset();
    StageEditState.m_bStageOpen = 1;
    StageCursor.Reset();
    DriveCount = 0;
    ResetMouseLatches();
    InstallProjectEditorHooks();
    CreateStageWindowAlone();
    ASSERT_NE(nullptr, StageWindow);
    Pump();
}

// Runs even when an assertion ends SetUp early, so it has to cope with a partly built fixture.
void WorldMapEditorTest::TearDown()
{
    if (DriveTimer) KillTimer(nullptr, DriveTimer);
    DriveTimer = 0;
    StopMainWindow();
    MSG msg;
    // Leftover messages are dropped without dispatch; a WM_QUIT still queued would otherwise end
    // the next test's first Pump.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    for (cDib& sheet : GraphicSlots) sheet.Release();
    WorldMapEditState.ClearHistory();
    SetWorldFreeMemoryProbe(nullptr);
    SetMouseButtonReader(nullptr);
    EXPECT_EQ(nullptr, WorldMapWindow);
}

// A failed assertion only leaves this method, so a caller has to check for fatal failures before
// using the editor.
void WorldMapEditorTest::OpenEditor()
{
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_WORLD_MAP, 0);
    ASSERT_NE(nullptr, WorldMapWindow);
    ASSERT_NE(nullptr, WorldMapWindow->m_hWnd);
    Pump();
    // The view starts at the map's first cell whatever the pointer did meanwhile.
    StageCursor.m_lpCur->m_nX = StageCursor.m_lpCur->m_nY = 0;
}

// Handles what is queued now and returns without waiting, so a timer that is not yet due does not
// run.
void WorldMapEditorTest::Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        // A message consumed here must not be dispatched a second time.
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void WorldMapEditorTest::Command(int id)
{
    SendMessageA(Editor().m_hWnd, WM_COMMAND, (WPARAM)id, 0);
}

// Takes view coordinates and adds the view's offset to get client ones. SendMessage bypasses the
// queue, so the handler has finished on return.
void WorldMapEditorTest::Mouse(UINT msg, WPARAM keys, int x, int y)
{
    cDlgWorldMap& e = Editor();
    SendMessageA(e.m_hWnd, msg, keys, MAKELPARAM(x + e.m_nViewX, y + e.m_nViewY));
}

// Aims at the cell's centre: column 2, row 1 becomes (80, 48).
void WorldMapEditorTest::ClickCell(int column, int row)
{
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, column * 32 + 16, row * 32 + 16);
    Mouse(WM_LBUTTONUP, 0, column * 32 + 16, row * 32 + 16);
}

// Sends only the move, so the button press has to come from an earlier Mouse call; ClickCell has
// already released it.
void WorldMapEditorTest::DragCell(int column, int row)
{
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, column * 32 + 16, row * 32 + 16);
}

void WorldMapEditorTest::PickCells(int fromColumn, int fromRow, int toColumn, int toRow)
{
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, fromColumn * 32 + 16, fromRow * 32 + 16);
    Mouse(WM_MOUSEMOVE, MK_RBUTTON, toColumn * 32 + 16, toRow * 32 + 16);
    Mouse(WM_RBUTTONUP, 0, toColumn * 32 + 16, toRow * 32 + 16);
}

COLORREF WorldMapEditorTest::Pixel(int x, int y) const
{
    const cDib& canvas = WorldMapWindow->m_cgCanvas.m_Ctrl.m_Canvas;
    // Assumes four bytes a pixel stored blue, green, red, and a point inside the canvas.
    const uint8_t* p = canvas.m_pBits + (size_t)y * canvas.GetPitch() + (size_t)x * 4;
    return RGB(p[2], p[1], p[0]);
}

// Call this before opening a modal dialog: the opening call blocks, and the dialog's own message
// loop delivers the timer. A second call replaces a pending one.
void WorldMapEditorTest::Drive(std::function<HWND()> dialog, std::function<void(HWND)> action)
{
    DriveDialog = dialog;
    DriveAction = action;
    if (DriveTimer) KillTimer(nullptr, DriveTimer);
    // Without a window the id passed in is ignored, so the returned one must be kept for
    // KillTimer.
    DriveTimer = SetTimer(nullptr, 0, 20, RunDrive);
}

int WorldMapEditorTest::DriveRuns() const
{
    return DriveCount;
}

// Rows are a power of two apart: with a shift of 5, cell (3, 2) is index 67. The reference lets a
// test write the cell directly.
int32_t& CellAt(int x, int y)
{
    return WorldMap.m_vCell[((size_t)y << WorldMap.m_nPitchShift) + (size_t)x];
}

// An id not in the menu yields all bits set, so it also reads as grayed.
int MenuGrayed(HMENU menu, int id)
{
    return (GetMenuState(menu, (UINT)id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

int ButtonState(int id)
{
    return (int)SendMessageA(WorldMapWindow->m_hToolBar, TB_GETSTATE, (WPARAM)id, 0);
}

// Clicks five pixels inside the chip, five chips to a row: index 7 gives (69, 37).
void PickChip(int index)
{
    ASSERT_NE(nullptr, WorldChipPalette);
    const int x = index % 5 * 32 + 5, y = index / 5 * 32 + 5;
    SendMessageA(WorldChipPalette->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(WorldChipPalette->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
