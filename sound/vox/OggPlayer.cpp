// The player of Vox.dll: libvorbis (through vorbisfile) decodes from memory, waveOut plays.
#include "sound/vox/OggPlayer.h"

#include <process.h>

#include <cmath>
#include <cstring>
#include <new>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "sound/vox/HeaderBudget.h"

namespace {
// Files above this are not music a preview plays.
const LONGLONG kMaxFileSize = 512LL << 20;
// Each block holds this fraction of a second; four keep half a second queued.
const int kBlocksPerSecond = 8;
// The sounds the player takes: a rate or channel count beyond these is not music, and the
// blocks and decoder state that they size are bounded by them.
const long kMaxRate = 192000;
const int kMaxChannels = 8;
const int kMaxBlockFrames = kMaxRate / kBlocksPerSecond;

bool IsPlayable(const vorbis_info* info)
{
    return info && info->channels >= 1 && info->channels <= kMaxChannels && info->rate >= 1 &&
           info->rate <= kMaxRate;
}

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
        // A file the memory cannot hold is a failed open: nothing may throw into the caller.
        try {
            bytes.resize((size_t)size.QuadPart);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    if (ok) {
        DWORD read = 0;
        ok = ReadFile(file, bytes.data(), (DWORD)bytes.size(), &read, nullptr) && read == bytes.size();
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}

// The decoder reads the file from the player's memory through these.
size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    cOggPlayer::cMemory* memory = static_cast<cOggPlayer::cMemory*>(source);
    size_t left = memory->m_nSize - memory->m_nAt;
    size_t bytes = size && count <= left / size ? size * count : left - left % (size ? size : 1);
    memcpy(out, memory->m_lpBytes + memory->m_nAt, bytes);
    memory->m_nAt += bytes;
    return size ? bytes / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    cOggPlayer::cMemory* memory = static_cast<cOggPlayer::cMemory*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0
                       : whence == SEEK_CUR ? (ogg_int64_t)memory->m_nAt
                       : whence == SEEK_END ? (ogg_int64_t)memory->m_nSize
                                            : -1;
    if (base < 0 || offset < -base || offset > (ogg_int64_t)memory->m_nSize - base) return -1;
    memory->m_nAt = (size_t)(base + offset);
    return 0;
}

long TellMemory(void* source)
{
    return (long)static_cast<cOggPlayer::cMemory*>(source)->m_nAt;
}

short ToSample(float value)
{
    float scaled = value * 32768.0f;
    if (!(scaled > -32768.0f)) return scaled != scaled ? 0 : -32768;  // NaN is silence
    if (scaled > 32767.0f) return 32767;
    return (short)lrintf(scaled);
}

// Which side each channel of a Vorbis file of 3 to 8 channels sounds on when the device gets
// two: 1 left, 2 right, 3 both (centre), 0 neither (low frequency effects).
const unsigned char kSides[9][8] = {
    {},
    {},
    {},
    {1, 3, 2},
    {1, 2, 1, 2},
    {1, 3, 2, 1, 2},
    {1, 3, 2, 1, 2, 0},
    {1, 3, 2, 1, 2, 3, 0},
    {1, 3, 2, 1, 2, 1, 2, 0},
};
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
    if (!StreamBeginningsWithin(m_File.data(), m_File.size(), kMaxFileStreams)) {
        Close();
        return 0;
    }
    m_Memory = {m_File.data(), m_File.size(), 0};
    m_lpDecoder = new (std::nothrow) OggVorbis_File;
    ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
    // The headers of every link the decoder reads count against one budget.
    cHeaderBudget budget;
    // The first link's headers first: its rate and channels are bounded before the other links
    // are read and the decoder is made for them.
    bool ok = m_lpDecoder && ov_test_callbacks(&m_Memory, m_lpDecoder, nullptr, 0, callbacks) == 0 &&
              IsPlayable(ov_info(m_lpDecoder, -1)) && ov_test_open(m_lpDecoder) == 0;
    // Reading the other links moves the decoder's array of their info: it is taken again.
    vorbis_info* info = ok ? ov_info(m_lpDecoder, -1) : nullptr;
    ok = ok && IsPlayable(info);
    // A chained file plays on one device format: every part must have the first one's.
    for (int link = 1; ok && link < ov_streams(m_lpDecoder); link++) {
        vorbis_info* part = ov_info(m_lpDecoder, link);
        ok = part && part->channels == info->channels && part->rate == info->rate;
    }
    // Each link's decoder is started where the link's sound begins, as plays, repeats and the
    // change of links start it: a file with a link whose decoder does not start (a damaged
    // codebook, say) is refused now rather than played as silence. Then the start is sought.
    ogg_int64_t start = 0;
    for (int link = 0; ok && link < ov_streams(m_lpDecoder); link++) {
        ogg_int64_t length = ov_pcm_total(m_lpDecoder, link);
        if (length > 0) ok = ov_pcm_seek(m_lpDecoder, start) == 0;
        start += length > 0 ? length : 0;
    }
    ok = ok && ov_pcm_seek(m_lpDecoder, 0) == 0;
    if (!ok) {
        Close();
        return 0;
    }
    m_nFileChannels = info->channels;
    m_nChannels = info->channels > 2 ? 2 : info->channels;
    m_nRate = (int)info->rate;
    ogg_int64_t total = ov_pcm_total(m_lpDecoder, -1);
    m_nFrames = total <= 0 ? 0 : total > 0xFFFFFFFFLL ? 0xFFFFFFFFu : (unsigned)total;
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
    if (m_lpDecoder) {
        ov_clear(m_lpDecoder);
        delete m_lpDecoder;
    }
    m_lpDecoder = nullptr;
    std::vector<unsigned char>().swap(m_File);
    m_Memory = {};
    m_nFileChannels = m_nChannels = m_nRate = 0;
    m_nFrames = 0;
    m_bDecoderFailed = false;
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
    if (!m_lpDecoder || m_bDecoderFailed || !samples || frames <= 0 || m_hThread) return 0;
    return ReadFrames(samples, frames);
}

int cOggPlayer::ReadFrames(short* samples, int frames)
{
    float** pcm = nullptr;
    long n;
    int link = 0;
    // A hole (a page lost to damage) is skipped: the decoder goes on after it.
    while ((n = ov_read_float(m_lpDecoder, &pcm, frames, &link)) == OV_HOLE) {
    }
    // A decoder that failed (a link whose decoder did not start) is not asked again: the
    // library takes a second start of a link that failed to start for a good one, and decodes
    // with what the failed start left.
    if (n < 0) m_bDecoderFailed = true;
    if (n <= 0 || n > frames || !pcm) return 0;
    if (m_nFileChannels <= 2) {
        for (long i = 0; i < n; i++)
            for (int c = 0; c < m_nChannels; c++) samples[i * m_nChannels + c] = ToSample(pcm[c][i]);
        return (int)n;
    }
    // More channels than the device takes: each side hears the average of its channels.
    const unsigned char* sides = kSides[m_nFileChannels];
    for (long i = 0; i < n; i++) {
        float left = 0, right = 0;
        int nLeft = 0, nRight = 0;
        for (int c = 0; c < m_nFileChannels; c++) {
            if (sides[c] & 1) left += pcm[c][i], nLeft++;
            if (sides[c] & 2) right += pcm[c][i], nRight++;
        }
        samples[i * 2] = ToSample(nLeft ? left / nLeft : 0);
        samples[i * 2 + 1] = ToSample(nRight ? right / nRight : 0);
    }
    return (int)n;
}

int cOggPlayer::IsPlaying()
{
    return m_bPlaying != 0;
}

void cOggPlayer::Play()
{
    CloseDevice();
    if (!m_lpDecoder || m_bDecoderFailed) return;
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
    if (ov_pcm_seek(m_lpDecoder, 0) != 0) {
        CloseDevice();
        return;
    }
    m_nRepeatsLeft = m_nLoop;
    m_nPassFrames = 0;
    m_bDecoderEnded = false;
    m_nBlockFrames = m_nRate / kBlocksPerSecond;
    if (m_nBlockFrames < 64) m_nBlockFrames = 64;
    if (m_nBlockFrames > kMaxBlockFrames) m_nBlockFrames = kMaxBlockFrames;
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
        int n = ReadFrames(out + (size_t)frames * m_nChannels, m_nBlockFrames - frames);
        if (n > 0) {
            frames += n;
            m_nPassFrames += (unsigned)n;
            continue;
        }
        // The end of the file: start it again while repeats remain (a file that gave no
        // samples at all, or whose decoder failed, is not repeated).
        if (m_nRepeatsLeft == 0 || m_nPassFrames == 0 || m_bDecoderFailed) {
            m_bDecoderEnded = true;
            break;
        }
        if (m_nRepeatsLeft != kVoxLoopEndless) m_nRepeatsLeft--;
        if (ov_pcm_seek(m_lpDecoder, 0) != 0) {
            m_bDecoderEnded = true;
            break;
        }
        m_nPassFrames = 0;
    }
    m_Blocks[block].dwBufferLength = (DWORD)((size_t)frames * m_nChannels * sizeof(short));
    return frames;
}
