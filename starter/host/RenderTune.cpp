// A tool the build runs on the build machine: renders the starter tune to a WAV file (which
// the Ogg Vorbis encoder then takes), and turns a file into a C++ byte array that the starter
// program carries.
//   render_tune wav OUT.wav RATE CHANNELS SECONDS   (SECONDS 0: one pass of the tune)
//   render_tune embed IN OUT.cpp NAME
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "starter/TuneSynth.h"

namespace {
int Usage()
{
    fprintf(stderr,
            "usage: render_tune wav OUT.wav RATE CHANNELS SECONDS\n"
            "       render_tune embed IN OUT.cpp NAME\n");
    return 2;
}

bool WriteFile(const char* path, const void* data, size_t size)
{
    FILE* file = fopen(path, "wb");
    if (!file) return false;
    bool ok = fwrite(data, 1, size, file) == size;
    ok = fclose(file) == 0 && ok;
    if (!ok) remove(path);
    return ok;
}

int RenderWav(const char* out, int rate, int channels, double seconds)
{
    if (rate < 8000 || rate > 96000 || channels < 1 || channels > 2 || seconds < 0) return Usage();
    std::vector<uint8_t> wav = PcmWav(RenderTune(rate, channels, seconds), rate, channels);
    if (!WriteFile(out, wav.data(), wav.size())) {
        fprintf(stderr, "render_tune: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

int Embed(const char* in, const char* out, const char* name)
{
    FILE* file = fopen(in, "rb");
    if (!file) {
        fprintf(stderr, "render_tune: cannot read %s\n", in);
        return 1;
    }
    std::vector<unsigned char> bytes;
    unsigned char block[65536];
    size_t n;
    while ((n = fread(block, 1, sizeof(block), file)) > 0) bytes.insert(bytes.end(), block, block + n);
    fclose(file);
    std::string text = "// Made by the build from " + std::string(in) + ".\n#include <cstddef>\n\n";
    text += "extern const unsigned char " + std::string(name) + "Bytes[] = {";
    char number[16];
    for (size_t i = 0; i < bytes.size(); i++) {
        snprintf(number, sizeof(number), "%s%u,", i % 20 ? "" : "\n    ", bytes[i]);
        text += number;
    }
    text += "\n};\nextern const size_t " + std::string(name) + "Size = sizeof(" + name + "Bytes);\n";
    if (!WriteFile(out, text.data(), text.size())) {
        fprintf(stderr, "render_tune: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && strcmp(argv[1], "wav") == 0)
        return RenderWav(argv[2], atoi(argv[3]), atoi(argv[4]), atof(argv[5]));
    if (argc == 5 && strcmp(argv[1], "embed") == 0) return Embed(argv[2], argv[3], argv[4]);
    return Usage();
}
