// cVox: the binding of the Ogg Vorbis library "Vox.dll", loaded at run time, with one
// player per slot. A library that is missing or makes no players leaves the binding
// without players: Ogg plays then fail, and nothing else is affected.
#pragma once
#include <windows.h>

#include <vector>

#include "sound/VoxPlayer.h"

extern const char* const kVoxInitFailedText;  // "oggの初期化に失敗！"
// The library loaded by cVox::Init: "Vox.dll"; tests load stand-ins of their own.
extern const char* VoxLibraryName;

class cVox {
public:
    cVox() {}
    ~cVox() { Release(); }
    cVox(const cVox&) = delete;
    cVox& operator=(const cVox&) = delete;

    // Loads the library and finds "CreateVox"; 0, with the message to the user, when either
    // fails.
    int Init();
    // Makes n players (the old ones are released); 0 when the library is not bound or does
    // not make them, which leaves no players.
    int CreatePlayers(int n);
    // Stops what plays and plays path in slot; 0 when the slot has no player, the file does
    // not load or its play starts nothing (the main log then says why: no output device, what
    // the library found the file to be, a sound the device does not take, how the library's
    // decoder failed, a device that did not open). A sound that a failure of the decoder ends
    // while it plays gets its line in the main log too.
    int Play(int slot, const char* path, int loop);
    void Stop();
    // Releases the players and frees the library; the system's result of freeing it, 0 when
    // none was loaded.
    int Release();

    int GetPlayerCount() const { return (int)m_Players.size(); }
    // The slot's player, null when the slot has none.
    cVoxPlayer* GetPlayer(int slot) const
    {
        return slot >= 0 && slot < (int)m_Players.size() ? m_Players[slot] : nullptr;
    }
    int GetPlayingSlot() const { return m_nPlaying; }

private:
    void ReleasePlayers();

    std::vector<cVoxPlayer*> m_Players;
    int m_nPlaying = -1;
    HMODULE m_hModule = nullptr;
    CreateVoxFunction m_lpCreate = nullptr;
    VoxFailureFunction m_lpFailure = nullptr;  // null for a library without the export
    VoxFailureFunction m_lpPlayFailure = nullptr;  // "VoxPlayFailure", likewise
};
