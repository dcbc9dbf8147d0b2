#include "tests/support/DialogAnswerer.h"

#include <commdlg.h>
#include <dlgs.h>

#include "tests/support/RealInput.h"

namespace {
// How long the dialog may take to show.
const DWORD kWaitMs = 20000;
// The message text item of a message box.
const int kMessageTextId = 0xFFFF;

std::string TextOf(HWND hwnd)
{
    char text[512] = "";
    GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

// A dialog that shows the text as its caption or in one of its items (the folder browser
// shows its title inside).
bool ShowsText(HWND dialog, const std::string& text)
{
    if (TextOf(dialog) == text) return true;
    return FindChildWindow(dialog, [&](HWND item) { return TextOf(item) == text; }) != nullptr;
}

bool IsNameEdit(HWND hwnd)
{
    return HasClass(hwnd, "Edit") && IsWindowVisible(hwnd);
}
}  // namespace

cDialogAnswerer::cDialogAnswerer(const std::string& caption, Answer answer, DWORD thread)
    : m_strCaption(caption), m_fnAnswer(answer), m_nThread(thread ? thread : GetCurrentThreadId())
{
    m_hThread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

cDialogAnswerer::~cDialogAnswerer()
{
    Finish();
}

void cDialogAnswerer::Finish()
{
    if (!m_hThread) return;
    WaitForSingleObject(m_hThread, kWaitMs + 5000);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
}

int cDialogAnswerer::Answered()
{
    Finish();
    return m_nAnswered;
}

const std::string& cDialogAnswerer::Text()
{
    Finish();
    return m_strText;
}

DWORD WINAPI cDialogAnswerer::Run(void* self)
{
    cDialogAnswerer& a = *(cDialogAnswerer*)self;
    HWND dialog = nullptr;
    WaitUntil(
        [&] {
            dialog = FindThreadWindow(a.m_nThread, "#32770",
                                      [&](HWND hwnd) { return ShowsText(hwnd, a.m_strCaption); });
            return dialog != nullptr;
        },
        kWaitMs);
    if (!dialog) return 0;
    // Let the dialog finish showing, as a user's eye would.
    Sleep(100);
    char text[1024] = "";
    GetDlgItemTextA(dialog, kMessageTextId, text, sizeof(text));
    a.m_strText = text;
    a.m_fnAnswer(dialog);
    InterlockedExchange(&a.m_nAnswered, 1);
    return 0;
}

void PressDialogButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (button)
        SendMessageA(button, BM_CLICK, 0, 0);
    else
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

void ConfirmDialog(HWND dialog)
{
    PressDialogButton(dialog, IDOK);
}

namespace {
// The name field: a combo box's edit in the newer layout, a plain edit in the older.
HWND FileNameField(HWND dialog)
{
    for (int id : {cmb13, edt1}) {
        HWND item = GetDlgItem(dialog, id);
        if (!item) continue;
        HWND inner = FindChildWindow(item, IsNameEdit);
        return inner ? inner : item;
    }
    return FindChildWindow(dialog, IsNameEdit);
}
}  // namespace

void TypeFileNameAndConfirm(HWND dialog, const char* name)
{
    HWND field = FileNameField(dialog);
    if (field) SendMessageA(field, WM_SETTEXT, 0, (LPARAM)name);
    ConfirmDialog(dialog);
}

// The keys go through the dialog's own message loop, as typed keys do: Enter there presses
// the dialog's default button.
void TypeFileNameAndEnter(HWND dialog, const char* name)
{
    HWND field = FileNameField(dialog);
    if (!field) return;
    SendMessageA(field, WM_SETTEXT, 0, (LPARAM)"");
    for (const char* c = name; *c; c++) PostMessageA(field, WM_CHAR, (WPARAM)(unsigned char)*c, 1);
    WaitUntil([&] { return TextOf(field) == name; }, kWaitMs);
    PostMessageA(field, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(field, WM_KEYUP, VK_RETURN, 0xC0000001);
}
