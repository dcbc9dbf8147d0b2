// Entry point: starts the logs. The rest of start-up comes with the later subsystems.
#include <windows.h>
#include <mmsystem.h>

#include "base/Log.h"
#include "base/Path.h"
#include "base/Record.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    timeBeginPeriod(1);
    SetReportLog(0, "EC_Editor.txt");
    char logPath[MAX_PATH] = "Report_Editor.txt";
    MakeFullPath(logPath);
    if (!CreateLog(logPath)) {
        timeEndPeriod(1);
        return 0;
    }
    Log("App : ver %s", "772");
    WriteSystemReport();
    SetFileVersion(kCurrentDataVersion, 0);
    timeEndPeriod(1);
    return 0;
}
