// cBgmManager: music previews. An entry names a file, Ogg Vorbis (played through the Ogg
// library) or a Standard MIDI File (played by the program's own MIDI player); a slot plays
// one entry at a time, and at most one kind of player sounds after a play.
//
// A dialog previews a file with BgmManager.SetFile(0, path) and BgmManager.Play(0, 0, 1, 0, 1),
// shows kSoundLoadFailedText (sound/SoundMessages.h) when the play returns 0, and calls
// BgmManager.Stop() when it closes.
#pragma once
#include <windows.h>

#include "base/Vec.h"
#include "sound/MidiList.h"
#include "sound/Vox.h"

const int kOggNameSize = 260;
const int kMidiNameSize = 264;
typedef char cOggName[kOggNameSize];
typedef char cMidiName[kMidiNameSize];

// The kind of an entry's file, by its extension.
enum eBgmKind { kBgmOther = 0, kBgmOgg = 1, kBgmMidi = 2 };

class cBgmManager {
public:
    cBgmManager() {}
    ~cBgmManager() { Release(); }
    cBgmManager(const cBgmManager&) = delete;
    cBgmManager& operator=(const cBgmManager&) = delete;

    // slots players; entries names in each table (owned by the caller). 0 when the Ogg library
    // was not bound: MIDI previews still play then.
    int Init(int slots, cOggName* oggNames, cMidiName* midiNames, int entries);
    // As Init, but the slots' Ogg players, each of which starts a decoder process, are made
    // by MakePlayers or by the first play: the editor's start makes them once it is drawn.
    int InitDeferringPlayers(int slots, cOggName* oggNames, cMidiName* midiNames, int entries);
    // Makes the Ogg players that InitDeferringPlayers left; 1 when there are none to make.
    int MakePlayers();
    int CreateSlots(int n);
    // Registers the file of an entry: 1 for an Ogg Vorbis or MIDI file by its extension
    // ("ogg", "OGG", "mid", "MID"), 0 otherwise. A path without extension or one that does not
    // fit a name table entry empties the entry.
    int SetFile(int entry, const char* path);
    // Plays an entry in a slot; 1 on success or when the entry already plays and force is 0.
    // pause is passed to the MIDI players' stop when an entry of another kind plays Ogg.
    int Play(int slot, int entry, int loop, int pause, int force);
    void Stop();
    void Release();

    int IsInitialised() const { return m_bInit; }
    int GetCurrentEntry() const { return m_nCurrent; }
    // The entry's kind, -1 for an entry that does not exist.
    int GetKind(int entry) const;
    cVox& GetVox() { return m_Vox; }
    cMidiList& GetMidiList() { return m_MidiList; }

private:
    int IsEntry(int entry) const { return entry >= 0 && entry < m_Kinds.Size(); }

    int m_bInit = 0;
    // Ogg players still to make (InitDeferringPlayers), 0 once made.
    int m_nDeferredPlayers = 0;
    cVox m_Vox;
    cOggName* m_lpOggNames = nullptr;
    cMidiList m_MidiList;
    cMidiName* m_lpMidiNames = nullptr;
    int m_nCurrent = -1;
    cVec<int> m_Kinds;
};

extern cBgmManager BgmManager;
