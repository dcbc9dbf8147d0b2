// Resource ids of the list family: the accelerator tables and popup menus of the editing
// lists, and the commands they carry. A list is given one command set by a type (1 to 4) and
// a mode (0: new and clear, 1: insert and delete); a dialog gives each of its lists another
// type, so that a command id names one list of the dialog.
#pragma once

// Accelerator tables. Type 1 mode 0 is the stage editor's own table 105 (StageEdit.rc), whose
// Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+I and Delete entries carry exactly that set's ids: the lists
// share it, and no second table 105 exists.
#define IDR_LIST_ACCEL_T1M0 105
#define IDR_LIST_ACCEL_T2M0 106
#define IDR_LIST_ACCEL_T3M0 107
#define IDR_LIST_ACCEL_T1M1 108
#define IDR_LIST_ACCEL_T3M1 109
#define IDR_LIST_ACCEL_T2M1 110
#define IDR_LIST_ACCEL_T4M0 111
#define IDR_LIST_ACCEL_T4M1 112

// Popup menus: one top-level item "メニュー" whose sub-menu is the popup.
#define IDR_LIST_MENU_T1M0 112
#define IDR_LIST_MENU_T2M0 113
#define IDR_LIST_MENU_T3M0 114
#define IDR_LIST_MENU_T1M1 115
#define IDR_LIST_MENU_T2M1 116
#define IDR_LIST_MENU_T3M1 117
#define IDR_LIST_MENU_T4M0 176
#define IDR_LIST_MENU_T4M1 177

// Accelerator commands, type 1 (the mode-0 ids are also the stage editor's).
#define IDM_LIST1_COPY 40001
#define IDM_LIST1_NEW 40002
#define IDM_LIST1_PASTE 40007
#define IDM_LIST1_CLEAR 40008
#define IDM_LIST1_CUT 40009
#define IDM_LIST1_INSERT 40033
#define IDM_LIST1_DELETE 40032
// Type 2.
#define IDM_LIST2_COPY 40012
#define IDM_LIST2_NEW 40013
#define IDM_LIST2_PASTE 40017
#define IDM_LIST2_CLEAR 40018
#define IDM_LIST2_CUT 40019
#define IDM_LIST2_INSERT 40034
#define IDM_LIST2_DELETE 40035
// Type 3.
#define IDM_LIST3_COPY 40022
#define IDM_LIST3_NEW 40023
#define IDM_LIST3_PASTE 40027
#define IDM_LIST3_CLEAR 40028
#define IDM_LIST3_CUT 40029
#define IDM_LIST3_INSERT 40036
#define IDM_LIST3_DELETE 40037
// Type 4.
#define IDM_LIST4_COPY 40091
#define IDM_LIST4_NEW 40092
#define IDM_LIST4_PASTE 40096
#define IDM_LIST4_CLEAR 40097
#define IDM_LIST4_CUT 40098
#define IDM_LIST4_INSERT 40101
#define IDM_LIST4_DELETE 40102

// Popup commands, type 1.
#define IDM_POP1_CUT 40038
#define IDM_POP1_COPY 40039
#define IDM_POP1_PASTE 40040
#define IDM_POP1_CLEAR 40041
#define IDM_POP1_INSERT 40042
#define IDM_POP1_DELETE 40043
// Type 2.
#define IDM_POP2_CUT 40103
#define IDM_POP2_COPY 40104
#define IDM_POP2_PASTE 40105
#define IDM_POP2_INSERT 40106
#define IDM_POP2_DELETE 40107
#define IDM_POP2_CLEAR 40113
// Type 3.
#define IDM_POP3_CUT 40108
#define IDM_POP3_COPY 40109
#define IDM_POP3_PASTE 40110
#define IDM_POP3_INSERT 40111
#define IDM_POP3_DELETE 40112
#define IDM_POP3_CLEAR 40114
// Type 4.
#define IDM_POP4_CUT 40115
#define IDM_POP4_COPY 40116
#define IDM_POP4_PASTE 40117
#define IDM_POP4_CLEAR 40118
#define IDM_POP4_INSERT 40119
#define IDM_POP4_DELETE 40120

// The list boxes of the lists' owners, whose templates come with the owners. One id may serve
// lists of different dialogs.
#define IDC_LIST_COND 1044             // appearance and flow-operation conditions
#define IDC_LIST_BMP_CHARA_EXC 1054
#define IDC_LIST_SOUND 1057
#define IDC_LIST_FLOW 1082
#define IDC_LIST_BASIC_COND 1086
#define IDC_LIST_KEY_COND 1094
#define IDC_LIST_COMMAND 1095          // flow commands and item effect commands
#define IDC_LIST_CHARA_EFFECT 1157
#define IDC_LIST_EFFECT 1158
#define IDC_LIST_ANIME_SET 1159
#define IDC_LIST_ANIME 1160            // the Anime list and an anime set's anime list
#define IDC_LIST_BGM 1198
#define IDC_LIST_FRAME 1206            // anime pattern frames and effect frames
#define IDC_LIST_SWORD_TYPE 1207
#define IDC_LIST_SWORD_POS 1215
#define IDC_LIST_BACK 1222
#define IDC_LIST_SCR_EFFECT 1224
#define IDC_LIST_PICTURE 1232
#define IDC_LIST_EVENT 1241
#define IDC_LIST_EVENT_PAGE 1254
#define IDC_LIST_CONVERT_FILE 1328
