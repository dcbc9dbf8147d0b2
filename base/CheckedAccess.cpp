// Failure path of cVec<T>::At and cList<T>::At.
#include "base/CheckedAccess.h"

#include "base/Log.h"
#include "base/MainWindowHandle.h"
#include "base/Str.h"

// With no main window it only logs and returns. FailClose posts its message, so the failed access
// carries on before the window sees it, while DestroyWindow acts before this returns.
void ReportBadIndex(char kind, int index, int size, int elementSize, eFailForm form)
{
    cStr message;
    message.Format(kind == 'L' ? "err L[%d] ( %d , %d )" : "err V[%d] ( %d , %d )", index, size,
                   elementSize);
    Report(message.GetStr());
    Log("%s", message.GetStr());
    if (!MainWindowHandle) return;
    if (form == FailClose)
        PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
    else
        DestroyWindow(MainWindowHandle);
}
