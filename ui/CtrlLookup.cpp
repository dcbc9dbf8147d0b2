// The failure path of control lookups.
#include "ui/CtrlLookup.h"

#include "base/MainWindowHandle.h"

void ReportMissingCtrl(unsigned id)
{
    DebugErrorBox("コントロールID 【%u】 が見つかりません！", id);
    if (MainWindowHandle) DestroyWindow(MainWindowHandle);
}
