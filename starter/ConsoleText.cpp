// Console output of the starter tools.
#include "starter/ConsoleText.h"

#include <io.h>

#include <vector>

// Prints text to a console or a redirected stream, converting it only for the console. The
// conversion goes through UTF-16. When a size query fails, the text comes back unconverted.
cStr ToCodePage(const char* text, UINT from, UINT to)
{
    if (!text || !*text || from == to) return cStr(text ? text : "");
    const int wide = MultiByteToWideChar(from, 0, text, -1, nullptr, 0);
    if (wide <= 0) return cStr(text);
    // The length of -1 makes the counts include the terminator, so the buffers have room for it.
    std::vector<WCHAR> unicode((size_t)wide);
    MultiByteToWideChar(from, 0, text, -1, unicode.data(), wide);
    const int bytes = WideCharToMultiByte(to, 0, unicode.data(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return cStr(text);
    std::vector<char> out((size_t)bytes);
    WideCharToMultiByte(to, 0, unicode.data(), -1, out.data(), bytes, nullptr, nullptr);
    return cStr(out.data());
}

void WriteStdText(FILE* stream, const char* text)
{
    // What the stream holds goes first, so the order of the lines is kept.
    fflush(stream);
    HANDLE handle = (HANDLE)_get_osfhandle(_fileno(stream));
    DWORD mode = 0;
    // GetConsoleMode fails for a file or a pipe, so redirected output goes to fputs, as does text
    // the console write refused.
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        const UINT console = GetConsoleOutputCP();
        const cStr shown = ToCodePage(text, CP_ACP, console ? console : GetACP());
        DWORD written = 0;
        if (WriteConsoleA(handle, shown.GetStr(), (DWORD)shown.size(), &written, nullptr)) return;
    }
    fputs(text, stream);
}
