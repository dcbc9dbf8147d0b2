/*
 * Finds a failed save in the main log by rebuilding the expected line from the file name and the
 * error's system text and searching for it.
 */
#include "tests/support/SaveFailureLog.h"

#include "base/SystemError.h"
#include "tests/support/TempFolder.h"

std::string LogText(const std::string& log)
{
    const std::vector<unsigned char> bytes = ReadAll(log);
    return std::string(bytes.begin(), bytes.end());
}

bool LoggedSaveFailure(const std::string& log, const std::string& file, DWORD error)
{
    const std::string line = file + " の保存に失敗しました！ " + SystemErrorText(error).GetStr();
    return LogText(log).find(line) != std::string::npos;
}
