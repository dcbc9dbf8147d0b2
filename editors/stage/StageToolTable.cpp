// The drawing tools, one line each, in the order of their numbers and toolbar images.
#include "editors/stage/StageToolTable.h"

#include "editors/stage/WndStageEdit.h"
#include "resources/PaletteIds.h"

// Ties each drawing tool's menu command to its handler, label and edit mode. The row index is the
// tool number, so inserting or moving a row renumbers tools.
const cStageTool StageToolTable[] = {
    {IDM_TOOL_PEN, &cWndStageEdit::PenTool, "普通", ModeBrush},
    {IDM_TOOL_LINE, &cWndStageEdit::LineTool, "直線", ModeLine},
    {IDM_TOOL_RECT, &cWndStageEdit::RectTool, "矩形", ModeRect},
    {IDM_TOOL_FILL, &cWndStageEdit::FillTool, "塗り潰し", ModeCell},
    {IDM_TOOL_EDIT, &cWndStageEdit::EditTool, "パラメーターの編集", ModeCell},
};

const int StageToolCount = (int)(sizeof(StageToolTable) / sizeof(StageToolTable[0]));

const cStageTool* StageToolOf(int tool)
{
    // Out-of-range numbers give null, including the -1 StageToolOfCommand returns for a command
    // without a row.
    return tool >= 0 && tool < StageToolCount ? &StageToolTable[tool] : nullptr;
}

int StageToolOfCommand(int commandId)
{
    for (int tool = 0; tool < StageToolCount; tool++)
        if (StageToolTable[tool].m_nCommandId == commandId) return tool;
    return -1;
}
