// The real Vox.dll and its decoder process when the process fails: a decoder that crashes,
// hangs, floods memory or sends what the protocol does not allow is a failed open within the
// time limit, with the reason in the main log and the calling process untouched, and the next
// file opens in a fresh process; in a stream, it is the end of the sound. A decoder that works but
// slowly is waited for, one that works without answering is given up at the cap (an open, which
// the editor's window waits for, at a cap of its own). A decoder process whose parent is killed
// ends by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/Log.h"
#include "sound/SoundMessages.h"
#include "sound/Vox.h"
#include "sound/vox/DecoderClient.h"
#include "starter/SoundFiles.h"
#include "starter/TuneSynth.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/MainLog.h"
#include "tests/sound/VoxTuneTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {

// The frames of the opened sound up to limit, decoded 4096 at a time.
size_t DecodeFrames(cVoxPlayer* player, size_t limit)
{
    std::vector<short> block(4096 * 2);
    size_t decoded = 0;
    int n;
    while (decoded <= limit && (n = player->Decode(block.data(), 4096)) > 0) decoded += (size_t)n;
    return decoded;
}

// Shortens the cap on one answer of a decoder in the loaded library (0: the cap again).
void ShortenAnswerCap(unsigned ms)
{
    HMODULE library = GetModuleHandleA("Vox.dll");
    VoxShortenAnswerCapFunction shorten = library ? reinterpret_cast<VoxShortenAnswerCapFunction>(
                                                        reinterpret_cast<void*>(GetProcAddress(library, "VoxShortenAnswerCap")))
                                                  : nullptr;
    ASSERT_NE(nullptr, shorten);
    shorten(ms);
}

class VoxDllDecoderProcess : public cVoxTuneTest {
protected:

    // A binding with one player whose decoder process fails as fault says; the processes
    // started after it (once the first failed) do not. A decoder an earlier binding's keeper was
    // starting when it was released ends once started: it is waited for first, so that the
    // process found is this player's.
    cVoxPlayer* StartFailing(const std::string& fault)
    {
        EXPECT_TRUE(NoDecoderLeftWithin(10000));
        cDecoderFault failing(fault);
        EXPECT_EQ(1, m_Vox.Init());
        EXPECT_EQ(1, m_Vox.CreatePlayers(1));
        m_nProcess = ReadyDecoderProcess(m_Vox.GetPlayer(0));
        EXPECT_NE(0u, m_nProcess);
        m_hProcess = OpenProcess(SYNCHRONIZE, FALSE, m_nProcess);
        return m_Vox.GetPlayer(0);
    }
    void TearDownProcess()
    {
        if (m_hProcess) CloseHandle(m_hProcess);
        m_hProcess = nullptr;
    }
    // Whether the failing process has ended.
    bool FailingProcessEnded(DWORD ms) const { return m_hProcess && WaitForSingleObject(m_hProcess, ms) == WAIT_OBJECT_0; }

    DWORD m_nProcess = 0;
    HANDLE m_hProcess = nullptr;
};
}  // namespace

namespace {
const std::string kCrashed = "デコーダーが異常終了した", kLate = "デコーダーが時間内に応答しない",
                  kMemory = "デコーダーがメモリの上限を超えた", kMalformed = "デコーダーの応答が不正";

}  // namespace

// Each fault at the open: the play fails within the time limit (the hang takes it all), the
// main log says why, this process gains no thread and no memory meanwhile, the failed process
// is gone, and the tune then plays from a fresh one. A flood at the open is ended by the memory
// cap or by the time limit, whichever comes first on the machine.
TEST_F(VoxDllDecoderProcess, AFailingDecoderIsAFailedOpenWithinTheBounds)
{
    const struct {
        const char* fault;
        const std::string* reason;
        const std::string* or_reason;
    } cases[] = {
        {"open:crash", &kCrashed, nullptr},       {"open:hang", &kLate, nullptr},
        {"open:flood", &kMemory, &kLate},         {"open:type", &kMalformed, nullptr},
        {"open:overlong", &kMalformed, nullptr},  {"open:format", &kMalformed, nullptr},
        {"open:future", &kMalformed, nullptr},    {"open:part", &kMalformed, nullptr},
        {"open:counter", &kMalformed, nullptr},
        // A call in the decode core that waits there is a hang: only work there is progress.
        {"open:stall", &kLate, nullptr},
        // Records of an earlier serial, faster than the reader's spin: each is a record the
        // clock is looked at for, and more of them than the decoder may have left is a flood
        // (which a busy machine may hold back past the time limit).
        {"open:stale", &kLate, nullptr},          {"open:staleflood", &kMalformed, &kLate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        cVoxPlayer* player = StartFailing(c.fault);
        ASSERT_NE(nullptr, player);
        DWORD elapsed;
        {
            cProcessWatch watch;
            const DWORD start = GetTickCount();
            EXPECT_EQ(0, m_Vox.Play(0, kTune, 1));
            elapsed = GetTickCount() - start;
            watch.Finish();
            EXPECT_EQ(0, watch.AddedThreads());
            EXPECT_LT(watch.AddedMemory(), (SIZE_T)16 << 20);
            EXPECT_LT(watch.AddedWorkingSet(), (SIZE_T)16 << 20);
        }
        // The time limit is two seconds: a hang takes it, the others end sooner (a busy machine
        // may add to either).
        EXPECT_LT(elapsed, 4000u);
        if (c.reason == &kLate) {
            EXPECT_GE(elapsed, 1900u);
        }
        const std::string line = MainLogText();
        if (c.or_reason && line == "Ogg bgm\\Free.ogg Load " + *c.or_reason + "\n") {
            EXPECT_GE(elapsed, 1900u);
        } else {
            EXPECT_EQ("Ogg bgm\\Free.ogg Load " + *c.reason + "\n", line) << elapsed << " ms";
        }
        EXPECT_TRUE(FailingProcessEnded(5000));
        EXPECT_EQ(-1, m_Vox.GetPlayingSlot());
        // A fresh process decodes the tune.
        ASSERT_TRUE(WaitForDecoderReady(player));
        ASSERT_EQ(1, player->Open(kTune));
        EXPECT_EQ(TuneFrames(kFreeOggRate), DecodeFrames(player, 2 * TuneFrames(kFreeOggRate)))
            << "failure " << FailureOf(player);
        EXPECT_EQ(1u, DecoderProcesses().size());
        TearDownProcess();
        EXPECT_EQ(1, m_Vox.Release());
        // The binding's release ends its process.
        EXPECT_TRUE(NoDecoderProcessWithin(5000));
    }
}

// Each fault after the first record of a stream: the decode ends short of the sound, within the
// time limit of the record that did not come (a flood that goes on answering, at the memory
// cap), Vox.dll says why, and the next open decodes the whole tune in a fresh process.
TEST_F(VoxDllDecoderProcess, AFailingDecoderEndsTheSound)
{
    const struct {
        const char* fault;
        int failure;
    } cases[] = {
        {"stream:crash", kVoxDecoderCrashed},      {"stream:hang", kVoxDecoderTimedOut},
        {"stream:flood", kVoxDecoderMemory},       {"stream:type", kVoxDecoderMalformed},
        {"stream:overlong", kVoxDecoderMalformed}, {"stream:format", kVoxDecoderMalformed},
        {"stream:future", kVoxDecoderMalformed},   {"stream:part", kVoxDecoderMalformed},
        {"stream:counter", kVoxDecoderMalformed},  {"stream:stale", kVoxDecoderTimedOut},
        {"stream:staleflood", kVoxDecoderMalformed},
    };
    const size_t frames = TuneFrames(kFreeOggRate);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        cVoxPlayer* player = StartFailing(c.fault);
        ASSERT_NE(nullptr, player);
        ASSERT_EQ(1, player->Open(kTune));
        EXPECT_EQ(kVoxNoFailure, FailureOf(player));
        size_t decoded;
        DWORD elapsed;
        {
            cProcessWatch watch;
            const DWORD start = GetTickCount();
            decoded = DecodeFrames(player, 2 * frames);
            elapsed = GetTickCount() - start;
            watch.Finish();
            EXPECT_EQ(0, watch.AddedThreads());
            EXPECT_LT(watch.AddedMemory(), (SIZE_T)16 << 20);
        }
        // A flood takes as long as the machine takes to give it the memory of the cap.
        EXPECT_LT(elapsed, c.failure == kVoxDecoderMemory ? 20000u : 4000u);
        // (A counter past the ring spoils the records before it as well.)
        EXPECT_LT(decoded, frames);
        // A flood writes 32 MB with each record, or a megabyte of records of an earlier serial:
        // on a busy machine a record may come later than the time limit before the memory or the
        // records reach their bound, and either ends it.
        const bool flood = c.failure == kVoxDecoderMemory || strcmp(c.fault, "stream:staleflood") == 0;
        if (flood && FailureOf(player) == kVoxDecoderTimedOut) {
            EXPECT_GE(elapsed, 1900u);
        } else {
            EXPECT_EQ(c.failure, FailureOf(player));
        }
        short sample[2];
        EXPECT_EQ(0, player->Decode(sample, 1));
        EXPECT_TRUE(FailingProcessEnded(5000));
        ASSERT_TRUE(WaitForDecoderReady(player));
        ASSERT_EQ(1, player->Open(kTune));
        EXPECT_EQ(frames, DecodeFrames(player, 2 * frames)) << "failure " << FailureOf(player);
        TearDownProcess();
        EXPECT_EQ(1, m_Vox.Release());
    }
}

// A read of the file that fails while the sound plays (a disk that fails; here the decoder's fault
// "readfail") ends the sound: the decoder says so in the stream's end, the player gives that
// reason, and a play of the sound then starts nothing for the same reason. It is the file's
// failure: the decoder process goes on.
TEST_F(VoxDllDecoderProcess, AReadThatFailsInTheStreamEndsTheSoundWithItsReason)
{
    const size_t frames = TuneFrames(kFreeOggRate);
    cVoxPlayer* player = StartFailing("stream:readfail");
    ASSERT_NE(nullptr, player);
    ASSERT_EQ(1, player->Open(kTune));
    EXPECT_LT(DecodeFrames(player, 2 * frames), frames);
    EXPECT_EQ(kVoxReadFailed, FailureOf(player));
    player->Play();
    EXPECT_EQ(0, player->IsPlaying());
    EXPECT_EQ(kVoxReadFailed, FailureOf(player, "VoxPlayFailure"));
    EXPECT_FALSE(FailingProcessEnded(0));
    TearDownProcess();
    EXPECT_EQ(1, m_Vox.Release());
    EXPECT_EQ("", MainLogText());
}

// A decoder that a busy machine gives the processor only now and then answers later than the
// time limit a hang gets, but makes progress meanwhile: it works in the decode core without a
// step of its own for longer than the limit (a large header at the open, within the open's cap,
// or a long decode in the stream). It is waited for, and the tune decodes whole in the same
// process. A machine busy enough to keep the decoder itself off the processor
// for the whole limit makes it a hang by the limit's own measure (a parallel test's decoders
// that spin can): such an attempt is made again, three in all; a decoder given up each time
// is a fault.
TEST_F(VoxDllDecoderProcess, ADecoderThatProgressesSlowlyIsWaitedFor)
{
    const int kAttempts = 3;
    for (const char* fault : {"open:grind", "stream:grind"}) {
        SCOPED_TRACE(fault);
        for (int attempt = 1;; attempt++) {
            SCOPED_TRACE(testing::Message() << "attempt " << attempt);
            ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
            cVoxPlayer* player = StartFailing(fault);
            ASSERT_NE(nullptr, player);
            const DWORD start = GetTickCount();
            const bool opened = player->Open(kTune) == 1;
            const size_t decoded = opened ? DecodeFrames(player, 2 * TuneFrames(kFreeOggRate)) : 0;
            const DWORD elapsed = GetTickCount() - start;
            const int failure = FailureOf(player);
            if (failure == kVoxDecoderTimedOut && attempt < kAttempts) {
                printf("%s: given up after %lu ms on attempt %d; once more\n", fault, (unsigned long)elapsed, attempt);
                TearDownProcess();
                EXPECT_EQ(1, m_Vox.Release());
                continue;
            }
            ASSERT_TRUE(opened) << "failure " << failure;
            EXPECT_EQ(TuneFrames(kFreeOggRate), decoded);
            // Slower than the limit, or this shows nothing.
            EXPECT_GT(elapsed, kDecoderAnswerMs + 500);
            EXPECT_EQ(kVoxNoFailure, failure);
            EXPECT_FALSE(FailingProcessEnded(0));
            TearDownProcess();
            EXPECT_EQ(1, m_Vox.Release());
            EXPECT_EQ("", MainLogText());
            break;
        }
    }
}

// A decoder that goes on working without answering is given up at the cap on one answer: in a
// stream at the cap of the other waits (shortened here), at the open at the open's own, however
// it progresses (one that works in a loop, and one that reads the file but slowly): later than a
// hang is, not much later than the cap. The next open decodes the tune in a fresh process.
TEST_F(VoxDllDecoderProcess, ADecoderThatWorksWithoutAnsweringIsGivenUpAtTheCap)
{
    const size_t frames = TuneFrames(kFreeOggRate);
    const struct {
        const char* fault;
        DWORD cap;
    } cases[] = {{"open:spin", kDecoderOpenCapMs}, {"open:crawl", kDecoderOpenCapMs}, {"stream:spin", 5000}};
    for (const auto& c : cases) {
        const char* fault = c.fault;
        const DWORD cap = c.cap;
        SCOPED_TRACE(fault);
        cVoxPlayer* player = StartFailing(fault);
        ASSERT_NE(nullptr, player);
        const bool atOpen = fault[0] == 'o';
        if (!atOpen) ShortenAnswerCap(cap);
        if (!atOpen) {
            ASSERT_EQ(1, player->Open(kTune));
        }
        const DWORD start = GetTickCount();
        if (atOpen) {
            EXPECT_EQ(0, player->Open(kTune));
        } else {
            EXPECT_LT(DecodeFrames(player, 2 * frames), frames);
        }
        const DWORD elapsed = GetTickCount() - start;
        EXPECT_EQ(kVoxDecoderTimedOut, FailureOf(player));
        // The tick counts in steps of up to 16 ms.
        EXPECT_GE(elapsed + 20, cap);
        EXPECT_LT(elapsed, cap + 3000);
        EXPECT_TRUE(FailingProcessEnded(5000));
        ASSERT_TRUE(WaitForDecoderReady(player));
        ASSERT_EQ(1, player->Open(kTune));
        EXPECT_EQ(frames, DecodeFrames(player, 2 * frames)) << "failure " << FailureOf(player);
        ShortenAnswerCap(0);
        TearDownProcess();
        EXPECT_EQ(1, m_Vox.Release());
    }
}

// The shipped decoder (VoxDecoder.exe beside the library in "shipped") reads no fault switch: an
// environment that sets one plays as any other. Each switch made the decoder the tests have
// fail.
TEST_F(VoxDllDecoderProcess, TheShippedDecoderReadsNoFaultSwitch)
{
    std::string library = ThisProgram();
    library = library.substr(0, library.rfind('\\') + 1) + "shipped\\Vox.dll";
    const char* previous = VoxLibraryName;
    VoxLibraryName = library.c_str();
    for (const char* fault : {"start:hang", "open:crash", "open:hang", "stream:crash", "stream:stale"}) {
        SCOPED_TRACE(fault);
        cDecoderFault failing(fault);
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        cVoxPlayer* player = m_Vox.GetPlayer(0);
        ASSERT_TRUE(WaitForDecoderReady(player));
        ASSERT_EQ(1, player->Open(kTune));
        EXPECT_EQ(TuneFrames(kFreeOggRate), DecodeFrames(player, 2 * TuneFrames(kFreeOggRate)));
        EXPECT_EQ(kVoxNoFailure, FailureOf(player));
        EXPECT_EQ(1, m_Vox.Release());
    }
    VoxLibraryName = previous;
    EXPECT_EQ("", MainLogText());
}

// The decoder process of a program that is killed ends by itself: the program's job ends it,
// and it watches the program besides. The program (vox_holder.exe) keeps a player whose process
// hangs in its open, so that nothing the program would do at its end reaches it.
TEST_F(VoxDllDecoderProcess, ADecoderWhoseParentIsKilledEndsByItself)
{
    for (const char* fault : {"open:hang", ""}) {
        SCOPED_TRACE(fault);
        cDecoderFault failing(fault);
        cChildProcess holder;
        std::string program = ThisProgram();
        program = program.substr(0, program.rfind('\\') + 1) + "vox_holder.exe";
        ASSERT_TRUE(holder.Start("\"" + program + "\" " + kTune, m_Folder.Path()));
        DWORD decoder = WaitForDecoderProcess(kDecoderStartWaitMs, holder.Id());
        ASSERT_NE(0u, decoder);
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, decoder);
        ASSERT_NE(nullptr, process);
        // Once the holder has opened its file (or has failed to), it is killed.
        const std::string opened = m_Folder.File("holding");
        const DWORD start = GetTickCount();
        while (GetFileAttributesA(opened.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount() - start < 30000)
            Sleep(20);
        HANDLE killable = OpenProcess(PROCESS_TERMINATE, FALSE, holder.Id());
        ASSERT_NE(nullptr, killable);
        ASSERT_TRUE(TerminateProcess(killable, 9));
        CloseHandle(killable);
        EXPECT_TRUE(holder.WaitEnd(10000));
        EXPECT_EQ((DWORD)WAIT_OBJECT_0, WaitForSingleObject(process, 10000));
        CloseHandle(process);
        DeleteFileA(opened.c_str());
    }
}

// A player is made while its decoder process starts: the binding's call returns while the process
// is held in its start (for ever here), and releasing the player then, as the editor's exit does,
// ends the process. A player released at once, while its process is being created, leaves none.
TEST_F(VoxDllDecoderProcess, APlayerIsMadeWithoutWaitingForItsDecoderStart)
{
    {
        cDecoderFault held("start:hang");
        ASSERT_EQ(1, m_Vox.Init());
        const DWORD start = GetTickCount();
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        const DWORD elapsed = GetTickCount() - start;
        const DWORD decoder = WaitForDecoderProcess();
        ASSERT_NE(0u, decoder);
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, decoder);
        ASSERT_NE(nullptr, process);
        // Made, and its decoder does not read commands: the call did not wait for it (nor for the
        // time an open gives a start).
        EXPECT_FALSE(WaitForDecoderReady(m_Vox.GetPlayer(0), 500));
        EXPECT_LT(elapsed, kDecoderStartMs);
        EXPECT_EQ(1, m_Vox.Release());
        EXPECT_EQ((DWORD)WAIT_OBJECT_0, WaitForSingleObject(process, 10000));
        CloseHandle(process);
    }
    EXPECT_TRUE(NoDecoderProcessWithin(5000));
    ASSERT_EQ(1, m_Vox.Init());
    ASSERT_EQ(1, m_Vox.CreatePlayers(1));
    EXPECT_EQ(1, m_Vox.Release());
    EXPECT_TRUE(NoDecoderProcessWithin(10000));
    EXPECT_EQ("", MainLogText());
}

// A decoder that ends in its start (a heavily loaded machine now and then loses a Wine process so)
// is started again by the player's keeper: the player's decoder reads commands without an open
// having asked for one, and the tune plays. Where every start ends so, nothing waits for ever: the
// open fails as the decoder's, the release returns, and no keeper or decoder is left.
TEST_F(VoxDllDecoderProcess, ADecoderThatEndsInItsStartIsStartedAgain)
{
    {
        ASSERT_TRUE(WriteAll("crashonce", {}));
        cDecoderFault once("start:crashonce");
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        cVoxPlayer* player = m_Vox.GetPlayer(0);
        ASSERT_TRUE(WaitForDecoderReady(player));
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("crashonce")) << "no decoder crashed in its start";
        ASSERT_EQ(1, player->Open(kTune));
        EXPECT_EQ(TuneFrames(kFreeOggRate), DecodeFrames(player, 2 * TuneFrames(kFreeOggRate)));
        EXPECT_EQ(kVoxNoFailure, FailureOf(player));
        EXPECT_EQ(1, m_Vox.Release());
    }
    EXPECT_EQ("", MainLogText());
    {
        cDecoderFault always("start:crash");
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        EXPECT_EQ(0, m_Vox.Play(0, kTune, 1));
        const int failure = FailureOf(m_Vox.GetPlayer(0));
        EXPECT_TRUE(failure == kVoxDecoderCrashed || failure == kVoxDecoderNotStarted) << failure;
        EXPECT_EQ(-1, m_Vox.GetPlayingSlot());
        EXPECT_EQ(1, m_Vox.Release());
    }
    EXPECT_TRUE(NoDecoderLeftWithin(10000));
}

// Where the system puts a decoder in its job at its creation, the job ends the decoder with the
// editor at any moment of its start: a player released while its keeper starts the decoder (as
// the editor's exit may) returns at once, where it waited for the keeper to finish the start
// before. Players are released at moments spread over the first half of a start (the making of a
// player to its decoder reading commands), and the end of each one's keeper (the thread its making
// added) is waited for: a keeper that took a while to end was starting a decoder, and its release
// took less than half that while. No decoder is left after.
TEST(TimedDecoderStart, AReleaseDuringTheStartReturnsAtOnceWhereTheJobEndsTheDecoder)
{
    cTempFolder folder;
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    cVox vox;
    ASSERT_EQ(1, vox.Init());
    ASSERT_EQ(1, vox.CreatePlayers(1));
    ASSERT_TRUE(WaitForDecoderReady(vox.GetPlayer(0)));
    if (!(DecoderLimitsOf(vox.GetPlayer(0)) & kVoxLimitJobAtStart))
        GTEST_SKIP() << "the system does not put a decoder in its job at its creation";
    DWORD start = GetTickCount();
    ASSERT_EQ(1, vox.CreatePlayers(1));
    ASSERT_TRUE(WaitForDecoderReady(vox.GetPlayer(0)));
    const DWORD starting = GetTickCount() - start;
    // A keeper this long in ending was starting a decoder.
    const DWORD kStarting = 30;
    int started = 0;
    for (int attempt = 0; attempt < 60 && started < 3; attempt++) {
        SCOPED_TRACE(attempt);
        vox.CreatePlayers(0);
        std::vector<DWORD> before, after;
        ASSERT_TRUE(ThreadIdsOfThisProcess(&before));
        ASSERT_EQ(1, vox.CreatePlayers(1));
        ASSERT_TRUE(ThreadIdsOfThisProcess(&after));
        std::vector<HANDLE> added;
        for (DWORD id : after)
            if (std::find(before.begin(), before.end(), id) == before.end())
                if (HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id)) added.push_back(thread);
        Sleep(starting * (DWORD)(attempt % 10) / 20);
        start = GetTickCount();
        vox.CreatePlayers(0);
        const DWORD release = GetTickCount() - start;
        const bool ended = !added.empty() && WaitForMultipleObjects((DWORD)added.size(), added.data(), TRUE, 20000) ==
                                                 WAIT_OBJECT_0;
        const DWORD keeper = GetTickCount() - start;
        for (HANDLE thread : added) CloseHandle(thread);
        if (!ended || keeper < kStarting) continue;
        started++;
        printf("a start takes %lu ms; a keeper ended %lu ms after its release began, which took %lu ms\n",
               (unsigned long)starting, (unsigned long)keeper, (unsigned long)release);
        EXPECT_LT(release, keeper / 2);
    }
    EXPECT_GT(started, 0) << "no release came while a keeper started a decoder";
    EXPECT_EQ(1, vox.Release());
    EXPECT_TRUE(NoDecoderLeftWithin(10000));
    EXPECT_EQ("", MainLogText());
}

// A preview asked while the player's decoder process starts waits for it: a start as slow as a
// busy machine's is waited for and the tune decodes whole; a start that does not finish within
// the time an open gives it is a failed load, with the reason in the main log. A decoder of
// another build of the protocol (it reads commands, and is not given any) fails the load as soon
// as it has started, with a reason of its own, and every later one at once.
TEST_F(VoxDllDecoderProcess, APreviewDuringTheDecoderStartWaitsForIt)
{
    {
        cDecoderFault slow("start:slow");
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        cVoxPlayer* player = m_Vox.GetPlayer(0);
        EXPECT_FALSE(WaitForDecoderReady(player, 0));
        ASSERT_EQ(1, player->Open(kTune)) << "failure " << FailureOf(player);
        EXPECT_EQ(TuneFrames(kFreeOggRate), DecodeFrames(player, 2 * TuneFrames(kFreeOggRate)));
        EXPECT_EQ(kVoxNoFailure, FailureOf(player));
        EXPECT_EQ(1, m_Vox.Release());
    }
    EXPECT_EQ("", MainLogText());
    {
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        cDecoderFault held("start:hang");
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        const DWORD start = GetTickCount();
        EXPECT_EQ(0, m_Vox.Play(0, kTune, 1));
        const DWORD elapsed = GetTickCount() - start;
        // The tick counts in steps of up to 16 ms.
        EXPECT_GE(elapsed + 20, kDecoderStartMs);
        EXPECT_LT(elapsed, kDecoderStartMs + 5000);
        EXPECT_EQ(std::string("Ogg bgm\\Free.ogg Load ") + kDecoderNotStartedLogText + "\n", MainLogText());
        EXPECT_EQ(-1, m_Vox.GetPlayingSlot());
        EXPECT_EQ(1, m_Vox.Release());
    }
    {
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        cDecoderFault other("start:oldprotocol");
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        // The first waits for the process's start (the machine's doing), then fails at once.
        DWORD start = GetTickCount();
        EXPECT_EQ(0, m_Vox.Play(0, kTune, 1));
        EXPECT_LT(GetTickCount() - start, kDecoderStartMs);
        const std::string line = std::string("Ogg bgm\\Free.ogg Load ") + kDecoderOtherBuildLogText + "\n";
        EXPECT_EQ(line, MainLogText());
        // The next does not wait for anything.
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        start = GetTickCount();
        EXPECT_EQ(0, m_Vox.Play(0, kTune, 1));
        EXPECT_LT(GetTickCount() - start, kDecoderAnswerMs);
        EXPECT_EQ(line, MainLogText());
        EXPECT_EQ(kVoxDecoderOtherBuild, FailureOf(m_Vox.GetPlayer(0)));
        EXPECT_EQ(-1, m_Vox.GetPlayingSlot());
        EXPECT_EQ(1, m_Vox.Release());
    }
    EXPECT_TRUE(NoDecoderProcessWithin(5000));
}
