// The layout macros of the command page templates, shared by their resource scripts:
// styles, a value edit with its up-down control, check boxes, the common time block and the
// OK and Cancel buttons.
#pragma once

#define SPIN_STYLE UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS
#define LIST_STYLE CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
#define PAGE_STYLE DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU

// A value edit 36 wide with its up-down control.
#define VALUE(id, spin, x, y) \
    EDITTEXT id, x, y, 36, 13, ES_AUTOHSCROLL | ES_RIGHT \
    CONTROL "", spin, "msctls_updown32", SPIN_STYLE, x + 36, y, 10, 13
#define CHECK(text, id, x, y, w) AUTOCHECKBOX text, id, x, y, w, 11, WS_TABSTOP
#define CHECK2(text, id, x, y, w) AUTOCHECKBOX text, id, x, y, w, 20, BS_MULTILINE | WS_TABSTOP

// The time block of the pages, on one row.
#define TIME_BLOCK(y) \
    LTEXT "実行時間(1/10s)", -1, 10, y + 2, 62, 10 \
    VALUE(IDC_CMD_TIME, IDC_CMD_TIME_SPIN, 74, y) \
    LTEXT "＋分身値×", -1, 126, y + 2, 40, 10 \
    VALUE(IDC_CMD_TIME_ADD, IDC_CMD_TIME_ADD_SPIN, 166, y) \
    CHECK("並列実行", IDC_CMD_PARALLEL, 222, y + 1, 50)

#define OK_CANCEL(x, y) \
    DEFPUSHBUTTON "OK", IDC_OK, x, y, 50, 14 \
    PUSHBUTTON "ｷｬﾝｾﾙ", IDC_CANCEL, x + 56, y, 50, 14
