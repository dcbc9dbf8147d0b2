// The library's one export: a new player object, null when none can be made.
#include <new>

#include "sound/vox/OggPlayer.h"

extern "C" __declspec(dllexport) cVoxPlayer* CreateVox()
{
    return new (std::nothrow) cOggPlayer();
}
