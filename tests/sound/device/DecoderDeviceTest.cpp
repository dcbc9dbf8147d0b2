// Ogg previews on the wave output device while their decoder process is slow or fails: Stop
// and Unload return at once whatever the decoder does, and a decoder that fails during the
// play ends the sound with its reason in the main log.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "sound/Vox.h"
#include "starter/SoundFiles.h"
#include "tests/sound/BuildFixtures.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/HostileOgg.h"
#include "tests/sound/MainLog.h"
#include "tests/sound/OggPages.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
typedef std::vector<uint8_t> Bytes;

// A looping preview's worst case: a chain of 16 links of one frame each at 192 kHz. Every
// frame starts a link's decoder anew, and a block of an eighth of a second takes 24000 of
// them: seconds of decoding for each block the device takes.
Bytes SlowLoop()
{
    const Bytes tone = ToneOgg(22050, 1);
    std::vector<Bytes> packets = OggPackets(tone, 5);
    if (packets.size() < 5) return {};
    PutLE32(packets[0], 12, 192000);
    Bytes link = MakeOggPage(7, 0, 0, 2, {packets[0]});
    Bytes headers = MakeOggPage(7, 1, 0, 0, {packets[1], packets[2]});
    Bytes audio = MakeOggPage(7, 2, 1, 4, {packets[3], packets[4]});
    link.insert(link.end(), headers.begin(), headers.end());
    link.insert(link.end(), audio.begin(), audio.end());
    return OggChain(std::vector<Bytes>(16, link));
}

// Polls until the player has stopped by itself; false after ms.
bool WaitForEnd(cVoxPlayer* player, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (player->IsPlaying()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(5);
    }
    return true;
}

class DecoderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (waveOutGetNumDevs() == 0) GTEST_SKIP() << "no wave output device";
        ASSERT_TRUE(CreateDirectoryA("bgm", nullptr));
        ASSERT_TRUE(WriteAll("bgm\\Free.ogg", MakeTuneOgg()));
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    }
    void TearDown() override { EXPECT_TRUE(m_Prompts.Seen().empty()); }

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};
}  // namespace

// The player's thread waits for the decoder's samples beside the stop: a stop returns while
// the decoder is deep in a block of the slow loop, starts a file of one frame anew for every
// frame of a block, or hangs without an answer.
TEST_F(DecoderDeviceTest, StopAndUnloadReturnAtOnceWhateverTheDecoderDoes)
{
    const Bytes slow = SlowLoop();
    ASSERT_FALSE(slow.empty());
    ASSERT_TRUE(WriteAll("bgm\\slow.ogg", slow));
    ASSERT_TRUE(WriteAll("bgm\\high.ogg", LoopingHighRateOgg()));
    const struct {
        const char* name;
        const char* file;
        const char* fault;
    } cases[] = {
        {"the slow loop", "bgm\\slow.ogg", ""},
        {"a looping file of one frame at 192 kHz", "bgm\\high.ogg", ""},
        {"a decoder that hangs in the stream", "bgm\\Free.ogg", "stream:hang"},
        {"a decoder that sends records of an earlier stream without end", "bgm\\Free.ogg", "stream:stale"},
    };
    for (const auto& c : cases) {
        for (bool unload : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (unload ? ", Unload" : ", Stop"));
            cDecoderFault fault(c.fault);
            cVox vox;
            ASSERT_EQ(1, vox.Init());
            ASSERT_EQ(1, vox.CreatePlayers(1));
            cVoxPlayer* player = vox.GetPlayer(0);
            ASSERT_TRUE(WaitForDecoderReady(player));
            ASSERT_EQ(1, vox.Play(0, c.file, 1));
            EXPECT_EQ(1, player->IsPlaying());
            // The thread is at work on its blocks by now.
            Sleep(300);
            DWORD start = GetTickCount();
            if (unload) {
                player->Unload();
            } else {
                vox.Stop();
            }
            // At once: well within what any wait on the decoder takes (a block of the slow loop
            // takes seconds, a hang the stream's deadline), with room for a busy machine that holds
            // the call up (100 ms seen under four CPU hogs on two cores).
            EXPECT_LT(GetTickCount() - start, 500u);
            EXPECT_EQ(0, player->IsPlaying());
            // A release ends the decoder process and, after the hang, waits for the fresh one the
            // keeper is making (the editor's end must not cut a making short): a few calls into
            // the system and at most the time a making may take, which a busy machine draws out;
            // it waits on no decode.
            start = GetTickCount();
            EXPECT_EQ(1, vox.Release());
            EXPECT_LT(GetTickCount() - start, 11000u);
        }
    }
}

// A decoder that crashes or hangs in the stream, a read of the file that fails on the way, or a
// link of a chain whose decoder does not start: the preview ends by itself (for the hang, at the
// deadline of a stream's answer, shortened here) and the main log says why.
TEST_F(DecoderDeviceTest, AFailingDecoderEndsThePlayWithItsReasonInTheLog)
{
    const Bytes tone = ToneOgg(22050, 2);
    ASSERT_TRUE(WriteAll("bgm\\chain.ogg", OggChain({tone, WithoutGranules(WithOversubscribedCodebook(tone))})));
    const struct {
        const char* fault;
        const char* file;
        const char* line;
    } cases[] = {
        {"stream:crash", "bgm\\Free.ogg", "Ogg bgm\\Free.ogg Play デコーダーが異常終了した\n"},
        {"stream:hang", "bgm\\Free.ogg", "Ogg bgm\\Free.ogg Play デコーダーが時間内に応答しない\n"},
        {"stream:counter", "bgm\\Free.ogg", "Ogg bgm\\Free.ogg Play デコーダーの応答が不正\n"},
        {"stream:readfail", "bgm\\Free.ogg", "Ogg bgm\\Free.ogg Play ファイルの読み込みに失敗した\n"},
        {"", "bgm\\chain.ogg", "Ogg bgm\\chain.ogg Play Vorbisのヘッダーが壊れている\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        cDecoderFault fault(c.fault);
        cVox vox;
        ASSERT_EQ(1, vox.Init());
        ASSERT_EQ(1, vox.CreatePlayers(1));
        ASSERT_TRUE(WaitForDecoderReady(vox.GetPlayer(0)));
        ASSERT_TRUE(ShortenAnswerCap(2000));
        ASSERT_EQ(1, vox.Play(0, c.file, 1));
        EXPECT_TRUE(WaitForEnd(vox.GetPlayer(0), 60000));
        EXPECT_EQ(c.line, MainLogText());
        ShortenAnswerCap(0);
        EXPECT_EQ(1, vox.Release());
    }
}

// The editor stops a preview and loads nothing until the next: the stop lets go of the file (the
// decoder closes it), and a play of the player after it opens the file again, by the full path it
// was loaded by (the current folder may have changed since), and plays.
TEST_F(DecoderDeviceTest, AStoppedPreviewLetsGoOfItsFileAndPlaysAgain)
{
    const char* const file = "bgm\\Free.ogg";
    cVox vox;
    ASSERT_EQ(1, vox.Init());
    ASSERT_EQ(1, vox.CreatePlayers(1));
    cVoxPlayer* player = vox.GetPlayer(0);
    ASSERT_TRUE(WaitForDecoderReady(player));
    ASSERT_EQ(1, vox.Play(0, file, 1));
    EXPECT_FALSE(FileLetGoWithin(file, 0));
    vox.Stop();
    EXPECT_EQ(0, player->IsPlaying());
    EXPECT_TRUE(FileLetGoWithin(file, 10000));
    ASSERT_TRUE(CreateDirectoryA("elsewhere", nullptr));
    ASSERT_TRUE(SetCurrentDirectoryA("elsewhere"));
    player->Play();
    EXPECT_EQ(1, player->IsPlaying());
    EXPECT_EQ(kVoxNoFailure, FailureOf(player, "VoxPlayFailure"));
    ASSERT_TRUE(SetCurrentDirectoryA(".."));
    EXPECT_FALSE(FileLetGoWithin(file, 0));
    EXPECT_EQ(1, vox.Release());
    EXPECT_EQ("", MainLogText());
}

// A play whose decoder ended after the load plays nothing: Play says why (VoxPlayFailure), and
// the binding's play fails with the reason in the main log, so that the preview shows
// 「読み込み失敗！」.
TEST_F(DecoderDeviceTest, APlayWhoseDecoderEndedAfterTheLoadFailsWithItsReason)
{
    cVox vox;
    ASSERT_EQ(1, vox.Init());
    ASSERT_EQ(1, vox.CreatePlayers(1));
    cVoxPlayer* player = vox.GetPlayer(0);
    ASSERT_TRUE(WaitForDecoderReady(player));
    ASSERT_EQ(1, player->Load("bgm\\Free.ogg"));
    const std::vector<DWORD> decoders = DecoderProcesses();
    ASSERT_EQ(1u, decoders.size());
    HANDLE decoder = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, decoders[0]);
    ASSERT_NE(nullptr, decoder);
    ASSERT_TRUE(TerminateProcess(decoder, 9));
    ASSERT_EQ((DWORD)WAIT_OBJECT_0, WaitForSingleObject(decoder, 10000));
    CloseHandle(decoder);
    player->Play();
    EXPECT_EQ(0, player->IsPlaying());
    EXPECT_EQ(kVoxDecoderCrashed, FailureOf(player, "VoxPlayFailure"));
    EXPECT_EQ(kVoxDecoderCrashed, FailureOf(player));
    // Played again, it plays nothing again, for nothing is loaded.
    player->Play();
    EXPECT_EQ(0, player->IsPlaying());
    EXPECT_NE(kVoxNoFailure, FailureOf(player, "VoxPlayFailure"));
    // A load from a fresh decoder plays.
    ASSERT_TRUE(WaitForDecoderReady(player));
    EXPECT_EQ(1, vox.Play(0, "bgm\\Free.ogg", 1));
    EXPECT_EQ(kVoxNoFailure, FailureOf(player, "VoxPlayFailure"));
    EXPECT_EQ(1, player->IsPlaying());
    EXPECT_EQ("", MainLogText());
    EXPECT_EQ(1, vox.Release());
}

// A preview stopped while its decoder hung leaves the decoder at work on it: the next preview gives
// it up after a short wait for a fresh one instead of waiting behind it for an answer that does
// not come, and plays.
TEST_F(DecoderDeviceTest, APreviewAfterOneWhoseDecoderHungPlaysFromAFreshDecoder)
{
    cDecoderFault fault("stream:hang");
    cVox vox;
    ASSERT_EQ(1, vox.Init());
    ASSERT_EQ(1, vox.CreatePlayers(1));
    const DWORD hung = ReadyDecoderProcess(vox.GetPlayer(0));
    ASSERT_NE(0u, hung);
    fault.Clear();
    ASSERT_EQ(1, vox.Play(0, "bgm\\Free.ogg", 1));
    Sleep(300);
    vox.Stop();
    EXPECT_EQ(1, vox.Play(0, "bgm\\Free.ogg", 1));
    EXPECT_EQ(1, vox.GetPlayer(0)->IsPlaying());
    const std::vector<DWORD> decoders = DecoderProcesses();
    EXPECT_EQ(1u, decoders.size());
    EXPECT_TRUE(std::find(decoders.begin(), decoders.end(), hung) == decoders.end());
    EXPECT_EQ("", MainLogText());
    EXPECT_EQ(1, vox.Release());
}
