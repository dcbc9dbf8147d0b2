// Sound figures: the decode time of a 60-second Ogg Vorbis file through Vox.dll and its decoder
// process beside the same decode in this process (the decode core linked directly) and beside
// the time it plays; what reading samples out of the shared ring costs beside a copy; the
// start of a preview of the starter's tune (Load to the first block of samples, as the
// player's thread takes it), of a decoder process and the making of a player; the start of a
// preview of long files (of 1 and 50 MB, the tune's sound repeated) beside a plain read of the
// whole file; how long the Load of a hostile file (100 short links each followed by 5 MB of zeros;
// two short links with 4 MB of "OggS" between them) holds its caller, which is the editor's
// window, beside the open's cap and a plain read of the whole file; the conversion of a large format-1 MIDI file into its single-track image
// beside a plain read of the same file, and the peak heap of the largest MIDI file the reader
// takes beside the file's size.
//
// sound_bench.exe start MB...: the preview start of long files of those sizes alone.
// sound_bench.exe hostile: the Loads of the hostile files alone.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/HeapCount.h"
#include "sound/MidiFile.h"
#include "sound/SoundMessages.h"
#include "sound/Vox.h"
#include "sound/vox/DecoderPatience.h"
#include "sound/vox/OggDecoder.h"
#include "starter/MidiBytes.h"
#include "starter/SoundFiles.h"
#include "tests/sound/HostileOgg.h"
#include "tests/sound/LongOgg.h"

namespace {
const int kRounds = 3;
const int kDecodeRounds = 9;

std::string BesideProgram(const char* name)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    return folder.substr(0, folder.rfind('\\') + 1) + name;
}

// A format-1 file of `tracks` tracks with `events` events in all: notes on and off with
// running status, a controller now and then, all tracks sounding at once.
std::vector<uint8_t> LargeMidi(int tracks, int events)
{
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    PutBE(file, (uint32_t)tracks, 2);
    PutBE(file, 480, 2);
    for (int t = 0; t < tracks; t++) {
        std::vector<uint8_t> e;
        int channel = t % 16;
        for (int i = 0; i < events / tracks; i++) {
            PutVarLen(e, (uint32_t)(i % 2 ? 120 : 0) + (uint32_t)t);
            if (i % 50 == 0) {
                e.insert(e.end(), {(uint8_t)(0xB0 | channel), 7, (uint8_t)(100 - t)});
            } else {
                if (i % 2 == 1 || i % 50 == 1) e.push_back((uint8_t)(0x90 | channel));
                e.push_back((uint8_t)(48 + (i * 7 + t) % 36));
                e.push_back(i % 2 ? 0 : 90);
            }
        }
        e.insert(e.end(), {0, 0xFF, 0x2F, 0});
        std::vector<uint8_t> chunk = MidiChunk("MTrk", e);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

// Decodes the opened sound to its end; the frames decoded.
template <class Decoder>
unsigned DecodeToEnd(Decoder& decoder, std::vector<short>& block)
{
    unsigned decoded = 0;
    int n;
    while ((n = decoder.Decode(block.data(), 4096)) > 0) decoded += (unsigned)n;
    return decoded;
}

int OggFigures()
{
    std::string path = BesideProgram("Sixty.ogg");
    cVox vox;
    if (!vox.Init() || !vox.CreatePlayers(1)) {
        printf("Vox.dll did not load\n");
        return 1;
    }
    cVoxPlayer* player = vox.GetPlayer(0);
    cOggDecoder local;
    int channels = 0, rate = 0;
    unsigned frames = 0;
    double best = 1e9, bestLocal = 1e9;
    std::vector<short> block(4096 * 2);
    // More rounds than elsewhere: the two decodes alternate, so that a busy moment of the
    // machine falls on both alike.
    for (int round = 0; round < kDecodeRounds; round++) {
        double t0 = Now();
        if (!player->Open(path.c_str())) {
            printf("%s did not open\n", path.c_str());
            return 1;
        }
        player->GetInfo(&channels, &rate, &frames);
        unsigned decoded = DecodeToEnd(*player, block);
        double t1 = Now();
        if (!local.Open(path.c_str())) return 1;
        unsigned decodedLocal = DecodeToEnd(local, block);
        double t2 = Now();
        best = std::min(best, t1 - t0);
        bestLocal = std::min(bestLocal, t2 - t1);
        if (decoded != frames || decodedLocal != frames) {
            printf("decoded %u and %u of %u frames\n", decoded, decodedLocal, frames);
            return 1;
        }
    }
    double seconds = (double)frames / rate;
    printf("Ogg Vorbis: %.1f s of sound, %d Hz, %d channels, %.0f KB, best of %d rounds\n", seconds,
           rate, channels, FileSize(path.c_str()) / 1024.0, kDecodeRounds);
    printf("decode, in process:       %8.3f s   plays in %8.3f s   head room %.0f times\n", bestLocal, seconds,
           seconds / bestLocal);
    printf("decode, decoder process:  %8.3f s   %.2f times the decode in process\n", best, best / bestLocal);
    return 0;
}

// What the transport costs the player: samples the decoder process has already put in the
// shared ring (it fills the ring while the player waits), read out through Decode, beside a
// plain copy of the same bytes.
int TransportFigures()
{
    std::string path = BesideProgram("Sixty.ogg");
    cVox vox;
    if (!vox.Init() || !vox.CreatePlayers(1)) return 1;
    cVoxPlayer* player = vox.GetPlayer(0);
    // Below what the ring holds (a megabyte, in records of up to 8192 frames).
    const int kFrames = 200000;
    std::vector<short> samples((size_t)kFrames * 2), copy(samples.size());
    double best = 1e9, bestCopy = 1e9;
    for (int round = 0; round < kDecodeRounds; round++) {
        if (!player->Open(path.c_str())) return 1;
        short first[2];
        if (player->Decode(first, 1) != 1) return 1;
        Sleep(300);
        double t0 = Now();
        int got = 0, n;
        while (got < kFrames && (n = player->Decode(samples.data() + (size_t)got * 2, kFrames - got)) > 0) got += n;
        double t1 = Now();
        if (got != kFrames) return 1;
        memcpy(copy.data(), samples.data(), samples.size() * sizeof(short));
        double t2 = Now();
        best = std::min(best, t1 - t0);
        bestCopy = std::min(bestCopy, t2 - t1);
    }
    const double megabytes = samples.size() * sizeof(short) / 1048576.0;
    printf("transport, %.2f MB of samples waiting in the ring: %7.3f ms (%.0f MB/s, %.3f ms a second of sound)   "
           "memcpy %7.3f ms   ratio %.1f\n",
           megabytes, best * 1000, megabytes / best, best * 1000 * 44100 / kFrames, bestCopy * 1000, best / bestCopy);
    return 0;
}

// The start of a preview of the starter's tune: Load, then the first block of samples (an
// eighth of a second) as the player's thread reads it, through a process waiting since the
// last file; beside it the open and first block in this process, and the start of a decoder
// process for a new player.
int PreviewStartFigures()
{
    const char* path = "sound_bench_tune.ogg";
    if (!WriteBytes(path, MakeTuneOgg())) {
        printf("cannot write %s\n", path);
        return 1;
    }
    cVox vox;
    if (!vox.Init()) return 1;
    const int blockFrames = kFreeOggRate / 8;
    std::vector<short> block((size_t)blockFrames * 2);
    std::vector<double> loads, starts, locals, processes, makes;
    int loaded = 0;
    for (int round = 0; round < kRounds; round++) {
        // A new player: its decoder process starts with it, and its first open waits for it.
        // The player before is let go first: its release is not the making's.
        vox.CreatePlayers(0);
        double t0 = Now();
        if (!vox.CreatePlayers(1)) return 1;
        makes.push_back(Now() - t0);
        cVoxPlayer* player = vox.GetPlayer(0);
        if (!player->Open(path)) {
            printf("%s did not open\n", path);
            return 1;
        }
        processes.push_back(Now() - t0);
        for (int preview = 0; preview < 8; preview++) {
            double t1 = Now();
            // Load needs an output device; without one, the open alone.
            player->Unload();
            bool device = player->Load(path) != 0;
            if (!device && !player->Open(path)) return 1;
            loaded += device;
            loads.push_back(Now() - t1);
            int got = 0, n;
            while (got < blockFrames && (n = player->Decode(block.data() + got * 2, blockFrames - got)) > 0) got += n;
            if (got != blockFrames) return 1;
            starts.push_back(Now() - t1);
        }
        double t2 = Now();
        cOggDecoder local;
        if (!local.Open(path)) return 1;
        int got = 0, n;
        while (got < blockFrames && (n = local.Decode(block.data() + got * 2, blockFrames - got)) > 0) got += n;
        locals.push_back(Now() - t2);
    }
    DeleteFileA(path);
    for (std::vector<double>* figures : {&loads, &starts, &locals, &processes, &makes}) std::sort(figures->begin(), figures->end());
    auto ms = [](const std::vector<double>& figures, size_t at) { return figures[std::min(at, figures.size() - 1)] * 1000; };
    printf("preview start, the starter's tune, %zu previews (%s):\n", starts.size(),
           loaded ? "Load with the output device" : "no output device: Open");
    printf("  Load to the first block: %7.2f ms best  %7.2f ms median  %7.2f ms worst   (Load alone %.2f ms median)\n",
           ms(starts, 0), ms(starts, starts.size() / 2), ms(starts, starts.size()), ms(loads, loads.size() / 2));
    printf("  in process, open to the first block: %7.2f ms median\n", ms(locals, locals.size() / 2));
    printf("  a new player's first open, its decoder process started: %7.2f ms median\n",
           ms(processes, processes.size() / 2));
    printf("  a new player made (the caller's wait; its decoder process starts on the library's thread): "
           "%7.2f ms median  %7.2f ms worst\n",
           ms(makes, makes.size() / 2), ms(makes, makes.size()));
    return 0;
}

// The time of a plain read of the whole file into fresh memory, as the decoder did before its
// first block.
double ReadWholeSeconds(const char* path)
{
    const double t0 = Now();
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    LARGE_INTEGER size;
    GetFileSizeEx(file, &size);
    std::vector<unsigned char> bytes((size_t)size.QuadPart);
    DWORD read = 0;
    ReadFile(file, bytes.data(), (DWORD)bytes.size(), &read, nullptr);
    CloseHandle(file);
    return Now() - t0;
}

// The start of a preview of a long file of megabytes MB: Load (Open without an output device)
// to the first eighth of a second, through a decoder process waiting since the last file, in
// rounds of previews; beside it the open and first block in this process and a plain read of
// the whole file.
int LongPreviewStartFigures(int megabytes)
{
    const char* path = "sound_bench_long.ogg";
    const cLongOgg written = WriteLongOgg(path, MakeTuneOgg(), (uint64_t)megabytes << 20);
    if (!written.bytes) {
        printf("cannot write %s\n", path);
        return 1;
    }
    cVox vox;
    if (!vox.Init() || !vox.CreatePlayers(1)) return 1;
    cVoxPlayer* player = vox.GetPlayer(0);
    const int blockFrames = written.rate / 8;
    std::vector<short> block((size_t)blockFrames * 2);
    std::vector<double> starts, locals, reads;
    // The first open waits for the decoder process to start: not counted.
    if (!player->Open(path)) {
        printf("%s did not open\n", path);
        return 1;
    }
    bool device = true;
    for (int preview = 0; preview < 5 * kRounds; preview++) {
        const double t0 = Now();
        player->Unload();
        device = device && player->Load(path) != 0;
        if (!device && !player->Open(path)) return 1;
        int got = 0, n;
        while (got < blockFrames && (n = player->Decode(block.data() + got * 2, blockFrames - got)) > 0) got += n;
        if (got != blockFrames) return 1;
        starts.push_back(Now() - t0);
    }
    for (int round = 0; round < kRounds; round++) {
        const double t0 = Now();
        cOggDecoder local;
        if (!local.Open(path)) return 1;
        int got = 0, n;
        while (got < blockFrames && (n = local.Decode(block.data() + got * 2, blockFrames - got)) > 0) got += n;
        locals.push_back(Now() - t0);
        reads.push_back(ReadWholeSeconds(path));
    }
    player->Unload();
    DeleteFileA(path);
    for (std::vector<double>* figures : {&starts, &locals, &reads}) std::sort(figures->begin(), figures->end());
    auto ms = [](const std::vector<double>& figures, size_t at) { return figures[std::min(at, figures.size() - 1)] * 1000; };
    const double median = ms(starts, starts.size() / 2), read = ms(reads, reads.size() / 2);
    printf("preview start, %.0f MB (%.0f minutes of sound), %zu previews (%s):\n", written.bytes / 1048576.0,
           written.frames / (double)written.rate / 60, starts.size(), device ? "Load" : "no output device: Open");
    printf("  Load to the first block: %7.2f ms median  %7.2f ms worst   in process %7.2f ms median   "
           "a plain read of the whole file %7.2f ms median   ratio to it %.3f\n",
           median, ms(starts, starts.size()), ms(locals, locals.size() / 2), read, read > 0 ? median / read : 0);
    return 0;
}

// How long the Load of a hostile file holds its caller, the editor's window, in rounds through a
// decoder process waiting since the last file; beside it the open's cap and a plain read of the
// whole file (once: it may take seconds). what names the file in the line; write writes it.
int HostileLoadFigures(const char* what, bool (*write)(const char* path))
{
    const char* path = "sound_bench_hostile.ogg";
    if (!write(path)) {
        printf("cannot write %s\n", path);
        return 1;
    }
    cVox vox;
    if (!vox.Init() || !vox.CreatePlayers(1)) return 1;
    cVoxPlayer* player = vox.GetPlayer(0);
    HMODULE library = GetModuleHandleA("Vox.dll");
    VoxDecoderReadyFunction ready = reinterpret_cast<VoxDecoderReadyFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "VoxDecoderReady")));
    VoxFailureFunction failureOf =
        reinterpret_cast<VoxFailureFunction>(reinterpret_cast<void*>(GetProcAddress(library, "VoxFailure")));
    if (!ready || !failureOf) return 1;
    std::vector<double> loads;
    int failure = kVoxNoFailure;
    for (int round = 0; round < kRounds; round++) {
        for (const double t0 = Now(); !ready(player) && Now() - t0 < 60;) Sleep(10);
        player->Unload();
        const double t0 = Now();
        if (player->Load(path)) return 1;
        loads.push_back(Now() - t0);
        failure = failureOf(player);
    }
    player->Unload();
    vox.Release();
    const double read = ReadWholeSeconds(path);
    DeleteFileA(path);
    std::sort(loads.begin(), loads.end());
    printf("Load of %s, %d rounds: %7.0f ms median  %7.0f ms worst   the open's cap %lu ms   a plain read of the whole "
           "file %7.0f ms   refused: %s\n",
           what, kRounds, loads[loads.size() / 2] * 1000, loads.back() * 1000, (unsigned long)kDecoderOpenCapMs,
           read * 1000, VoxFailureLogText(failure));
    return 0;
}

// 100 short links each followed by 5 MB of zeros (a sparse file of 500 MB), and two short links
// with 4 MB of the capture pattern "OggS" between them.
bool WriteFarLinks(const char* path)
{
    return WriteOggWithLinksFarApart(path, 100, (uint64_t)5 << 20);
}

bool WriteCapturePatterns(const char* path)
{
    return WriteBytes(path, OggWithFillBetweenLinks((size_t)4 << 20, "OggS")) != 0;
}

int HostileFigures()
{
    int failed = HostileLoadFigures("100 links each followed by 5 MB of zeros (500 MB)", WriteFarLinks);
    return failed | HostileLoadFigures("two links with 4 MB of \"OggS\" between them", WriteCapturePatterns);
}

int MidiFigures()
{
    const int kTracks = 16, kEvents = 100000;
    const char* path = "sound_bench.mid";
    std::vector<uint8_t> file = LargeMidi(kTracks, kEvents);
    FILE* out = fopen(path, "wb");
    if (!out || fwrite(file.data(), 1, file.size(), out) != file.size()) {
        printf("cannot write %s\n", path);
        return 1;
    }
    fclose(out);
    double convert = 1e9, read = 1e9;
    uint32_t imageSize = 0;
    for (int round = 0; round < kRounds; round++) {
        double t0 = Now();
        cMidiFile midi(path);
        double t1 = Now();
        if (!midi.GetImage()) {
            printf("the reader refused the file\n");
            return 1;
        }
        imageSize = midi.GetImageSize();
        std::vector<uint8_t> bytes(file.size());
        double t2 = Now();
        FILE* in = fopen(path, "rb");
        size_t got = fread(bytes.data(), 1, bytes.size(), in);
        fclose(in);
        double t3 = Now();
        if (got != bytes.size()) return 1;
        convert = std::min(convert, t1 - t0);
        read = std::min(read, t3 - t2);
    }
    DeleteFileA(path);
    printf("MIDI: %d tracks, %d events, file %.0f KB, image %.0f KB, best of %d rounds\n", kTracks,
           kEvents, file.size() / 1024.0, imageSize / 1024.0, kRounds);
    printf("read and merge: %8.2f ms   plain read: %8.2f ms   ratio %.0f\n", convert * 1000,
           read * 1000, convert / read);
    return 0;
}
// The largest file: one track of program changes under running status, two bytes each.
int LargestMidiFigures()
{
    const char* path = "sound_bench_large.mid";
    std::vector<uint8_t> e = {0, 0xC0, 5};
    while (14 + 8 + e.size() + 2 + 4 <= kMidiMaxFileSize) {
        e.push_back(1);
        e.push_back((uint8_t)(e.size() % 128));
    }
    e.insert(e.end(), {0, 0xFF, 0x2F, 0});
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
    PutBE(file, 96, 2);
    std::vector<uint8_t> chunk = MidiChunk("MTrk", e);
    file.insert(file.end(), chunk.begin(), chunk.end());
    std::vector<uint8_t>().swap(e);
    std::vector<uint8_t>().swap(chunk);
    FILE* out = fopen(path, "wb");
    if (!out || fwrite(file.data(), 1, file.size(), out) != file.size()) {
        printf("cannot write %s\n", path);
        return 1;
    }
    fclose(out);
    double best = 1e9;
    size_t peak = 0, image = 0;
    for (int round = 0; round < kRounds; round++) {
        size_t before = HeapInUse();
        ResetHeapPeak();
        double t0 = Now();
        cMidiFile midi(path);
        best = std::min(best, Now() - t0);
        peak = HeapPeak() - before;
        image = midi.GetImageSize();
        if (!midi.GetImage()) {
            printf("the reader refused the largest file\n");
            return 1;
        }
    }
    DeleteFileA(path);
    printf("MIDI, the largest file: %.2f MiB of two-byte events, image %.2f MiB, best of %d rounds\n",
           file.size() / 1048576.0, image / 1048576.0, kRounds);
    printf("read and merge: %8.2f ms   peak heap: %6.1f MiB   %.1f times the file\n", best * 1000,
           peak / 1048576.0, (double)peak / file.size());
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "start") == 0) {
        int failed = 0;
        for (int i = 2; i < argc; i++) failed |= LongPreviewStartFigures(atoi(argv[i]));
        return failed;
    }
    if (argc > 1 && strcmp(argv[1], "hostile") == 0) return HostileFigures();
    int failed = OggFigures();
    failed |= TransportFigures();
    failed |= PreviewStartFigures();
    for (int megabytes : {1, 50}) failed |= LongPreviewStartFigures(megabytes);
    failed |= HostileFigures();
    failed |= MidiFigures();
    failed |= LargestMidiFigures();
    return failed;
}
