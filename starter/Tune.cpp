// The starter tune's notes.
#include "starter/Tune.h"

namespace {
// Holds the tune as lists of key and length, and measures one pass of it. Each part adds up to 64
// eighths, so melody and bass end together; a change to one total needs the same change in the
// other.
const std::vector<cTuneNote> Melody = {
    {72, 2}, {76, 2}, {79, 2}, {76, 2}, {77, 2}, {81, 2}, {79, 4},
    {76, 2}, {74, 2}, {72, 2}, {74, 2}, {76, 6}, {0, 2},
    {72, 2}, {76, 2}, {79, 2}, {84, 2}, {83, 2}, {81, 2}, {79, 4},
    {77, 2}, {76, 2}, {74, 2}, {71, 2}, {72, 6}, {0, 2},
};
const std::vector<cTuneNote> Bass = {
    {48, 4}, {55, 4}, {53, 4}, {55, 4}, {57, 4}, {55, 4}, {48, 4}, {55, 4},
    {48, 4}, {52, 4}, {53, 4}, {50, 4}, {53, 4}, {55, 4}, {48, 4}, {48, 4},
};
}  // namespace

const std::vector<cTunePart>& TuneParts()
{
    static const std::vector<cTunePart> parts = {
        {"Melody", 0, 80, 96, &Melody},
        {"Bass", 1, 33, 88, &Bass},
    };
    return parts;
}

int TuneLengthTicks()
{
    int longest = 0;
    for (const cTunePart& part : TuneParts()) {
        int ticks = 0;
        // An eighth is 48 ticks, so either part gives 64 * 48 = 3072. Rests count too.
        for (const cTuneNote& n : *part.notes) ticks += n.eighths * kTuneTicksPerQuarter / 2;
        if (ticks > longest) longest = ticks;
    }
    return longest;
}
