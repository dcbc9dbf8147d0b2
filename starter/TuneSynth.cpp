// The starter tune rendered by a small synthesiser.
#include "starter/TuneSynth.h"

#include <cmath>

#include "starter/MidiBytes.h"
#include "starter/Tune.h"

namespace {
// Renders the tune's notes to 16-bit samples and wraps samples in a WAV file. RenderTune walks
// each part once per pass, asks Voice for the value of a sounding note frame by frame and adds it
// into left and right buffers, which are clipped and interleaved at the end. Note positions and
// TuneFrames both convert ticks through TickSeconds, so repeated passes line up with the notes.
const double kPi = 3.14159265358979323846;

void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes)
{
    // Low byte first, whatever the machine's own order: 44100 in 2 bytes gives 44 AC in hex.
    for (int i = 0; i < bytes; i++) out.push_back((uint8_t)(v >> (8 * i)));
}

double TickSeconds()
{
    return TuneTempo() / 1e6 / kTuneTicksPerQuarter;
}

double KeyFrequency(int key)
{
    // Twelve keys double the pitch: key 69 is 440 Hz, key 81 is 880 Hz.
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

// One voice: the lead (channel 0) a soft square of three odd harmonics held while the key is
// down, the bass a sine with a little second harmonic that dies away like a plucked string.
double Voice(int channel, double frequency, double t, double held)
{
    const double release = 0.03;
    if (t < 0 || t >= held + release) return 0;
    // This 5 ms rise and the 30 ms fall in gate let the note start and end at zero; a sudden jump
    // would be heard as a click.
    double attack = std::fmin(1.0, t / 0.005);
    double gate = t < held ? 1.0 : 1.0 - (t - held) / release;
    double w = 2 * kPi * frequency * t;
    if (channel == 0) {
        double tone = std::sin(w) + std::sin(3 * w) / 3 + std::sin(5 * w) / 5;
        double level = 0.65 + 0.35 * std::exp(-t * 8);
        return 0.8 * tone * attack * gate * level;
    }
    double tone = std::sin(w) + 0.35 * std::sin(2 * w);
    return tone * attack * gate * std::exp(-t * 2.5);
}
}  // namespace

size_t TuneFrames(int rate)
{
    return (size_t)std::llround(TuneLengthTicks() * TickSeconds() * rate);
}

std::vector<int16_t> RenderTune(int rate, int channels, double seconds)
{
    size_t pass = TuneFrames(rate);
    size_t frames = seconds > 0 ? (size_t)std::llround(seconds * rate) : pass;
    std::vector<double> left(frames, 0.0), right(frames, 0.0);
    const double tick = TickSeconds();
    for (const cTunePart& part : TuneParts()) {
        // Lead a little to the right, bass a little to the left.
        double gain = part.velocity / 127.0 * (part.channel == 0 ? 0.22 : 0.3);
        double pan = part.channel == 0 ? 0.58 : 0.42;
        for (size_t start = 0; start < frames; start += pass) {
            int at = 0;
            for (const cTuneNote& n : *part.notes) {
                int length = n.eighths * kTuneTicksPerQuarter / 2;
                if (n.key) {
                    double f = KeyFrequency(n.key);
                    double held = (length - kTuneReleaseTicks) * tick;
                    // The start comes from the tick total, not from adding rounded lengths, so
                    // rounding errors do not build up.
                    size_t first = start + (size_t)std::llround(at * tick * rate);
                    // The 0.03 must match release in Voice, or the tail is cut short. Notes are
                    // released 6 ticks early, about 0.028 s, so the tail runs slightly into the
                    // next note; hence the buffers add instead of being overwritten.
                    size_t count = (size_t)std::ceil((held + 0.03) * rate);
                    for (size_t i = 0; i < count && first + i < frames; i++) {
                        double v = gain * Voice(part.channel, f, (double)i / rate, held);
                        left[first + i] += v * (1 - pan);
                        right[first + i] += v * pan;
                    }
                }
                at += length;
            }
        }
    }
    std::vector<int16_t> samples;
    samples.reserve(frames * channels);
    for (size_t i = 0; i < frames; i++)
        for (int c = 0; c < channels; c++) {
            // The pan weights add up to 1, so left plus right is the full voice; doubling each
            // side in stereo keeps a centred voice at that level.
            double v = channels == 1 ? left[i] + right[i] : (c == 0 ? left[i] : right[i]) * 2;
            v = std::fmax(-1.0, std::fmin(1.0, v));
            samples.push_back((int16_t)std::lround(v * 32767));
        }
    return samples;
}

std::vector<uint8_t> PcmWav(const std::vector<int16_t>& samples, int rate, int channels)
{
    uint32_t bytes = (uint32_t)(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + bytes);
    PutTag(out, "RIFF");
    // Counts what follows the first 8 bytes: 36 bytes of header, then the samples.
    PutLE(out, 36 + bytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, (uint32_t)channels, 2);
    PutLE(out, (uint32_t)rate, 4);
    PutLE(out, (uint32_t)(rate * channels * 2), 4);
    PutLE(out, (uint32_t)(channels * 2), 2);
    PutLE(out, 16, 2);
    PutTag(out, "data");
    PutLE(out, bytes, 4);
    for (int16_t s : samples) PutLE(out, (uint16_t)s, 2);
    return out;
}
