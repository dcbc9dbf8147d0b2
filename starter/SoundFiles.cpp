// The WAV, MIDI and Ogg Vorbis files of the starter project.
#include "starter/SoundFiles.h"

#include <cmath>
#include <cstdio>

#include "starter/MidiBytes.h"
#include "starter/Starter.h"
#include "starter/Tune.h"
#include "starter/TuneSynth.h"

#include <windows.h>

namespace {
// Makes three sound files as byte vectors in memory and writes those that the project lacks. The
// chime is computed sample by sample, the MIDI tune is put together from the parts in TuneParts,
// and the Ogg file is a copy of bytes held in the program. MIDI tracks are first built as bare
// events, a delta time before each, and get their chunk header at the end, when their length is
// known. WriteStarterSounds pairs each path with its maker and calls it only when the path is
// free.
const double kTwoPi = 6.28318530717958647692;

// A track must end with this meta event, so it is appended after the last note or tempo event.
void EndOfTrack(std::vector<uint8_t>& e)
{
    PutVarLen(e, 0);
    e.push_back(0xFF);
    e.push_back(0x2F);
    e.push_back(0x00);
}

void TrackName(std::vector<uint8_t>& e, const char* name)
{
    PutVarLen(e, 0);
    e.push_back(0xFF);
    e.push_back(0x03);
    PutVarLen(e, (uint32_t)strlen(name));
    e.insert(e.end(), name, name + strlen(name));
}

// pending holds the ticks since the last event written. A rest only adds to it. A note is released
// kTuneReleaseTicks early and that gap goes into pending, so the next note still starts on the
// beat. Notes must be longer than the gap, as the unsigned subtraction would wrap.
std::vector<uint8_t> NoteTrack(const cTunePart& part)
{
    std::vector<uint8_t> e;
    TrackName(e, part.name);
    PutVarLen(e, 0);
    // The channel shares the status byte with the command, so it must be 0 to 15.
    e.push_back((uint8_t)(0xC0 | part.channel));
    e.push_back((uint8_t)part.program);
    uint32_t pending = 0;
    const uint32_t eighth = kTuneTicksPerQuarter / 2;
    for (const cTuneNote& n : *part.notes) {
        uint32_t length = n.eighths * eighth;
        if (n.key == 0) {
            pending += length;
            continue;
        }
        PutVarLen(e, pending);
        e.push_back((uint8_t)(0x90 | part.channel));
        e.push_back((uint8_t)n.key);
        e.push_back((uint8_t)part.velocity);
        PutVarLen(e, length - kTuneReleaseTicks);
        e.push_back((uint8_t)(0x80 | part.channel));
        e.push_back((uint8_t)n.key);
        e.push_back(0x40);
        pending = kTuneReleaseTicks;
    }
    EndOfTrack(e);
    return e;
}
}  // namespace

std::vector<uint8_t> MakeChimeWav()
{
    // Multiplying first keeps the integer division exact enough: 771750 / 100 = 7717 frames, about
    // 0.35 seconds.
    const int rate = 22050, frames = rate * 35 / 100;
    std::vector<int16_t> samples;
    samples.reserve(frames);
    for (int i = 0; i < frames; i++) {
        double t = (double)i / rate;
        // E6 then B6, each with a quick fade, like a pick-up sound.
        double f = t < 0.09 ? 1318.5 : 1975.5;
        double start = t < 0.09 ? 0 : 0.09;
        // The second factor rises from 0 to 1 in 1/400 second, about 55 samples, so that a note
        // does not start with a click.
        double env = std::exp(-(t - start) * 14) * std::min(1.0, (t - start) * 400);
        double v = 0.45 * env * (std::sin(kTwoPi * f * t) + 0.3 * std::sin(2 * kTwoPi * f * t));
        // The peak is below 0.45 * 1.3 = 0.585, so the value fits 16 bits.
        samples.push_back((int16_t)std::lround(v * 32767));
    }
    return PcmWav(samples, rate, 1);
}

std::vector<uint8_t> MakeTuneMidi()
{
    std::vector<uint8_t> tempo;
    TrackName(tempo, "Free");
    PutVarLen(tempo, 0);
    tempo.insert(tempo.end(), {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});  // 4/4
    PutVarLen(tempo, 0);
    // Tempo is three bytes, high byte first, in microseconds per quarter note; 500000 would be 120
    // beats a minute.
    tempo.insert(tempo.end(), {0xFF, 0x51, 0x03});
    PutBE(tempo, (uint32_t)TuneTempo(), 3);
    EndOfTrack(tempo);

    std::vector<uint8_t> out;
    PutTag(out, "MThd");
    PutBE(out, 6, 4);
    PutBE(out, 1, 2);  // format 1
    // This count must match the chunks written below: the tempo track and one per part.
    PutBE(out, 1 + (uint32_t)TuneParts().size(), 2);
    PutBE(out, kTuneTicksPerQuarter, 2);
    std::vector<std::vector<uint8_t>> tracks = {tempo};
    for (const cTunePart& part : TuneParts()) tracks.push_back(NoteTrack(part));
    for (const std::vector<uint8_t>& t : tracks) {
        std::vector<uint8_t> chunk = MidiChunk("MTrk", t);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

std::vector<uint8_t> MakeTuneOgg()
{
    return std::vector<uint8_t>(FreeOggBytes, FreeOggBytes + FreeOggSize);
}

int WriteBytes(const char* path, const std::vector<uint8_t>& bytes)
{
    FILE* file = fopen(path, "wb");
    if (!file) return 0;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the expression so that the file is closed even after a failed write;
    // it can also report an error when flushing.
    ok = fclose(file) == 0 && ok;
    // A partial file left behind would count as present on the next run and be skipped.
    if (!ok) remove(path);
    return ok ? 1 : 0;
}

int WriteStarterSounds(cStr* failed)
{
    struct {
        const char* path;
        std::vector<uint8_t> (*make)();
    } const files[] = {{"wave\\free.wav", MakeChimeWav},
                       {"bgm\\Free.mid", MakeTuneMidi},
                       {"bgm\\Free.ogg", MakeTuneOgg}};
    for (const auto& f : files) {
        if (GetFileAttributesA(f.path) != INVALID_FILE_ATTRIBUTES) continue;
        if (!WriteBytes(f.path, f.make())) {
            if (failed) *failed = f.path;
            return 0;
        }
    }
    return 1;
}
