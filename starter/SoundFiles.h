// The starter project's sound effect (a WAV file) and tune (a Standard MIDI File, and the
// same tune as Ogg Vorbis).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A short two-note chime: 22050 Hz, 16-bit mono PCM in a RIFF "WAVE" file.
std::vector<uint8_t> MakeChimeWav();
// An eight-bar tune of format 1: a tempo track, a melody and a bass line.
std::vector<uint8_t> MakeTuneMidi();
// The tune rendered by TuneSynth and encoded as Ogg Vorbis by the build, kept in the program.
std::vector<uint8_t> MakeTuneOgg();
extern const unsigned char FreeOggBytes[];
extern const size_t FreeOggSize;
// The encoding of FreeOggBytes: the rate and channels the tune was rendered at.
const int kFreeOggRate = 22050;
const int kFreeOggChannels = 2;
// 1 when the whole file was written.
int WriteBytes(const char* path, const std::vector<uint8_t>& bytes);
