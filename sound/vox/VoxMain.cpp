// The library's exports: a new player object, null when none can be made; why a player's last
// Load or Open failed, or the sound it opened ended before its time; why its last Play started
// nothing; the function a failure that ends a playing sound is reported to; and whether a
// player's decoder process is ready.
#include <new>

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
