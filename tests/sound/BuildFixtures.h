// Files the build makes beside the sound test programs: the short tune and the tone fixtures.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

// The file's bytes, empty when the build made none of that name.
inline std::vector<unsigned char> ReadBuildFixture(const std::string& name)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n < MAX_PATH ? n : 0);
    return ReadAll(folder.substr(0, folder.rfind('\\') + 1) + name);
}

// ToneRATE-CHANNELS.ogg: half a second, each channel a tone of its own (ToneFixtures.h).
inline std::vector<unsigned char> ToneOgg(int rate, int channels)
{
    return ReadBuildFixture("Tone" + std::to_string(rate) + "-" + std::to_string(channels) + ".ogg");
}
