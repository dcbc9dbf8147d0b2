// The system's error texts.
#include "base/SystemError.h"

cStr SystemErrorText(DWORD code)
{
    char text[512] = "";
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof(text), nullptr);
    cStr line;
    for (DWORD i = 0; i < length && text[i]; i++) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // In "\r\n" the CR adds a space and the LF finds it there, so a run of breaks becomes
            // one space. Breaks at the start add nothing, and the loop below drops the space left
            // by a final break.
            if (!line.empty() && line.back() != ' ') line += ' ';
            continue;
        }
        line += c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty()) return FormatStr("(%lu)", (unsigned long)code);
    return FormatStr("%s (%lu)", line.GetStr(), (unsigned long)code);
}
