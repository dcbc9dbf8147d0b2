// Finding the editor and telling it that the test has ended.
#include "game/GameEnd.h"

#include "base/ParentProcess.h"

// Enumerates the top-level windows to find the editor, then sends it a WM_COPYDATA without
// payload. FindEditorWindow passes a cEditorSearch through the LPARAM, VisitTopLevel fills it with
// candidates, and SendTestEnd sends to the chosen one and waits at most kSendTimeoutMs.
const char* const kEditorClassName = "Velmora4_Editor";

namespace {
const UINT kSendTimeoutMs = 5000;

struct cEditorSearch {
    DWORD nParent;
    HWND hFirst;
    HWND hParents;
};

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM param)
{
    cEditorSearch& search = *reinterpret_cast<cEditorSearch*>(param);
    char name[64];
    if (!GetClassNameA(window, name, sizeof(name)) || lstrcmpA(name, kEditorClassName) != 0) return TRUE;
    if (!search.hFirst) search.hFirst = window;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (search.nParent && process == search.nParent) {
        search.hParents = window;
        // FALSE stops EnumWindows: a match in the parent process is final, while hFirst is only
        // the fallback and the search goes on past it.
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND FindEditorWindow()
{
    cEditorSearch search = {ParentProcessOf(GetCurrentProcessId()), nullptr, nullptr};
    EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.hParents ? search.hParents : search.hFirst;
}

int SendTestEnd(HWND window)
{
    HWND editor = FindEditorWindow();
    if (!editor) return 0;
    COPYDATASTRUCT data;
    data.dwData = kTestEndData;
    data.cbData = 0;
    data.lpData = nullptr;
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(editor, WM_COPYDATA, (WPARAM)window, (LPARAM)&data,
                               SMTO_ABORTIFHUNG, kSendTimeoutMs, &result) != 0;
}
