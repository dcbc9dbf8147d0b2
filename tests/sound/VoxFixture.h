// The recording stand-in of Vox.dll as the sound manager loads it: tests keep it loaded, read
// the calls it saw and make its CreateVox fail.
#pragma once
#include <windows.h>

#include <string>

#include "sound/Vox.h"

class cRecordingVox {
public:
    // Loads "RecordingVox.dll" and makes the binding load it in place of "Vox.dll".
    cRecordingVox()
    {
        m_hModule = LoadLibraryA("RecordingVox.dll");
        m_lpPrevious = VoxLibraryName;
        VoxLibraryName = "RecordingVox.dll";
        Reset(0);
    }
    ~cRecordingVox()
    {
        VoxLibraryName = m_lpPrevious;
        if (m_hModule) FreeLibrary(m_hModule);
    }
    bool Loaded() const { return m_hModule != nullptr; }
    std::string Calls() const
    {
        typedef const char* (*Get)();
        Get get = reinterpret_cast<Get>(reinterpret_cast<void*>(GetProcAddress(m_hModule, "RecordedVoxCalls")));
        return get ? get() : "?";
    }
    // Forgets the calls; failCreate makes CreateVox return null.
    void Reset(int failCreate)
    {
        typedef void (*ResetFunction)(int);
        ResetFunction reset = reinterpret_cast<ResetFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_hModule, "ResetRecordingVox")));
        if (reset) reset(failCreate);
    }

private:
    HMODULE m_hModule;
    const char* m_lpPrevious;
};
