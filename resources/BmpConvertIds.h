// Resource ids of the bitmap conversion tool (template 188).
#pragma once

#define IDD_BMP_CONVERT 188

#define IDC_BC_FILES 1328          // the input files (the list control's id)
#define IDC_BC_ADD 1008            // "リストへ追加"
#define IDC_BC_CLEAR 1009          // "リストのクリア"
#define IDC_BC_USE_TRANS 1334
#define IDC_BC_TRANS 1329
#define IDC_BC_TRANS_SPIN 1330
#define IDC_BC_REPLACE_LINE 1338
#define IDC_BC_LINE_IN 1339
#define IDC_BC_LINE_IN_SPIN 1340
#define IDC_BC_LINE_OUT 1341
#define IDC_BC_LINE_OUT_SPIN 1342
#define IDC_BC_OVERWRITE 1331
#define IDC_BC_FOLDER 1332
#define IDC_BC_BROWSE 1333
#define IDC_BC_CONVERT 1007
#define IDC_BC_PICTURE 1075
// Texts and frames without a binding.
#define IDC_BC_NOTE 11880
#define IDC_BC_LINE_NOTE 11881
#define IDC_BC_TRANS_LABEL 11882
#define IDC_BC_LINE_IN_LABEL 11883
#define IDC_BC_LINE_OUT_LABEL 11884
#define IDC_BC_FOLDER_GROUP 11885
#define IDC_BC_FILES_LABEL 11886
#define IDC_BC_COLOUR_GROUP 11887
