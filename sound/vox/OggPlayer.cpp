// The player of Vox.dll: a decoder process decodes, waveOut plays.
#include "sound/vox/OggPlayer.h"

#include <process.h>

#include <cstring>

VoxFailureReport FailureReport = nullptr;

namespace {
// Each block holds this fraction of a second; four keep half a second queued.
const int kBlocksPerSecond = 8;
const int kMaxBlockFrames = 192000 / kBlocksPerSecond;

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
    bool opened = m_Decoder.Open(path);
    InterlockedExchange(&m_nFailure, opened ? kVoxNoFailure : m_Decoder.Failure());
    return opened ? 1 : 0;
}

unsigned char cOggPlayer::Load(const char* path)
{
    if (!Open(path)) return 0;
    // A sound no device can play is not loaded: the caller learns it now, not in silence.
    WAVEFORMATEX format = PcmFormat(m_Decoder.Channels(), m_Decoder.Rate());
    if (waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) != MMSYSERR_NOERROR) {
        Close();
        InterlockedExchange(&m_nFailure, kVoxUnplayable);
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
    m_Decoder.Close();
    m_bStreamStarted = false;
}

void cOggPlayer::SetLoop(int count)
{
    m_nLoop = count < 0 ? 0 : count;
}

void cOggPlayer::GetInfo(int* channels, int* rate, unsigned* frames)
{
    if (channels) *channels = m_Decoder.Channels();
    if (rate) *rate = m_Decoder.Rate();
    if (frames) *frames = m_Decoder.Frames();
}

int cOggPlayer::Decode(short* samples, int frames)
{
    if (!m_Decoder.IsOpen() || !samples || frames <= 0 || m_hThread) return 0;
    if (!m_bStreamStarted) {
        m_bStreamStarted = true;
        if (!m_Decoder.Start(0)) return 0;
    }
    int n = m_Decoder.Read(samples, frames, nullptr);
    if (n <= 0 && m_Decoder.Failure() != kVoxNoFailure) InterlockedExchange(&m_nFailure, m_Decoder.Failure());
    return n > 0 ? n : 0;
}

int cOggPlayer::IsPlaying()
{
    return m_bPlaying != 0;
}

void cOggPlayer::Play()
{
    CloseDevice();
    if (!m_Decoder.IsOpen() || m_Decoder.DecoderFailed()) return;
    const int channels = m_Decoder.Channels();
    WAVEFORMATEX format = PcmFormat(channels, m_Decoder.Rate());
    m_hDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_hStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!m_hDone || !m_hStop ||
        waveOutOpen(&m_hWave, WAVE_MAPPER, &format, (DWORD_PTR)m_hDone, 0, CALLBACK_EVENT) !=
            MMSYSERR_NOERROR) {
        m_hWave = nullptr;
        CloseDevice();
        return;
    }
    // Decode's stream, if any, gives way to the play's.
    m_bStreamStarted = false;
    if (!m_Decoder.Start(m_nLoop)) {
        CloseDevice();
        return;
    }
    m_nBlockFrames = m_Decoder.Rate() / kBlocksPerSecond;
    if (m_nBlockFrames < 64) m_nBlockFrames = 64;
    if (m_nBlockFrames > kMaxBlockFrames) m_nBlockFrames = kMaxBlockFrames;
    for (int i = 0; i < kBlockCount; i++) {
        m_BlockData[i].assign((size_t)m_nBlockFrames * channels, 0);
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
    m_Decoder.Halt();
}

// Ends the thread, takes the blocks back from the device and closes it. The thread waits on
// nothing but the device and the decoder's records, and on the stop event beside them.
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
    bool stopped = false;
    for (int i = 0; i < kBlockCount && !stopped; i++) {
        int frames = FillBlock(i);
        stopped = frames < 0;
        if (frames <= 0) break;
        m_bQueued[i] = waveOutWrite(m_hWave, &m_Blocks[i], sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
    }
    HANDLE events[2] = {m_hStop, m_hDone};
    while (!stopped) {
        int queued = 0;
        for (int i = 0; i < kBlockCount && !stopped; i++) {
            if (m_bQueued[i] && (m_Blocks[i].dwFlags & WHDR_DONE)) {
                m_bQueued[i] = false;
                int frames = FillBlock(i);
                stopped = frames < 0;
                if (frames > 0)
                    m_bQueued[i] = waveOutWrite(m_hWave, &m_Blocks[i], sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
            }
            if (m_bQueued[i]) queued++;
        }
        if (stopped || !queued) break;  // stopped, or the sound has ended
        // The device signals each returned block; the time-out covers a signal that was taken
        // before the block's flag was seen.
        if (WaitForMultipleObjects(2, events, FALSE, 100) == WAIT_OBJECT_0) break;
    }
    InterlockedExchange(&m_bPlaying, 0);
}

int cOggPlayer::FillBlock(int block)
{
    const int channels = m_Decoder.Channels();
    short* out = m_BlockData[block].data();
    int frames = 0;
    while (frames < m_nBlockFrames) {
        int n = m_Decoder.Read(out + (size_t)frames * channels, m_nBlockFrames - frames, m_hStop);
        if (n < 0) return -1;
        if (n == 0) {
            // The stream ended; by a failure of the decoder process, the editor hears why.
            int failure = m_Decoder.Failure();
            if (failure != kVoxNoFailure) {
                InterlockedExchange(&m_nFailure, failure);
                if (FailureReport) FailureReport(this, failure);
            }
            break;
        }
        frames += n;
    }
    m_Blocks[block].dwBufferLength = (DWORD)((size_t)frames * channels * sizeof(short));
    return frames;
}
