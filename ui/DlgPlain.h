// cDlgPlain: the base of modal dialogs: the framework handles every
// message first, closing the window or Esc ends the dialog with 0, and the dialog manager
// puts the focus on the first control.
#pragma once
#include "ui/Dlg.h"

class cDlgPlain : public cDlg {
public:
    using cDlg::cDlg;

    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = WndProc(hwnd, msg, wParam, lParam);
        switch (msg) {
        case WM_CLOSE:
            End(0);
            return 1;
        case WM_COMMAND:
            // Esc: the dialog manager's cancel, whatever the cancel button's id.
            if (LOWORD(wParam) == IDCANCEL) End(0);
            break;
        case WM_INITDIALOG:
            return 1;
        }
        return result ? 1 : 0;
    }
};
