// The player of Vox.dll: stb_vorbis decodes, waveOut plays.
#include "sound/vox/OggPlayer.h"

#include <process.h>

#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {
// Files above this are not music a preview plays.
const LONGLONG kMaxFileSize = 512LL << 20;
// Each block holds this fraction of a second; four keep half a second queued.
const int kBlocksPerSecond = 8;

WAVEFORMATEX PcmFormat(int channels, int rate)
{
    WAVEFORMATEX format;
    memset(&format, 0, sizeof(format));
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = (WORD)channels;
    format.nSamplesPerSec = (DWORD)rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = (WORD)(channels * 2);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return format;
}

bool ReadWholeFile(const char* path, std::vector<unsigned char>& bytes)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= kMaxFileSize;
    if (ok) {
        bytes.resize((size_t)size.QuadPart);
        DWORD read = 0;
        ok = ReadFile(file, bytes.data(), (DWORD)bytes.size(), &read, nullptr) && read == bytes.size();
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}
}  // namespace

cOggPlayer::cOggPlayer()
{
    memset(m_Blocks, 0, sizeof(m_Blocks));
}

cOggPlayer::~cOggPlayer()
{
    Close();
}

void cOggPlayer::Release()
{
    delete this;
}

unsigned char cOggPlayer::Open(const char* path)
{
    Close();
    if (!path || !ReadWholeFile(path, m_File)) return 0;
    int error = 0;
    m_lpDecoder = stb_vorbis_open_memory(m_File.data(), (int)m_File.size(), &error, nullptr);
    if (!m_lpDecoder) {
        m_File.clear();
        return 0;
    }
    stb_vorbis_info info = stb_vorbis_get_info(m_lpDecoder);
    m_nChannels = info.channels > 2 ? 2 : info.channels;
    m_nRate = (int)info.sample_rate;
    m_nFrames = stb_vorbis_stream_length_in_samples(m_lpDecoder);
    if (m_nChannels < 1 || m_nRate < 1) {
        Close();
        return 0;
    }
    return 1;
}

unsigned char cOggPlayer::Load(const char* path)
{
    if (!Open(path)) return 0;
    // A sound no device can play is not loaded: the caller learns it now, not in silence.
    WAVEFORMATEX format = PcmFormat(m_nChannels, m_nRate);
    if (waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) != MMSYSERR_NOERROR) {
        Close();
        return 0;
    }
    return 1;
}

void cOggPlayer::Unload()
{
    Close();
}

void cOggPlayer::Close()
{
    CloseDevice();
    if (m_lpDecoder) stb_vorbis_close(m_lpDecoder);
    m_lpDecoder = nullptr;
    std::vector<unsigned char>().swap(m_File);
    m_nChannels = m_nRate = 0;
    m_nFrames = 0;
}

void cOggPlayer::SetLoop(int count)
{
    m_nLoop = count < 0 ? 0 : count;
}

void cOggPlayer::GetInfo(int* channels, int* rate, unsigned* frames)
{
    if (channels) *channels = m_nChannels;
    if (rate) *rate = m_nRate;
    if (frames) *frames = m_nFrames;
}

int cOggPlayer::Decode(short* samples, int frames)
{
    if (!m_lpDecoder || !samples || frames <= 0 || m_hThread) return 0;
    return stb_vorbis_get_samples_short_interleaved(m_lpDecoder, m_nChannels, samples,
                                                    frames * m_nChannels);
}

int cOggPlayer::IsPlaying()
{
    return m_bPlaying != 0;
}

void cOggPlayer::Play()
{
    CloseDevice();
    if (!m_lpDecoder) return;
    WAVEFORMATEX format = PcmFormat(m_nChannels, m_nRate);
    m_hDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_hStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!m_hDone || !m_hStop ||
        waveOutOpen(&m_hWave, WAVE_MAPPER, &format, (DWORD_PTR)m_hDone, 0, CALLBACK_EVENT) !=
            MMSYSERR_NOERROR) {
        m_hWave = nullptr;
        CloseDevice();
        return;
    }
    stb_vorbis_seek_start(m_lpDecoder);
    m_nRepeatsLeft = m_nLoop;
    m_nPassFrames = 0;
    m_bDecoderEnded = false;
    m_nBlockFrames = m_nRate / kBlocksPerSecond;
    if (m_nBlockFrames < 64) m_nBlockFrames = 64;
    for (int i = 0; i < kBlockCount; i++) {
        m_BlockData[i].assign((size_t)m_nBlockFrames * m_nChannels, 0);
        memset(&m_Blocks[i], 0, sizeof(WAVEHDR));
        m_Blocks[i].lpData = reinterpret_cast<LPSTR>(m_BlockData[i].data());
        m_Blocks[i].dwBufferLength = (DWORD)(m_BlockData[i].size() * sizeof(short));
        m_bQueued[i] = false;
        if (waveOutPrepareHeader(m_hWave, &m_Blocks[i], sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
            CloseDevice();
            return;
        }
    }
    InterlockedExchange(&m_bPlaying, 1);
    uintptr_t thread = _beginthreadex(nullptr, 0, ThreadProc, this, 0, nullptr);
    if (!thread) {
        InterlockedExchange(&m_bPlaying, 0);
        CloseDevice();
        return;
    }
    m_hThread = reinterpret_cast<HANDLE>(thread);
}

void cOggPlayer::Stop()
{
    CloseDevice();
}

// Ends the thread, takes the blocks back from the device and closes it.
void cOggPlayer::CloseDevice()
{
    if (m_hThread) {
        SetEvent(m_hStop);
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    InterlockedExchange(&m_bPlaying, 0);
    if (m_hWave) {
        waveOutReset(m_hWave);
        for (int i = 0; i < kBlockCount; i++)
            if (m_Blocks[i].dwFlags & WHDR_PREPARED)
                waveOutUnprepareHeader(m_hWave, &m_Blocks[i], sizeof(WAVEHDR));
        waveOutClose(m_hWave);
        m_hWave = nullptr;
    }
    for (HANDLE* event : {&m_hDone, &m_hStop}) {
        if (*event) CloseHandle(*event);
        *event = nullptr;
    }
}

unsigned __stdcall cOggPlayer::ThreadProc(void* player)
{
    static_cast<cOggPlayer*>(player)->Run();
    return 0;
}

void cOggPlayer::Run()
{
    for (int i = 0; i < kBlockCount; i++) {
        if (!FillBlock(i)) break;
        m_bQueued[i] = waveOutWrite(m_hWave, &m_Blocks[i], sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
    }
    HANDLE events[2] = {m_hStop, m_hDone};
    for (;;) {
        int queued = 0;
        for (int i = 0; i < kBlockCount; i++) {
            if (m_bQueued[i] && (m_Blocks[i].dwFlags & WHDR_DONE)) {
                m_bQueued[i] = false;
                if (FillBlock(i))
                    m_bQueued[i] =
                        waveOutWrite(m_hWave, &m_Blocks[i], sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
            }
            if (m_bQueued[i]) queued++;
        }
        if (!queued) break;  // the sound has ended
        // The device signals each returned block; the time-out covers a signal that was taken
        // before the block's flag was seen.
        if (WaitForMultipleObjects(2, events, FALSE, 100) == WAIT_OBJECT_0) break;
    }
    InterlockedExchange(&m_bPlaying, 0);
}

int cOggPlayer::FillBlock(int block)
{
    if (m_bDecoderEnded) return 0;
    short* out = m_BlockData[block].data();
    int frames = 0;
    while (frames < m_nBlockFrames) {
        int n = stb_vorbis_get_samples_short_interleaved(
            m_lpDecoder, m_nChannels, out + (size_t)frames * m_nChannels,
            (m_nBlockFrames - frames) * m_nChannels);
        if (n > 0) {
            frames += n;
            m_nPassFrames += (unsigned)n;
            continue;
        }
        // The end of the file: start it again while repeats remain (a file that gave no
        // samples at all is not repeated).
        if (m_nRepeatsLeft == 0 || m_nPassFrames == 0) {
            m_bDecoderEnded = true;
            break;
        }
        if (m_nRepeatsLeft != kVoxLoopEndless) m_nRepeatsLeft--;
        stb_vorbis_seek_start(m_lpDecoder);
        m_nPassFrames = 0;
    }
    m_Blocks[block].dwBufferLength = (DWORD)((size_t)frames * m_nChannels * sizeof(short));
    return frames;
}
