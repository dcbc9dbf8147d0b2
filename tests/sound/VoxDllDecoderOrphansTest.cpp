// The decoder processes of editors that are gone, and those stuck in their start. A hundred
// stand-ins of the editor (vox_holder.exe --start), killed at spread moments of their decoder's
// start, by TerminateProcess (as a task manager ends a program) and, under Wine, by the Linux kill
// signal as well, leave no decoder of theirs once the next player is made: neither one that runs
// nor one that Wine still holds in its own start (which no process list shows). Players released
// at spread moments of their decoder's start leave none either. The next player ends the decoders
// stuck in their start beside its library, and no others. The stand-ins, their library and decoder
// are copies in a folder of the test's own, so that every decoder counted is one of the test's.
// The suite runs alone: its kills load the machine.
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
#include "tests/sound/MainLog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {
const int kCallers = 100;
const int kAtOnce = 5;
// The kills spread over this long from the moment the stand-in makes its player, more of them in
// its first part, where the decoder is made: Wine takes some 0.1 to 2 s over a start.
const DWORD kSpreadMs = 2000;

std::string Beside(const char* name)
{
    const std::string program = ThisProgram();
    return program.substr(0, program.rfind('\\') + 1) + name;
}

// The stand-in, the library and the decoder copied into a folder of their own.
class cRunFolder {
public:
    explicit cRunFolder(const std::string& path) : m_strPath(path)
    {
        m_bMade = CreateDirectoryA(path.c_str(), nullptr) != 0;
        for (const char* name : {"vox_holder.exe", "Vox.dll", "VoxDecoder.exe"})
            m_bMade = m_bMade && CopyFileA(Beside(name).c_str(), File(name).c_str(), FALSE);
    }
    bool Made() const { return m_bMade; }
    std::string File(const char* name) const { return m_strPath + "\\" + name; }

    // The decoder processes of this folder that are left, a line each: under Wine the Linux
    // processes that run its decoder or that Wine still holds in its own start of it (their
    // command line begins with Wine's loader), elsewhere those the system lists.
    std::vector<std::string> DecodersLeft() const
    {
        std::vector<std::string> left;
        const std::string decoder = File("VoxDecoder.exe");
        const std::vector<std::string> ids = LinuxProcesses();
        if (ids.size() == 1 && ids[0] == "-1") return WindowsDecoders();
        for (const std::string& id : ids) {
            std::string line;
            for (const std::string& argument : LinuxArguments(id)) line += argument + " ";
            if (line.find(decoder) != std::string::npos) left.push_back(id + ": " + line);
        }
        return left;
    }
    // Whether none is left within ms.
    bool NoDecoderLeftWithin(DWORD ms) const
    {
        const DWORD start = GetTickCount();
        while (!DecodersLeft().empty()) {
            if (GetTickCount() - start > ms) return false;
            Sleep(100);
        }
        return true;
    }

private:
    std::vector<std::string> WindowsDecoders() const
    {
        std::vector<std::string> found;
        const std::string decoder = File("VoxDecoder.exe");
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE) return {"no list of processes"};
        PROCESSENTRY32 entry;
        entry.dwSize = sizeof(entry);
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
            HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, entry.th32ProcessID);
            if (!process) continue;
            char image[MAX_PATH];
            DWORD size = MAX_PATH;
            if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT && QueryFullProcessImageNameA(process, 0, image, &size) &&
                _stricmp(image, decoder.c_str()) == 0)
                found.push_back(std::to_string(entry.th32ProcessID));
            CloseHandle(process);
        }
        CloseHandle(snapshot);
        return found;
    }

    std::string m_strPath;
    bool m_bMade = false;
};

// The library of the run folder, loaded by the bindings made while this lives.
class cLibraryOf {
public:
    explicit cLibraryOf(const cRunFolder& run) : m_strLibrary(run.File("Vox.dll")), m_lpPrevious(VoxLibraryName)
    {
        VoxLibraryName = m_strLibrary.c_str();
    }
    ~cLibraryOf() { VoxLibraryName = m_lpPrevious; }
    cLibraryOf(const cLibraryOf&) = delete;
    cLibraryOf& operator=(const cLibraryOf&) = delete;

private:
    std::string m_strLibrary;
    const char* m_lpPrevious;
};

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
    const char* missed = "not started";  // why it was not killed
};

// Starts the run folder's stand-in in folder and kills it kill.delay after it is told to make its
// player. Whether the stand-in got that far: one that was not ready in time on a loaded machine
// (or that ended before) made no player and is ended with its cChildProcess.
bool KillStandInOnce(const cRunFolder& run, const std::string& folder, const std::string& name, cKill* kill)
{
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, (name + "Ready").c_str());
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, (name + "Go").c_str());
    cChildProcess holder;
    HANDLE process = nullptr;
    kill->missed = "not started";
    if (ready && go &&
        holder.Start("\"" + run.File("vox_holder.exe") + "\" --start " + name + "Ready " + name + "Go", folder))
        process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, holder.Id());
    HANDLE waits[2] = {ready, process};
    const DWORD started = process ? WaitForMultipleObjects(2, waits, FALSE, kProgramAndDecoderStartWaitMs) : WAIT_FAILED;
    if (process) kill->missed = started == WAIT_OBJECT_0 + 1 ? "ended before it was ready" : "not ready in time";
    if (started == WAIT_OBJECT_0) {
        const std::string linuxId = kill->bySignal ? LinuxProcessWith(name + "Ready") : "";
        SetEvent(go);
        Sleep(kill->delay);
        if (!(kill->bySignal && KillByLinuxSignal(linuxId, name + "Ready"))) {
            kill->bySignal = false;
            TerminateProcess(process, 9);
        }
        kill->killed = holder.WaitEnd(30000);
        kill->killedAt = GetTickCount();
        kill->missed = kill->killed ? "" : "still running 30 s after the kill";
    }
    for (HANDLE handle : {ready, go, process})
        if (handle) CloseHandle(handle);
    return started == WAIT_OBJECT_0;
}

// The same, with a new stand-in in place of one that did not get to make its player, twice at most.
void KillStandIn(const cRunFolder& run, const std::string& folder, int index, cKill* kill)
{
    const std::string name = "VelmoraDecoderKill" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(index);
    for (int attempt = 0; attempt < 3; attempt++) {
        if (KillStandInOnce(run, folder, name + "_" + std::to_string(attempt), kill)) return;
        printf("stand-in %d, attempt %d: %s\n", index, attempt + 1, kill->missed);
    }
}

// Under Wine, the processes started by this test that still hold its output (every process started
// from it gets its error output, and a test runner waits for the end of that output), a line each;
// those of the stand-ins and decoders are ended, so that the runner reports the failure.
std::string ProcessesLeftHoldingTheOutput()
{
    std::string holders = LinuxHoldersOfOwnOutput();
    for (const DWORD start = GetTickCount(); !holders.empty() && GetTickCount() - start < 10000;) {
        Sleep(100);
        holders = LinuxHoldersOfOwnOutput();
    }
    for (size_t at = 0; at < holders.size();) {
        const size_t end = holders.find('\n', at);
        const std::string line = holders.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? holders.size() : end + 1;
        if (line.find("vox_holder.exe") != std::string::npos || line.find("VoxDecoder.exe") != std::string::npos)
            RunLinux({"kill", "-KILL", line.substr(0, line.find(' '))});
    }
    return holders;
}
}  // namespace

TEST(TimedDecoderKills, NoDecoderOutlivesAHundredKilledCallers)
{
    cTempFolder folder;
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    const cRunFolder run(folder.File("run"));
    ASSERT_TRUE(run.Made());
    const bool signals = UnixSpawn() != nullptr;
    std::vector<cKill> kills(kCallers);
    // Each round kills kAtOnce stand-ins at moments spread over the whole span.
    const int rounds = kCallers / kAtOnce;
    for (int round = 0; round < rounds; round++) {
        std::vector<std::thread> threads;
        for (int n = 0; n < kAtOnce; n++) {
            const int index = n * rounds + round;
            cKill& kill = kills[index];
            kill.delay = (DWORD)((unsigned long long)kSpreadMs * index * index / ((unsigned long long)kCallers * kCallers));
            kill.bySignal = signals && index % 2 == 1;
            threads.emplace_back(KillStandIn, std::cref(run), folder.Path(), index, &kill);
        }
        for (std::thread& thread : threads) thread.join();
    }
    int killed = 0, bySignal = 0;
    DWORD last = GetTickCount();
    for (const cKill& kill : kills) {
        killed += kill.killed ? 1 : 0;
        bySignal += kill.killed && kill.bySignal ? 1 : 0;
        if (kill.killed && (LONG)(kill.killedAt - last) > 0) last = kill.killedAt;
    }
    EXPECT_EQ(kCallers, killed);
    for (size_t i = 0; i < kills.size(); i++)
        if (!kills[i].killed) printf("stand-in %zu (kill at %lu ms): %s\n", i, kills[i].delay, kills[i].missed);
    const size_t afterKills = run.DecodersLeft().size();
    // Past the time a start may take since the last kill, the next player's keeper ends those
    // stuck in their start; its own decoder ends with its release.
    const DWORD since = GetTickCount() - last;
    if (since < kDecoderStartMs + 500) Sleep(kDecoderStartMs + 500 - since);
    const size_t beforePlayer = run.DecodersLeft().size();
    {
        const cLibraryOf library(run);
        cVox vox;
        ASSERT_EQ(1, vox.Init());
        ASSERT_EQ(1, vox.CreatePlayers(1));
        EXPECT_TRUE(WaitForDecoderReady(vox.GetPlayer(0)));
        EXPECT_EQ(1, vox.Release());
    }
    EXPECT_TRUE(run.NoDecoderLeftWithin(10000));
    const std::vector<std::string> left = run.DecodersLeft();
    for (const std::string& line : left) printf("left: %s\n", line.c_str());
    printf("%d stand-ins killed (%d by the Linux signal): %zu decoders of theirs right after the kills, %zu past the "
           "time a start may take, %zu once the next player was made and released\n",
           killed, bySignal, afterKills, beforePlayer, left.size());
    RecordProperty("StuckPastTheStartTime", (int)beforePlayer);
    EXPECT_EQ(0u, left.size());
    // Nor does any other process started here outlive the test.
    if (signals) {
        EXPECT_EQ("", ProcessesLeftHoldingTheOutput()) << "processes started by the test still run";
    }
}

// Players whose library is released at spread moments of their decoder's start (as the editor's
// exit may come) leave no decoder: the release waits for a process being made and ends it once made,
// which Wine then ends for good.
TEST(TimedDecoderKills, PlayersReleasedDuringTheirStartLeaveNoDecoder)
{
    cTempFolder folder;
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    const cRunFolder run(folder.File("run"));
    ASSERT_TRUE(run.Made());
    const cLibraryOf library(run);
    cVox vox;
    ASSERT_EQ(1, vox.Init());
    const int kReleases = 20;
    for (int release = 0; release < kReleases; release++) {
        ASSERT_EQ(1, vox.CreatePlayers(1));
        Sleep((DWORD)(kSpreadMs / 4 * release / kReleases));
        vox.CreatePlayers(0);
    }
    EXPECT_EQ(1, vox.Release());
    EXPECT_TRUE(run.NoDecoderLeftWithin(10000));
    for (const std::string& line : run.DecodersLeft()) printf("left: %s\n", line.c_str());
    EXPECT_EQ("", MainLogText());
}

// The list of the processes that hold this test's output gives each command line whole, its
// backslashes included: the program's Windows path passes through the shell that writes it.
TEST(LinuxHoldersTest, AChildThatHoldsTheOutputIsListedWithItsWholePath)
{
    if (!UnixSpawn()) GTEST_SKIP() << "not under Wine";
    cTempFolder folder;
    cChildProcess child;
    ASSERT_TRUE(child.Start("\"" + Beside("vox_holder.exe") + "\" --wait", folder.Path()));
    const std::string path = Beside("vox_holder.exe");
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
// A decoder process of program stuck in its start: made with its first thread held by a stand-in
// that ended at once, as an editor killed inside a decoder's creation leaves it. Ended with this
// object, whatever ended it before.
class cStuckDecoder {
public:
    explicit cStuckDecoder(const std::string& program)
    {
        cChildProcess maker;
        DWORD id = 0;
        if (maker.Start("\"" + Beside("vox_holder.exe") + "\" --orphan \"" + program + "\"", "") &&
            maker.WaitEnd(kProgramAndDecoderStartWaitMs, &id) && id > 1)
            m_hProcess = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    }
    ~cStuckDecoder()
    {
        if (!m_hProcess) return;
        TerminateProcess(m_hProcess, 1);
        CloseHandle(m_hProcess);
    }
    cStuckDecoder(const cStuckDecoder&) = delete;
    cStuckDecoder& operator=(const cStuckDecoder&) = delete;

    bool Runs() const { return m_hProcess && WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT; }
    bool EndsWithin(DWORD ms) const { return m_hProcess && WaitForSingleObject(m_hProcess, ms) == WAIT_OBJECT_0; }

private:
    HANDLE m_hProcess = nullptr;
};
}  // namespace

// The next player ends the decoders beside its library stuck in their start for longer than a
// start may take, whatever their parent, and leaves alone the decoder of an editor that runs, one
// stuck for less time (a start that may still go on) and one of another folder's library.
TEST(TimedDecoderKills, TheNextPlayerEndsTheDecodersStuckInTheirStart)
{
    cTempFolder folder;
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    const std::string other = folder.File("other");
    ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(Beside("VoxDecoder.exe").c_str(), (other + "\\VoxDecoder.exe").c_str(), FALSE));
    // An editor that runs, with a decoder of its own (made first, so that its player ends none of
    // the decoders below).
    cChildProcess editor;
    ASSERT_TRUE(editor.Start("\"" + Beside("vox_holder.exe") + "\" none.ogg", folder.Path()));
    const DWORD live = WaitForDecoderProcess(kProgramAndDecoderStartWaitMs, editor.Id());
    ASSERT_NE(0u, live);
    HANDLE liveDecoder = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, live);
    ASSERT_NE(nullptr, liveDecoder);
    const DWORD made = GetTickCount();
    cStuckDecoder first(Beside("VoxDecoder.exe")), second(Beside("VoxDecoder.exe")),
        elsewhere(other + "\\VoxDecoder.exe");
    for (const cStuckDecoder* stuck : {&first, &second, &elsewhere}) ASSERT_TRUE(stuck->Runs());
    const DWORD since = GetTickCount() - made;
    if (since < kDecoderStartMs + 500) Sleep(kDecoderStartMs + 500 - since);
    cStuckDecoder young(Beside("VoxDecoder.exe"));
    ASSERT_TRUE(young.Runs());

    cVox vox;
    ASSERT_EQ(1, vox.Init());
    ASSERT_EQ(1, vox.CreatePlayers(1));
    ASSERT_TRUE(WaitForDecoderReady(vox.GetPlayer(0)));
    EXPECT_TRUE(first.EndsWithin(10000));
    EXPECT_TRUE(second.EndsWithin(10000));
    EXPECT_TRUE(elsewhere.Runs());
    EXPECT_TRUE(young.Runs());
    EXPECT_TRUE(WaitForSingleObject(liveDecoder, 0) == WAIT_TIMEOUT);
    CloseHandle(liveDecoder);
    EXPECT_EQ(1, vox.Release());
}
