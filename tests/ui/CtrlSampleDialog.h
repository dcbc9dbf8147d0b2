// The bound-control sample dialog of the control tests, and helpers that type into its items
// as the user would.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Str.h"
#include "ui/Dlg.h"

// The sample template with whatever bindings a test attaches: m_fnAttach runs in
// OnInitDialog before DataToCtrls, m_fnScript after it.
class cDlgCtrlSample : public cDlg {
public:
    explicit cDlgCtrlSample(cWnd* parent);
    ~cDlgCtrlSample() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }

    std::function<void(cDlgCtrlSample&)> m_fnAttach;
    std::function<void(cDlgCtrlSample&)> m_fnScript;
    std::function<void(cDlgCtrlSample&, WPARAM)> m_fnOnCommand;
};

// Single-byte characters one WM_CHAR each, through the item's window procedure.
void TypeChars(HWND edit, const char* text);
// Text entered at the caret in one step, as a paste or an input method result would be.
void Paste(HWND edit, const char* text);
std::string ItemText(HWND item);
// The selection in bytes of the item's Shift-JIS text.
int CaretByte(HWND edit);
void PutCaretAtByte(HWND edit, int byte);
