// The project windows' fixture.
#include "tests/editors/project/ProjectWindowFixture.h"

#include <commctrl.h>

#include <vector>

#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/GraphicSlots.h"
#include "editors/project/DlgBmpConvert.h"
#include "editors/project/ProjectEditorHooks.h"
#include "editors/project/SheetPrjOption.h"
#include "editors/project/SheetSystem.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "editors/stage/StageEditState.h"
#include "starter/Starter.h"
#include "tests/editors/stage/StageWindowOwner.h"
#include "ui/CtrlLookup.h"
#include "ui/Dlg.h"
#include "ui/Mouse.h"
#include "ui/WndRegistry.h"

namespace {
int ReleasedButton(int)
{
    return 0;
}
}  // namespace

void ProjectWindowTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(StartMainWindow());
    // The toolbars read their images from "e_bmp" in the current folder.
    cStr failed;
    ASSERT_EQ(1, WriteStarterFolders(&failed)) << failed.GetStr();
    ASSERT_EQ(1, WriteStarterBitmaps(&failed)) << failed.GetStr();
    EditConfig.SetDefaults();
    Stage.Reset();
    Stage.SetSize(20, 15, 0, 0);
    StageEditState.Reset();
    StageEditState.m_bStageOpen = 1;
    SetMouseButtonReader(ReleasedButton);
    ResetMouseLatches();
    InstallProjectEditorHooks();
    CreateStageWindowAlone();
    ASSERT_NE(nullptr, StageWindow);
    Pump();
}

void ProjectWindowTest::TearDown()
{
    StopMainWindow();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    SetMouseButtonReader(nullptr);
    StageEditState.FreeUndo();
    // Every window the test opened has gone with the stage editor.
    EXPECT_EQ(0, WndRegistry.m_lSheet.Size());
}

void ProjectWindowTest::Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool ProjectWindowTest::PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        // The registry finds closed sheets when it sees a message, as a mouse move would
        // bring one in the editor.
        PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
        Pump();
        if (done()) return true;
        if ((int)(GetTickCount() - start) > timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void ProjectWindowTest::Command(int id)
{
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void ProjectWindowTest::PressSheetButton(cSheet* sheet, int button)
{
    PropSheet_PressButton(sheet->m_hWnd, button);
    Pump();
}

// Only the project editors fill these slots, each with its own class.
cSheetSystem* SystemSheet(const cProjectWindowSlots& slots)
{
    return static_cast<cSheetSystem*>(slots.m_lpSheetSystem);
}

cSheetPrjOption* PrjOptionSheet(const cProjectWindowSlots& slots)
{
    return static_cast<cSheetPrjOption*>(slots.m_lpSheetPrjOption);
}

cDlgBmpConvert* BmpConvertTool(const cProjectWindowSlots& slots)
{
    return static_cast<cDlgBmpConvert*>(slots.m_lpDlgBmpConvert);
}
