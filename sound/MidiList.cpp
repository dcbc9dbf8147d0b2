// The MIDI players of the sound manager.
#include "sound/MidiList.h"

#include <cstring>

#include "base/Path.h"

// Keeps owned raw pointers indexed by slot, so dropping or replacing one has to delete it here.
// Play silences and deletes the current players before it checks its arguments, so even a refused
// path or slot ends the sound that was playing.
void cMidiList::Resize(int n)
{
    if (n < 0) n = 0;
    for (int i = n; i < (int)m_Players.size(); i++) delete m_Players[i];
    m_Players.resize((size_t)n, nullptr);
}

void cMidiList::Clear()
{
    DeletePlayers();
    m_Players.clear();
}

void cMidiList::DeletePlayers()
{
    for (cMidiPlayer*& player : m_Players) {
        delete player;
        // Play can return after this with the slots still in place: a stale pointer would be
        // deleted a second time.
        player = nullptr;
    }
}

void cMidiList::StopAll(int pause)
{
    for (cMidiPlayer* player : m_Players)
        if (player) player->Stop(pause);
}

int cMidiList::Play(int slot, const char* path, int loop)
{
    StopAll(1);
    DeletePlayers();
    char ext[MAX_PATH];
    if (!path || !GetExt(ext, path) || strcmp(ext, "mid") != 0) return 0;
    if (slot < 0 || slot >= (int)m_Players.size()) return 0;
    cMidiPlayer* player = new cMidiPlayer(path);
    m_Players[slot] = player;
    if (!player->IsReady()) return 0;
    player->Play(loop);
    return 1;
}

cMidiPlayer* cMidiList::GetPlayer(int slot) const
{
    return slot >= 0 && slot < (int)m_Players.size() ? m_Players[slot] : nullptr;
}
