// The decode core: libvorbis (through vorbisfile) decodes the file as it reads it.
#include "sound/vox/OggDecoder.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "sound/VoxPlayer.h"
#include "sound/vox/HeaderBudget.h"
#include "sound/vox/OggSniff.h"
#include "sound/vox/SoundConverter.h"

namespace {
// Files above this are not music a preview plays.
const LONGLONG kMaxFileSize = 512LL << 20;
// Frames the decoder and the converter are asked for at a time.
const int kChunkFrames = 4096;
// The last frames of a converted link kept to mirror past its end: more than the resampler looks
// ahead at the widest ratio (its filter grows with the ratio as it lowers the rate).
const unsigned kTailFrames = 2048;
// Frames mirrored at a time, and how far past a link's end (beyond the resampler's look-ahead).
const unsigned kMirrorFrames = 256;
const unsigned kMirrorMargin = 256;
// Frames a link may declare, for the sums of the converted lengths.
const long long kMaxLinkFrames = 1LL << 40;

bool IsPlayable(const vorbis_info* info)
{
    return info && info->channels >= 1 && info->channels <= kMaxLinkChannels && info->rate >= 1 &&
           info->rate <= kMaxLinkRate;
}

// The decoder reads the file through these. Once the open's page search has done more work than it
// may, the reads fail: the decoder gives the open up.
size_t ReadSource(void* out, size_t size, size_t count, void* source)
{
    if (cHeaderBudget::SearchSpent()) {
        errno = EIO;
        return 0;
    }
    if (!size || !count) return 0;
    if (count > (size_t)-1 / size) count = (size_t)-1 / size;
    return static_cast<cFileSource*>(source)->Read(out, size * count) / size;
}

int SeekSource(void* source, ogg_int64_t offset, int whence)
{
    return static_cast<cFileSource*>(source)->Seek(offset, whence);
}

long TellSource(void* source)
{
    return (long)static_cast<cFileSource*>(source)->Tell();
}

short ToSample(float value)
{
    float scaled = value * 32768.0f;
    if (!(scaled > -32768.0f)) return scaled != scaled ? 0 : -32768;  // NaN is silence
    if (scaled > 32767.0f) return 32767;
    return (short)lrintf(scaled);
}

void ToSamples(const float* values, size_t count, short* samples)
{
    for (size_t i = 0; i < count; i++) samples[i] = ToSample(values[i]);
}
}  // namespace

cOggDecoder::cOggDecoder() {}

cOggDecoder::~cOggDecoder()
{
    Close();
}

bool cOggDecoder::Open(const char* path)
{
    Close();
    HANDLE file = OpenSharedForReading(path);
    if (file == INVALID_HANDLE_VALUE) {
        m_nRefusal = kVoxUnreadable;
        return false;
    }
    bool ok = OpenFile(file);
    CloseHandle(file);
    return ok;
}

bool cOggDecoder::OpenFile(HANDLE file)
{
    Close();
    int refusal = m_Source.Open(file) ? OpenDecoder() : kVoxUnreadable;
    // What the decoder made of a file whose reads failed is the failed read's doing.
    if (refusal != kVoxNoFailure && m_Source.ReadFailed()) refusal = kVoxReadFailed;
    if (refusal != kVoxNoFailure) {
        Close();
        m_nRefusal = refusal;
        return false;
    }
    return true;
}

int cOggDecoder::OpenDecoder()
{
    if (m_Source.Size() == 0) return kVoxEmptyFile;
    if (m_Source.Size() > kMaxFileSize) return kVoxOverFileSize;
    m_Mixed.reset(new (std::nothrow) float[kChunkFrames * 2]);
    m_Converted.reset(new (std::nothrow) float[kChunkFrames * 2]);
    m_Mirrored.reset(new (std::nothrow) float[kTailFrames * 2]);
    m_Tail.reset(new (std::nothrow) float[kTailFrames * 2]);
    m_lpDecoder = new (std::nothrow) OggVorbis_File;
    if (!m_Mixed || !m_Converted || !m_Mirrored || !m_Tail || !m_lpDecoder) return kVoxUnreadable;
    ov_callbacks callbacks = {ReadSource, SeekSource, nullptr, TellSource};
    // The headers of every link the decoder reads, and the work of its page search, count
    // against one budget. A budget that refused fails the open whatever the decoder made of the
    // search that found nothing more.
    cHeaderBudget budget(PageSearchBudget(m_Source.Size()));
    // The first link's headers first: its rate and channels are bounded before the other links
    // are read and the decoder is made for them.
    if (ov_test_callbacks(&m_Source, m_lpDecoder, nullptr, 0, callbacks) != 0) return FirstLinkRefusal(budget.Refusal());
    if (!IsPlayable(ov_info(m_lpDecoder, -1))) return kVoxOverFormat;
    if (ov_test_open(m_lpDecoder) != 0 || budget.Refusal()) return budget.Refusal() ? budget.Refusal() : kVoxDamagedHeaders;
    unsigned long long frames = 0;
    const int links = CheckLinks(&frames);
    if (links != kVoxNoFailure) return links;
    // Each link's decoder is started where the link's sound begins, as plays, repeats and the
    // change of links start it: a file with a link whose decoder does not start (a damaged
    // codebook, say) is refused now rather than played as silence. Then the start is sought.
    ogg_int64_t start = 0;
    for (int link = 0; link < ov_streams(m_lpDecoder); link++) {
        ogg_int64_t length = ov_pcm_total(m_lpDecoder, link);
        if ((length > 0 && ov_pcm_seek(m_lpDecoder, start) != 0) || budget.Refusal())
            return budget.Refusal() ? budget.Refusal() : kVoxDamagedHeaders;
        start += length > 0 ? length : 0;
    }
    if (!StartPass() || budget.Refusal()) return budget.Refusal() ? budget.Refusal() : kVoxDamagedHeaders;
    m_nFrames = frames > 0xFFFFFFFFull ? 0xFFFFFFFFu : (unsigned)frames;
    m_nRepeatsLeft = 0;
    return kVoxNoFailure;
}

int cOggDecoder::FirstLinkRefusal(int budgetRefusal) const
{
    if (budgetRefusal != kVoxNoFailure) return budgetRefusal;
    // Whether the decoder read to the end is known before the beginning is read again.
    const bool pastEnd = m_Source.ReadPastEnd();
    std::unique_ptr<unsigned char[]> head(new (std::nothrow) unsigned char[kSniffBytes]);
    if (!head) return kVoxUnreadable;
    const int sniffed = SniffOgg(head.get(), m_Source.ReadAt(0, head.get(), kSniffBytes));
    if (sniffed != kVoxNoFailure) return sniffed;
    return pastEnd ? kVoxCutShort : kVoxDamagedHeaders;
}

int cOggDecoder::CheckLinks(unsigned long long* frames)
{
    // Reading the other links moved the decoder's array of their info: it is taken anew.
    const vorbis_info* first = ov_info(m_lpDecoder, 0);
    if (!IsPlayable(first)) return kVoxOverFormat;
    m_nChannels = first->channels > 2 ? 2 : first->channels;
    m_nRate = (int)first->rate;
    bool convert = false;
    unsigned long long total = 0;
    for (int link = 0; link < ov_streams(m_lpDecoder); link++) {
        const vorbis_info* info = ov_info(m_lpDecoder, link);
        if (!IsPlayable(info) || !RatesConvert(info->rate, m_nRate)) return kVoxUnconvertible;
        long long length = ov_pcm_total(m_lpDecoder, link);
        length = length < 0 ? 0 : length > kMaxLinkFrames ? kMaxLinkFrames : length;
        if (info->rate == m_nRate) {
            total += (unsigned long long)length;
        } else {
            convert = true;
            total += ((unsigned long long)length * (unsigned long long)m_nRate + (unsigned long long)info->rate / 2) /
                     (unsigned long long)info->rate;
        }
    }
    *frames = total;
    if (!convert) return kVoxNoFailure;
    m_lpConverter.reset(new (std::nothrow) cRateConverter());
    return m_lpConverter && m_lpConverter->Start(m_nChannels, m_nRate, m_nRate) ? kVoxNoFailure : kVoxUnconvertible;
}

void cOggDecoder::Close()
{
    if (m_lpDecoder) {
        ov_clear(m_lpDecoder);
        delete m_lpDecoder;
    }
    m_lpDecoder = nullptr;
    m_lpConverter.reset();
    m_Mixed.reset();
    m_Converted.reset();
    m_Mirrored.reset();
    m_Tail.reset();
    m_Source.Close();
    m_nChannels = m_nRate = 0;
    m_nFrames = 0;
    m_nRepeatsLeft = 0;
    m_nPassFrames = 0;
    m_nMixedLeft = m_nMixedAt = 0;
    m_bInputEnded = false;
    m_nLinkRate = 0;
    m_bFailed = false;
    m_nFailure = 0;
}

void cOggDecoder::Fail(int failure)
{
    if (!m_bFailed) m_nFailure = failure;
    m_bFailed = true;
}

int cOggDecoder::FailureOf(int otherwise) const
{
    return m_Source.ReadFailed() ? kVoxReadFailed : otherwise;
}

bool cOggDecoder::StartPass()
{
    // A read that failed before does not end this pass.
    m_Source.ForgetReadFailure();
    if (ov_pcm_seek(m_lpDecoder, 0) != 0) return false;
    m_nPassFrames = 0;
    m_nMixedLeft = m_nMixedAt = 0;
    m_bInputEnded = false;
    m_nLinkRate = 0;
    return true;
}

bool cOggDecoder::Rewind(int repeats)
{
    if (!m_lpDecoder || m_bFailed) return false;
    if (!StartPass()) {
        Fail(FailureOf(kVoxDamagedHeaders));
        return false;
    }
    m_nRepeatsLeft = repeats < 0 ? 0 : repeats;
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
        if (!StartPass()) {
            Fail(FailureOf(kVoxDamagedHeaders));
            return 0;
        }
    }
}

long cOggDecoder::ReadMixed(int frames, long* rate)
{
    float** pcm = nullptr;
    int link = 0;
    long n;
    if (frames > kChunkFrames) frames = kChunkFrames;
    // A hole (a page lost to damage) is skipped: the decoder goes on after it.
    while ((n = ov_read_float(m_lpDecoder, &pcm, frames, &link)) == OV_HOLE) {
    }
    // A decoder that failed (a link whose decoder did not start) is not asked again: the
    // library takes a second start of a link that failed to start for a good one, and decodes
    // with what the failed start left. The library takes a read that fails for the end of the
    // file: the source says it failed.
    if (n < 0) Fail(FailureOf(n == OV_EREAD ? kVoxReadFailed : kVoxDamagedHeaders));
    if (n == 0 && m_Source.ReadFailed()) Fail(kVoxReadFailed);
    if (n <= 0 || n > frames || !pcm) return 0;
    const vorbis_info* info = ov_info(m_lpDecoder, link);
    if (!IsPlayable(info)) {
        Fail(kVoxOverFormat);
        return 0;
    }
    MixChannels(pcm, n, info->channels, m_Mixed.get(), m_nChannels);
    *rate = info->rate;
    return n;
}

int cOggDecoder::ReadFrames(short* samples, int frames)
{
    if (m_lpConverter) return ReadConverted(samples, frames);
    long rate = 0;
    const long n = ReadMixed(frames, &rate);
    ToSamples(m_Mixed.get(), (size_t)n * m_nChannels, samples);
    return (int)n;
}

// The links through the converter: a link at the first link's rate goes out as it is, one of
// another rate through the resampler, each link to the length its rate gives it. The resampler
// starts each link with the link's first frames mirrored before them, and brings it to its end
// with its last frames mirrored past them: the sound goes on across a join as within a link,
// neither faded through silence nor bent by a filter that holds frames of another rate.
int cOggDecoder::ReadConverted(short* samples, int frames)
{
    int produced = 0;
    while (produced < frames && m_nPassFrames + (unsigned)produced < m_nFrames && !m_bFailed) {
        short* out = samples + (size_t)produced * m_nChannels;
        unsigned room = (unsigned)(frames - produced);
        const unsigned passLeft = m_nFrames - m_nPassFrames - (unsigned)produced;
        if (room > passLeft) room = passLeft;
        if (!m_nMixedLeft && !m_bInputEnded) {
            long rate = 0;
            const long n = ReadMixed(kChunkFrames, &rate);
            m_bInputEnded = n <= 0;
            m_nMixedLeft = n > 0 ? (unsigned)n : 0;
            m_nMixedAt = 0;
            m_nMixedRate = rate;
            continue;
        }
        // The link ends where frames of another rate follow, or the sound ends.
        if (m_nLinkRate && (m_nMixedLeft ? m_nMixedRate != m_nLinkRate : m_bInputEnded)) {
            if (m_nLinkRate == m_nRate) {
                m_nLinkRate = 0;
            } else {
                produced += (int)FinishLink(out, room);
            }
            continue;
        }
        if (!m_nMixedLeft) break;
        if (!m_nLinkRate && !StartLink()) {
            Fail(kVoxUnconvertible);
            break;
        }
        produced += (int)FeedLink(out, room);
    }
    return produced;
}

bool cOggDecoder::StartLink()
{
    m_nLinkRate = m_nMixedRate;
    m_nLinkIn = m_nLinkOut = 0;
    m_nTail = m_nMirroredOut = m_nDiscard = 0;
    if (m_nLinkRate == m_nRate) return true;
    if (!m_lpConverter->Restart(m_nLinkRate)) return false;
    // The link's first frames mirrored before it, as far back as the filter looks: y[0] - (y[j] -
    // y[0]) for j from that far down to 1.
    unsigned before = m_lpConverter->Latency();
    if (before > kTailFrames) before = kTailFrames;
    const float* head = m_Mixed.get() + (size_t)m_nMixedAt * m_nChannels;
    for (unsigned i = 0; i < before; i++) {
        unsigned j = before - i;
        if (j >= m_nMixedLeft) j = m_nMixedLeft - 1;
        for (int c = 0; c < m_nChannels; c++)
            m_Mirrored[(size_t)i * m_nChannels + c] = 2 * head[c] - head[(size_t)j * m_nChannels + c];
    }
    // What the resampler gives from them is before the link's first frame: the output frame m
    // stands at input frame m x rate / first rate of what it took, dropped up to the first that
    // stands at or past the mirrored frames.
    unsigned taken = before, given = kChunkFrames;
    m_lpConverter->Convert(m_Mirrored.get(), &taken, m_Converted.get(), &given);
    if (taken != before) return false;
    const unsigned long long first = ((unsigned long long)before * (unsigned long long)m_nRate +
                                      (unsigned long long)m_nLinkRate - 1) / (unsigned long long)m_nLinkRate;
    m_nDiscard = first > given ? (unsigned)(first - given) : 0;
    return true;
}

unsigned cOggDecoder::FeedLink(short* samples, unsigned room)
{
    const float* in = m_Mixed.get() + (size_t)m_nMixedAt * m_nChannels;
    unsigned taken = m_nMixedLeft, given;
    if (m_nLinkRate == m_nRate) {
        taken = given = m_nMixedLeft < room ? m_nMixedLeft : room;
        ToSamples(in, (size_t)given * m_nChannels, samples);
    } else {
        given = Convert(in, &taken, samples, room);
        // The link's last frames, for its end.
        const unsigned keep = taken < kTailFrames ? taken : kTailFrames;
        const unsigned kept = m_nTail + keep > kTailFrames ? kTailFrames - keep : m_nTail;
        memmove(m_Tail.get(), m_Tail.get() + (size_t)(m_nTail - kept) * m_nChannels, (size_t)kept * m_nChannels * sizeof(float));
        memcpy(m_Tail.get() + (size_t)kept * m_nChannels, in + (size_t)(taken - keep) * m_nChannels,
               (size_t)keep * m_nChannels * sizeof(float));
        m_nTail = kept + keep;
        if (!taken && !given) Fail(kVoxUnconvertible);  // a converter that takes nothing failed
    }
    m_nMixedAt += taken;
    m_nMixedLeft -= taken;
    m_nLinkIn += taken;
    m_nLinkOut += given;
    return given;
}

unsigned cOggDecoder::FinishLink(short* samples, unsigned room)
{
    const unsigned long long length =
        (m_nLinkIn * (unsigned long long)m_nRate + (unsigned long long)m_nLinkRate / 2) / (unsigned long long)m_nLinkRate;
    // At its length the link has ended, or past the mirrored frames the resampler needs, when
    // it gave less (the sound is a little short then).
    if (m_nLinkOut >= length || !m_nTail || m_nMirroredOut >= m_lpConverter->Latency() + kMirrorMargin) {
        m_nLinkRate = 0;
        return 0;
    }
    if (room > length - m_nLinkOut) room = (unsigned)(length - m_nLinkOut);
    // The link's last frames mirrored past its end: x[n] + (x[n] - x[n - j]) for j from 1 on (the
    // first frame held beyond what is kept), as far as the filter looks ahead and a margin.
    const float* last = m_Tail.get() + (size_t)(m_nTail - 1) * m_nChannels;
    for (unsigned i = 0; i < kMirrorFrames; i++) {
        const unsigned j = m_nMirroredOut + i + 1 < m_nTail ? m_nMirroredOut + i + 1 : m_nTail - 1;
        for (int c = 0; c < m_nChannels; c++)
            m_Mirrored[(size_t)i * m_nChannels + c] = 2 * last[c] - last[c - (ptrdiff_t)j * m_nChannels];
    }
    unsigned taken = kMirrorFrames;
    const unsigned given = Convert(m_Mirrored.get(), &taken, samples, room);
    m_nMirroredOut += taken;
    m_nLinkOut += given;
    if (!taken && !given) Fail(kVoxUnconvertible);
    return given;
}

unsigned cOggDecoder::Convert(const float* in, unsigned* frames, short* samples, unsigned room)
{
    unsigned capacity = room + m_nDiscard;
    if (capacity > (unsigned)kChunkFrames) capacity = kChunkFrames;
    unsigned given = capacity;
    m_lpConverter->Convert(in, frames, m_Converted.get(), &given);
    const unsigned dropped = given < m_nDiscard ? given : m_nDiscard;
    m_nDiscard -= dropped;
    given -= dropped;
    ToSamples(m_Converted.get() + (size_t)dropped * m_nChannels, (size_t)given * m_nChannels, samples);
    return given;
}
