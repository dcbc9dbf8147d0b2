// The decode core: libvorbis (through vorbisfile) decodes the file from memory.
#include "sound/vox/OggDecoder.h"

#include <cmath>
#include <cstring>
#include <new>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "sound/VoxPlayer.h"
#include "sound/vox/HeaderBudget.h"

namespace {
// Files above this are not music a preview plays.
const LONGLONG kMaxFileSize = 512LL << 20;
// The sounds the player takes: a rate or channel count beyond these is not music, and the
// blocks and decoder state that they size are bounded by them.
const long kMaxRate = 192000;
const int kMaxChannels = 8;

bool IsPlayable(const vorbis_info* info)
{
    return info && info->channels >= 1 && info->channels <= kMaxChannels && info->rate >= 1 &&
           info->rate <= kMaxRate;
}

// The decoder reads the file from memory through these.
size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    cOggDecoder::cMemory* memory = static_cast<cOggDecoder::cMemory*>(source);
    size_t left = memory->m_nSize - memory->m_nAt;
    size_t bytes = size && count <= left / size ? size * count : left - left % (size ? size : 1);
    memcpy(out, memory->m_lpBytes + memory->m_nAt, bytes);
    memory->m_nAt += bytes;
    return size ? bytes / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    cOggDecoder::cMemory* memory = static_cast<cOggDecoder::cMemory*>(source);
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
    return (long)static_cast<cOggDecoder::cMemory*>(source)->m_nAt;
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

bool cOggDecoder::Open(const char* path)
{
    Close();
    if (!path) return false;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = OpenFile(file);
    CloseHandle(file);
    return ok;
}

bool cOggDecoder::OpenFile(HANDLE file)
{
    Close();
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= kMaxFileSize;
    if (ok) {
        // A file the memory cannot hold is a failed open: nothing may throw into the caller.
        try {
            m_File.resize((size_t)size.QuadPart);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    // Read whole, the file is the caller's again at once: it may be written while it plays.
    DWORD read = 0;
    ok = ok && ReadFile(file, m_File.data(), (DWORD)m_File.size(), &read, nullptr) && read == m_File.size();
    m_Memory = {m_File.data(), m_File.size(), 0};
    if (!ok || !OpenMemory()) {
        Close();
        return false;
    }
    return true;
}

bool cOggDecoder::OpenMemory()
{
    if (!StreamBeginningsWithin(m_Memory.m_lpBytes, m_Memory.m_nSize, kMaxFileStreams)) return false;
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
    if (!ok) return false;
    m_nFileChannels = info->channels;
    m_nChannels = info->channels > 2 ? 2 : info->channels;
    m_nRate = (int)info->rate;
    ogg_int64_t total = ov_pcm_total(m_lpDecoder, -1);
    m_nFrames = total <= 0 ? 0 : total > 0xFFFFFFFFLL ? 0xFFFFFFFFu : (unsigned)total;
    m_nRepeatsLeft = 0;
    m_nPassFrames = 0;
    return true;
}

void cOggDecoder::Close()
{
    if (m_lpDecoder) {
        ov_clear(m_lpDecoder);
        delete m_lpDecoder;
    }
    m_lpDecoder = nullptr;
    std::vector<unsigned char>().swap(m_File);
    m_Memory = {};
    m_nFileChannels = m_nChannels = m_nRate = 0;
    m_nFrames = 0;
    m_nRepeatsLeft = 0;
    m_nPassFrames = 0;
    m_bFailed = false;
}

bool cOggDecoder::Rewind(int repeats)
{
    if (!m_lpDecoder || m_bFailed || ov_pcm_seek(m_lpDecoder, 0) != 0) return false;
    m_nRepeatsLeft = repeats < 0 ? 0 : repeats;
    m_nPassFrames = 0;
    return true;
}

int cOggDecoder::Decode(short* samples, int frames)
{
    if (!m_lpDecoder || m_bFailed || !samples || frames <= 0) return 0;
    for (;;) {
        int n = ReadFrames(samples, frames);
        if (n > 0) {
            m_nPassFrames += (unsigned)n;
            return n;
        }
        // The end of the file: start it again while repeats remain (a file that gave no
        // samples at all, or whose decoder failed, is not repeated).
        if (m_nRepeatsLeft == 0 || m_nPassFrames == 0 || m_bFailed) return 0;
        if (m_nRepeatsLeft != kVoxLoopEndless) m_nRepeatsLeft--;
        if (ov_pcm_seek(m_lpDecoder, 0) != 0) return 0;
        m_nPassFrames = 0;
    }
}

int cOggDecoder::ReadFrames(short* samples, int frames)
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
    if (n < 0) m_bFailed = true;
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
