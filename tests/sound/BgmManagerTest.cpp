// The music preview manager with the recording Vox stand-in and the recording MIDI stream:
// what SetFile stores, what Play starts, and a manager whose Ogg library is missing or broken.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/Log.h"
#include "sound/BgmManager.h"
#include "sound/SoundMessages.h"
#include "tests/sound/FakeWinmm.h"
#include "tests/sound/MainLog.h"
#include "tests/sound/SmfBytes.h"
#include "tests/sound/VoxFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
const char* const kMidiPlayed = "open division=96 prepare0 prepare1 out0 restart";

class BgmManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Vox.Loaded());
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        ASSERT_TRUE(CreateDirectoryA("bgm", nullptr));
        Bytes midi = Smf(0, 96, {Hex("00 90 3C 64 60 80 3C 40 00 FF 2F 00")});
        ASSERT_TRUE(WriteAll("bgm\\a.mid", midi));
        ASSERT_TRUE(WriteAll("bgm\\a.ogg", Hex("'OggS' 00 02")));
        ASSERT_TRUE(WriteAll("bgm\\a.wav", Hex("'RIFF' 04 00 00 00 'WAVE'")));
        ResetTables();
    }
    void ResetTables()
    {
        strcpy(m_OggNames[0], "bgm\\Free.ogg");
        strcpy(m_MidiNames[0], "bgm\\Free.mid");
    }
    // A manager with one slot and one entry, its start-up calls forgotten.
    void Start(cBgmManager& manager)
    {
        m_Vox.Reset(0);
        EXPECT_EQ(1, manager.Init(1, m_OggNames, m_MidiNames, 1));
        EXPECT_EQ("create", m_Vox.Calls());
        m_Vox.Reset(0);
        m_Winmm.ClearLog();
    }
    cTempFolder m_Folder;
    cFakeWinmm m_Winmm;
    cRecordingVox m_Vox;
    cOggName m_OggNames[1];
    cMidiName m_MidiNames[1];
};
}  // namespace

TEST_F(BgmManagerTest, SetFileAndPlayByExtension)
{
    const std::string longPath = "bgm\\" + std::string(300, 'x') + ".ogg";
    const struct {
        std::string path;
        int setResult;
        int kind;
        const char* ogg;   // the table entries after SetFile
        const char* midi;
        int playResult;
        const char* vox;   // the Vox calls of the play
        const char* stream;
        bool streamFails;
    } cases[] = {
        {"bgm\\a.ogg", 1, kBgmOgg, "bgm\\a.ogg", "bgm\\Free.mid", 1,
         "unload load bgm\\a.ogg loop 2147483647 play", "", false},
        {"bgm\\a.OGG", 1, kBgmOgg, "bgm\\a.OGG", "bgm\\Free.mid", 1,
         "unload load bgm\\a.OGG loop 2147483647 play", "", false},
        {"bgm\\none.ogg", 1, kBgmOgg, "bgm\\none.ogg", "bgm\\Free.mid", 0, "unload load bgm\\none.ogg unload", "", false},
        {"bgm\\a.mid", 1, kBgmMidi, "bgm\\Free.ogg", "bgm\\a.mid", 1, "", kMidiPlayed, false},
        {"bgm\\a.MID", 1, kBgmMidi, "bgm\\Free.ogg", "bgm\\a.mid", 1, "", kMidiPlayed, false},
        {"bgm\\a.mid", 1, kBgmMidi, "bgm\\Free.ogg", "bgm\\a.mid", 0, "", "open", true},
        {"bgm\\a.wav", 0, kBgmOther, "bgm\\a.wav", "bgm\\a.wav", 0, "unload load bgm\\a.wav unload", "", false},
        {"bgm\\a.Mid", 0, kBgmOther, "bgm\\a.Mid", "bgm\\a.Mid", 0, "unload load bgm\\a.Mid unload", "", false},
        {"bgm\\a.Ogg", 0, kBgmOther, "bgm\\a.Ogg", "bgm\\a.Ogg", 1,
         "unload load bgm\\a.Ogg loop 2147483647 play", "", false},
        {"bgm\\noext", 0, kBgmOther, "", "", 0, "", "", false},
        {longPath, 0, kBgmOther, "", "", 0, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.streamFails ? " (no stream)" : ""));
        ResetTables();
        cBgmManager manager;
        Start(manager);
        m_Winmm.m_OpenResult = c.streamFails ? MIDIERR_NODEVICE : MMSYSERR_NOERROR;
        EXPECT_EQ(c.setResult, manager.SetFile(0, c.path.c_str()));
        EXPECT_EQ(c.kind, manager.GetKind(0));
        EXPECT_STREQ(c.ogg, m_OggNames[0]);
        EXPECT_STREQ(c.midi, m_MidiNames[0]);
        EXPECT_EQ(c.playResult, manager.Play(0, 0, 1, 0, 1));
        EXPECT_EQ(c.playResult ? 0 : -1, manager.GetCurrentEntry());
        EXPECT_EQ(c.vox, m_Vox.Calls());
        EXPECT_EQ(c.stream, m_Winmm.Log());
        m_Vox.Reset(0);
    }
}

TEST_F(BgmManagerTest, AtMostOneKindSoundsAfterAPlay)
{
    cBgmManager manager;
    Start(manager);
    ASSERT_EQ(1, manager.SetFile(0, "bgm\\a.mid"));
    ASSERT_EQ(1, manager.Play(0, 0, 1, 0, 1));
    cMidiPlayer* midi = manager.GetMidiList().GetPlayer(0);
    ASSERT_NE(nullptr, midi);
    EXPECT_EQ(1, midi->GetState());

    // The current entry again without force: nothing restarts.
    m_Winmm.ClearLog();
    EXPECT_EQ(1, manager.Play(0, 0, 1, 0, 0));
    EXPECT_EQ("", m_Winmm.Log());
    EXPECT_EQ("", m_Vox.Calls());

    // An Ogg play stops the MIDI player (rewound, its first buffer queued again).
    ASSERT_EQ(1, manager.SetFile(0, "bgm\\a.ogg"));
    ASSERT_EQ(1, manager.Play(0, 0, 1, 0, 1));
    EXPECT_EQ("unload load bgm\\a.ogg loop 2147483647 play", m_Vox.Calls());
    EXPECT_EQ("stop out1", m_Winmm.Log());
    EXPECT_EQ(0, midi->GetState());
    EXPECT_EQ(0, manager.GetVox().GetPlayingSlot());

    // A MIDI play replaces the MIDI player and stops the Ogg player.
    m_Vox.Reset(0);
    m_Winmm.ClearLog();
    ASSERT_EQ(1, manager.SetFile(0, "bgm\\a.MID"));
    ASSERT_EQ(1, manager.Play(0, 0, 0, 0, 1));
    EXPECT_EQ("stop", m_Vox.Calls());
    EXPECT_EQ(std::string("stop reset unprepare0 unprepare1 close ") + kMidiPlayed, m_Winmm.Log());
    EXPECT_EQ(-1, manager.GetVox().GetPlayingSlot());

    // A failed play leaves nothing sounding.
    m_Vox.Reset(0);
    m_Winmm.ClearLog();
    ASSERT_EQ(1, manager.SetFile(0, "bgm\\none.ogg"));
    EXPECT_EQ(0, manager.Play(0, 0, 1, 0, 1));
    EXPECT_EQ("unload load bgm\\none.ogg unload", m_Vox.Calls());
    EXPECT_EQ("stop out1", m_Winmm.Log());
    EXPECT_EQ(-1, manager.GetCurrentEntry());

    // Stop, then Release frees the players and the library.
    m_Vox.Reset(0);
    ASSERT_EQ(1, manager.SetFile(0, "bgm\\a.ogg"));
    ASSERT_EQ(1, manager.Play(0, 0, 1, 0, 1));
    m_Winmm.ClearLog();
    manager.Stop();
    EXPECT_EQ("stop out1", m_Winmm.Log());
    EXPECT_EQ("unload load bgm\\a.ogg loop 2147483647 play stop", m_Vox.Calls());
    m_Vox.Reset(0);
    m_Winmm.ClearLog();
    manager.Release();
    EXPECT_EQ("release", m_Vox.Calls());
    EXPECT_EQ("stop reset unprepare0 unprepare1 close", m_Winmm.Log());
    EXPECT_EQ(nullptr, manager.GetMidiList().GetPlayer(0));
}

TEST_F(BgmManagerTest, EveryOperationOutsideInitAndReleaseSucceedsWithoutCalls)
{
    cBgmManager manager;
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round ? "after Release" : "before Init");
        EXPECT_EQ(1, manager.CreateSlots(2));
        EXPECT_EQ(1, manager.SetFile(0, "bgm\\a.wav"));
        EXPECT_EQ(1, manager.Play(0, 0, 1, 0, 1));
        manager.Stop();
        manager.Release();
        EXPECT_STREQ("bgm\\Free.ogg", m_OggNames[0]);
        EXPECT_EQ("", m_Winmm.Log());
        EXPECT_EQ("", m_Vox.Calls());
        Start(manager);
        manager.Release();
        m_Vox.Reset(0);
    }
}

// Without a working Ogg library the user hears of it once, Ogg previews fail and MIDI
// previews still play.
TEST_F(BgmManagerTest, AMissingOrBrokenLibraryLeavesMidiPlaying)
{
    const struct {
        const char* name;
        const char* library;
        int failCreate;
        const char* vox;  // the stand-in's calls during Init
    } cases[] = {
        {"no library", "NoSuchVox.dll", 0, ""},
        {"a library without CreateVox", "winmm.dll", 0, ""},
        {"a library whose CreateVox makes no player", "RecordingVox.dll", 1, "create-null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cScriptedPrompts prompts;
        prompts.AnswerMessage(IDOK);
        VoxLibraryName = c.library;
        m_Vox.Reset(c.failCreate);
        cBgmManager manager;
        EXPECT_EQ(c.failCreate ? 1 : 0, manager.Init(1, m_OggNames, m_MidiNames, 1));
        ASSERT_EQ(1u, prompts.Seen().size());
        EXPECT_EQ(kVoxInitFailedText, prompts.Seen()[0].text);
        EXPECT_EQ("エラー", prompts.Seen()[0].caption);
        EXPECT_EQ(c.vox, m_Vox.Calls());
        EXPECT_EQ(0, manager.GetVox().GetPlayerCount());

        EXPECT_EQ(1, manager.SetFile(0, "bgm\\a.ogg"));
        EXPECT_EQ(0, manager.Play(0, 0, 1, 0, 1));
        m_Winmm.ClearLog();
        EXPECT_EQ(1, manager.SetFile(0, "bgm\\a.mid"));
        EXPECT_EQ(1, manager.Play(0, 0, 1, 0, 1));
        EXPECT_EQ(kMidiPlayed, m_Winmm.Log());
        manager.Release();
        EXPECT_EQ(1u, prompts.Seen().size());
        VoxLibraryName = "RecordingVox.dll";
    }
}

TEST_F(BgmManagerTest, EntriesAndSlotsOutsideTheTablesAreRefused)
{
    cBgmManager manager;
    Start(manager);
    EXPECT_EQ(0, manager.SetFile(1, "bgm\\a.ogg"));
    EXPECT_EQ(0, manager.SetFile(-1, "bgm\\a.ogg"));
    EXPECT_EQ(0, manager.Play(0, 1, 1, 0, 1));
    EXPECT_EQ(1, manager.SetFile(0, "bgm\\a.ogg"));
    EXPECT_EQ(0, manager.Play(1, 0, 1, 0, 1));
    EXPECT_EQ(1, manager.SetFile(0, "bgm\\a.mid"));
    EXPECT_EQ(0, manager.Play(-1, 0, 1, 0, 1));
    EXPECT_STREQ("bgm\\a.ogg", m_OggNames[0]);
    EXPECT_EQ("", m_Winmm.Log());
    // Two slots: each has its Ogg player.
    m_Vox.Reset(0);
    EXPECT_EQ(1, manager.CreateSlots(2));
    EXPECT_EQ("release create p1:create", m_Vox.Calls());
    EXPECT_EQ(2, manager.GetMidiList().GetSlotCount());
}

// An Ogg play whose start plays nothing (the library says so after Play) is a failed play: the
// player is unloaded, nothing counts as playing, and the main log says why.
TEST_F(BgmManagerTest, AnOggPlayThatStartsNothingFails)
{
    ASSERT_TRUE(WriteAll("bgm\\silent.ogg", Hex("'OggS?' 00 02")));
    cBgmManager manager;
    Start(manager);
    ASSERT_EQ(1, manager.SetFile(0, "bgm\\silent.ogg"));
    EXPECT_EQ(0, manager.Play(0, 0, 1, 0, 1));
    EXPECT_EQ("unload load bgm\\silent.ogg loop 2147483647 play unload", m_Vox.Calls());
    EXPECT_EQ(-1, manager.GetCurrentEntry());
    EXPECT_EQ(-1, manager.GetVox().GetPlayingSlot());
    EXPECT_EQ("Ogg bgm\\silent.ogg Play 出力デバイスを開けない\n", MainLogText());
    // The next play of a file that plays goes as ever.
    m_Vox.Reset(0);
    ASSERT_EQ(1, manager.SetFile(0, "bgm\\a.ogg"));
    EXPECT_EQ(1, manager.Play(0, 0, 1, 0, 1));
    EXPECT_EQ("unload load bgm\\a.ogg loop 2147483647 play", m_Vox.Calls());
    EXPECT_EQ(0, manager.GetVox().GetPlayingSlot());
    manager.Release();
}

// Every failed preview shows one text, "読み込み失敗！": the main log says why, by the player's
// line: no output device, or a file that cannot be read.
TEST_F(BgmManagerTest, AFailedPreviewSaysWhyInTheMainLog)
{
    ASSERT_TRUE(WriteAll("bgm\\bad.mid", Hex("'RIFF' 04 00 00 00 'WAVE'")));
    ASSERT_TRUE(WriteAll("bgm\\bad.ogg", Hex("'RIFF' 04 00 00 00 'WAVE'")));
    ASSERT_TRUE(WriteAll("bgm\\refused.ogg", Hex("'OggS!' 00 02")));
    const struct {
        const char* name;
        const char* path;
        UINT devices;  // MIDI and wave output devices
        const char* log;
    } cases[] = {
        {"a MIDI file without a MIDI output device", "bgm\\a.mid", 0, "Midi bgm\\a.mid Open 出力デバイスがない\n"},
        {"a damaged MIDI file", "bgm\\bad.mid", 1, "Midi bgm\\bad.mid Init 標準MIDIでない(4)\n"},
        {"a MIDI file that is not there", "bgm\\none.mid", 1, "Midi bgm\\none.mid Create ファイルが開けません\n"},
        {"an Ogg file without a wave output device", "bgm\\bad.ogg", 0, "Ogg bgm\\bad.ogg Load 出力デバイスがない\n"},
        {"a damaged Ogg file", "bgm\\bad.ogg", 1, "Ogg bgm\\bad.ogg Load ファイルが読めないか壊れている\n"},
        {"an Ogg file the device does not take", "bgm\\refused.ogg", 1,
         "Ogg bgm\\refused.ogg Load 出力デバイスが受け付けない形式\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        cBgmManager manager;
        Start(manager);
        m_Winmm.m_nMidiDevices = m_Winmm.m_nWaveDevices = c.devices;
        ASSERT_EQ(1, manager.SetFile(0, c.path));
        EXPECT_EQ(0, manager.Play(0, 0, 1, 0, 1));
        EXPECT_EQ(c.log, MainLogText());
        manager.Release();
    }
}

// The editor's start leaves the Ogg players, each of which starts a decoder process, for after
// its first paint: until then no player is made, and a preview asked before makes its own.
TEST_F(BgmManagerTest, DeferredPlayersAreMadeOnceByMakePlayersOrTheFirstPlay)
{
    for (int byPlay = 0; byPlay < 2; byPlay++) {
        SCOPED_TRACE(byPlay ? "made by a play" : "made by MakePlayers");
        cBgmManager manager;
        m_Vox.Reset(0);
        EXPECT_EQ(1, manager.InitDeferringPlayers(1, m_OggNames, m_MidiNames, 1));
        EXPECT_EQ("", m_Vox.Calls());
        EXPECT_EQ(0, manager.GetVox().GetPlayerCount());
        EXPECT_EQ(1, manager.GetMidiList().GetSlotCount());
        EXPECT_EQ(1, manager.SetFile(0, "bgm\\a.ogg"));
        if (byPlay) {
            EXPECT_EQ(1, manager.Play(0, 0, 1, 0, 1));
            EXPECT_EQ("create unload load bgm\\a.ogg loop 2147483647 play", m_Vox.Calls());
        } else {
            EXPECT_EQ(1, manager.MakePlayers());
            EXPECT_EQ("create", m_Vox.Calls());
            m_Vox.Reset(0);
            EXPECT_EQ(1, manager.Play(0, 0, 1, 0, 1));
            EXPECT_EQ("unload load bgm\\a.ogg loop 2147483647 play", m_Vox.Calls());
        }
        EXPECT_EQ(1, manager.GetVox().GetPlayerCount());
        // Made once: neither a second call nor a later play makes another.
        m_Vox.Reset(0);
        EXPECT_EQ(1, manager.MakePlayers());
        EXPECT_EQ("", m_Vox.Calls());
        EXPECT_EQ(1, manager.Play(0, 0, 1, 0, 1));
        EXPECT_EQ("stop unload load bgm\\a.ogg loop 2147483647 play", m_Vox.Calls());
        manager.Release();
        m_Vox.Reset(0);
        // Released: nothing is left to make.
        EXPECT_EQ(1, manager.MakePlayers());
        EXPECT_EQ("", m_Vox.Calls());
    }
}
