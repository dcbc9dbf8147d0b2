// The stage editor window fixture.
#include "tests/editors/stage/StageWindowFixture.h"

#include "base/MainWindowHandle.h"
#include "data/EdStage.h"
#include "editors/stage/StageEditState.h"
#include "starter/Starter.h"
#include "tests/editors/stage/StageWindowOwner.h"
#include "ui/WndRegistry.h"

void StageWindowTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(StartMainWindow());
    // The toolbars read their images from "e_bmp" in the current folder.
    cStr failed;
    ASSERT_EQ(1, WriteStarterFolders(&failed)) << failed.GetStr();
    ASSERT_EQ(1, WriteStarterBitmaps(&failed)) << failed.GetStr();
    MakeTestSheets();
    Stage.Reset();
    Stage.SetSize(40, 30, 0, 0);
    StageEditState.Reset();
    StageEditState.m_bStageOpen = 1;
    StageCursor.Reset();
}

void StageWindowTest::TearDown()
{
    StopMainWindow();
    MSG msg;
    // The null window takes in whatever is queued for this thread, a leftover WM_QUIT included;
    // dropped undispatched, none of it reaches the next test's Pump.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ReleaseTestSheets();
    // StageEditState.Reset in SetUp keeps the undo history, so without this call its steps would
    // carry over into the next test.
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
    while (PeekMessageA(&msg, MainWindowHandle, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
    }
}

void StageWindowTest::Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        // A message PreTranslate reports as handled is not dispatched as well, or one key could
        // act twice.
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

COLORREF StageWindowTest::Pixel(int x, int y) const
{
    const cDib& canvas = StageWindow->m_cgCanvas.m_Ctrl.m_Canvas;
    // Pixels are four bytes, stored blue, green, red: x = 3, y = 2 starts 2 * pitch + 12 bytes in.
    // Nothing checks the range, so the point must lie on the canvas.
    const uint8_t* p = canvas.m_pBits + (size_t)y * canvas.GetPitch() + (size_t)x * 4;
    return RGB(p[2], p[1], p[0]);
}
