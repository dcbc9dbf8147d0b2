// The preview players' start-up tables and calls.
#include "sound/SoundStart.h"

#include "sound/BgmManager.h"
#include "sound/MciSound.h"

namespace {
cOggName OggNames[1] = {"bgm\\Free.ogg"};
cMidiName MidiNames[1] = {"bgm\\Free.mid"};
// Open receives this table without a count; a null pointer closes it.
const char* const WaveNames[] = {"wave\\free.wav", nullptr};
}  // namespace

void StartBgmManager()
{
    // The entry count is a literal and has to agree with the length of both name tables.
    BgmManager.InitDeferringPlayers(1, OggNames, MidiNames, 1);
}

void MakeBgmPlayers()
{
    BgmManager.MakePlayers();
}

int StartMciSound()
{
    MciSound.Init();
    return MciSound.Open("waveaudio", WaveNames);
}

void ReleaseMciSound()
{
    MciSound.Release();
}

void ReleaseBgmManager()
{
    BgmManager.Release();
}
