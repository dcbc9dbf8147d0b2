// The marks of files that belong to the process writing them.
#include "base/WriterMark.h"

#include <cstdio>
#include <cstring>

namespace {
const char* const kMarkFormat = "%s-%lu-%u";
}  // namespace

cStr WriterMachineName()
{
    char name[MAX_COMPUTERNAME_LENGTH + 1] = "";
    DWORD size = sizeof(name);
    if (!GetComputerNameA(name, &size)) name[0] = '\0';
    cStr out;
    for (const char* c = name; *c; c++) {
        const bool plain = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '-';
        out += plain ? *c : '_';
    }
    return out.empty() ? cStr("_") : out;
}

cStr WriterMark(unsigned n)
{
    return FormatStr(kMarkFormat, WriterMachineName().GetStr(), (unsigned long)GetCurrentProcessId(), n);
}

DWORD WriterOfMark(const char* text, size_t length)
{
    // A NUL inside the text would end it early for strncmp and sscanf, which would then judge only
    // the front part.
    if (!text || memchr(text, 0, length)) return 0;
    const cStr mark(text, length);
    const cStr machine = WriterMachineName();
    const cStr prefix = machine + "-";
    if (strncmp(mark.GetStr(), prefix.GetStr(), prefix.size()) != 0) return 0;
    unsigned long process = 0;
    unsigned number = 0;
    char tail = 0;
    // The %c matches only when something follows the second number, so a tail makes the count 3.
    if (sscanf(mark.GetStr() + prefix.size(), "%lu-%u%c", &process, &number, &tail) != 2) return 0;
    // Writing the mark again refuses spellings that sscanf lets through: "PC-0012-3" reads as 12
    // and 3 but comes back as "PC-12-3".
    if (FormatStr(kMarkFormat, machine.GetStr(), process, number) != mark) return 0;
    return (DWORD)process;
}

int WriterEnded(DWORD id)
{
    if (id == GetCurrentProcessId()) return 1;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    // An id of 0 is refused with this same error and so counts as ended; callers must sort out
    // WriterOfMark's 0 first.
    if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
    const int ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}
