// The decoder processes of editors that are gone. A player made ends those beside its library whose
// editor is gone, and no others. A stand-in of the editor (vox_holder.exe --start) killed at spread
// moments of its decoder's start, by TerminateProcess (as a task manager ends a program) and,
// under Wine, by the Linux kill signal as well, leaves no decoder once the next player is made,
// nor, where the system puts a decoder in its job at its creation, 10 s after the kill. The suite
// runs alone: its kills load the machine, and another test's player would end its orphans first.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <tlhelp32.h>

#include "base/Log.h"
#include "sound/Vox.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/LinuxProcesses.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {
const int kKills = 50;
const int kAtOnce = 5;
// The moments of the kills spread over this long from the making of the stand-in's player: Wine
// takes some 0.1 to 2 s to start a process.
const DWORD kSpreadMs = 2000;

// Sends the kill signal to the Linux process id, once more found started with the argument.
bool KillByLinuxSignal(const std::string& id, const std::string& argument)
{
    return !id.empty() && HasLinuxArgument(id, argument) && RunLinux({"kill", "-KILL", id});
}

struct cKill {
    DWORD delay = 0;
    bool bySignal = false;
    bool killed = false;
    DWORD killedAt = 0;
    DWORD id = 0;  // the stand-in's process id
};

std::string HolderBeside()
{
    const std::string program = ThisProgram();
    return program.substr(0, program.rfind('\\') + 1) + "vox_holder.exe";
}

// Starts a stand-in in folder and kills it kill.delay after it is told to make its player.
void KillStandIn(const std::string& folder, int index, cKill* kill)
{
    const std::string program = HolderBeside();
    const std::string name = "VelmoraDecoderKill" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(index);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, (name + "Ready").c_str());
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, (name + "Go").c_str());
    cChildProcess holder;
    if (!ready || !go || !holder.Start("\"" + program + "\" --start " + name + "Ready " + name + "Go", folder)) {
        for (HANDLE event : {ready, go})
            if (event) CloseHandle(event);
        return;
    }
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, holder.Id());
    HANDLE waits[2] = {ready, process};
    if (process && WaitForMultipleObjects(2, waits, FALSE, 120000) == WAIT_OBJECT_0) {
        const std::string linuxId = kill->bySignal ? LinuxProcessWith(name + "Ready") : "";
        SetEvent(go);
        Sleep(kill->delay);
        if (!(kill->bySignal && KillByLinuxSignal(linuxId, name + "Ready"))) {
            kill->bySignal = false;
            TerminateProcess(process, 9);
        }
        kill->killed = holder.WaitEnd(10000);
        kill->killedAt = GetTickCount();
        kill->id = holder.Id();
    }
    for (HANDLE handle : {ready, go, process})
        if (handle) CloseHandle(handle);
}

// The decoder program beside this test.
std::string DecoderBeside()
{
    const std::string program = ThisProgram();
    return program.substr(0, program.rfind('\\') + 1) + "VoxDecoder.exe";
}

// How many decoder processes beside this test run whose parent's id is a killed stand-in's. Under
// Wine a process shows in the system's list only once its first thread runs, which may be well
// after its parent's end, and the ids of ended processes soon name others: those are all
// stand-ins or their decoders while the suite runs alone.
int RunningDecodersOf(const std::vector<cKill>& kills)
{
    const std::string decoder = DecoderBeside();
    int running = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        bool ofStandIn = false;
        for (const cKill& kill : kills) ofStandIn = ofStandIn || (kill.id && kill.id == entry.th32ParentProcessID);
        if (!ofStandIn || _stricmp(entry.szExeFile, "VoxDecoder.exe") != 0) continue;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, entry.th32ProcessID);
        if (!process) continue;
        char image[MAX_PATH];
        DWORD size = MAX_PATH;
        if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT && QueryFullProcessImageNameA(process, 0, image, &size) &&
            _stricmp(image, decoder.c_str()) == 0)
            running++;
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return running;
}

// Under Wine, how many Linux processes run the decoder beside this test, seen by the system or
// not yet; -1 where the test cannot look.
int LinuxDecoders()
{
    const std::string decoder = DecoderBeside();
    int running = 0;
    for (const std::string& id : LinuxProcesses()) {
        if (id == "-1") return -1;
        const std::vector<std::string> arguments = LinuxArguments(id);
        if (!arguments.empty() && _stricmp(arguments[0].c_str(), decoder.c_str()) == 0) running++;
    }
    return running;
}
}  // namespace

TEST(TimedDecoderOrphans, NoDecoderOutlivesItsKilledEditor)
{
    cTempFolder folder;
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    const bool signals = UnixSpawn() != nullptr;
    std::vector<cKill> kills(kKills);
    // Each round kills kAtOnce stand-ins at moments spread over the whole span.
    const int rounds = kKills / kAtOnce;
    for (int round = 0; round < rounds; round++) {
        std::vector<std::thread> threads;
        for (int n = 0; n < kAtOnce; n++) {
            const int index = n * rounds + round;
            cKill& kill = kills[index];
            kill.delay = kSpreadMs * (DWORD)index / kKills;
            kill.bySignal = signals && index % 2 == 1;
            threads.emplace_back(KillStandIn, folder.Path(), index, &kill);
        }
        for (std::thread& thread : threads) thread.join();
    }
    int killed = 0, bySignal = 0;
    DWORD last = 0;
    for (const cKill& kill : kills) {
        killed += kill.killed ? 1 : 0;
        bySignal += kill.killed && kill.bySignal ? 1 : 0;
        if (kill.killed && (!last || (LONG)(kill.killedAt - last) > 0)) last = kill.killedAt;
    }
    EXPECT_EQ(kKills, killed);
    // 10 s after the last kill.
    const DWORD since = GetTickCount() - last;
    if (since < 10000) Sleep(10000 - since);
    const int afterTen = RunningDecodersOf(kills), linuxAfterTen = LinuxDecoders();

    // The next player ends them, whatever the system let them do.
    cVox vox;
    ASSERT_EQ(1, vox.Init());
    ASSERT_EQ(1, vox.CreatePlayers(1));
    ASSERT_TRUE(WaitForDecoderReady(vox.GetPlayer(0)));
    const int limits = DecoderLimitsOf(vox.GetPlayer(0));
    DWORD start = GetTickCount();
    while (RunningDecodersOf(kills) && GetTickCount() - start < 10000) Sleep(20);
    const int afterPlayer = RunningDecodersOf(kills);
    EXPECT_EQ(0, afterPlayer);
    // Nor any the system does not show: once the player is released, no decoder beside the test
    // runs at all.
    EXPECT_EQ(1, vox.Release());
    start = GetTickCount();
    while (LinuxDecoders() > 0 && GetTickCount() - start < 10000) Sleep(20);
    const int linuxAtEnd = LinuxDecoders();
    EXPECT_LE(linuxAtEnd, 0);
    printf("%d stand-ins killed (%d by the Linux signal): %d decoders of theirs running 10 s after the kills (%d Linux "
           "processes), %d once the next player was made, %d Linux processes after its release\n",
           killed, bySignal, afterTen, linuxAfterTen, afterPlayer, linuxAtEnd);
    RecordProperty("RunningAfterTenSeconds", afterTen);
    // Where the creation puts a decoder in its job, the end of the editor ends it at any moment.
    if (limits >= 0 && (limits & kVoxLimitJobAtStart)) {
        EXPECT_EQ(0, afterTen);
    }
    // Nor does any other process started here outlive the test, one that Wine has not yet shown
    // as its program included: each holds this test's error output, and the test runner would
    // wait for it. Those of the stand-ins are ended, so that the runner reports the failure.
    // Wine leaves one exception: a process whose creator was killed by the signal while Wine made
    // it can stay in Wine's own start for good, before any code of the program runs. No process
    // list shows it and no job reaches it; its command line still begins with Wine's loader (a
    // started program's begins with its Windows path). Those are ended and counted, not failed.
    if (signals) {
        start = GetTickCount();
        std::string holders = LinuxHoldersOfOwnOutput();
        while (!holders.empty() && GetTickCount() - start < 10000) {
            Sleep(100);
            holders = LinuxHoldersOfOwnOutput();
        }
        std::string running;
        int inWinesStart = 0;
        for (size_t at = 0; at < holders.size();) {
            const size_t end = holders.find('\n', at);
            const std::string line = holders.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? holders.size() : end + 1;
            if (line.empty()) continue;
            if (line.find("vox_holder.exe") != std::string::npos || line.find("VoxDecoder.exe") != std::string::npos)
                RunLinux({"kill", "-KILL", line.substr(0, line.find(' '))});
            // id, state, wait, then the command line
            size_t command = 0;
            for (int field = 0; field < 3 && command != std::string::npos; field++) {
                command = line.find(' ', command);
                if (command != std::string::npos) command++;
            }
            if (command != std::string::npos && line.compare(command, 1, "/") == 0 &&
                line.find("VoxDecoder.exe", command) != std::string::npos)
                inWinesStart++;
            else
                running += line + "\n";
        }
        EXPECT_EQ("", running) << "processes started by the test still run";
        printf("%d decoder processes left in Wine's own start by a creator killed meanwhile, ended\n", inWinesStart);
        RecordProperty("LeftInWinesStart", inWinesStart);
    }
}

// The list of the processes that hold this test's output gives each command line whole, its
// backslashes included: the program's Windows path passes through the shell that writes it.
TEST(LinuxHoldersTest, AChildThatHoldsTheOutputIsListedWithItsWholePath)
{
    if (!UnixSpawn()) GTEST_SKIP() << "not under Wine";
    cTempFolder folder;
    cChildProcess child;
    ASSERT_TRUE(child.Start("\"" + HolderBeside() + "\" --wait", folder.Path()));
    const std::string path = HolderBeside();
    std::string holders;
    const DWORD start = GetTickCount();
    do {
        holders = LinuxHoldersOfOwnOutput();
        if (holders.find(path) != std::string::npos) break;
        Sleep(100);
    } while (GetTickCount() - start < 30000);
    EXPECT_NE(std::string::npos, holders.find(path + " --wait")) << holders;
}

namespace {
// A decoder process of program whose editor is gone, started suspended by a stand-in that ended at
// once; ended with this object, whatever ended it before.
class cOrphan {
public:
    explicit cOrphan(const std::string& program)
    {
        cChildProcess maker;
        DWORD id = 0;
        if (maker.Start("\"" + HolderBeside() + "\" --orphan \"" + program + "\"", "") && maker.WaitEnd(60000, &id) &&
            id > 1)
            m_hProcess = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    }
    ~cOrphan()
    {
        if (!m_hProcess) return;
        TerminateProcess(m_hProcess, 1);
        CloseHandle(m_hProcess);
    }
    cOrphan(const cOrphan&) = delete;
    cOrphan& operator=(const cOrphan&) = delete;

    bool Runs() const { return m_hProcess && WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT; }
    bool EndsWithin(DWORD ms) const { return m_hProcess && WaitForSingleObject(m_hProcess, ms) == WAIT_OBJECT_0; }

private:
    HANDLE m_hProcess = nullptr;
};
}  // namespace

// The next player ends the decoders beside its library whose editor has ended, or whose parent id
// names a process that does not hold the library (as a process that took the id of an editor gone
// would, started after the decoder or, the clock put back, before it: here one that runs since
// before the decoder), and leaves those of an editor that runs and those of another folder's
// library alone.
TEST(TimedDecoderOrphans, TheNextPlayerEndsTheDecodersOfEditorsGone)
{
    cTempFolder folder;
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    const std::string other = folder.File("other");
    ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(DecoderBeside().c_str(), (other + "\\VoxDecoder.exe").c_str(), FALSE));
    // An editor that runs, with a decoder of its own (made first, so that its player ends none of
    // the decoders below).
    cChildProcess editor;
    ASSERT_TRUE(editor.Start("\"" + HolderBeside() + "\" none.ogg", folder.Path()));
    const DWORD live = WaitForDecoderProcess(kDecoderStartWaitMs, editor.Id());
    ASSERT_NE(0u, live);
    HANDLE liveDecoder = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, live);
    ASSERT_NE(nullptr, liveDecoder);
    cOrphan first(DecoderBeside()), second(DecoderBeside()), elsewhere(other + "\\VoxDecoder.exe");
    for (const cOrphan* orphan : {&first, &second, &elsewhere}) ASSERT_TRUE(orphan->Runs());
    cChildProcess stranger;
    ASSERT_TRUE(stranger.Start("\"" + HolderBeside() + "\" --keep \"" + DecoderBeside() + "\"", folder.Path()));
    const DWORD adopted = WaitForDecoderProcess(kDecoderStartWaitMs, stranger.Id());
    ASSERT_NE(0u, adopted);
    HANDLE adoptedDecoder = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, adopted);
    ASSERT_NE(nullptr, adoptedDecoder);

    cVox vox;
    ASSERT_EQ(1, vox.Init());
    ASSERT_EQ(1, vox.CreatePlayers(1));
    ASSERT_TRUE(WaitForDecoderReady(vox.GetPlayer(0)));
    EXPECT_TRUE(first.EndsWithin(10000));
    EXPECT_TRUE(second.EndsWithin(10000));
    EXPECT_EQ((DWORD)WAIT_OBJECT_0, WaitForSingleObject(adoptedDecoder, 10000));
    TerminateProcess(adoptedDecoder, 1);
    CloseHandle(adoptedDecoder);
    EXPECT_TRUE(elsewhere.Runs());
    EXPECT_TRUE(WaitForSingleObject(liveDecoder, 0) == WAIT_TIMEOUT);
    CloseHandle(liveDecoder);
    EXPECT_EQ(1, vox.Release());
}
