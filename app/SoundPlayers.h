// How start-up reaches the sound players: the preview players register their start and
// release here, so the shell starts them without depending on them. With none registered
// the editor runs silent.
#pragma once

struct cSoundPlayerHooks {
    // BgmManager with one slot ("bgm\Free.ogg", "bgm\Free.mid"); its failures are its own.
    void (*StartBgm)();
    // MciSound on "waveaudio" with "wave\free.wav"; 0 when its device table cannot be made.
    int (*StartMci)();
    void (*ReleaseMci)();
    void (*ReleaseBgm)();
    // The players' decoder processes, made once the editor's window is drawn (none: made by
    // StartBgm).
    void (*MakePlayers)();
};

// Installs hooks (null: none); returns the previous ones.
const cSoundPlayerHooks* SetSoundPlayerHooks(const cSoundPlayerHooks* hooks);
// 0 only when the MCI player could not be started.
int StartSoundPlayers();
void ReleaseSoundPlayers();
// What StartSoundPlayers left for after the editor's first paint.
void MakeSoundPlayers();
