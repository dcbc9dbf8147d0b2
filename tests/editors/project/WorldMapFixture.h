// The fixture of the world map editor's GUI tests: the main window off screen, the stage
// editor window made as at start-up, the project editors' hooks installed, sheets of plain
// colours for the chips and event marks, and a default world map; the editor is opened
// through the stage editor's command 40064.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "editors/project/DlgWorldMap.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

// The colour chip n of the test chip sheet is filled with.
COLORREF ChipColour(int n);
// The colours of the event sheet's columns: numbered (0) and plain (1).
extern const COLORREF kNumberedMarkColour, kPlainMarkColour;

class WorldMapEditorTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // The editor through the stage editor's command, with its window made.
    void OpenEditor();
    cDlgWorldMap& Editor() { return *WorldMapWindow; }
    void Pump();
    void Command(int id);
    // A mouse message at a point of the view.
    void Mouse(UINT msg, WPARAM keys, int x, int y);
    // A left click in the middle of a cell of the view, and a drag on to another cell.
    void ClickCell(int column, int row);
    void DragCell(int column, int row);
    // A right-button pick from one view cell to another.
    void PickCells(int fromColumn, int fromRow, int toColumn, int toRow);
    // The colour of a pixel of the view's back buffer.
    COLORREF Pixel(int x, int y) const;
    // Runs action on the modal dialog that dialog() finds, once it is shown: from a thread
    // timer that the dialog's modal loop serves.
    void Drive(std::function<HWND()> dialog, std::function<void(HWND)> action);
    int DriveRuns() const;

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};

// Cell (x, y) of the world map.
int32_t& CellAt(int x, int y);
// Whether the menu item is grayed; the state of the editor's toolbar button.
int MenuGrayed(HMENU menu, int id);
int ButtonState(int id);
// Clicks a chip of the chip palette.
void PickChip(int index);
