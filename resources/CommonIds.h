// Control ids that every window family shares, so a control keeps its id when it moves
// between dialogs.
#pragma once

#define IDC_OK 1000
#define IDC_CANCEL 1001
// The view scroll bars of windows that scroll a drawing (start-up hands these to cDlg).
#define IDC_VIEW_HSCROLL 1008
#define IDC_VIEW_VSCROLL 1009
