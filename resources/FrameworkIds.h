// Resource ids of the framework family: the sample dialogs, pages and accelerators on which
// the window and dialog framework is exercised. Templates 880-889, controls 1900-1949.
#pragma once

#define IDD_FW_FORM 880
#define IDD_FW_VIEW 881
#define IDD_FW_PAGE_BASIC 882
#define IDD_FW_PAGE_DETAIL 883
#define IDR_FW_ACCEL 885

#define IDC_FW_NAME_LABEL 1900
#define IDC_FW_NAME 1901
#define IDC_FW_VALUE_LABEL 1902
#define IDC_FW_VALUE 1903
#define IDC_FW_LIST 1904
#define IDC_FW_CANVAS 1905
#define IDC_FW_NOTE 1906
#define IDC_FW_CHECK 1907
#define IDC_FW_BROWSE 1908

// Commands of the sample accelerator table.
#define IDM_FW_SAVE 1920
#define IDM_FW_REFRESH 1921
