// vox_fuzz.exe [FIRST-SEED [SEEDS [ROUNDS]]]: the fuzz of Vox.dll (tests/sound/VoxFuzz.h) over
// seeds FIRST-SEED on, ROUNDS changed files of each fixture per seed, in a folder of its own
// under the temp folder; each file's outcome goes to the standard output as it is done, so
// that the last line names the file of a caller that did not come through. Ends 1 when any
// bound was passed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "tests/sound/VoxFuzz.h"

int main(int argc, char** argv)
{
    const unsigned first = argc > 1 ? (unsigned)strtoul(argv[1], nullptr, 10) : 1;
    const unsigned count = argc > 2 ? (unsigned)strtoul(argv[2], nullptr, 10) : 8;
    const int rounds = argc > 3 ? atoi(argv[3]) : 4;
    const std::vector<cFuzzSeed> seeds = FuzzSeeds();
    cTempFolder folder;
    cVox vox;
    if (!vox.Init() || !vox.CreatePlayers(1)) {
        printf("Vox.dll did not load\n");
        return 2;
    }
    int faults = 0, files = 0, opened = 0, played = 0;
    DWORD slowestOpen = 0, slowestStop = 0;
    for (unsigned seed = first; seed < first + count; seed++) {
        cFuzzOutcome outcome = FuzzVoxPlayer(vox, seeds, seed, rounds, "fuzz.ogg", stdout);
        for (const std::string& fault : outcome.faults) printf("FAULT %s\n", fault.c_str());
        faults += (int)outcome.faults.size();
        files += outcome.rounds;
        opened += outcome.opened;
        played += outcome.played;
        slowestOpen = std::max(slowestOpen, outcome.slowestOpen);
        slowestStop = std::max(slowestStop, outcome.slowestStop);
    }
    printf("%d files from %zu fixtures, %d opened, %d played; slowest open %lu ms, slowest stop %lu ms; %d faults\n",
           files, seeds.size(), opened, played, (unsigned long)slowestOpen, (unsigned long)slowestStop, faults);
    return faults ? 1 : 0;
}
