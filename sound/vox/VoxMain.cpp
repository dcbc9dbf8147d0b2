// The library's exports: a new player object, null when none can be made; why a player's last
// Load or Open failed, or the sound it opened ended before its time; and the function a
// failure that ends a playing sound is reported to.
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

extern "C" __declspec(dllexport) void VoxSetFailureReport(VoxFailureReport report)
{
    FailureReport = report;
}
