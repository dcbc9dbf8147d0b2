// The bound-control sample dialog and the typing helpers.
#include "CtrlSampleDialog.h"

#include "CommonIds.h"
#include "CtrlSampleIds.h"
#include "ui/EditSel.h"
#include "ui/WndRegistry.h"

// Runs the sample dialog around the callbacks a test sets. Initialization attaches the bindings,
// fills the controls and then runs the script; a command goes to the base class, then to the
// test's callback, then to the OK and cancel handling. OK stores the controls' values before it
// ends the run with 1, while cancel and WM_CLOSE end it with 0. The free functions type into an
// item and read back its text and caret.
cDlgCtrlSample::cDlgCtrlSample(cWnd* parent)
    : cDlg(IDD_CTRL_SAMPLE, parent, WndDialog, &WndRegistry)
{
}

cDlgCtrlSample::~cDlgCtrlSample()
{
    Destroy();
}

void cDlgCtrlSample::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    if (m_fnAttach) m_fnAttach(*this);
    DataToCtrls();
    m_bInit = 1;
    if (m_fnScript) m_fnScript(*this);
}

void cDlgCtrlSample::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    if (m_fnOnCommand) m_fnOnCommand(*this, wParam);
    switch (LOWORD(wParam)) {
    case IDC_OK:
        CtrlsToData();
        End(1);
        break;
    case IDC_CANCEL:
        End(0);
        break;
    }
}

LRESULT cDlgCtrlSample::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    return result;
}

void TypeChars(HWND edit, const char* text)
{
    // Without the unsigned char cast a byte of 0x80 or more would be sign-extended into the
    // WPARAM.
    for (const char* p = text; *p; p++) SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*p, 1);
}

void Paste(HWND edit, const char* text)
{
    SendMessageA(edit, EM_REPLACESEL, TRUE, (LPARAM)text);
}

std::string ItemText(HWND item)
{
    char text[6000] = "";
    GetWindowTextA(item, text, sizeof(text));
    return text;
}

int CaretByte(HWND edit)
{
    int start = 0, end = 0;
    GetEditSelBytes(edit, &start, &end);
    return end;
}

void PutCaretAtByte(HWND edit, int byte)
{
    SetEditSelBytes(edit, byte, byte);
}
