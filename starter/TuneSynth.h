// Samples of the starter tune from a small synthesiser (a soft square lead and a plucked
// bass), and the WAV file around 16-bit samples. Plain C++: the build's own tool renders the
// tune with it, and tests compare decoded sound with it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// 16-bit samples, channels interleaved (1 or 2), at rate; seconds 0 renders one pass of the
// tune, more repeats it and cuts it at that length.
std::vector<int16_t> RenderTune(int rate, int channels, double seconds);
// Frames of one pass at rate.
size_t TuneFrames(int rate);
// A RIFF "WAVE" file of 16-bit PCM.
std::vector<uint8_t> PcmWav(const std::vector<int16_t>& samples, int rate, int channels);
