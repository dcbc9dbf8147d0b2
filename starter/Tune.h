// The starter project's tune, as notes: an eight-bar loop in C major at 132 beats a minute,
// a melody over a bass line. It is written as a MIDI file and rendered as samples (the
// source of the Ogg Vorbis file), so both sound alike. Plain C++: the build's own tool
// renders it too.
#pragma once
#include <vector>

struct cTuneNote {
    int key;      // MIDI key, 0 for a rest
    int eighths;  // length in eighth notes
};

struct cTunePart {
    const char* name;
    int channel;
    int program;
    int velocity;
    const std::vector<cTuneNote>* notes;
};

const int kTuneTicksPerQuarter = 96;
const int kTuneBeatsPerMinute = 132;
// Notes are released this many ticks before their length ends, so repeats are heard apart.
const int kTuneReleaseTicks = 6;

// The melody and the bass, in that order.
const std::vector<cTunePart>& TuneParts();
// The length of one pass in ticks (the longest part).
int TuneLengthTicks();
// Microseconds per quarter note.
inline int TuneTempo() { return 60000000 / kTuneBeatsPerMinute; }
