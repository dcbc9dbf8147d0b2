// The starter project's sound effect (a WAV file) and tune (a Standard MIDI File).
#pragma once
#include <cstdint>
#include <vector>

// A short two-note chime: 22050 Hz, 16-bit mono PCM in a RIFF "WAVE" file.
std::vector<uint8_t> MakeChimeWav();
// An eight-bar tune of format 1: a tempo track, a melody and a bass line.
std::vector<uint8_t> MakeTuneMidi();
// 1 when the whole file was written.
int WriteBytes(const char* path, const std::vector<uint8_t>& bytes);
