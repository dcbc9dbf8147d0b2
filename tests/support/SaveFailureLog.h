// The main log's line of a failed save, as the tests of each save look for it.
#pragma once
#include <windows.h>

#include <string>

// The main log's text (path as given to CreateLog); empty when it cannot be read.
std::string LogText(const std::string& log);
// Whether the main log holds the line of a failed save of file: the message the user is
// told, "file の保存に失敗しました！", and beside it the system's text for error with its code.
bool LoggedSaveFailure(const std::string& log, const std::string& file, DWORD error);
