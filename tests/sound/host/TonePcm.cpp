// A tool the build runs on the build machine: writes the raw samples of a tone fixture (16-bit
// little-endian, interleaved), which the Ogg Vorbis encoder then takes; with START, the part of
// the join tone that begins START seconds after it.
//   tone_pcm OUT.raw RATE CHANNELS SECONDS [START]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/sound/ToneFixtures.h"

int main(int argc, char** argv)
{
    const bool usage = argc == 5 || argc == 6;
    int rate = usage ? atoi(argv[2]) : 0;
    int channels = usage ? atoi(argv[3]) : 0;
    double seconds = usage ? atof(argv[4]) : 0;
    const bool join = argc == 6;
    const double start = join ? atof(argv[5]) : 0;
    if (rate < 8000 || rate > 192000 || channels < 1 || channels > 16 || seconds <= 0 || start < 0) {
        fprintf(stderr, "usage: tone_pcm OUT.raw RATE CHANNELS SECONDS [START]\n");
        return 2;
    }
    const double pi = 3.14159265358979323846;
    size_t frames = (size_t)(rate * seconds);
    std::vector<unsigned char> bytes;
    bytes.reserve(frames * channels * 2);
    for (size_t i = 0; i < frames; i++) {
        for (int c = 0; c < channels; c++) {
            double value = join ? kToneAmplitude * sin(2 * pi * kJoinFrequency * (start + (double)i / rate) + kJoinPhase)
                                : kToneAmplitude * sin(2 * pi * ToneFrequency(c) * (double)i / rate);
            int sample = (int)lrint(value * 32767);
            bytes.push_back((unsigned char)(sample & 0xFF));
            bytes.push_back((unsigned char)((sample >> 8) & 0xFF));
        }
    }
    FILE* file = fopen(argv[1], "wb");
    bool ok = file && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file) ok = fclose(file) == 0 && ok;
    if (!ok) {
        fprintf(stderr, "tone_pcm: cannot write %s\n", argv[1]);
        remove(argv[1]);
        return 1;
    }
    return 0;
}
