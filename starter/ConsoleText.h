// Console output of the starter tools. Their texts are in the program's code page (932): a
// console is given them in its own output code page through WriteConsoleA, since the C
// runtime hands a console each byte as a character of its own (a Japanese folder came out as
// mojibake); redirected output gets the bytes as they are, as the project's files hold them.
#pragma once
#include <windows.h>

#include <cstdio>

#include "base/Str.h"

// The text of code page from in code page to; characters the target lacks become '?'.
cStr ToCodePage(const char* text, UINT from, UINT to);
// Writes the text to stdout or stderr.
void WriteStdText(FILE* stream, const char* text);
