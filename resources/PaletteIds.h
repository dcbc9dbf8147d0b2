// Resource ids of the palette windows: their template, menu bar and entry popup menu, and
// the commands of their toolbar and menus.
#pragma once

#define IDD_PALETTE 103
#define IDR_PALETTE_MENU 168
#define IDR_PALETTE_POPUP 179

#define IDC_PALETTE_CANVAS 1006
#define IDC_PALETTE_STATUS 1
#define IDC_PALETTE_TOOLBAR 122

// Toolbar: the drawing tools and the right-click modes.
#define IDM_TOOL_PEN 40044
#define IDM_TOOL_LINE 40045
#define IDM_TOOL_RECT 40046
#define IDM_TOOL_FILL 40047
#define IDM_TOOL_EDIT 40087
#define IDM_RCLICK_EDIT 40139
#define IDM_RCLICK_MENU 40140

// Menu 168.
#define IDM_PLT_COUNT 40088
#define IDM_PLT_DATA_MOVE 40089

// Popup menu 179.
#define IDM_PLT_EDIT 40141
#define IDM_PLT_CUT 40142
#define IDM_PLT_COPY 40143
#define IDM_PLT_PASTE 40144
#define IDM_PLT_DELETE 40145
#define IDM_PLT_INSERT_NEW 40146
#define IDM_PLT_INSERT_COPIED 40147
#define IDM_PLT_APPEND_COPIED 40151
#define IDM_PLT_APPEND_NEW 40152
