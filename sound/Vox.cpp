// The Ogg binding: "Vox.dll" loaded by name, its players made by "CreateVox".
#include "sound/Vox.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "base/Log.h"
#include "sound/SoundMessages.h"
#include "sound/Winmm.h"

const char* const kVoxInitFailedText = "oggの初期化に失敗！";
const char* VoxLibraryName = "Vox.dll";

namespace {
// The file each player last started, for the line of a failure the library reports from the
// player's thread.
std::mutex PlayedLock;
std::vector<std::pair<cVoxPlayer*, std::string>> Played;

void SetPlayed(cVoxPlayer* player, const char* path)
{
    std::lock_guard<std::mutex> lock(PlayedLock);
    for (auto it = Played.begin(); it != Played.end(); ++it)
        if (it->first == player) {
            Played.erase(it);
            break;
        }
    if (path) Played.emplace_back(player, path);
}

// Called from the library's thread: nothing may throw back into it.
void ReportFailure(cVoxPlayer* player, int failure)
{
    try {
        std::string path;
        {
            std::lock_guard<std::mutex> lock(PlayedLock);
            for (const auto& played : Played)
                if (played.first == player) path = played.second;
        }
        LogLine("Ogg %s Play %s", path.c_str(), VoxFailureLogText(failure));
    } catch (...) {
    }
}

// From the library's thread, once per load of the library: nothing here throws.
void ReportLimits(int missing)
{
    char text[512];
    VoxLimitsLogText(missing, text, sizeof(text));
    LogLine("Ogg %s", text);
}
}  // namespace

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
    // The library's word on failures, where it gives one.
    m_lpFailure = reinterpret_cast<VoxFailureFunction>(
        reinterpret_cast<void*>(GetProcAddress(m_hModule, "VoxFailure")));
    m_lpPlayFailure = reinterpret_cast<VoxFailureFunction>(
        reinterpret_cast<void*>(GetProcAddress(m_hModule, "VoxPlayFailure")));
    VoxSetFailureReportFunction setReport = reinterpret_cast<VoxSetFailureReportFunction>(
        reinterpret_cast<void*>(GetProcAddress(m_hModule, "VoxSetFailureReport")));
    if (setReport) setReport(ReportFailure);
    VoxSetLimitsReportFunction setLimitsReport = reinterpret_cast<VoxSetLimitsReportFunction>(
        reinterpret_cast<void*>(GetProcAddress(m_hModule, "VoxSetLimitsReport")));
    if (setLimitsReport) setLimitsReport(ReportLimits);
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
        SetPlayed(player, path);
        player->Play();
        // A play that started nothing (its decoder ended since the load, the device would not
        // open) is a failed play, which the library says where it can.
        const int failed = m_lpPlayFailure ? m_lpPlayFailure(player) : kVoxNoFailure;
        if (failed == kVoxNoFailure) {
            m_nPlaying = slot;
            return 1;
        }
        SetPlayed(player, nullptr);
        player->Unload();
        LogLine("Ogg %s Play %s", path, VoxFailureLogText(failed));
        m_nPlaying = -1;
        return 0;
    }
    // The dialog shows one text for every failure: the main log says which it was. The
    // library's reason, where it gives one, was found before the device was asked, but a sound
    // no device takes on a machine without one; a library that does not say why opens the file
    // once more to tell.
    const int failure = m_lpFailure ? m_lpFailure(player) : kVoxNoFailure;
    const bool named = failure != kVoxNoFailure && failure != kVoxUnplayable;
    const char* why = named                          ? VoxFailureLogText(failure)
                      : !Winmm().WaveOutDevices()    ? kNoOutputDeviceLogText
                      : m_lpFailure                  ? VoxFailureLogText(failure)
                      : player->Open(path)           ? kUnplayableLogText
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
        if (player) {
            player->Release();
            SetPlayed(player, nullptr);
        }
    m_Players.clear();
    m_nPlaying = -1;
}

int cVox::Release()
{
    ReleasePlayers();
    m_lpCreate = nullptr;
    m_lpFailure = nullptr;
    m_lpPlayFailure = nullptr;
    if (!m_hModule) return 0;
    int result = FreeLibrary(m_hModule) ? 1 : 0;
    m_hModule = nullptr;
    return result;
}
