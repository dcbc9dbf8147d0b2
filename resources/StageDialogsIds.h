// Resource ids of the stage dialogs: the new stage dialog, the stage options dialog and the
// data move dialog of the palette windows.
#pragma once

// Templates.
#define IDD_DATA_MOVE 138
#define IDD_STAGE_OPTION 195
#define IDD_NEW_STAGE 247

// The canvas picture every dialog of the family carries, hidden.
#define IDC_DIALOG_CANVAS 1006

// The new stage dialog (247).
#define IDC_NEW_TEMPLATE 1247
#define IDC_NEW_TEMPLATE_BROWSE 1248
#define IDC_NEW_PALETTE_KIND 1310
#define IDC_NEW_PALETTE_FILE 1311
#define IDC_NEW_PALETTE_BROWSE 1312

// The stage options dialog (195).
#define IDC_OPTION_UNDO 1036
#define IDC_OPTION_UNDO_SPIN 1037
#define IDC_OPTION_WHEEL 1288

// The data move dialog (138).
#define IDC_MOVE_FROM 1038
#define IDC_MOVE_FROM_SPIN 1039
#define IDC_MOVE_TO 1004
#define IDC_MOVE_TO_SPIN 1012
#define IDC_MOVE_DEST 1005
#define IDC_MOVE_DEST_SPIN 1013
#define IDC_MOVE_OPERATION 1040
