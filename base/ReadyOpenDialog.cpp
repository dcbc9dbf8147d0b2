// The open dialog made ahead: a worker sits in GetOpenFileNameA with a dialog it keeps hidden
// until the asking thread shows it.
#include "base/ReadyOpenDialog.h"

#include <objbase.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/FolderGuard.h"
#include "base/StepMarks.h"

namespace {
enum eReady {
    kNoDialog,  // no worker runs
    kIdle,      // the worker waits to make the dialog again (OpenDialogAgain)
    kMaking,    // the worker makes the dialog
    kHeld,      // made and hidden, ready to show
    kShown,     // shown for the asking thread, which waits for its answer
    kAnswered,  // answered and hidden; the system's dialog still ends on the worker
    kEnding,    // ended by the worker's watch or by a drop, not shown
};

// What a dialog is asked with, its owner and file buffer aside.
struct cDialogAsked {
    bool valid = false;
    DWORD structSize = 0;
    std::string filter;  // with its NULs, ending in the double NUL; empty for none
    std::string folder;  // full path
    std::string title;
    std::string defExt;
    bool hasTitle = false, hasDefExt = false;
    DWORD flags = 0;
    LPOFNHOOKPROC hook = nullptr;
    LPARAM custData = 0;
    DWORD maxFile = 0;
    DWORD filterIndex = 0;

    bool operator==(const cDialogAsked& o) const
    {
        return valid && o.valid && structSize == o.structSize && filter == o.filter &&
               lstrcmpiA(folder.c_str(), o.folder.c_str()) == 0 && title == o.title && defExt == o.defExt &&
               hasTitle == o.hasTitle && hasDefExt == o.hasDefExt && flags == o.flags && hook == o.hook &&
               custData == o.custData && maxFile == o.maxFile && filterIndex == o.filterIndex;
    }
};

const DWORD kLargestFile = 0x10000;  // the largest file buffer a held dialog answers into
const UINT_PTR kWatchTimer = 0x5244;
const UINT kWatchMs = 250;
const UINT_PTR kActiveTimer = 0x5245;
const UINT kActiveMs = 40;
const DWORD kActiveWatchMs = 1500;  // how long after its show the dialog keeps the activation
const DWORD kResumeWaitMs = 1000;   // the longest the answered dialog's end waits for the asker
const DWORD kRemakePauseMs = 200;  // a folder that changes mostly changes again at once

// Reads what ofn asks for; false for a dialog that is not made ahead (a proposed name, a
// template, a custom filter or a file title to fill, a folder that has no full path).
bool ReadAsked(const OPENFILENAMEA* ofn, cDialogAsked& asked)
{
    asked = cDialogAsked();
    if (!ofn || (ofn->lStructSize != sizeof(OPENFILENAMEA) && ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400A))
        return false;
    if ((ofn->lpstrFile && ofn->lpstrFile[0]) || ofn->lpstrCustomFilter || ofn->lpstrFileTitle ||
        (ofn->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) || !(ofn->Flags & OFN_EXPLORER))
        return false;
    if (ofn->nMaxFile == 0 || ofn->nMaxFile > kLargestFile) return false;
    if (ofn->lpstrFilter) {
        const char* end = ofn->lpstrFilter;
        while (end[0] || end[1]) end++;
        asked.filter.assign(ofn->lpstrFilter, (size_t)(end - ofn->lpstrFilter) + 2);
    }
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(ofn->lpstrInitialDir ? ofn->lpstrInitialDir : ".", MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) return false;
    asked.folder = full;
    asked.hasTitle = ofn->lpstrTitle != nullptr;
    if (ofn->lpstrTitle) asked.title = ofn->lpstrTitle;
    asked.hasDefExt = ofn->lpstrDefExt != nullptr;
    if (ofn->lpstrDefExt) asked.defExt = ofn->lpstrDefExt;
    asked.structSize = ofn->lStructSize;
    asked.flags = ofn->Flags;
    asked.hook = (ofn->Flags & OFN_ENABLEHOOK) ? ofn->lpfnHook : nullptr;
    asked.custData = ofn->lCustData;
    asked.maxFile = ofn->nMaxFile;
    asked.filterIndex = ofn->nFilterIndex;
    asked.valid = true;
    return true;
}

struct cLock {
    cLock() { EnterCriticalSection(&Section()); }
    ~cLock() { LeaveCriticalSection(&Section()); }
    static CRITICAL_SECTION& Section()
    {
        static CRITICAL_SECTION section;
        static const bool made = (InitializeCriticalSection(&section), true);
        (void)made;
        return section;
    }
};

// All below under the lock, apart from what only the worker touches while it runs (Made,
// DialogProc).
eReady State = kNoDialog;
cDialogAsked Wanted;  // the dialog last prepared
cDialogAsked Made;    // the worker's
HANDLE Worker = nullptr;
DWORD WorkerId = 0;
HWND Dialog = nullptr;
HWND Owner = nullptr;
bool OwnerDisabled = false;
DWORD Asking = 0;  // the thread that shares its input state with the shown dialog's
DWORD Asker = 0;   // the thread that asked last: its loop is woken once the worker is idle
bool ChangeSeen = false;
bool Remake = false;
bool Drop = false;
HANDLE Change = INVALID_HANDLE_VALUE;
ULONGLONG FolderTime = 0;  // the folder's last change as the worker began to make the dialog
HANDLE Answered = nullptr;  // set when the shown dialog has answered
HANDLE Again = nullptr;     // wakes an idle worker: to make the dialog again, or to end
HANDLE Resumed = nullptr;   // set once the asker, answered, has its owner active again
BOOL Answer = FALSE;
OPENFILENAMEA Result;
std::vector<char> ResultFile;
WNDPROC DialogProc = nullptr;
HWND HookChild = nullptr;  // the worker's, for its timers
DWORD ShownAt = 0;         // the worker's: when the dialog showed
const OPENFILENAMEA* Running = nullptr;  // what the worker's dialog answers into

// A folder's last change (an entry made, renamed or deleted); 0 when it cannot be read.
ULONGLONG FolderWriteTime(const std::string& folder)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(folder.c_str(), GetFileExInfoStandard, &data)) return 0;
    return ((ULONGLONG)data.ftLastWriteTime.dwHighDateTime << 32) | data.ftLastWriteTime.dwLowDateTime;
}

UINT FileOkMessage()
{
    static const UINT message = RegisterWindowMessageA(FILEOKSTRINGA);
    return message;
}

UINT ShowMessage()
{
    static const UINT message = RegisterWindowMessageA("Velmora.ReadyOpenDialog.Show");
    return message;
}

UINT RehearseMessage()
{
    static const UINT message = RegisterWindowMessageA("Velmora.ReadyOpenDialog.Rehearse");
    return message;
}

// The held dialog drawn once into memory, with its controls: what a first paint loads (the
// file list's icons, the fonts) is loaded before it shows, and it shows drawn at once.
void Rehearse(HWND dialog)
{
    RECT rc;
    if (!GetWindowRect(dialog, &rc)) return;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP image = CreateCompatibleBitmap(screen, rc.right - rc.left, rc.bottom - rc.top);
    if (memory && image) {
        HGDIOBJ old = SelectObject(memory, image);
        SendMessageA(dialog, WM_PRINT, (WPARAM)memory, PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
        SelectObject(memory, old);
    }
    if (image) DeleteObject(image);
    if (memory) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Over the owner, where the system puts a dialog of an owner: from the owner's corner by the
// dialog's own offset, kept on the owner's screen.
void Place(HWND dialog, HWND owner)
{
    RECT held, ownerRect;
    if (!owner || !GetWindowRect(dialog, &held) || !GetWindowRect(owner, &ownerRect)) return;
    MONITORINFO monitor;
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& work = monitor.rcWork;
    const int width = held.right - held.left, height = held.bottom - held.top;
    int x = ownerRect.left + held.left - work.left, y = ownerRect.top + held.top - work.top;
    if (x + width > work.right) x = work.right - width;
    if (y + height > work.bottom) y = work.bottom - height;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK HoldProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC proc = DialogProc;
    if (message == WM_WINDOWPOSCHANGING && lParam) {
        WINDOWPOS* pos = (WINDOWPOS*)lParam;
        HWND enable = nullptr;
        {
            cLock lock;
            if (State != kShown) {
                // Held, the dialog neither shows nor takes the activation from the program.
                pos->flags &= ~(UINT)SWP_SHOWWINDOW;
                pos->flags |= SWP_NOACTIVATE | SWP_NOZORDER;
            } else if (pos->flags & SWP_HIDEWINDOW) {
                // It ends: the asking thread has its own input state again, and the owner
                // takes the activation back as the dialog hides.
                if (Asking) AttachThreadInput(Asking, GetCurrentThreadId(), FALSE);
                Asking = 0;
                if (OwnerDisabled) enable = Owner;
                OwnerDisabled = false;
            }
        }
        if (enable && !IsWindowEnabled(enable)) EnableWindow(enable, TRUE);
    } else if (message == ShowMessage() && message) {
        HWND owner;
        {
            cLock lock;
            owner = Owner;
        }
        Place(dialog, owner);
        SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(dialog);
        // Its caption as the activation stands, even where the input state was not shared.
        SendMessageA(dialog, WM_NCACTIVATE, GetForegroundWindow() == dialog, 0);
        ShownAt = GetTickCount();
        if (HookChild) SetTimer(HookChild, kActiveTimer, kActiveMs, nullptr);
        return 0;
    } else if (message == RehearseMessage() && message) {
        Rehearse(dialog);
        return 0;
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(dialog, GWLP_WNDPROC, (LONG_PTR)proc);
    }
    return CallWindowProcA(proc, dialog, message, wParam, lParam);
}

// The folder watch, on the worker: a change seen while the dialog is held ends it once the
// folder has been quiet for a tick, and the worker makes it anew.
void Watch()
{
    cLock lock;
    if (State != kHeld) return;
    if (Change != INVALID_HANDLE_VALUE && WaitForSingleObject(Change, 0) == WAIT_OBJECT_0) {
        FindNextChangeNotification(Change);
        ChangeSeen = true;
    } else if (ChangeSeen) {
        Remake = true;
        State = kEnding;
        PostMessageA(Dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

// No window of any program is active: the foreground went to no window or to the desktop.
bool NoneActive()
{
    HWND foreground = GetForegroundWindow();
    return !foreground || foreground == GetDesktopWindow();
}

// Just shown, the dialog is made active again when the activation went to no window at all:
// the display's focus events, which the two threads handle apart, did that now and then on a
// busy machine, and the keys then reached no window. A window that took it keeps it.
void KeepActive(HWND child)
{
    HWND dialog = GetParent(child);
    bool shown;
    {
        cLock lock;
        shown = State == kShown && dialog == Dialog;
    }
    if (!shown || GetTickCount() - ShownAt > kActiveWatchMs) {
        KillTimer(child, kActiveTimer);
        return;
    }
    if (NoneActive() && IsWindowVisible(dialog)) SetForegroundWindow(dialog);
}

// Answered, the owner takes the activation back. The display's focus events, which the
// worker handles apart, gave it to the desktop now and then as the dialog hid: the asking
// thread makes the owner active again while that may happen.
HWND OwnerToKeep = nullptr;  // the asking thread's, as the timer below
DWORD OwnerKeptFrom = 0;
UINT_PTR OwnerTimer = 0;

void CALLBACK KeepOwnerActive(HWND, UINT, UINT_PTR id, DWORD)
{
    if (!IsWindow(OwnerToKeep) || GetTickCount() - OwnerKeptFrom > kActiveWatchMs) {
        KillTimer(nullptr, id);
        OwnerTimer = 0;
        return;
    }
    if (NoneActive()) SetForegroundWindow(OwnerToKeep);
}

// The shown dialog's answer, as it will return it, given to the asker before the dialog ends.
void AnswerAtOnce(HWND dialog, const OPENFILENAMEA* ofn)
{
    {
        cLock lock;
        if (State != kShown || ofn != Running || ofn->nMaxFile != ResultFile.size()) return;
    }
    // Hidden while shown: the owner is enabled and the asker has its own input state again.
    // Ownerless, its end leaves the asker's windows alone.
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowLongPtrA(dialog, GWLP_HWNDPARENT, 0);
    {
        cLock lock;
        Answer = TRUE;
        Result = *ofn;
        memcpy(ResultFile.data(), ofn->lpstrFile, ResultFile.size());
        State = kAnswered;
        SetEvent(Answered);
    }
    // The asker makes its owner active again, which tells this thread's windows at once; the
    // dialog's end, which keeps this thread busy for a while, waits for that.
    const DWORD start = GetTickCount();
    for (DWORD waited = 0; waited < kResumeWaitMs; waited = GetTickCount() - start) {
        if (MsgWaitForMultipleObjects(1, &Resumed, FALSE, kResumeWaitMs - waited, QS_SENDMESSAGE) != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

UINT_PTR CALLBACK HoldHook(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        HWND dialog = GetParent(child);
        DialogProc = (WNDPROC)SetWindowLongPtrA(dialog, GWLP_WNDPROC, (LONG_PTR)HoldProc);
        SetTimer(child, kWatchTimer, kWatchMs, nullptr);
        HookChild = child;
        cLock lock;
        Dialog = dialog;
    } else if (message == WM_NOTIFY && lParam && ((const NMHDR*)lParam)->code == CDN_INITDONE) {
        if (Made.hook) Made.hook(child, message, wParam, lParam);
        cLock lock;
        if (State == kMaking) State = Drop ? kEnding : kHeld;
        if (State == kEnding) PostMessageA(Dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        if (State == kHeld) PostMessageA(Dialog, RehearseMessage(), 0, 0);
        return 0;
    } else if (message == WM_TIMER && wParam == kWatchTimer) {
        Watch();
        return 1;
    } else if (message == WM_TIMER && wParam == kActiveTimer) {
        KeepActive(child);
        return 1;
    } else if (message == FileOkMessage() && message && lParam) {
        // The last word on a name chosen: the dialog only ends after it, which takes Wine some
        // 50 ms the first time. The asker has its answer at once and the dialog hides; the
        // worker ends it meanwhile.
        const UINT_PTR refused = Made.hook ? Made.hook(child, message, wParam, lParam) : 0;
        if (!refused) AnswerAtOnce(GetParent(child), (const OPENFILENAMEA*)lParam);
        return refused;
    }
    return Made.hook ? Made.hook(child, message, wParam, lParam) : 0;
}

DWORD WINAPI Work(void*)
{
    // The held dialog must not move the program's current folder; a dialog library whose calls
    // cannot be guarded gets no dialog made ahead.
    if (!GuardCurrentFolder(LoadLibraryA("comdlg32.dll"))) {
        cLock lock;
        State = kNoDialog;
        Wanted.valid = false;
        return 0;
    }
    SetFolderGuardedThread(GetCurrentThreadId());
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<char> file(Made.maxFile, '\0');
    {
        cLock lock;
        ResultFile.assign(Made.maxFile, '\0');
    }
    for (;;) {
        OPENFILENAMEA ofn;
        memset(&ofn, 0, sizeof(ofn));
        ofn.lStructSize = Made.structSize;
        ofn.lpstrFilter = Made.filter.empty() ? nullptr : Made.filter.c_str();
        ofn.nFilterIndex = Made.filterIndex;
        std::fill(file.begin(), file.end(), '\0');
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = Made.maxFile;
        ofn.lpstrInitialDir = Made.folder.c_str();
        ofn.lpstrTitle = Made.hasTitle ? Made.title.c_str() : nullptr;
        ofn.lpstrDefExt = Made.hasDefExt ? Made.defExt.c_str() : nullptr;
        ofn.Flags = Made.flags | OFN_ENABLEHOOK | (Made.hook ? 0 : OFN_ENABLESIZING);
        ofn.lCustData = Made.custData;
        ofn.lpfnHook = HoldHook;
        {
            cLock lock;
            if (Drop) break;
            State = kMaking;
            Dialog = nullptr;
            ChangeSeen = false;
            Remake = false;
            if (Change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(Change);
            // Watched from before the dialog reads the folder: no change is missed.
            Change = FindFirstChangeNotificationA(Made.folder.c_str(), FALSE,
                                                  FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
            FolderTime = FolderWriteTime(Made.folder);
        }
        Running = &ofn;
        const BOOL answer = GetOpenFileNameA(&ofn);
        Running = nullptr;
        bool again = false;
        {
            cLock lock;
            Dialog = nullptr;
            if (State == kShown || State == kAnswered) {
                if (State == kShown) {
                    Answer = answer;
                    Result = ofn;
                    ResultFile = file;
                    SetEvent(Answered);
                } else if (Asker) {
                    PostThreadMessageA(Asker, WM_NULL, 0, 0);  // its loop's idle work wants it again
                }
                // The worker stays, idle, for the next: its end would hold the loader (and the
                // asking thread with it) while the editor opens what was chosen.
                State = kIdle;
                ResetEvent(Again);
                if (Drop) break;
            } else {
                // Made anew after a change; a dialog that failed to show is not made again.
                again = Remake && !Drop;
                if (!again && State != kEnding) Wanted.valid = false;
                if (!again) break;
                State = kMaking;
            }
        }
        if (again) {
            Sleep(kRemakePauseMs);
            continue;
        }
        WaitForSingleObject(Again, INFINITE);
    }
    {
        cLock lock;
        State = kNoDialog;
        if (Change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(Change);
        Change = INVALID_HANDLE_VALUE;
    }
    if (SUCCEEDED(com)) CoUninitialize();
    SetFolderGuardedThread(0);
    return 0;
}

// The worker's handle, once it has ended; 1 when none runs then.
int JoinWorker(unsigned milliseconds)
{
    if (!Worker) return 1;
    if (WaitForSingleObject(Worker, milliseconds) != WAIT_OBJECT_0) return 0;
    CloseHandle(Worker);
    Worker = nullptr;
    WorkerId = 0;
    return 1;
}

// Ends what the worker holds; it ends once its dialog has gone.
void EndHeld()
{
    cLock lock;
    Drop = true;
    if (State == kIdle) SetEvent(Again);
    if ((State == kHeld || State == kEnding) && Dialog) {
        State = kEnding;
        PostMessageA(Dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

void StartWorker()
{
    if (!Answered) Answered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!Again) Again = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!Resumed) Resumed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!Answered || !Again || !Resumed) return;
    {
        cLock lock;
        Made = Wanted;
        Drop = false;
        State = kMaking;
    }
    Worker = CreateThread(nullptr, 0, Work, nullptr, CREATE_SUSPENDED, &WorkerId);
    if (!Worker) {
        cLock lock;
        State = kNoDialog;
        Wanted.valid = false;
        return;
    }
    // Below the program's own thread: the user's work goes first.
    SetThreadPriority(Worker, THREAD_PRIORITY_BELOW_NORMAL);
    ResumeThread(Worker);
}
}  // namespace

void PrepareOpenDialog(const OPENFILENAMEA* ofn)
{
    cDialogAsked asked;
    if (!ReadAsked(ofn, asked)) return;
    if (Worker && Made == asked && JoinWorker(0) == 0) {
        cLock lock;
        if (!Drop) {
            Wanted = asked;
            if (State == kIdle) {
                State = kMaking;
                SetEvent(Again);
            }
            return;
        }
    }
    EndHeld();
    // The worker ends once the system's dialog has gone; not waited for long.
    if (!JoinWorker(2000)) return;
    {
        cLock lock;
        Wanted = asked;
    }
    StartWorker();
}

int RunReadyOpenDialog(OPENFILENAMEA* ofn, BOOL* answer)
{
    cDialogAsked asked;
    if (!answer || !ReadAsked(ofn, asked)) return 0;
    HWND dialog;
    DWORD worker;
    HWND owner = ofn->hwndOwner;
    {
        cLock lock;
        if (State != kHeld || !(Made == asked) || !Dialog) return 0;
        // A folder that changed, or that cannot be watched, may be listed as it was. The watch
        // tells late; the folder's own time at once.
        if (ChangeSeen || Change == INVALID_HANDLE_VALUE || WaitForSingleObject(Change, 0) == WAIT_OBJECT_0 ||
            FolderTime == 0 || FolderWriteTime(asked.folder) != FolderTime) {
            ChangeSeen = true;  // the watch makes it anew on its next tick
            return 0;
        }
        dialog = Dialog;
        worker = WorkerId;
        State = kShown;
        Asker = GetCurrentThreadId();
        Owner = owner;
        OwnerDisabled = owner && IsWindowEnabled(owner);
        ResetEvent(Answered);
        ResetEvent(Resumed);
    }
    MarkStep(kStepOpenDialogMade);
    if (owner) SetWindowLongPtrA(dialog, GWLP_HWNDPARENT, (LONG_PTR)owner);
    if (OwnerDisabled) EnableWindow(owner, FALSE);
    // One input state for both threads while it is up: the keys the display gives this
    // thread's windows reach the dialog, as they reach a modal dialog of this thread.
    // Shown, the dialog is the user's work: its thread runs at the asking thread's priority.
    SetThreadPriority(Worker, GetThreadPriority(GetCurrentThread()));
    if (AttachThreadInput(GetCurrentThreadId(), worker, TRUE)) {
        cLock lock;
        Asking = GetCurrentThreadId();
    }
    PostMessageA(dialog, ShowMessage(), 0, 0);
    MarkStep(kStepOpenDialogReady);
    // The system's modal loop, as far as this thread is concerned: its messages are handled
    // while the dialog, on the worker's, is up. A quit ends the dialog and is kept for the loop.
    // An owner destroyed meanwhile (the system's dialog would go with it) cancels it too.
    bool quit = false, cancelled = false;
    WPARAM quitCode = 0;
    while (WaitForSingleObject(Answered, 0) != WAIT_OBJECT_0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = msg.wParam;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (!cancelled && (quit || (owner && !IsWindow(owner)))) {
            cancelled = true;
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
        MsgWaitForMultipleObjects(1, &Answered, FALSE, INFINITE, QS_ALLINPUT);
    }
    {
        cLock lock;
        if (OwnerDisabled && owner && IsWindow(owner)) EnableWindow(owner, TRUE);
        OwnerDisabled = false;
        Owner = nullptr;
        *answer = Answer;
        const DWORD size = ofn->nMaxFile < Result.nMaxFile ? ofn->nMaxFile : Result.nMaxFile;
        memcpy(ofn->lpstrFile, ResultFile.data(), size);
        ofn->lpstrFile[size - 1] = '\0';
        ofn->nFileOffset = Result.nFileOffset;
        ofn->nFileExtension = Result.nFileExtension;
        ofn->nFilterIndex = Result.nFilterIndex;
        ofn->Flags = (ofn->Flags & ~(DWORD)(OFN_READONLY | OFN_EXTENSIONDIFFERENT)) |
                     (Result.Flags & (OFN_READONLY | OFN_EXTENSIONDIFFERENT));
    }
    {
        cLock lock;
        if (Asking) AttachThreadInput(Asking, worker, FALSE);  // ended without hiding
        Asking = 0;
    }
    SetThreadPriority(Worker, THREAD_PRIORITY_BELOW_NORMAL);
    // The owner active again, as after the system's dialog, unless the user went elsewhere.
    HWND foreground = GetForegroundWindow();
    if (owner && IsWindow(owner) && (NoneActive() || GetWindowThreadProcessId(foreground, nullptr) == worker))
        SetForegroundWindow(owner);
    SetEvent(Resumed);
    if (owner && IsWindow(owner)) {
        OwnerToKeep = owner;
        OwnerKeptFrom = GetTickCount();
        if (!OwnerTimer) OwnerTimer = SetTimer(nullptr, 0, kActiveMs, KeepOwnerActive);
    }
    if (quit) PostQuitMessage((int)quitCode);
    return 1;
}

int IsHeldOpenDialog(HWND dialog)
{
    cLock lock;
    return dialog && dialog == Dialog && State != kShown && State != kAnswered;
}

int OpenDialogWanted()
{
    {
        cLock lock;
        if (State == kIdle) return Wanted.valid ? 1 : 0;
    }
    if (Worker && !JoinWorker(0)) return 0;
    cLock lock;
    return Wanted.valid && State == kNoDialog;
}

void PrepareWantedOpenDialog()
{
    if (!OpenDialogWanted()) return;
    {
        cLock lock;
        if (State == kIdle && Worker && Made == Wanted) {
            State = kMaking;
            SetEvent(Again);
            return;
        }
    }
    EndHeld();
    if (JoinWorker(2000)) StartWorker();
}

int DropReadyOpenDialog(unsigned milliseconds)
{
    {
        cLock lock;
        Wanted.valid = false;
    }
    EndHeld();
    return JoinWorker(milliseconds);
}

HWND HeldOpenDialog()
{
    cLock lock;
    return State == kHeld ? Dialog : nullptr;
}

DWORD ReadyOpenDialogThread()
{
    return Worker ? WorkerId : 0;
}
