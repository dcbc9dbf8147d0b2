// Channels mixed and rates converted for the links of a chained file.
#include "sound/vox/SoundConverter.h"

#include <speex/speex_resampler.h>

namespace {
// The resampler's quality: "desktop", a filter of 80 taps when it raises the rate.
const int kResamplerQuality = SPEEX_RESAMPLER_QUALITY_DESKTOP;

// Which side each channel of a Vorbis link of 3 to 8 channels sounds on when the device gets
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

void MixChannels(float* const* pcm, long frames, int channels, float* out, int outChannels)
{
    if (channels <= 2) {
        for (long i = 0; i < frames; i++) {
            if (channels == outChannels) {
                for (int c = 0; c < channels; c++) out[i * channels + c] = pcm[c][i];
            } else if (outChannels == 2) {
                out[i * 2] = out[i * 2 + 1] = pcm[0][i];
            } else {
                out[i] = (pcm[0][i] + pcm[1][i]) / 2;
            }
        }
        return;
    }
    // More channels than the device takes: each side hears the average of its channels.
    const unsigned char* sides = kSides[channels];
    for (long i = 0; i < frames; i++) {
        float left = 0, right = 0;
        int nLeft = 0, nRight = 0;
        for (int c = 0; c < channels; c++) {
            if (sides[c] & 1) left += pcm[c][i], nLeft++;
            if (sides[c] & 2) right += pcm[c][i], nRight++;
        }
        left = nLeft ? left / nLeft : 0;
        right = nRight ? right / nRight : 0;
        if (outChannels == 2) {
            out[i * 2] = left;
            out[i * 2 + 1] = right;
        } else {
            out[i] = (left + right) / 2;
        }
    }
}

bool RatesConvert(long rate, long firstRate)
{
    return rate >= 1 && rate <= kMaxLinkRate && firstRate >= 1 && rate <= firstRate * kMaxRateRatio &&
           firstRate <= rate * kMaxRateRatio;
}

cRateConverter::~cRateConverter()
{
    if (m_lpState) speex_resampler_destroy(m_lpState);
}

bool cRateConverter::Start(int channels, long inRate, long outRate)
{
    int error = 0;
    m_lpState = speex_resampler_init((spx_uint32_t)channels, (spx_uint32_t)inRate, (spx_uint32_t)outRate,
                                     kResamplerQuality, &error);
    if (!m_lpState || error != RESAMPLER_ERR_SUCCESS) return false;
    m_nInRate = inRate;
    m_nOutRate = outRate;
    speex_resampler_skip_zeros(m_lpState);
    return true;
}

bool cRateConverter::Restart(long inRate)
{
    if (!m_lpState) return false;
    if (inRate != m_nInRate &&
        speex_resampler_set_rate(m_lpState, (spx_uint32_t)inRate, (spx_uint32_t)m_nOutRate) != RESAMPLER_ERR_SUCCESS)
        return false;
    m_nInRate = inRate;
    speex_resampler_reset_mem(m_lpState);
    speex_resampler_skip_zeros(m_lpState);
    return true;
}

void cRateConverter::Convert(const float* in, unsigned* inFrames, float* out, unsigned* outFrames)
{
    spx_uint32_t taken = *inFrames, given = *outFrames;
    if (!m_lpState || !in ||
        speex_resampler_process_interleaved_float(m_lpState, in, &taken, out, &given) != RESAMPLER_ERR_SUCCESS)
        taken = given = 0;
    *inFrames = taken;
    *outFrames = given;
}

unsigned cRateConverter::Latency() const
{
    return m_lpState ? (unsigned)speex_resampler_get_input_latency(m_lpState) : 0;
}
