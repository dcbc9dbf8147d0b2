// The main log as the sound tests read it back: its lines joined by "\n".
#pragma once
#include <string>

#include "tests/support/TempFolder.h"

inline std::string MainLogText(const char* path = "Report_Editor.txt")
{
    std::string text;
    for (unsigned char c : ReadAll(path))
        if (c != '\r') text += (char)c;
    return text;
}
