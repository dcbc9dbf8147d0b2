// The drawing tools of the stage editor, one line each in StageToolTable.cpp: the palette
// toolbar's button and its label, the handler of the map view's mouse messages, and the mode
// the tool puts the map view in. A tool's index in the table is its number (m_nTool) and
// its image in "e_bmp\ToolBar_Pen.bmp".
#pragma once
#include <windows.h>

class cWndStageEdit;

// What the map view does with the mouse, and so what its cursor shows (m_nMode).
enum eStageMode {
    ModeBrush = 0,   // the brush's frame at the cursor
    ModeLine = 1,    // a line dragged from a start cell
    ModeRect = 2,    // a rectangle dragged from a start cell
    ModeCell = 3,    // one cell
    ModeSelect = 5   // a selection while the right button is held; no tool is called
};

// A line or rectangle follows the mouse through the idle step when it leaves the map view.
inline bool IsDragMode(int mode)
{
    return mode == ModeLine || mode == ModeRect;
}

struct cStageTool {
    int m_nCommandId;                         // the palette toolbar's button
    void (cWndStageEdit::*m_lpfnProc)(UINT);  // the map view's mouse messages
    const char* m_lpLabel;                    // the button's tip
    int m_nMode;                              // eStageMode
};

extern const cStageTool StageToolTable[];
extern const int StageToolCount;

// The tool of a number, or null for a number outside the table.
const cStageTool* StageToolOf(int tool);
// The number of the tool a toolbar command chooses, or -1.
int StageToolOfCommand(int commandId);
