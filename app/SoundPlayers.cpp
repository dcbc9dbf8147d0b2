// The sound players' start and release through their registered hooks.
#include "app/SoundPlayers.h"

// Passes each call on to one installed hook table, held by pointer and not copied, so the table
// must outlive its installation; absent hooks are skipped.
static const cSoundPlayerHooks* Hooks = nullptr;

const cSoundPlayerHooks* SetSoundPlayerHooks(const cSoundPlayerHooks* hooks)
{
    const cSoundPlayerHooks* previous = Hooks;
    Hooks = hooks;
    return previous;
}

int StartSoundPlayers()
{
    if (!Hooks) return 1;
    if (Hooks->StartBgm) Hooks->StartBgm();
    // BGM has no say in the result; an absent MCI hook counts as started.
    return Hooks->StartMci ? Hooks->StartMci() : 1;
}

void MakeSoundPlayers()
{
    if (Hooks && Hooks->MakePlayers) Hooks->MakePlayers();
}

void ReleaseSoundPlayers()
{
    if (!Hooks) return;
    // Releases in the reverse of the start order.
    if (Hooks->ReleaseMci) Hooks->ReleaseMci();
    if (Hooks->ReleaseBgm) Hooks->ReleaseBgm();
}
