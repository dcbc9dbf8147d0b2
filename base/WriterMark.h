// Files named after the process that writes them carry its mark, "MACHINE-PROCESS-N": the
// machine's name, the writing process's id and a number of that process's own. A file whose
// mark names this machine and a process that has ended was left by a writer that never
// finished; one of another machine sharing the folder, whose processes cannot be seen from
// here, is never taken for that.
#pragma once
#include <windows.h>

#include <cstddef>

#include "base/Str.h"

// The machine's name as marks carry it: the computer name, each character but letters, digits
// and '-' as '_' ("_" for no name).
cStr WriterMachineName();
// This process's mark with the number n.
cStr WriterMark(unsigned n);
// The process that text (length bytes) names when it is exactly a mark of this machine as
// WriterMark writes it (no other digits, case or tail); 0 for any other text.
DWORD WriterOfMark(const char* text, size_t length);
// Whether the process of this id has ended (or never was). This process counts as ended: its
// callers look at what writers left only while it writes nothing itself. A process that cannot
// be opened for another reason than that there is none counts as running.
int WriterEnded(DWORD process);
