// Resource ids of the input dialogs and the message window. Their templates keep the numbers
// the whole program knows them by; their controls keep ids of their own, 1003 to 1075.
#pragma once

#define IDD_INPUT_VALUE 101
#define IDD_INPUT_STRING 102
#define IDD_MESSAGE 132

#define IDC_INPUT_EDIT 1003
#define IDC_INPUT_SPIN 1011
#define IDC_MESSAGE_TEXT 1017
#define IDC_INPUT_ICON 1075
