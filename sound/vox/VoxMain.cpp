// The library's exports: a new player object, null when none can be made; why a player's last
// Load or Open failed, or the sound it opened ended before its time; why its last Play started
// nothing; the functions a failure that ends a playing sound and the limits a decoder process
// runs without are reported to; whether a player's decoder process is ready, and the limits it
// runs under; a shorter cap on a wait for a decoder's answer (for the tests). No C++ exception
// leaves them: what they call throws none.
#include <new>

#include "sound/vox/DecoderHost.h"
#include "sound/vox/DecoderPatience.h"
#include "sound/vox/OggPlayer.h"
#include "sound/vox/WavePlayback.h"

extern "C" __declspec(dllexport) cVoxPlayer* CreateVox()
{
    return new (std::nothrow) cOggPlayer();
}

extern "C" __declspec(dllexport) int VoxFailure(cVoxPlayer* player)
{
    return player ? static_cast<cOggPlayer*>(player)->Failure() : kVoxNoFailure;
}

extern "C" __declspec(dllexport) int VoxPlayFailure(cVoxPlayer* player)
{
    return player ? static_cast<cOggPlayer*>(player)->PlayFailure() : kVoxNoFailure;
}

extern "C" __declspec(dllexport) void VoxSetFailureReport(VoxFailureReport report)
{
    FailureReport = report;
}

extern "C" __declspec(dllexport) int VoxDecoderReady(cVoxPlayer* player)
{
    return player && static_cast<cOggPlayer*>(player)->DecoderReady() ? 1 : 0;
}

extern "C" __declspec(dllexport) void VoxSetLimitsReport(VoxLimitsReport report)
{
    LimitsReport = report;
}

extern "C" __declspec(dllexport) int VoxDecoderLimits(cVoxPlayer* player)
{
    return player ? static_cast<cOggPlayer*>(player)->DecoderLimits() : -1;
}

extern "C" __declspec(dllexport) void VoxShortenAnswerCap(unsigned ms)
{
    ShortenDecoderAnswerCap(ms);
}
