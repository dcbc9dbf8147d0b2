// The real Vox.dll and its decoder process when the process fails: a decoder that crashes,
// hangs, floods memory or sends what the protocol does not allow is a failed open within a
// preview's cap, with the reason in the main log and the calling process untouched, and the next
// file opens in a fresh process; in a stream, it is the end of the sound at the stream's deadline.
// A decoder that is slow but within the deadlines is waited for. A preview holds its caller no
// longer than its cap whatever the decoder's start does, and does not wait behind a stopped
// stream's work. A decoder process whose parent is killed ends by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/Log.h"
#include "sound/SoundMessages.h"
#include "sound/Vox.h"
#include "sound/vox/DecoderPatience.h"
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

// Each fault at the open: the play fails within a preview's cap (the hang takes it all), the main
// log says why, this process gains no thread and no memory meanwhile, the failed process is gone,
// and the tune then plays from a fresh one. A flood at the open is ended by the memory cap or by
// the deadline, whichever comes first on the machine.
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
        // Records of an earlier serial, faster than the reader's spin: each is a record the
        // clock is looked at for, and more of them than the decoder may have left is a flood
        // (which a busy machine may hold back past the deadline).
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
        // A hang takes the whole cap, the others end sooner (the tick counts in steps of up to
        // 16 ms, and a busy machine may hold the call up a little past the cap).
        EXPECT_LT(elapsed, kDecoderOpenCapMs + 500);
        const std::string line = MainLogText();
        if (c.reason == &kLate || (c.or_reason && line == "Ogg bgm\\Free.ogg Load " + *c.or_reason + "\n")) {
            EXPECT_GE(elapsed + 20, kDecoderOpenCapMs);
        }
        if (!c.or_reason || line != "Ogg bgm\\Free.ogg Load " + *c.or_reason + "\n") {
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

// Each fault after the first record of a stream: the decode ends short of the sound, by the
// deadline of the record that did not come (shortened here; a flood that goes on answering, at
// the memory cap), Vox.dll says why, and the next open decodes the whole tune in a fresh process.
TEST_F(VoxDllDecoderProcess, AFailingDecoderEndsTheSound)
{
    const DWORD kDeadline = 2000;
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
        ASSERT_TRUE(ShortenAnswerCap(kDeadline));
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
        EXPECT_LT(elapsed, c.failure == kVoxDecoderMemory ? 20000u : kDeadline + 2000);
        if (c.failure == kVoxDecoderTimedOut) {
            EXPECT_GE(elapsed + 20, kDeadline);
        }
        // (A counter past the ring spoils the records before it as well.)
        EXPECT_LT(decoded, frames);
        // A flood writes 32 MB with each record, or a megabyte of records of an earlier serial:
        // on a busy machine a record may come later than the deadline before the memory or the
        // records reach their bound, and either ends it.
        const bool flood = c.failure == kVoxDecoderMemory || strcmp(c.fault, "stream:staleflood") == 0;
        if (flood && FailureOf(player) == kVoxDecoderTimedOut) {
            EXPECT_GE(elapsed + 20, kDeadline);
        } else {
            EXPECT_EQ(c.failure, FailureOf(player));
        }
        short sample[2];
        EXPECT_EQ(0, player->Decode(sample, 1));
        EXPECT_TRUE(FailingProcessEnded(5000));
        ASSERT_TRUE(WaitForDecoderReady(player));
        ASSERT_EQ(1, player->Open(kTune));
        EXPECT_EQ(frames, DecodeFrames(player, 2 * frames)) << "failure " << FailureOf(player);
        ShortenAnswerCap(0);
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

// A decoder that is slow, as a busy machine makes it, but answers within the deadlines is waited
// for: one that holds its open, or its stream after the first record, for 1.5 s. The tune decodes
// whole in the same process.
TEST_F(VoxDllDecoderProcess, ASlowDecoderIsWaitedForWithinTheDeadlines)
{
    for (const char* fault : {"open:slow", "stream:slow"}) {
        SCOPED_TRACE(fault);
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        cVoxPlayer* player = StartFailing(fault);
        ASSERT_NE(nullptr, player);
        const DWORD start = GetTickCount();
        ASSERT_EQ(1, player->Open(kTune)) << "failure " << FailureOf(player);
        EXPECT_EQ(TuneFrames(kFreeOggRate), DecodeFrames(player, 2 * TuneFrames(kFreeOggRate)));
        // Slower than its hold, or this shows nothing.
        EXPECT_GE(GetTickCount() - start + 20, 1500u);
        EXPECT_EQ(kVoxNoFailure, FailureOf(player));
        EXPECT_FALSE(FailingProcessEnded(0));
        TearDownProcess();
        EXPECT_EQ(1, m_Vox.Release());
        EXPECT_EQ("", MainLogText());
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
        DWORD decoder = WaitForDecoderProcess(kProgramAndDecoderStartWaitMs, holder.Id());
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
// is made again: a preview that waits for it takes a fresh one and plays, rather than failing as a
// crash, and a player asked whether its decoder is ready gives such a one up as well. Where every
// start ends so, nothing waits for ever: the preview fails as a decoder that could not be started
// after a few, within its cap, the release returns, and no keeper or decoder is left.
TEST_F(VoxDllDecoderProcess, ADecoderThatEndsInItsStartIsMadeAgain)
{
    for (const bool waiting : {true, false}) {
        SCOPED_TRACE(waiting ? "a preview waits for the start" : "the player is asked whether it is ready");
        ASSERT_TRUE(WriteAll("crashonce", {}));
        cDecoderFault once("start:crashonce");
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        cVoxPlayer* player = m_Vox.GetPlayer(0);
        if (!waiting) {
            ASSERT_TRUE(WaitForDecoderReady(player));
        }
        const bool opened = player->Open(kTune) == 1;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("crashonce")) << "no decoder crashed in its start";
        // A machine too busy to start two processes within the cap fails the preview as one that
        // started none in time: never as the crash.
        const int failure = FailureOf(player);
        if (!opened) {
            EXPECT_EQ(kVoxDecoderNotStarted, failure);
            ASSERT_TRUE(WaitForDecoderReady(player));
            ASSERT_EQ(1, player->Open(kTune));
        }
        EXPECT_EQ(TuneFrames(kFreeOggRate), DecodeFrames(player, 2 * TuneFrames(kFreeOggRate)));
        EXPECT_EQ(kVoxNoFailure, FailureOf(player));
        EXPECT_EQ(1, m_Vox.Release());
    }
    EXPECT_EQ("", MainLogText());
    {
        cDecoderFault always("start:crash");
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        const DWORD start = GetTickCount();
        EXPECT_EQ(0, m_Vox.Play(0, kTune, 1));
        EXPECT_LT(GetTickCount() - start, kDecoderOpenCapMs + 500);
        EXPECT_EQ(kVoxDecoderNotStarted, FailureOf(m_Vox.GetPlayer(0)));
        EXPECT_EQ(-1, m_Vox.GetPlayingSlot());
        EXPECT_EQ(1, m_Vox.Release());
    }
    EXPECT_TRUE(NoDecoderLeftWithin(10000));
}

// A preview asked while the player's decoder process starts waits for it within its cap: a start
// as slow as a busy machine's is waited for and the tune decodes whole. A start that does not
// finish in time is a failed load, with the reason in the main log, after no more than the cap,
// at each preview; the start goes on for the next, and one that has not read commands within the
// time a start may take is ended and made anew by the next preview, which plays. A decoder of
// another build of the protocol (it reads commands, and is not given any) fails the load as soon
// as it has started, with a reason of its own, and every later one at once.
TEST_F(VoxDllDecoderProcess, APreviewDuringTheDecoderStartWaitsForItWithinItsCap)
{
    {
        cDecoderFault slow("start:slow");
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        cVoxPlayer* player = m_Vox.GetPlayer(0);
        // Made (Wine's part of a start, which a busy machine draws out), and held in its main.
        ASSERT_NE(0u, WaitForDecoderProcess());
        EXPECT_FALSE(WaitForDecoderReady(player, 0));
        ASSERT_EQ(1, player->Open(kTune)) << "failure " << FailureOf(player);
        EXPECT_EQ(TuneFrames(kFreeOggRate), DecodeFrames(player, 2 * TuneFrames(kFreeOggRate)));
        EXPECT_EQ(kVoxNoFailure, FailureOf(player));
        EXPECT_EQ(1, m_Vox.Release());
    }
    EXPECT_EQ("", MainLogText());
    {
        cDecoderFault held("start:hang");
        ASSERT_EQ(1, m_Vox.Init());
        const DWORD made = GetTickCount();
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        const DWORD hung = WaitForDecoderProcess();
        ASSERT_NE(0u, hung);
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, hung);
        ASSERT_NE(nullptr, process);
        for (int preview = 0; preview < 2; preview++) {
            SCOPED_TRACE(preview);
            ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
            const DWORD start = GetTickCount();
            EXPECT_EQ(0, m_Vox.Play(0, kTune, 1));
            const DWORD elapsed = GetTickCount() - start;
            // The tick counts in steps of up to 16 ms.
            EXPECT_GE(elapsed + 20, kDecoderOpenCapMs);
            EXPECT_LT(elapsed, kDecoderOpenCapMs + 500);
            EXPECT_EQ(std::string("Ogg bgm\\Free.ogg Load ") + kDecoderNotStartedLogText + "\n", MainLogText());
            EXPECT_EQ(-1, m_Vox.GetPlayingSlot());
        }
        // Still held in its start, past the time a start may take: the next preview ends it and
        // takes a fresh one (whose start a busy machine may make too slow for that preview).
        EXPECT_EQ((DWORD)WAIT_TIMEOUT, WaitForSingleObject(process, 0));
        held.Clear();
        const DWORD since = GetTickCount() - made;
        if (since < kDecoderStartMs + 500) Sleep(kDecoderStartMs + 500 - since);
        const DWORD start = GetTickCount();
        m_Vox.Play(0, kTune, 1);
        EXPECT_LT(GetTickCount() - start, kDecoderOpenCapMs + 500);
        EXPECT_EQ((DWORD)WAIT_OBJECT_0, WaitForSingleObject(process, 5000));
        CloseHandle(process);
        ASSERT_TRUE(WaitForDecoderReady(m_Vox.GetPlayer(0)));
        ASSERT_EQ(1, m_Vox.GetPlayer(0)->Open(kTune));
        EXPECT_EQ(TuneFrames(kFreeOggRate), DecodeFrames(m_Vox.GetPlayer(0), 2 * TuneFrames(kFreeOggRate)));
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
        EXPECT_LT(GetTickCount() - start, kDecoderOpenCapMs + 500);
        const std::string line = std::string("Ogg bgm\\Free.ogg Load ") + kDecoderOtherBuildLogText + "\n";
        EXPECT_EQ(line, MainLogText());
        // The next does not wait for anything.
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        start = GetTickCount();
        EXPECT_EQ(0, m_Vox.Play(0, kTune, 1));
        EXPECT_LT(GetTickCount() - start, kDecoderOpenCapMs / 4);
        EXPECT_EQ(line, MainLogText());
        EXPECT_EQ(kVoxDecoderOtherBuild, FailureOf(m_Vox.GetPlayer(0)));
        EXPECT_EQ(-1, m_Vox.GetPlayingSlot());
        EXPECT_EQ(1, m_Vox.Release());
    }
    EXPECT_TRUE(NoDecoderProcessWithin(5000));
}

// A decoder still at work on a stream that was stopped (here one that hangs after the stream's first
// record) does not hold the next preview: the open gives it up after a short wait and takes a
// fresh process, which opens the tune within the preview's cap, where it waited behind the stop
// and failed as the good file's decoder that did not answer. The busy decoder is ended. (A machine
// too busy to start the fresh process within the cap fails the open as one that started none in
// time, the machine's doing: the next open plays.)
TEST_F(VoxDllDecoderProcess, ANewOpenDoesNotWaitBehindAStoppedStream)
{
    cVoxPlayer* player = StartFailing("stream:hang");
    ASSERT_NE(nullptr, player);
    ASSERT_EQ(1, player->Open(kTune));
    short samples[2 * 1024];
    ASSERT_GT(player->Decode(samples, 1024), 0);
    player->Stop();
    const DWORD start = GetTickCount();
    const bool opened = player->Open(kTune) == 1;
    const DWORD elapsed = GetTickCount() - start;
    printf("the next open took %lu ms\n", (unsigned long)elapsed);
    EXPECT_LT(elapsed, kDecoderOpenCapMs + 500);
    EXPECT_TRUE(FailingProcessEnded(5000));
    if (!opened) {
        EXPECT_EQ(kVoxDecoderNotStarted, FailureOf(player)) << "after " << elapsed << " ms";
        ASSERT_TRUE(WaitForDecoderReady(player));
        ASSERT_EQ(1, player->Open(kTune));
    }
    EXPECT_EQ(TuneFrames(kFreeOggRate), DecodeFrames(player, 2 * TuneFrames(kFreeOggRate)));
    EXPECT_EQ(kVoxNoFailure, FailureOf(player));
    TearDownProcess();
    EXPECT_EQ(1, m_Vox.Release());
}
