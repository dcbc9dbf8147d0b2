// The report of a failed save.
#include "data/SaveFailure.h"

#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "base/Str.h"
#include "base/SystemError.h"

// One format serves both the log line and the error box, and a single failure is reported as a
// list of one, so both entry points share the same loop.
const char* const kSaveFailureFormat = "%s の保存に失敗しました！";

void LogSaveFailure(const char* path, DWORD error)
{
    // The finished text is passed as an argument, so a percent sign in a path is not read as a
    // format.
    Log("%s %s", FormatStr(kSaveFailureFormat, path ? path : "").GetStr(), SystemErrorText(error).GetStr());
}

void TellSaveFailures(const cVec<cFailedSave>& failed, HWND owner)
{
    if (failed.empty()) return;
    cStr paths;
    for (const cFailedSave& save : failed) {
        LogSaveFailure(save.m_lpPath, save.m_nError);
        // The break precedes a path only once there is text: "a" and "b" give two lines, and the
        // message follows "b" directly.
        if (!paths.empty()) paths += "\n";
        paths += save.m_lpPath ? save.m_lpPath : "";
    }
    ErrorBoxOwner(owner ? owner : GetActiveWindow(), kSaveFailureFormat, paths.GetStr());
}

void TellSaveFailure(const char* path, DWORD error, HWND owner)
{
    cVec<cFailedSave> failed;
    failed.push_back(cFailedSave{path, error});
    TellSaveFailures(failed, owner);
}
