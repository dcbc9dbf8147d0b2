// The stage editor window fixture.
#include "tests/app/StageWindowFixture.h"

#include <commctrl.h>

#include "app/MainWindow.h"
#include "data/EdStage.h"
#include "data/GraphicSlots.h"
#include "editors/stage/StageEditState.h"
#include "starter/Starter.h"
#include "tests/app/MainWindowStart.h"
#include "ui/CtrlLookup.h"
#include "ui/Dlg.h"
#include "ui/WndRegistry.h"

// Prepares the state a stage editor window draws from, then opens, pumps and tears down that
// window for each test. SetUp starts the main window and fills the global graphic slots, stage and
// edit state, but makes no editor window, so a test can still change the stage before it calls
// OpenWindow. Pixel reads the window's back buffer, so it needs OpenWindow first.
const COLORREF kBlockColour = RGB(0, 0, 200);
const COLORREF kCharaColour = RGB(200, 0, 0);
const COLORREF kCharaMirrorColour = RGB(0, 200, 200);
const COLORREF kItemColour = RGB(200, 200, 0);
const COLORREF kItemMiniColour = RGB(0, 160, 0);
const COLORREF kShotColour = RGB(160, 0, 160);
const COLORREF kMarkColour = RGB(90, 90, 90);

static void MakeSheet(int slot, int width, int height, COLORREF colour)
{
    GraphicSlots[slot].Release();
    GraphicSlots[slot].Create(width, height, 32, 0);
    GraphicSlots[slot].Fill(colour);
}

void StageWindowTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(StartMainWindow());
    // The toolbars read their images from "e_bmp" in the current folder.
    cStr failed;
    ASSERT_EQ(1, WriteStarterFolders(&failed)) << failed.GetStr();
    ASSERT_EQ(1, WriteStarterBitmaps(&failed)) << failed.GetStr();
    MakeSheet(kSlotBlock, 64, 480, kBlockColour);
    MakeSheet(kSlotChara, 640, 480, kCharaColour);
    // The mirrored characters' sheet has its own colour, so a pixel tells which of the two sheets
    // was drawn.
    MakeSheet(kSlotChara + 1, 640, 480, kCharaMirrorColour);
    MakeSheet(kSlotItem, 128, 480, kItemColour);
    MakeSheet(kSlotItemMini, 64, 240, kItemMiniColour);
    MakeSheet(kSlotShot, 64, 480, kShotColour);
    MakeSheet(kSlotMark, 64, 480, kMarkColour);
    Stage.Reset();
    Stage.SetSize(40, 30, 0, 0);
    StageEditState.Reset();
    StageEditState.m_bStageOpen = 1;
    StageCursor.Reset();
}

void StageWindowTest::TearDown()
{
    SafeDelete(MainWindow.m_lpStageWnd);
    // StageWindow points at the window just deleted, so it must not outlive it.
    StageWindow = nullptr;
    if (IsWindow(MainHwnd)) DestroyWindow(MainHwnd);
    MSG msg;
    // Messages left over are dropped, not dispatched, so none reaches the next test.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    for (cDib& sheet : GraphicSlots) sheet.Release();
    StageEditState.FreeUndo();
}

void StageWindowTest::OpenWindow()
{
    ASSERT_NO_FATAL_FAILURE(StartStageWindow());
    Pump();
}

void StageWindowTest::ForgetCloseRequest()
{
    MSG msg;
    while (PeekMessageA(&msg, MainHwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
    }
}

void StageWindowTest::Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message is already off the queue here and is not posted again.
        if (msg.message == WM_QUIT) break;
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

COLORREF StageWindowTest::Pixel(int x, int y) const
{
    const cDib& canvas = StageWindow->m_cgCanvas.m_Ctrl.m_Canvas;
    // Pixels are four bytes, blue first: (3, 2) lies two pitches plus 12 bytes in. Nothing checks
    // the range, so x and y must be inside the canvas.
    const uint8_t* p = canvas.m_pBits + (size_t)y * canvas.GetPitch() + (size_t)x * 4;
    return RGB(p[2], p[1], p[0]);
}
