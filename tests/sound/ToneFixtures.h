// The tones of the sound tests' Ogg fixtures, which the build encodes from raw samples that a
// tool for the build machine writes (host/TonePcm.cpp): channel c of a fixture sounds a sine
// of its own frequency, so that a test can tell which channels each side of a downmix holds.
#pragma once

const double kToneAmplitude = 0.25;  // of full scale

inline double ToneFrequency(int channel)
{
    return 440.0 + 170.0 * channel;
}
