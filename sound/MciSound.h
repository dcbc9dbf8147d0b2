// cMciSound: sound-effect previews (WAV on "waveaudio", MIDI on "sequencer") through the media
// control interface. Each record holds one open device; a preview closes a record, opens the
// new file in it and plays it.
//
// A dialog previews a file with MciSound.PlayFile(window, 0, path, 0) and shows
// kSoundLoadFailedText (sound/SoundMessages.h) when it returns 0.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <memory>

// The report log's lines of a stop: the device's result in eight hex digits and the record,
// in one shape whether the device stopped or not.
constexpr char kMciStopDoneFormat[] = "Stop成功！ mr = %8x stop =%d";
constexpr char kMciStopFailedFormat[] = "Stop失敗！ mr = %8x stop =%d";

// One MCI open record with the names it was opened with.
struct cMciRecord {
    MCI_OPEN_PARMSA m_Open;
    char m_szType[16];
    char m_szElement[MAX_PATH];
};

class cMciSound {
public:
    cMciSound() {}
    ~cMciSound() { Release(); }
    cMciSound(const cMciSound&) = delete;
    cMciSound& operator=(const cMciSound&) = delete;

    void Init();
    void Release();
    // One record per name of the null-ended list, each opened on the device type; a name that
    // cannot be opened leaves its record empty. 0 when the records cannot be made.
    int Open(const char* deviceType, const char* const* names);
    // Opens path in record index on the device type; 0 when it cannot be opened.
    int ChangeSound(int index, const char* deviceType, const char* path);
    // Plays record index from position from (or on from where it stands when resume is set);
    // notify sends the end notification to window. 0 when the device does not play.
    int Play(HWND window, int index, int notify, int resume, int from);
    // pause 0 stops and rewinds, nonzero pauses.
    void Stop(int pause);
    void Close();
    // Plays a file chosen by its extension: "mid"/"MID" on "sequencer" with notification,
    // "wav"/"WAV" on "waveaudio". The caller's path is not changed. 1 on success; when a
    // device is missing or the file does not open or play, the main log says which.
    int PlayFile(HWND window, int index, const char* path, int from);

    int IsInitialised() const { return m_bInit; }
    int GetPlaying() const { return m_nPlaying; }
    int GetCount() const { return m_nCount; }
    // The record, null for an index outside the records.
    const cMciRecord* GetRecord(int index) const;

private:
    int IsIndex(int index) const { return index >= 0 && index < m_nCount; }
    int OpenRecord(int index, const char* deviceType, const char* path);
    void CloseRecord(int index);

    uint8_t m_bInit = 0;
    std::unique_ptr<cMciRecord[]> m_Records;
    int m_nPlaying = -1;
    int m_nCount = 0;
};

extern cMciSound MciSound;
