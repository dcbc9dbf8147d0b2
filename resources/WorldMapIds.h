// Resource ids of the world map family: the editor window with its menu, toolbar and popup
// menu, the chip and event palettes, the event dialog and the settings dialog.
#pragma once

#define IDD_WORLD_MAP 152
#define IDD_WORLD_MAP_SETTING 153
#define IDD_WORLD_CHIP_PALETTE 154
#define IDR_WORLD_MAP_MENU 155
#define IDD_WORLD_EVENT_PALETTE 158
#define IDD_WORLD_EVENT 161
#define IDR_WORLD_MAP_POPUP 163
// The stage editor's accelerator table, which the world map editor attaches as well.
#define IDR_WORLD_MAP_ACCEL 105

// The editor window.
#define IDC_WM_VIEW 1006
#define IDC_WM_STATUS 1
#define IDC_WM_TOOLBAR 132

// Menu 155.
#define IDM_WM_SAVE 40015
#define IDM_WM_EXIT 40055
#define IDM_WM_UNDO 40052
#define IDM_WM_REDO 40053
#define IDM_WM_LAYER_CHIP 40073
#define IDM_WM_LAYER_EVENT 40050
#define IDM_WM_CLEAR_CHIPS 40066
#define IDM_WM_CLEAR_EVENTS 40068
#define IDM_WM_SETTINGS 40056
// Toolbar buttons without a menu item of their own.
#define IDM_WM_TB_CHIP 40071
#define IDM_WM_TB_EVENT 40072
// The commands of table 105 the editor answers.
#define IDM_WM_ACC_SAVE 40005
#define IDM_WM_ACC_REDO 40010
#define IDM_WM_ACC_UNDO 40011
#define IDM_WM_ACC_SPACE 40163
// Popup menu 163.
#define IDM_WM_POP_EDIT 50059
#define IDM_WM_POP_CUT 40038
#define IDM_WM_POP_COPY 40039
#define IDM_WM_POP_PASTE 40040
#define IDM_WM_POP_NEW 40028
#define IDM_WM_POP_DELETE 40043

// The chip palette.
#define IDC_WCP_VIEW 1006
#define IDC_WCP_STATUS 1
#define IDM_WCP_PEN 40044

// The event palette.
#define IDC_WEP_LIST 1241
#define IDC_WEP_GROUP 1053
#define IDC_WEP_INSERT 1066
#define IDC_WEP_EDIT 1226
#define IDC_WEP_DELETE 1067
#define IDC_WEP_COUNT 11071
#define IDC_WEP_EDIT_PLACED 1037
#define IDC_WEP_EDIT_BEFORE 1035
#define IDC_WEP_AUTO_NUMBER 1036
#define IDC_WEP_PICTURE 1006

// The event dialog.
#define IDC_WE_NAME 1002
#define IDC_WE_PAGES 1254
#define IDC_WE_INSERT 1066
#define IDC_WE_DELETE 1067
#define IDC_WE_TYPE 1033
#define IDC_WE_GRAPHIC 1032
#define IDC_WE_PREVIEW 1070
#define IDC_WE_WORLD_NO 1245
#define IDC_WE_WORLD_NO_SPIN 1246
#define IDC_WE_WORLD_NAME 1255
#define IDC_WE_STAGE 1247
#define IDC_WE_STAGE_BROWSE 1248
#define IDC_WE_NEED_WORLD 1242
#define IDC_WE_NEED_WORLD_SPIN 1243
#define IDC_WE_COND_VAR 1249
#define IDC_WE_COND_VAR_NAME 1250
#define IDC_WE_COND_VALUE 1251
#define IDC_WE_COND_VALUE_SPIN 1252
#define IDC_WE_COND_OP 1253
#define IDC_WE_NEED_SCORE 1256
#define IDC_WE_NEED_SCORE_SPIN 1257
#define IDC_WE_PASSABLE 1036
#define IDC_WE_REPLAYABLE 1037
#define IDC_WE_CLEAR_ACTION 1244
#define IDC_WE_VARIATION 1038
#define IDC_WE_SET_VAR 1258
#define IDC_WE_SET_VAR_NAME 1259
#define IDC_WE_SET_VALUE 1260
#define IDC_WE_SET_VALUE_SPIN 1261
#define IDC_WE_UNUSED_PICTURE 1075

// The settings dialog.
#define IDC_WS_WIDTH 11210
#define IDC_WS_WIDTH_SPIN 11212
#define IDC_WS_HEIGHT 11211
#define IDC_WS_HEIGHT_SPIN 11166
#define IDC_WS_START_X 1213
#define IDC_WS_START_X_SPIN 1214
#define IDC_WS_START_Y 1215
#define IDC_WS_START_Y_SPIN 1216
#define IDC_WS_BACK_COLOR 1257
#define IDC_WS_BACK_COLOR_SPIN 1258
#define IDC_WS_COLOR_PREVIEW 1259
#define IDC_WS_USE_BACK_IMAGE 1035
#define IDC_WS_BACK_IMAGE 1255
#define IDC_WS_BACK_IMAGE_BROWSE 1256
#define IDC_WS_UNUSED_PICTURE 1075
