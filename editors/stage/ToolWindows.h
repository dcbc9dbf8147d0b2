// The stage editor's tool windows: the six palette windows and the chara group window.
#pragma once

// The tool windows, in the order of their placement records in the editor configuration.
enum eToolWnd {
    ToolCommonBlock = 0,
    ToolStageBlock,
    ToolCommonChara,
    ToolStageChara,
    ToolCommonItem,
    ToolStageItem,
    ToolCharaGroup,
    ToolWndCount
};

// The view flag of a tool window: the shown flag of its placement record.
int ToolViewFlag(int tool);
// The layer (0 blocks, 1 charas, 2 items) a tool window belongs to.
int ToolLayer(int tool);
// 1 when the tool window shows: a stage is open, its layer is current and its view flag set.
int ToolShown(int tool);
