// Sound-effect previews through the media control interface.
#include "sound/MciSound.h"

#include <cstring>
#include <new>

#include "base/Log.h"
#include "base/Path.h"
#include "sound/SoundMessages.h"
#include "sound/Winmm.h"

// Plays sound files through MCI, with one open device per record and one sounding record at a
// time. PlayFile picks the device type by extension, ChangeSound stops the current sound and
// reopens the record on the new file, and Play starts it. m_nPlaying is the index of the record
// last started, or -1 after a stop; a device id of 0 marks an empty record. Init has to come
// first, and Open has to make the records before PlayFile can use an index.
cMciSound MciSound;

namespace {
const char* const kWaveDevice = "waveaudio";
const char* const kSequencerDevice = "sequencer";

// Every command gets a parameter block: some devices refuse a null one.
MCIERROR Command(MCIDEVICEID device, UINT message, DWORD flags)
{
    // The block names no callback window, so flags must not contain MCI_NOTIFY; the callers here
    // pass 0.
    MCI_GENERIC_PARMS params;
    memset(&params, 0, sizeof(params));
    return Winmm().MciCommand(device, message, flags, reinterpret_cast<DWORD_PTR>(&params));
}

// MCI resolves relative names against the current folder as the process last set it.
void RefreshCurrentFolder()
{
    char folder[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(sizeof(folder), folder);
    // The call returns 0 on failure and the needed size when the buffer is too small, so only a
    // complete path is set again.
    if (n && n < sizeof(folder)) SetCurrentDirectoryA(folder);
}
}  // namespace

void cMciSound::Init()
{
    m_bInit = 1;
    m_nPlaying = -1;
}

void cMciSound::Release()
{
    // Comes before the flag is cleared, as Close does nothing once m_bInit is 0.
    Close();
    m_bInit = 0;
}

const cMciRecord* cMciSound::GetRecord(int index) const
{
    // The pointer is good until Open or Close drops the array.
    return IsIndex(index) ? &m_Records[index] : nullptr;
}

int cMciSound::Open(const char* deviceType, const char* const* names)
{
    if (!m_bInit) return 1;
    Close();
    RefreshCurrentFolder();
    int count = 0;
    while (names && names[count]) count++;
    // At least one record is allocated, so an empty list gives an array too, with m_nCount 0.
    m_Records.reset(new (std::nothrow) cMciRecord[count > 0 ? count : 1]);
    if (!m_Records) return 0;
    memset(m_Records.get(), 0, sizeof(cMciRecord) * (count > 0 ? count : 1));
    m_nCount = count;
    m_nPlaying = -1;
    for (int i = 0; i < count; i++) OpenRecord(i, deviceType, names[i]);
    return 1;
}

// Fills the record with copies of the names and opens it; an empty record on failure.
int cMciSound::OpenRecord(int index, const char* deviceType, const char* path)
{
    cMciRecord& record = m_Records[index];
    memset(&record, 0, sizeof(record));
    if (!deviceType || !path || strlen(deviceType) >= sizeof(record.m_szType) ||
        strlen(path) >= sizeof(record.m_szElement))
        return 0;
    strcpy(record.m_szType, deviceType);
    strcpy(record.m_szElement, path);
    // Both pointers lead into the record's own arrays, so a copied or moved record would still
    // point at the old place.
    record.m_Open.lpstrDeviceType = record.m_szType;
    record.m_Open.lpstrElementName = record.m_szElement;
    MCIERROR r = Winmm().MciCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                    reinterpret_cast<DWORD_PTR>(&record.m_Open));
    if (r || !record.m_Open.wDeviceID) {
        memset(&record, 0, sizeof(record));
        return 0;
    }
    return 1;
}

void cMciSound::CloseRecord(int index)
{
    cMciRecord& record = m_Records[index];
    if (!record.m_Open.wDeviceID) return;
    MCIERROR r = Command(record.m_Open.wDeviceID, MCI_CLOSE, 0);
    if (r) ReportF("MCI_CLOSE失敗！ %d", index);
    // Emptied even when the close failed, so the id is not used again.
    memset(&record, 0, sizeof(record));
}

int cMciSound::ChangeSound(int index, const char* deviceType, const char* path)
{
    if (!m_bInit) return 1;
    if (!IsIndex(index)) return 0;
    RefreshCurrentFolder();
    // Needs the old device id, so it comes before the closing. It stops whichever record plays,
    // not just this one.
    Stop(0);
    if (deviceType && strcmp(deviceType, kSequencerDevice) == 0) {
        // The sequencer plays one file at a time: every record lets its device go.
        for (int i = 0; i < m_nCount; i++) CloseRecord(i);
    } else {
        CloseRecord(index);
    }
    // The old file is already closed here: a failure leaves the record empty, and Play on it
    // returns 0.
    if (!OpenRecord(index, deviceType, path)) {
        ReportF("ChangeSound失敗！ %s", path ? path : "");
        return 0;
    }
    return 1;
}

int cMciSound::Play(HWND window, int index, int notify, int resume, int from)
{
    if (!m_bInit) return 1;
    if (!IsIndex(index)) return 0;
    // Rewinds the sound still playing. One paused by Stop(1) has already set m_nPlaying to -1, so
    // it skips this and resume can go on from its position.
    if (m_nPlaying >= 0) Stop(0);
    MCIDEVICEID device = m_Records[index].m_Open.wDeviceID;
    if (!device) return 0;
    MCI_PLAY_PARMS play;
    memset(&play, 0, sizeof(play));
    DWORD flags = 0;
    if (notify) {
        play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
        flags |= MCI_NOTIFY;
    }
    // Without MCI_FROM the device plays on from its current position.
    if (!resume) {
        play.dwFrom = (DWORD)from;
        flags |= MCI_FROM;
    }
    MCIERROR r = Winmm().MciCommand(device, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play));
    if (r) {
        ReportF("MCI_PLAY失敗！ mr = %8lx play =%d", (unsigned long)r, index);
        char text[256];
        Winmm().ErrorText(r, text, sizeof(text));
        Log("Mci %s Play %s", m_Records[index].m_szElement, text);
        return 0;
    }
    m_nPlaying = index;
    return 1;
}

void cMciSound::Stop(int pause)
{
    if (!m_bInit || m_nPlaying < 0) return;
    MCIDEVICEID device = IsIndex(m_nPlaying) ? m_Records[m_nPlaying].m_Open.wDeviceID : 0;
    if (device) {
        if (!pause) {
            MCIERROR r = Command(device, MCI_STOP, 0);
            if (r)
                ReportF(kMciStopFailedFormat, (unsigned)r, m_nPlaying);
            else
                ReportF(kMciStopDoneFormat, 0u, m_nPlaying);
            // A stop alone does not rewind; the seek makes a later resume begin at the start.
            MCI_SEEK_PARMS seek;
            memset(&seek, 0, sizeof(seek));
            Winmm().MciCommand(device, MCI_SEEK, MCI_SEEK_TO_START, reinterpret_cast<DWORD_PTR>(&seek));
        } else {
            Command(device, MCI_PAUSE, 0);
        }
    }
    m_nPlaying = -1;
}

void cMciSound::Close()
{
    if (!m_bInit) return;
    // The device ids live in the array, so the devices are closed before it is freed.
    for (int i = 0; i < m_nCount; i++) CloseRecord(i);
    m_Records.reset();
    m_nCount = 0;
    m_nPlaying = -1;
}

int cMciSound::PlayFile(HWND window, int index, const char* path, int from)
{
    if (!m_bInit) return 1;
    char ext[MAX_PATH];
    if (!path || !GetExt(ext, path) || strlen(path) >= MAX_PATH) return 0;
    char name[MAX_PATH];
    strcpy(name, path);
    const char* device;
    int notify;
    UINT devices;
    if (strcmp(ext, "mid") == 0 || strcmp(ext, "MID") == 0) {
        if (!ChangeExt(name, path, "mid")) return 0;
        device = kSequencerDevice;
        notify = 1;
        // Only counted here. ChangeSound runs after the count is checked, so with no device the
        // current sound and the records stay as they are.
        devices = Winmm().MidiOutDevices();
    } else if (strcmp(ext, "wav") == 0 || strcmp(ext, "WAV") == 0) {
        device = kWaveDevice;
        notify = 0;
        devices = Winmm().WaveOutDevices();
    } else {
        return 0;
    }
    // Without an output device a play would be reported as started and never heard.
    // The dialog shows one text for every failure: the main log says which it was.
    if (!devices) {
        ReportF("デバイスがない！ %s", device);
        Log("Mci %s Open %s", path, kNoOutputDeviceLogText);
        return 0;
    }
    if (!ChangeSound(index, device, name)) {
        Log("Mci %s Open %s", path, kUnreadableLogText);
        return 0;
    }
    return Play(window, index, notify, 0, from);
}
