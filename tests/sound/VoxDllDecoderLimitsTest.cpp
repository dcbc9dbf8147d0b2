// The limits a decoder process of the real Vox.dll runs under (eVoxDecoderLimit): what the library
// reads back of its job and token agrees with the token as this test reads it from outside, with
// what the decoder gets when it tries what they forbid, and with the main log, which names the
// limits the system refused once per load of the library. The keeper reads the memory of a
// decoder only while it works on a file, and a stopped sound's file is let go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/Log.h"
#include "sound/SoundMessages.h"
#include "sound/Vox.h"
#include "starter/SoundFiles.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/LinuxProcesses.h"
#include "tests/sound/MainLog.h"
#include "tests/sound/VoxTuneTest.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// The exit codes of the decoder's faults "spawn" and "openparent" (DecoderMain.cpp).
const DWORD kAttemptAllowed = 0x20000;
const DWORD kAttemptRefused = 0x10000;

// The token of a process as this process reads it: its integrity level's last sub-authority and
// its privileges.
struct cTokenSeen {
    bool read = false;
    long integrity = -1;
    std::vector<std::string> privileges;
};

cTokenSeen TokenOf(DWORD id)
{
    cTokenSeen seen;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    HANDLE token = nullptr;
    if (!process || !OpenProcessToken(process, TOKEN_QUERY, &token)) {
        if (process) CloseHandle(process);
        return seen;
    }
    std::vector<BYTE> buffer(8192);
    DWORD size = 0;
    if (GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), (DWORD)buffer.size(), &size)) {
        PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
        seen.integrity = (long)*GetSidSubAuthority(sid, *GetSidSubAuthorityCount(sid) - 1U);
    }
    if (GetTokenInformation(token, TokenPrivileges, buffer.data(), (DWORD)buffer.size(), &size)) {
        const TOKEN_PRIVILEGES* privileges = reinterpret_cast<TOKEN_PRIVILEGES*>(buffer.data());
        for (DWORD i = 0; i < privileges->PrivilegeCount; i++) {
            LUID luid = privileges->Privileges[i].Luid;
            char name[128];
            DWORD chars = sizeof(name);
            if (LookupPrivilegeNameA(nullptr, &luid, name, &chars)) seen.privileges.push_back(name);
        }
        seen.read = true;
    }
    CloseHandle(token);
    CloseHandle(process);
    return seen;
}

// The line the main log gets for the limits missing, "" for none.
std::string LimitsLine(int missing)
{
    if (!missing) return "";
    char text[512];
    VoxLimitsLogText(missing, text, sizeof(text));
    return std::string("Ogg ") + text + "\n";
}

long long Field(const std::string& status, const char* name)
{
    const size_t at = status.find(std::string("\n") + name + ":");
    return at == std::string::npos ? -1 : atoll(status.c_str() + at + strlen(name) + 2);
}

// The times the threads of this process but its first (the tests' own) have waited of their own
// accord so far, summed; -1 where the system does not show them (Linux does, in /proc). A thread
// that wakes to look at something waits again each time.
long long WaitsOfOtherThreads(const std::string& linuxId)
{
    WIN32_FIND_DATAA found;
    const std::string tasks = "Z:\\proc\\" + linuxId + "\\task\\";
    HANDLE search = linuxId.empty() ? INVALID_HANDLE_VALUE : FindFirstFileA((tasks + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return -1;
    long long waits = 0;
    do {
        if (found.cFileName[0] == '.' || linuxId == found.cFileName) continue;
        const long long thread =
            Field(ReadSmallFile(tasks + found.cFileName + "\\status"), "voluntary_ctxt_switches");
        if (thread > 0) waits += thread;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return waits;
}

class VoxDllDecoderLimits : public cVoxTuneTest {
protected:

    // The binding's one player once its decoder process reads commands.
    cVoxPlayer* ReadyPlayer()
    {
        EXPECT_EQ(1, m_Vox.Init());
        EXPECT_EQ(1, m_Vox.CreatePlayers(1));
        cVoxPlayer* player = m_Vox.GetPlayer(0);
        return player && WaitForDecoderReady(player) ? player : nullptr;
    }

};
}  // namespace

// The library's read-back of the job and token agrees with the token as seen from outside; a
// file's open leaves them as they were (the job's memory limit follows the file); the limits the
// system refused are in the main log once however many players the library makes.
TEST_F(VoxDllDecoderLimits, TheLimitsReadBackAsTheLibrarySays)
{
    cVoxPlayer* player = ReadyPlayer();
    ASSERT_NE(nullptr, player);
    const int limits = DecoderLimitsOf(player);
    ASSERT_GE(limits, 0);
    ASSERT_EQ(0, limits & ~kVoxAllLimits);
    // Every system this runs on gives a decoder a job, which ends it with its editor.
    EXPECT_TRUE(limits & kVoxLimitJob);
    const std::vector<DWORD> decoders = DecoderProcesses();
    ASSERT_EQ(1u, decoders.size());
    const cTokenSeen token = TokenOf(decoders[0]);
    ASSERT_TRUE(token.read);
    EXPECT_EQ((limits & kVoxLimitLowIntegrity) != 0, token.integrity >= 0 && token.integrity <= SECURITY_MANDATORY_LOW_RID)
        << token.integrity;
    const bool noPrivilege =
        token.privileges.empty() || (token.privileges.size() == 1 && token.privileges[0] == "SeChangeNotifyPrivilege");
    EXPECT_EQ((limits & kVoxLimitNoPrivileges) != 0, noPrivilege) << token.privileges.size();

    ASSERT_EQ(1, player->Open(kTune));
    EXPECT_EQ(limits, DecoderLimitsOf(player));
    player->Unload();
    EXPECT_EQ(limits, DecoderLimitsOf(player));

    const std::string line = LimitsLine(kVoxAllLimits & ~limits);
    EXPECT_EQ(line, WholeMainLogText());
    ASSERT_EQ(1, m_Vox.CreatePlayers(2));
    ASSERT_TRUE(WaitForDecoderReady(m_Vox.GetPlayer(0)));
    ASSERT_TRUE(WaitForDecoderReady(m_Vox.GetPlayer(1)));
    EXPECT_EQ(line, WholeMainLogText());
    EXPECT_EQ(1, m_Vox.Release());
}

// A decoder process inherits the handles of its list alone: an inheritable handle the editor holds
// when the decoder starts (an event here) is not among the decoder's. Handles keep their values
// when inherited: the decoder's handle of that value, if any, is another object.
TEST_F(VoxDllDecoderLimits, AHandleOutsideTheListIsNotInherited)
{
    SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
    HANDLE event = CreateEventA(&inheritable, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, event);
    cVoxPlayer* player = ReadyPlayer();
    ASSERT_NE(nullptr, player);
    const std::vector<DWORD> decoders = DecoderProcesses();
    ASSERT_EQ(1u, decoders.size());
    HANDLE decoder = OpenProcess(PROCESS_DUP_HANDLE, FALSE, decoders[0]);
    ASSERT_NE(nullptr, decoder);
    HANDLE copy = nullptr;
    if (DuplicateHandle(decoder, event, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        SetEvent(copy);
        CloseHandle(copy);
    }
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, WaitForSingleObject(event, 0)) << "the decoder holds the event";
    CloseHandle(decoder);
    CloseHandle(event);
    EXPECT_EQ(1, m_Vox.Release());
}

// A decoder that starts a program or opens the editor's process to write into it is refused where
// the system holds the limit that forbids it, and gets what it asked for only where the library
// reads that limit back as missing.
TEST_F(VoxDllDecoderLimits, ADecoderIsRefusedWhatItsLimitsForbid)
{
    const struct {
        const char* fault;
        int limit;
    } cases[] = {{"open:spawn", kVoxLimitOneProcess}, {"open:openparent", kVoxLimitLowIntegrity}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // The fresh decoder the last case's keeper was starting as it was released ends first.
        ASSERT_TRUE(NoDecoderLeftWithin(10000));
        cVox vox;
        HANDLE decoder = nullptr;
        int limits = -1;
        {
            cDecoderFault fault(c.fault);
            ASSERT_EQ(1, vox.Init());
            ASSERT_EQ(1, vox.CreatePlayers(1));
            const DWORD id = ReadyDecoderProcess(vox.GetPlayer(0));
            ASSERT_NE(0u, id);
            decoder = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, id);
            ASSERT_NE(nullptr, decoder);
            limits = DecoderLimitsOf(vox.GetPlayer(0));
        }
        EXPECT_EQ(0, vox.Play(0, kTune, 1));
        ASSERT_EQ((DWORD)WAIT_OBJECT_0, WaitForSingleObject(decoder, 10000));
        DWORD code = 0;
        ASSERT_TRUE(GetExitCodeProcess(decoder, &code));
        CloseHandle(decoder);
        if (limits & c.limit) {
            EXPECT_EQ(kAttemptRefused, code & 0xFFFF0000) << std::hex << code;
        } else {
            EXPECT_EQ(kAttemptAllowed, code) << std::hex << code;
        }
        EXPECT_EQ(1, vox.Release());
    }
}

// The keeper reads a decoder's memory only where the decoder's job keeps no memory limit, and only
// while the decoder works on a file (an open, a stream): an idle player's threads sleep until they
// are needed, and so do those of a player whose file is open and waits for a play, and of one whose
// sound was stopped (as the editor stops a preview and loads nothing until the next). The decoder
// lets go of a stopped sound's file.
TEST_F(VoxDllDecoderLimits, TheMemoryIsWatchedOnlyWhileTheDecoderWorksAndAStoppedFileIsLetGo)
{
    cVoxPlayer* player = ReadyPlayer();
    ASSERT_NE(nullptr, player);
    const std::string linuxId = OwnLinuxId();
    if (WaitsOfOtherThreads(linuxId) < 0) GTEST_SKIP() << "the system does not show its threads' waits";
    // The waits of the other threads over two seconds.
    auto waitsOver = [&linuxId] {
        const long long before = WaitsOfOtherThreads(linuxId);
        Sleep(2000);
        return WaitsOfOtherThreads(linuxId) - before;
    };
    const long long idle = waitsOver();
    ASSERT_EQ(1, player->Open(kTune));
    const long long open = waitsOver();
    // A stream that the reader leaves: the decoder fills the ring, and its stream goes on.
    std::vector<short> block(1024 * 2);
    ASSERT_GT(player->Decode(block.data(), 1024), 0);
    const long long streaming = waitsOver();
    EXPECT_FALSE(FileLetGoWithin(kTune, 0));
    player->Stop();
    const long long stopped = waitsOver();
    EXPECT_TRUE(FileLetGoWithin(kTune, 10000));
    player->Unload();
    const long long unloaded = waitsOver();
    // Watched every 20 ms, a thread wakes some 100 times in two seconds, even on a busy machine
    // dozens of times.
    printf("waits of the player's threads over 2 s: %lld idle, %lld with a file open, %lld while it streams, %lld "
           "stopped, %lld unloaded\n",
           idle, open, streaming, stopped, unloaded);
    EXPECT_LT(idle, 20);
    EXPECT_LT(open, 20);
    if (DecoderLimitsOf(player) & kVoxLimitMemory) {
        EXPECT_LT(streaming, 20);
    } else {
        EXPECT_GT(streaming, 40);
    }
    EXPECT_LT(stopped, 20);
    EXPECT_LT(unloaded, 20);
    EXPECT_EQ(1, m_Vox.Release());
}
