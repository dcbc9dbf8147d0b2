// WAV and MIDI files made by code.
#include "starter/SoundFiles.h"

#include <cmath>
#include <cstdio>

#include "starter/Starter.h"

#include <windows.h>

namespace {
const double kTwoPi = 6.28318530717958647692;

void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; i++) out.push_back((uint8_t)(v >> (8 * i)));
}

void PutBE(std::vector<uint8_t>& out, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; i--) out.push_back((uint8_t)(v >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; i++) out.push_back((uint8_t)tag[i]);
}

void PutVarLen(std::vector<uint8_t>& out, uint32_t v)
{
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while (v >>= 7) bytes[n++] = (uint8_t)((v & 0x7F) | 0x80);
    while (n--) out.push_back(bytes[n]);
}

struct cNote {
    int key;    // MIDI key, 0 for a rest
    int beats;  // in eighths
};

const int kTicksPerQuarter = 96;

std::vector<uint8_t> Track(const std::vector<uint8_t>& events)
{
    std::vector<uint8_t> out;
    PutTag(out, "MTrk");
    PutBE(out, (uint32_t)events.size(), 4);
    out.insert(out.end(), events.begin(), events.end());
    return out;
}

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

std::vector<uint8_t> NoteTrack(const char* name, int channel, int program, int velocity,
                               const std::vector<cNote>& notes)
{
    std::vector<uint8_t> e;
    TrackName(e, name);
    PutVarLen(e, 0);
    e.push_back((uint8_t)(0xC0 | channel));
    e.push_back((uint8_t)program);
    uint32_t pending = 0;
    const uint32_t eighth = kTicksPerQuarter / 2;
    for (const cNote& n : notes) {
        uint32_t length = n.beats * eighth;
        if (n.key == 0) {
            pending += length;
            continue;
        }
        PutVarLen(e, pending);
        e.push_back((uint8_t)(0x90 | channel));
        e.push_back((uint8_t)n.key);
        e.push_back((uint8_t)velocity);
        // Released a little early so repeated notes are heard apart.
        PutVarLen(e, length - 6);
        e.push_back((uint8_t)(0x80 | channel));
        e.push_back((uint8_t)n.key);
        e.push_back(0x40);
        pending = 6;
    }
    EndOfTrack(e);
    return e;
}
}  // namespace

std::vector<uint8_t> MakeChimeWav()
{
    const uint32_t rate = 22050, samples = rate * 35 / 100;
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutLE(out, 36 + samples * 2, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, 1, 2);  // mono
    PutLE(out, rate, 4);
    PutLE(out, rate * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    PutTag(out, "data");
    PutLE(out, samples * 2, 4);
    for (uint32_t i = 0; i < samples; i++) {
        double t = (double)i / rate;
        // E6 then B6, each with a quick fade, like a pick-up sound.
        double f = t < 0.09 ? 1318.5 : 1975.5;
        double start = t < 0.09 ? 0 : 0.09;
        double env = std::exp(-(t - start) * 14) * std::min(1.0, (t - start) * 400);
        double v = 0.45 * env * (std::sin(kTwoPi * f * t) + 0.3 * std::sin(2 * kTwoPi * f * t));
        PutLE(out, (uint16_t)(int16_t)std::lround(v * 32767), 2);
    }
    return out;
}

std::vector<uint8_t> MakeTuneMidi()
{
    // C major, 132 beats a minute: a bright little loop.
    const std::vector<cNote> melody = {
        {72, 2}, {76, 2}, {79, 2}, {76, 2}, {77, 2}, {81, 2}, {79, 4},
        {76, 2}, {74, 2}, {72, 2}, {74, 2}, {76, 6}, {0, 2},
        {72, 2}, {76, 2}, {79, 2}, {84, 2}, {83, 2}, {81, 2}, {79, 4},
        {77, 2}, {76, 2}, {74, 2}, {71, 2}, {72, 6}, {0, 2},
    };
    const std::vector<cNote> bass = {
        {48, 4}, {55, 4}, {53, 4}, {55, 4}, {57, 4}, {55, 4}, {48, 4}, {55, 4},
        {48, 4}, {52, 4}, {53, 4}, {50, 4}, {53, 4}, {55, 4}, {48, 4}, {48, 4},
    };
    std::vector<uint8_t> tempo;
    TrackName(tempo, "Free");
    PutVarLen(tempo, 0);
    tempo.insert(tempo.end(), {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});  // 4/4
    PutVarLen(tempo, 0);
    const uint32_t microseconds = 60000000 / 132;
    tempo.insert(tempo.end(), {0xFF, 0x51, 0x03});
    PutBE(tempo, microseconds, 3);
    EndOfTrack(tempo);

    std::vector<uint8_t> out;
    PutTag(out, "MThd");
    PutBE(out, 6, 4);
    PutBE(out, 1, 2);  // format 1
    PutBE(out, 3, 2);  // tracks
    PutBE(out, kTicksPerQuarter, 2);
    for (const std::vector<uint8_t>& t :
         {tempo, NoteTrack("Melody", 0, 80, 96, melody), NoteTrack("Bass", 1, 33, 88, bass)}) {
        std::vector<uint8_t> chunk = Track(t);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

int WriteBytes(const char* path, const std::vector<uint8_t>& bytes)
{
    FILE* file = fopen(path, "wb");
    if (!file) return 0;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = fclose(file) == 0 && ok;
    if (!ok) remove(path);
    return ok ? 1 : 0;
}

int WriteStarterSounds(cStr* failed)
{
    struct {
        const char* path;
        std::vector<uint8_t> (*make)();
    } const files[] = {{"wave\\free.wav", MakeChimeWav}, {"bgm\\Free.mid", MakeTuneMidi}};
    for (const auto& f : files) {
        if (GetFileAttributesA(f.path) != INVALID_FILE_ATTRIBUTES) continue;
        if (!WriteBytes(f.path, f.make())) {
            if (failed) *failed = f.path;
            return 0;
        }
    }
    return 1;
}
