// One play on the wave output device, from the samples a decoder process sends.
#include "sound/vox/WavePlayback.h"

#include <cstring>
#include <new>

#include "sound/vox/DecoderClient.h"

// FillBlock takes one copy of this pointer before it tests and calls it, so a change by
// VoxSetFailureReport between the two cannot make it call null.
VoxFailureReport volatile FailureReport = nullptr;

namespace {
// Each block holds this fraction of a second; four keep half a second queued.
const int kBlocksPerSecond = 8;
const int kMaxBlockFrames = 192000 / kBlocksPerSecond;

// The thread runs the library's code after the player has gone: it holds the library.
DWORD WINAPI RunInLibrary(void* playback);
}  // namespace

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

// The new object counts two holders from the start, the caller and the thread, so a play that
// starts needs one Stop even when it ends by itself. Until the thread exists nothing is dropped: a
// failure undoes the steps taken and deletes the object directly.
cWavePlayback* cWavePlayback::Start(cDecoderClient* client, int repeats, cVoxPlayer* owner, volatile LONG* failure,
                                    int* why)
{
    *why = kVoxPlayNotStarted;
    cWavePlayback* playback = new (std::nothrow) cWavePlayback();
    if (!playback) return nullptr;
    playback->m_lpClient = client;
    playback->m_lpOwner = owner;
    playback->m_lpFailure = failure;
    playback->m_nChannels = client->Channels();
    WAVEFORMATEX format = PcmFormat(client->Channels(), client->Rate());
    // m_hDone resets itself when a wait takes it; m_hStop stays set, so both a read in progress
    // and the wait in Run see it.
    playback->m_hDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    playback->m_hStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    bool ok = playback->m_hDone && playback->m_hStop;
    if (ok && waveOutOpen(&playback->m_hWave, WAVE_MAPPER, &format, (DWORD_PTR)playback->m_hDone, 0,
                          CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        ok = false;
        *why = kVoxDeviceNotOpened;
    }
    if (!ok) playback->m_hWave = nullptr;
    int frames = client->Rate() / kBlocksPerSecond;
    // An eighth of a second, held between 64 and 24000 frames: a rate of 44100 gives 5512, one of
    // 400 gives 50 and so 64.
    playback->m_nBlockFrames = frames < 64 ? 64 : frames > kMaxBlockFrames ? kMaxBlockFrames : frames;
    for (int i = 0; ok && i < kBlockCount; i++) {
        // Nothing may throw out of the library: memory that cannot be had is a play not started.
        try {
            playback->m_BlockData[i].assign((size_t)playback->m_nBlockFrames * playback->m_nChannels, 0);
        } catch (const std::bad_alloc&) {
            ok = false;
            break;
        }
        WAVEHDR& block = playback->m_Blocks[i];
        // The device keeps this pointer, so the vector must not be resized until CloseDevice has
        // unprepared the block.
        block.lpData = reinterpret_cast<LPSTR>(playback->m_BlockData[i].data());
        block.dwBufferLength = (DWORD)(playback->m_BlockData[i].size() * sizeof(short));
        ok = waveOutPrepareHeader(playback->m_hWave, &block, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
    }
    bool started = ok && client->Start(repeats);
    if (ok && !started) *why = client->Failure() != kVoxNoFailure ? client->Failure() : kVoxPlayNotStarted;
    HMODULE library = nullptr;
    // The thread owns this reference to the library and gives it back as it exits; Start frees it
    // only when no thread came.
    ok = started && GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&RunInLibrary),
                                  &library);
    HANDLE thread = nullptr;
    if (ok) {
        // Set before the thread runs: a very short sound may clear it before CreateThread returns,
        // and setting it afterwards would show an ended sound as playing.
        InterlockedExchange(&playback->m_bPlaying, 1);
        thread = CreateThread(nullptr, 0, RunInLibrary, playback, 0, nullptr);
    }
    if (!thread) {
        if (library) FreeLibrary(library);
        if (started) client->Halt();
        playback->CloseDevice();
        delete playback;
        return nullptr;
    }
    CloseHandle(thread);
    return playback;
}

cWavePlayback::~cWavePlayback()
{
    for (HANDLE event : {m_hDone, m_hStop})
        if (event) CloseHandle(event);
    DeleteCriticalSection(&m_Lock);
}

void cWavePlayback::Drop()
{
    if (InterlockedDecrement(&m_nHolders) == 0) delete this;
}

void cWavePlayback::Stop()
{
    // The event comes first, so a thread asleep in Read or in Run's wait wakes; the flag set under
    // the lock then keeps FillBlock from the client. Drop comes last, since it may free this
    // object.
    SetEvent(m_hStop);
    EnterCriticalSection(&m_Lock);
    m_bLetGo = true;
    LeaveCriticalSection(&m_Lock);
    InterlockedExchange(&m_bPlaying, 0);
    Drop();
}

void cWavePlayback::CloseDevice()
{
    if (!m_hWave) return;
    // The reset hands back the blocks still queued; a queued block can be neither unprepared nor
    // left behind by a close.
    waveOutReset(m_hWave);
    for (WAVEHDR& block : m_Blocks)
        if (block.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(m_hWave, &block, sizeof(WAVEHDR));
    waveOutClose(m_hWave);
    m_hWave = nullptr;
}

namespace {
DWORD WINAPI RunInLibrary(void* playback)
{
    HMODULE library = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&RunInLibrary), &library);
    static_cast<cWavePlayback*>(playback)->Run();
    // FreeLibrary followed by a return could unload the code the return lands in; this call frees
    // the library and ends the thread without coming back.
    FreeLibraryAndExitThread(library, 0);
}
}  // namespace

void cWavePlayback::Run()
{
    bool stopped = false;
    for (int i = 0; i < kBlockCount && !stopped; i++) {
        int frames = FillBlock(i);
        stopped = frames < 0;
        // At the stream's end stopped stays false, so what is already queued still plays out in
        // the loop below.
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
                if (frames > 0) m_bQueued[i] = waveOutWrite(m_hWave, &m_Blocks[i], sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
            }
            if (m_bQueued[i]) queued++;
        }
        if (stopped || !queued) break;  // stopped, or the sound has ended
        // The device signals each returned block; the time-out covers a signal that was taken
        // before the block's flag was seen.
        if (WaitForMultipleObjects(2, events, FALSE, 100) == WAIT_OBJECT_0) break;
    }
    InterlockedExchange(&m_bPlaying, 0);
    CloseDevice();
    Drop();
}

int cWavePlayback::FillBlock(int block)
{
    short* out = m_BlockData[block].data();
    int frames = 0;
    EnterCriticalSection(&m_Lock);
    // Read may give fewer frames than asked, so the block is filled in turns; m_bLetGo is looked
    // at again in each, since a stop can come in while Read has let the lock go.
    while (frames < m_nBlockFrames) {
        // Let go by a stop: the client is the caller's.
        int n = m_bLetGo ? -1 : m_lpClient->Read(out + (size_t)frames * m_nChannels, m_nBlockFrames - frames, m_hStop, &m_Lock);
        if (n < 0) {
            LeaveCriticalSection(&m_Lock);
            return -1;
        }
        if (n == 0) {
            // The stream ended; by a failure of the decoder process, the editor hears why, once.
            int failure = m_lpClient->Failure();
            // Only the first failure replaces kVoxNoFailure, so blocks that later find the same
            // ended stream report nothing.
            if (failure != kVoxNoFailure && InterlockedCompareExchange(m_lpFailure, failure, kVoxNoFailure) == kVoxNoFailure) {
                VoxFailureReport report = FailureReport;
                if (report) report(m_lpOwner, failure);
            }
            break;
        }
        frames += n;
    }
    LeaveCriticalSection(&m_Lock);
    // The last block is cut to what was read: 1000 stereo frames play as 4000 bytes.
    m_Blocks[block].dwBufferLength = (DWORD)((size_t)frames * m_nChannels * sizeof(short));
    return frames;
}
