// The fixture of the project windows' GUI tests: the main window off screen and the stage
// editor window made as at start-up, in a temporary project folder, with the project
// editors' hooks installed; the windows are opened through the stage editor's commands.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "editors/stage/WndStageEdit.h"
#include "tests/editors/project/DialogItems.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"
#include "ui/Sheet.h"

class cDlgBmpConvert;
class cSheetPrjOption;
class cSheetSystem;
struct cProjectWindowSlots;

class ProjectWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Pump();
    // Pumps until done() holds or the time is up; the result of done().
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000);
    // A command of the stage editor's menu.
    void Command(int id);
    // A button of a property sheet pressed (PSBTN_...), and what came of it handled.
    void PressSheetButton(cSheet* sheet, int button);
    // The bytes a record as it stands is saved as.
    template <class R>
    std::vector<unsigned char> SavedBytes(const R& record)
    {
        R copy = record;
        EXPECT_EQ(1, copy.SaveFile("expected.dat"));
        return ReadAll("expected.dat");
    }
    cWndStageEdit& StageWnd() { return *StageWindow; }

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};

// The windows a stage editor's slots hold, by their own classes; null for an empty slot.
cSheetSystem* SystemSheet(const cProjectWindowSlots& slots);
cSheetPrjOption* PrjOptionSheet(const cProjectWindowSlots& slots);
cDlgBmpConvert* BmpConvertTool(const cProjectWindowSlots& slots);
