// The list sample dialog: a multiple-selection and a single-selection list of strings, the
// multiple list's edit target in an edit, and buttons; its owner protocol is the one every
// list owner follows. Tests fill the descriptors and command ids before it opens.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "listctrl/CtrlList.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

// "%s": the string.
void StrToText(cStr* out, int index, const cStr* element);

struct cListIdChoice {
    int accelTable, menu, mode, type;  // type 0: no command ids
};

class cDlgListSample : public cDlg {
public:
    cDlgListSample();
    ~cDlgListSample() override;

    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    cVec<cStr> m_vMulti, m_vSingle;
    cStr m_strTarget;  // the multiple list's edit target, shown in the name edit
    cgList<cStr> m_cgMulti;
    cgList<cStr> m_cgSingle;
    cVec<cgEditStr> m_cgName;
    cListIdChoice m_MultiIds = {0, 0, 0, 0};
    cListIdChoice m_SingleIds = {0, 0, 0, 0};
    int m_bLockTarget = 0;  // the name edit follows whether an element is current

    std::function<void(cDlgListSample&)> m_fnScript;
    std::vector<int> m_vHandled;  // command ids a list acted on (result 1)
    std::vector<int> m_vCommands;  // every command id that reached the handler
};
