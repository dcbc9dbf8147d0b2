// The Ogg binding: "Vox.dll" loaded by name, its players made by "CreateVox".
#include "sound/Vox.h"

#include "base/Log.h"
#include "sound/SoundMessages.h"
#include "sound/Winmm.h"

const char* const kVoxInitFailedText = "oggの初期化に失敗！";
const char* VoxLibraryName = "Vox.dll";

int cVox::Init()
{
    if (!m_hModule) m_hModule = LoadLibraryA(VoxLibraryName);
    m_lpCreate = m_hModule ? reinterpret_cast<CreateVoxFunction>(
                                 reinterpret_cast<void*>(GetProcAddress(m_hModule, "CreateVox")))
                           : nullptr;
    if (!m_lpCreate) {
        SoundErrorBox(kVoxInitFailedText);
        return 0;
    }
    return 1;
}

int cVox::CreatePlayers(int n)
{
    ReleasePlayers();
    if (!m_lpCreate || n <= 0) return m_lpCreate ? 1 : 0;
    for (int i = 0; i < n; i++) {
        cVoxPlayer* player = m_lpCreate();
        if (!player) {
            // A library that makes no players is as good as none: Ogg plays fail from now on.
            Log("CreateVox失敗！ %s", VoxLibraryName);
            ReleasePlayers();
            SoundErrorBox(kVoxInitFailedText);
            return 0;
        }
        m_Players.push_back(player);
    }
    return 1;
}

int cVox::Play(int slot, const char* path, int loop)
{
    if (!path || !*path) return 0;
    if (slot < 0 || slot >= (int)m_Players.size()) return 0;
    Stop();
    cVoxPlayer* player = m_Players[slot];
    player->Unload();
    if (player->Load(path)) {
        player->SetLoop(loop ? kVoxLoopEndless : 0);
        player->Play();
        m_nPlaying = slot;
        return 1;
    }
    // The dialog shows one text for every failure: the main log says which it was.
    const char* why = !Winmm().WaveOutDevices() ? kNoOutputDeviceLogText
                      : player->Open(path)      ? kUnplayableLogText
                                                : kUnreadableLogText;
    player->Unload();
    LogLine("Ogg %s Load %s", path, why);
    m_nPlaying = -1;
    return 0;
}

void cVox::Stop()
{
    if (m_nPlaying < 0) return;
    if (m_nPlaying < (int)m_Players.size()) m_Players[m_nPlaying]->Stop();
    m_nPlaying = -1;
}

void cVox::ReleasePlayers()
{
    for (cVoxPlayer* player : m_Players)
        if (player) player->Release();
    m_Players.clear();
    m_nPlaying = -1;
}

int cVox::Release()
{
    ReleasePlayers();
    m_lpCreate = nullptr;
    if (!m_hModule) return 0;
    int result = FreeLibrary(m_hModule) ? 1 : 0;
    m_hModule = nullptr;
    return result;
}
