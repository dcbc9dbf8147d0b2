// cMidiList: the MIDI players of the sound manager, one per slot (null when a slot has none).
// It owns them; a play replaces every player by a new one for the file.
#pragma once
#include <vector>

#include "sound/MidiPlayer.h"

class cMidiList {
public:
    cMidiList() {}
    ~cMidiList() { Clear(); }
    cMidiList(const cMidiList&) = delete;
    cMidiList& operator=(const cMidiList&) = delete;

    // n slots: new ones empty, the players of dropped ones deleted.
    void Resize(int n);
    // Deletes every player and drops every slot.
    void Clear();
    void StopAll(int pause);
    // Pauses and deletes every player, then makes a player for path (extension exactly
    // "mid") in slot and starts it. 0 when the file is refused, does not load, or its stream
    // does not open; such a player stays in the slot until the next play.
    int Play(int slot, const char* path, int loop);

    int GetSlotCount() const { return (int)m_Players.size(); }
    // The slot's player, null when it has none or the slot does not exist.
    cMidiPlayer* GetPlayer(int slot) const;

private:
    void DeletePlayers();

    std::vector<cMidiPlayer*> m_Players;
};
