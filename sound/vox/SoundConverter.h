// The decoded sound of a link in the format the device gets, the first link's: its channels
// mixed to one or two (MixChannels), its rate converted by speexdsp's resampler when it differs
// from the first link's (cRateConverter).
#pragma once

// The most channels and the highest rate the player takes in a link, and how far apart the rate
// of a link and the first link's may lie for the converter.
const int kMaxLinkChannels = 8;
const long kMaxLinkRate = 192000;
const long kMaxRateRatio = 32;

// Writes frames frames of the channels planes in pcm interleaved into out, in outChannels (1 or
// 2): one channel goes to both sides, two are averaged into one, and 3 to 8 are mixed to two,
// each side the average of the channels on it (the centre on both, low frequency effects on
// neither), then averaged into one when one is wanted.
void MixChannels(float* const* pcm, long frames, int channels, float* out, int outChannels);

// Whether a link of rate can be converted to the first link's rate.
bool RatesConvert(long rate, long firstRate);

struct SpeexResamplerState_;

// The resampler of the links of one file whose rate is not the first link's: interleaved float
// frames of one link at a time into the output rate. Each link starts afresh (Restart) and its
// first output frame is its first frame's.
class cRateConverter {
public:
    cRateConverter() {}
    ~cRateConverter();
    cRateConverter(const cRateConverter&) = delete;
    cRateConverter& operator=(const cRateConverter&) = delete;

    // False when the resampler cannot be made for the rates.
    bool Start(int channels, long inRate, long outRate);
    // Forgets what it holds and starts afresh at inRate; false when the filter for it cannot be
    // made.
    bool Restart(long inRate);
    // Converts up to *inFrames frames of in into up to *outFrames frames of out; both are set to
    // the frames taken and given.
    void Convert(const float* in, unsigned* inFrames, float* out, unsigned* outFrames);
    // The input frames the filter looks ahead of the frame it gives (and behind it).
    unsigned Latency() const;

private:
    SpeexResamplerState_* m_lpState = nullptr;
    long m_nInRate = 0;
    long m_nOutRate = 0;
};
