// The fixture of the tests of the start's tool windows, which the message loop's passes after
// the first paint make and show: the editor as AppInit leaves it, with every tool window's view
// flag set and the data editors' hooks (the chara group window).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "app/AppStart.h"
#include "app/MainWindow.h"
#include "base/MainWindowHandle.h"
#include "data/EditConfig.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/stage/SheetStageSetting.h"
#include "editors/stage/StageEditState.h"
#include "resources/StageEditIds.h"
#include "tests/editors/project/DatabaseFixture.h"
#include "ui/Sheet.h"

// The start's windows as AppInit leaves them: the stage editor window shown drawn, every tool
// window left to the loop's passes.
class StartToolWindowsTest : public DatabaseWindowTest {
protected:
    void SetUp() override
    {
        DatabaseWindowTest::SetUp();
        InstallDataEditorHooks();
        EditConfig.SetDefaults();
        for (int i = kWndPosBlockCommon; i <= kWndPosCharaGroup; i++) EditConfig.m_WndPos[i].m_bVisible = 1;
    }
    void Start()
    {
        SafeDelete(MainWindow.m_lpStageWnd);
        StageWindow = nullptr;
        StageEditState.Reset();
        StageEditState.m_bStageOpen = 1;
        // As the start has it: the main window shown, and active, before the stage editor window.
        SetForegroundWindow(MainWindowHandle);
        SetActiveWindow(MainWindowHandle);
        MainWindow.CreateStageWindow();
        StageWindow = MainWindow.m_lpStageWnd;
        ASSERT_NE(nullptr, StageWindow);
        MainWindow.ShowStageWindowFirst();
    }
    // The loop's passes until none is left, the messages between them handled.
    void FinishPasses()
    {
        for (int pass = 0; pass < 1000 && WorkLeftAfterPaint(); pass++) {
            DoWorkAfterPaint();
            Pump();
        }
    }
    static int Visible(int tool)
    {
        HWND window = StageWindow->ToolHwnd(tool);
        return window && IsWindowVisible(window);
    }
    static int Made()
    {
        int made = 0;
        for (int tool = 0; tool < ToolWndCount; tool++) made += StageWindow->ToolHwnd(tool) != nullptr;
        return made;
    }
    cSheet* Sheet(int id)
    {
        cProjectWindowSlots& slots = StageWindow->m_ProjectSlots;
        switch (id) {
        case IDM_STAGE_SETTINGS: return StageWindow->m_lpSheetStageSetting;
        case IDM_DATABASE: return slots.m_lpSheetDatabase;
        case IDM_SYSTEM: return slots.m_lpSheetSystem;
        case IDM_PROJECT_OPTION: return slots.m_lpSheetPrjOption;
        }
        return nullptr;
    }
    void CancelSheet(int id)
    {
        cSheet* sheet = Sheet(id);
        ASSERT_NE(nullptr, sheet);
        ASSERT_NE(nullptr, sheet->m_hWnd);
        SendMessageA(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        Pump();
        EXPECT_EQ(nullptr, Sheet(id));
    }
};
