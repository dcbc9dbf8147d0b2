// The tones of the sound tests' Ogg fixtures, which the build encodes from raw samples that a
// tool for the build machine writes (host/TonePcm.cpp): channel c of a fixture sounds a sine
// of its own frequency, so that a test can tell which channels each side of a downmix holds.
// The join fixtures (JoinRATE-CHANNELS.ogg) are parts of one tone that goes on from one to the
// next: every channel sounds kJoinFrequency at the phase of the time since the first began, and
// each part ends where the next begins, half-way up a slope of the wave.
#pragma once

const double kToneAmplitude = 0.25;  // of full scale

inline double ToneFrequency(int channel)
{
    return 440.0 + 170.0 * channel;
}

const double kJoinFrequency = 440.0;
const double kJoinPhase = 3.14159265358979323846 / 4;
const double kJoinSeconds = 0.5;  // each part's
