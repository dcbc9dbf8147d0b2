// The main log as the sound tests read it back: its lines joined by "\n".
#pragma once
#include <string>

#include "sound/SoundMessages.h"
#include "tests/support/TempFolder.h"

// The whole log.
inline std::string WholeMainLogText(const char* path = "Report_Editor.txt")
{
    std::string text;
    for (unsigned char c : ReadAll(path))
        if (c != '\r') text += (char)c;
    return text;
}

// The log without the line of the limits the Ogg library's decoder processes run without, which
// a system that refuses some of them (Wine) gets at every load of the library: the test of those
// limits reads it (VoxDllDecoderLimitsTest.cpp).
inline std::string MainLogText(const char* path = "Report_Editor.txt")
{
    const std::string whole = WholeMainLogText(path), limits = std::string("Ogg ") + kDecoderLimitsLogText;
    std::string text;
    for (size_t at = 0, end; at < whole.size(); at = end + 1) {
        end = whole.find('\n', at);
        if (end == std::string::npos) end = whole.size();
        if (whole.compare(at, limits.size(), limits) != 0) text.append(whole, at, end + 1 - at);
    }
    return text;
}
