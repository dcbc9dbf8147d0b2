// The music preview manager.
#include "sound/BgmManager.h"

#include <cstring>

#include "base/Log.h"
#include "base/Path.h"

// Keeps a list of music entries and sends each play to the Ogg player or the MIDI player. Init
// takes the caller's two name tables and sizes m_Kinds to match, SetFile writes a name and a kind
// for an entry, and Play reads both back to choose the player and silence the other one. Init has
// to come first: until then SetFile, Play and MakePlayers return 1 and change nothing.
cBgmManager BgmManager;

int cBgmManager::InitDeferringPlayers(int slots, cOggName* oggNames, cMidiName* midiNames, int entries)
{
    // Has to be set before Init, whose CreateSlots swaps the -1 for the real count: 4 slots leave
    // 4 here for MakePlayers.
    m_nDeferredPlayers = -1;
    return Init(slots, oggNames, midiNames, entries);
}

int cBgmManager::MakePlayers()
{
    if (!m_bInit || m_nDeferredPlayers <= 0) return 1;
    const int n = m_nDeferredPlayers;
    // Cleared before the call, so later plays return at the test above and do not make the players
    // again.
    m_nDeferredPlayers = 0;
    return m_Vox.CreatePlayers(n);
}

int cBgmManager::Init(int slots, cOggName* oggNames, cMidiName* midiNames, int entries)
{
    // Set first, as CreateSlots does nothing while it is 0.
    m_bInit = 1;
    m_MidiList.Clear();
    int bound = m_Vox.Init();
    if (!bound) Report("m_Vox.Init失敗！");
    // Without the library the MIDI side still works: slots and entries are made all the same.
    CreateSlots(slots);
    m_lpOggNames = oggNames;
    m_lpMidiNames = midiNames;
    // With a table missing there are 0 kinds, so IsEntry refuses every index and a null table is
    // not indexed.
    m_Kinds.Reset(entries > 0 && oggNames && midiNames ? entries : 0);
    return bound;
}

int cBgmManager::CreateSlots(int n)
{
    if (!m_bInit) return 1;
    m_MidiList.Resize(n);
    // Deferred (-1 from InitDeferringPlayers): only the count is kept until MakePlayers.
    if (m_nDeferredPlayers) {
        m_nDeferredPlayers = n > 0 ? n : 0;
        m_Vox.CreatePlayers(0);
        return 1;
    }
    m_Vox.CreatePlayers(n);
    return 1;
}

int cBgmManager::SetFile(int entry, const char* path)
{
    if (!m_bInit) return 1;
    if (!IsEntry(entry)) return 0;
    // A path without extension, or one longer than an entry takes, empties the entry: a later
    // play must not play the file named before. (ChangeExt works in MAX_PATH bytes, which the
    // smaller table entry holds as well.)
    char ext[MAX_PATH];
    char name[MAX_PATH];
    bool usable = path && strlen(path) < MAX_PATH && GetExt(ext, path);
    bool midi = usable && (strcmp(ext, "mid") == 0 || strcmp(ext, "MID") == 0);
    if (midi && !ChangeExt(name, path, "mid")) usable = false;
    if (!usable) {
        m_lpOggNames[entry][0] = 0;
        m_lpMidiNames[entry][0] = 0;
        m_Kinds[entry] = kBgmOther;
        return 0;
    }
    if (midi) {
        strcpy(m_lpMidiNames[entry], name);
        m_Kinds[entry] = kBgmMidi;
        return 1;
    }
    if (strcmp(ext, "ogg") == 0 || strcmp(ext, "OGG") == 0) {
        strcpy(m_lpOggNames[entry], path);
        m_Kinds[entry] = kBgmOgg;
        return 1;
    }
    // An unknown extension goes into both tables, because Play then tries the Ogg player first and
    // the MIDI player second.
    strcpy(m_lpOggNames[entry], path);
    strcpy(m_lpMidiNames[entry], path);
    m_Kinds[entry] = kBgmOther;
    return 0;
}

int cBgmManager::Play(int slot, int entry, int loop, int pause, int force)
{
    if (!m_bInit || (entry == m_nCurrent && !force)) return 1;
    MakePlayers();
    m_nCurrent = entry;
    if (IsEntry(entry)) {
        const char* ogg = m_lpOggNames[entry];
        const char* midi = m_lpMidiNames[entry];
        switch (m_Kinds[entry]) {
        case kBgmOther:
            // The other kind is stopped only once the new one has started; when neither starts,
            // the code after the switch silences both.
            if (m_Vox.Play(slot, ogg, loop)) {
                m_MidiList.StopAll(pause);
                return 1;
            }
            if (m_MidiList.Play(slot, midi, loop)) {
                m_Vox.Stop();
                return 1;
            }
            break;
        case kBgmOgg:
            if (m_Vox.Play(slot, ogg, loop)) {
                m_MidiList.StopAll(0);
                return 1;
            }
            break;
        case kBgmMidi:
            if (m_MidiList.Play(slot, midi, loop)) {
                m_Vox.Stop();
                return 1;
            }
            break;
        }
    }
    // Reached by a failed play or an entry outside the table. With -1 here a valid entry that
    // failed is tried again next time, not taken as already playing.
    m_nCurrent = -1;
    m_Vox.Stop();
    m_MidiList.StopAll(0);
    return 0;
}

void cBgmManager::Stop()
{
    if (!m_bInit) return;
    m_MidiList.StopAll(0);
    m_Vox.Stop();
}

void cBgmManager::Release()
{
    if (!m_bInit) return;
    m_Vox.Release();
    m_nDeferredPlayers = 0;
    m_MidiList.Clear();
    m_nCurrent = -1;
    m_bInit = 0;
}

int cBgmManager::GetKind(int entry) const
{
    return IsEntry(entry) ? m_Kinds[entry] : -1;
}
