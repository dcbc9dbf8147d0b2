// Heights of a toolbar row and of the status bar, shared by every window's layout.
#pragma once

// Start-up replaces them from the editor configuration before any window exists.
extern int ToolBarRowHeight;  // 28 until then
extern int StatusBarHeight;   // 20 until then
