// A fuzz of the real Vox.dll: files made from the sound tests' Ogg fixtures and from the
// hostile writers' output, changed at random (bytes, cuts, the length fields of pages and of
// the Vorbis headers, granule positions, serial numbers and flags, pages repeated, dropped or
// swapped, runs of bytes put in), each taken through Open, GetInfo and Decode and through
// Load, Play and Stop. The calling process must come through every one: each open well within
// the open's cap once a decoder process is ready, and each stop at once.
// sound_device_tests runs a small fixed set of seeds; vox_fuzz.exe as many as asked.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "sound/Vox.h"
#include "starter/SoundFiles.h"
#include "tests/sound/BuildFixtures.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/HostileOgg.h"
#include "tests/sound/OggPages.h"
#include "tests/support/TempFolder.h"

struct cFuzzSeed {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The files the changes start from: each build fixture, the starter's tune, and the hostile
// writers' cases at sizes that a round takes in milliseconds.
inline std::vector<cFuzzSeed> FuzzSeeds()
{
    std::vector<cFuzzSeed> seeds;
    for (int channels = 1; channels <= 9; channels++)
        seeds.push_back({"Tone22050-" + std::to_string(channels), ToneOgg(22050, channels)});
    seeds.push_back({"Tone44100-2", ToneOgg(44100, 2)});
    seeds.push_back({"Short", ReadBuildFixture("Short.ogg")});
    seeds.push_back({"Tune", MakeTuneOgg()});
    seeds.push_back({"Silent", SilentOgg()});
    seeds.push_back({"BookOf2To14", OggWithBookOf(1 << 14)});
    seeds.push_back({"BookOf2To15", OggWithBookOf(1 << 15)});
    seeds.push_back({"ResidueBlocks", OggWithResidueBlocks(2, 4096, 4, 1, 8)});
    seeds.push_back({"CommentOf64KB", OggWithCommentOf(64 << 10)});
    seeds.push_back({"EmptyComments", OggWithEmptyComments(1000)});
    seeds.push_back({"ZerosBetweenLinks", OggWithFillBetweenLinks(64 << 10)});
    seeds.push_back({"OtherStreamBetweenLinks", OggWithOtherStreamBetweenLinks(64 << 10)});
    seeds.push_back({"LoopingHighRate", LoopingHighRateOgg()});
    seeds.push_back({"Chain", OggChain({ToneOgg(22050, 2), ToneOgg(22050, 2), ToneOgg(22050, 2)})});
    seeds.erase(std::remove_if(seeds.begin(), seeds.end(), [](const cFuzzSeed& seed) { return seed.bytes.empty(); }),
                seeds.end());
    return seeds;
}

// One change of the file, chosen by random.
inline void ChangeOgg(std::vector<uint8_t>& file, std::mt19937& random)
{
    if (file.size() < 64) {
        file.push_back((uint8_t)random());
        return;
    }
    const std::vector<cOggPage> pages = OggPages(file);
    const cOggPage* page = pages.empty() ? nullptr : &pages[random() % pages.size()];
    // A place in the headers (the first three pages) half the time, where a byte changes the
    // whole decoder.
    const size_t headers = pages.size() > 3 ? pages[3].at : file.size();
    const size_t at = random() % 2 ? random() % headers : random() % file.size();
    static const uint32_t kLengths[] = {0, 1, 2, 3, 255, 256, 0xFFFF, 0x10000, 0xFFFFFF, 0x1000000,
                                        0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    switch (random() % 12) {
    case 0:  // bytes
        for (int i = 1 + (int)(random() % 8); i > 0; i--) file[random() % file.size()] = (uint8_t)random();
        break;
    case 1:  // a bit
        file[at] ^= (uint8_t)(1u << random() % 8);
        break;
    case 2:  // a cut
        file.resize(random() % file.size());
        break;
    case 3:  // a length in the headers: a vendor or comment length, a count, a book's size
        PutLE32(file, std::min(at, file.size() - 4), kLengths[random() % (sizeof(kLengths) / sizeof(kLengths[0]))]);
        break;
    case 4:  // a page's count of segments, or one of its lacing values
        if (page) file[page->at + (random() % 2 || page->header == 27 ? 26 : 27 + random() % (page->header - 27))] = (uint8_t)random();
        break;
    case 5:  // a page's granule position
        if (page) {
            const uint32_t high = random() % 3 == 0 ? 0xFFFFFFFF : random() % 3 == 0 ? 0x7FFFFFFF : 0;
            PutLE32(file, page->at + 6, (uint32_t)random());
            PutLE32(file, page->at + 10, high);
        }
        break;
    case 6:  // a page's serial number or sequence
        if (page) PutLE32(file, page->at + (random() % 2 ? 14 : 18), random() % 2 ? (uint32_t)random() : 0x5E1F);
        break;
    case 7:  // a page's flags: continued, begins, ends
        if (page) file[page->at + 5] ^= (uint8_t)(1u << random() % 3);
        break;
    case 8:  // a page repeated
    case 9:  // a page dropped
        if (page) {
            std::vector<uint8_t> bytes(file.begin() + (ptrdiff_t)page->at,
                                       file.begin() + (ptrdiff_t)(page->at + page->header + page->body));
            if (random() % 2) {
                file.erase(file.begin() + (ptrdiff_t)page->at,
                           file.begin() + (ptrdiff_t)(page->at + page->header + page->body));
            } else {
                size_t to = random() % 2 ? page->at : file.size();
                file.insert(file.begin() + (ptrdiff_t)to, bytes.begin(), bytes.end());
            }
        }
        break;
    case 10:  // two pages swapped
        if (pages.size() > 1) {
            size_t first = random() % (pages.size() - 1);
            const cOggPage& a = pages[first];
            const cOggPage& b = pages[first + 1];
            std::vector<uint8_t> swapped(file.begin() + (ptrdiff_t)b.at,
                                         file.begin() + (ptrdiff_t)(b.at + b.header + b.body));
            swapped.insert(swapped.end(), file.begin() + (ptrdiff_t)a.at, file.begin() + (ptrdiff_t)b.at);
            std::copy(swapped.begin(), swapped.end(), file.begin() + (ptrdiff_t)a.at);
        }
        break;
    default:  // a run of bytes put in: zeros, one byte over and over, or noise
    {
        std::vector<uint8_t> run(1 + random() % (random() % 4 ? 256 : 65536), (uint8_t)(random() % 2 ? 0 : random()));
        if (random() % 2)
            for (uint8_t& b : run) b = (uint8_t)random();
        file.insert(file.begin() + (ptrdiff_t)at, run.begin(), run.end());
        break;
    }
    }
}

// One to four changes of seed; the page checksums are made anew most of the time, so that the
// changes reach the decoder.
inline std::vector<uint8_t> ChangedOgg(const std::vector<uint8_t>& seed, std::mt19937& random)
{
    std::vector<uint8_t> file = seed;
    for (int i = 1 + (int)(random() % 4); i > 0; i--) ChangeOgg(file, random);
    if (random() % 8) FixOggChecksums(file);
    return file;
}

// What a fuzz saw.
struct cFuzzOutcome {
    int rounds = 0;
    int opened = 0;
    int refused = 0;
    int played = 0;
    DWORD slowestOpen = 0;
    DWORD slowestStop = 0;
    std::vector<std::string> faults;  // what went beyond a bound, with the round
};

// How long an open may take once the decoder process is ready (a fresh one after a failure takes
// the machine's time to start, which the fuzz waits for untimed): what the heaviest legitimate
// files take a busy machine, and a second. A longer one is a slow case the fuzz reports, before
// the open's cap gives its decoder up.
const DWORD kFuzzOpenMs = 2000 + 1000;
// How long a stop may take.
const DWORD kFuzzStopMs = 100;
// The frames a decode is taken to: what a changed setup may turn into long blocks is bounded.
const size_t kFuzzFrames = 4 * 192000;

// Takes rounds changed files from each seed through the player, the changes drawn from seed;
// the file is written as path. Each round opens, decodes, then loads, plays and stops.
inline cFuzzOutcome FuzzVoxPlayer(cVox& vox, const std::vector<cFuzzSeed>& seeds, unsigned seed, int rounds,
                                  const char* path, FILE* log = nullptr)
{
    cFuzzOutcome outcome;
    cVoxPlayer* player = vox.GetPlayer(0);
    std::mt19937 random(seed);
    std::vector<short> block(4096 * 2);
    for (int round = 0; round < rounds; round++) {
        for (const cFuzzSeed& s : seeds) {
            const std::string name = s.name + " seed " + std::to_string(seed) + " round " + std::to_string(round);
            const std::vector<uint8_t> file = ChangedOgg(s.bytes, random);
            if (!WriteAll(path, file)) {
                outcome.faults.push_back(name + ": the file could not be written");
                continue;
            }
            outcome.rounds++;
            if (!WaitForDecoderReady(player)) outcome.faults.push_back(name + ": no decoder process started");
            DWORD start = GetTickCount();
            const bool opened = player->Open(path) != 0;
            DWORD elapsed = GetTickCount() - start;
            outcome.slowestOpen = std::max(outcome.slowestOpen, elapsed);
            if (elapsed > kFuzzOpenMs) outcome.faults.push_back(name + ": Open took " + std::to_string(elapsed) + " ms");
            if (opened) {
                outcome.opened++;
                int channels = 0, rate = 0;
                unsigned frames = 0;
                player->GetInfo(&channels, &rate, &frames);
                if (channels < 1 || channels > 2 || rate < 1)
                    outcome.faults.push_back(name + ": GetInfo gave " + std::to_string(channels) + " channels at " +
                                             std::to_string(rate) + " Hz");
                size_t decoded = 0;
                int n;
                while (decoded <= kFuzzFrames && (n = player->Decode(block.data(), 4096)) > 0) {
                    if (n > 4096) outcome.faults.push_back(name + ": Decode gave more than asked");
                    decoded += (size_t)n;
                }
            } else {
                outcome.refused++;
            }
            const DWORD opening = elapsed;
            if (!WaitForDecoderReady(player)) outcome.faults.push_back(name + ": no decoder process started");
            start = GetTickCount();
            const bool loaded = player->Load(path) != 0;
            elapsed = GetTickCount() - start;
            const DWORD loading = elapsed;
            DWORD stopping = 0;
            outcome.slowestOpen = std::max(outcome.slowestOpen, elapsed);
            if (elapsed > kFuzzOpenMs) outcome.faults.push_back(name + ": Load took " + std::to_string(elapsed) + " ms");
            if (loaded) {
                player->SetLoop(round % 2 ? kVoxLoopEndless : 0);
                player->Play();
                outcome.played += player->IsPlaying() ? 1 : 0;
                start = GetTickCount();
                player->Stop();
                player->Unload();
                elapsed = GetTickCount() - start;
                stopping = elapsed;
                outcome.slowestStop = std::max(outcome.slowestStop, elapsed);
                if (elapsed > kFuzzStopMs)
                    outcome.faults.push_back(name + ": Stop and Unload took " + std::to_string(elapsed) + " ms");
            }
            if (log) {
                fprintf(log, "%s: %s in %lu ms, %s in %lu ms, stopped in %lu ms\n", name.c_str(),
                        opened ? "opened" : "refused", (unsigned long)opening, loaded ? "loaded" : "not loaded",
                        (unsigned long)loading, (unsigned long)stopping);
                fflush(log);
            }
        }
    }
    return outcome;
}
