// Reading the stage path from the command line.
#include "game/GameArgs.h"

#include <cstring>

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The first character after the program name, quoted or not.
const char* SkipProgramName(const char* p)
{
    if (*p == '"') {
        p++;
        while (*p && *p != '"') p++;
        if (*p == '"') p++;
    } else {
        while (*p && !IsBlank(*p)) p++;
    }
    return p;
}
}  // namespace

cStr StageArgument(const char* commandLine)
{
    if (!commandLine) return cStr();
    // A quote is never a Shift-JIS trail byte, so the bytes can be scanned one by one.
    const char* p = SkipProgramName(commandLine);
    while (IsBlank(*p)) p++;
    const char* end = p + strlen(p);
    while (end > p && IsBlank(end[-1])) end--;
    if (end - p >= 1 && *p == '"') {
        p++;
        if (end > p && end[-1] == '"') end--;
    }
    return cStr(p, (size_t)(end - p));
}
