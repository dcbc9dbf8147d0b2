#include "tests/support/DialogAnswerer.h"

#include <commdlg.h>
#include <dlgs.h>

namespace {
// How long the dialog may take to show.
const DWORD kWaitMs = 20000;
// The message text item of a message box.
const int kMessageTextId = 0xFFFF;

struct cSearch {
    const std::string* caption;
    HWND found;
};

BOOL CALLBACK FindItemText(HWND hwnd, LPARAM lParam)
{
    cSearch& search = *(cSearch*)lParam;
    char text[512] = "";
    GetWindowTextA(hwnd, text, sizeof(text));
    if (*search.caption != text) return TRUE;
    search.found = hwnd;
    return FALSE;
}

// A dialog that shows the text as its caption or in one of its items (the folder browser
// shows its title inside).
BOOL CALLBACK FindDialog(HWND hwnd, LPARAM lParam)
{
    cSearch& search = *(cSearch*)lParam;
    char cls[16] = "", title[512] = "";
    GetClassNameA(hwnd, cls, sizeof(cls));
    if (lstrcmpA(cls, "#32770") || !IsWindowVisible(hwnd)) return TRUE;
    GetWindowTextA(hwnd, title, sizeof(title));
    if (*search.caption != title) {
        cSearch inside = {search.caption, nullptr};
        EnumChildWindows(hwnd, FindItemText, (LPARAM)&inside);
        if (!inside.found) return TRUE;
    }
    search.found = hwnd;
    return FALSE;
}

struct cEditSearch {
    HWND found;
};

BOOL CALLBACK FindNameEdit(HWND hwnd, LPARAM lParam)
{
    char cls[16] = "";
    GetClassNameA(hwnd, cls, sizeof(cls));
    if (lstrcmpiA(cls, "Edit") || !IsWindowVisible(hwnd)) return TRUE;
    ((cEditSearch*)lParam)->found = hwnd;
    return FALSE;
}
}  // namespace

cDialogAnswerer::cDialogAnswerer(const std::string& caption, Answer answer, DWORD thread)
    : m_strCaption(caption), m_fnAnswer(answer), m_nThread(thread ? thread : GetCurrentThreadId())
{
    m_hThread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

cDialogAnswerer::~cDialogAnswerer()
{
    if (!m_hThread) return;
    WaitForSingleObject(m_hThread, kWaitMs + 5000);
    CloseHandle(m_hThread);
}

DWORD WINAPI cDialogAnswerer::Run(void* self)
{
    cDialogAnswerer& a = *(cDialogAnswerer*)self;
    const DWORD start = GetTickCount();
    cSearch search = {&a.m_strCaption, nullptr};
    while (!search.found && GetTickCount() - start < kWaitMs) {
        Sleep(20);
        EnumThreadWindows(a.m_nThread, FindDialog, (LPARAM)&search);
    }
    if (!search.found) return 0;
    // Let the dialog finish showing, as a user's eye would.
    Sleep(100);
    char text[1024] = "";
    GetDlgItemTextA(search.found, kMessageTextId, text, sizeof(text));
    a.m_strText = text;
    a.m_fnAnswer(search.found);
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

void TypeFileNameAndConfirm(HWND dialog, const char* name)
{
    // The name field: a combo box's edit in the newer layout, a plain edit in the older.
    HWND field = nullptr;
    for (int id : {cmb13, edt1}) {
        HWND item = GetDlgItem(dialog, id);
        if (!item) continue;
        cEditSearch search = {nullptr};
        EnumChildWindows(item, FindNameEdit, (LPARAM)&search);
        field = search.found ? search.found : item;
        break;
    }
    if (!field) {
        cEditSearch search = {nullptr};
        EnumChildWindows(dialog, FindNameEdit, (LPARAM)&search);
        field = search.found;
    }
    if (field) SendMessageA(field, WM_SETTEXT, 0, (LPARAM)name);
    ConfirmDialog(dialog);
}
