// The MIDI stream player against the recording stream: the records of its buffers, and the
// protocol with its thread (refills on position callbacks, the end marker, loop, stop, pause,
// deletion while playing).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "base/Log.h"
#include "sound/MidiPlayer.h"
#include "tests/sound/FakeWinmm.h"
#include "tests/sound/MainLog.h"
#include "tests/sound/SmfBytes.h"
#include "tests/support/TempFolder.h"

namespace {
// Every status the player sends, a text event it does not send, and a sysex.
Bytes SmallPiece()
{
    return Smf(0, 96, {Hex("00 C0 05 00 FF 51 03 07 A1 20 60 FF 01 04 'text' 00 90 3C 64 "
                           "30 F0 03 7E 7F F7 30 80 3C 40 00 FF 2F 00")});
}

// notes short messages of delta 1 (a buffer holds 2000), middle (by default a text event of
// delta 7), then tail note offs of delta 5.
Bytes LongPiece(int notes, int tail, const Bytes& middle = Hex("07 FF 01 01 'x'"))
{
    Bytes t = Hex("01 90 3C 64");
    for (int i = 1; i < notes; i++) {
        Bytes n = Hex("01 3C 64");
        t.insert(t.end(), n.begin(), n.end());
    }
    t.insert(t.end(), middle.begin(), middle.end());
    for (int i = 0; i < tail; i++) {
        Bytes n = Hex("05 80 3C 40");
        t.insert(t.end(), n.begin(), n.end());
    }
    Bytes end = Hex("00 FF 2F 00");
    t.insert(t.end(), end.begin(), end.end());
    return Smf(0, 96, {t});
}

// A note, a sysex that no buffer can hold, a note off.
Bytes HugeSysexPiece()
{
    Bytes t = Hex("00 90 3C 64 10 F0 81 BB 41");  // 24001 bytes follow the count
    t.insert(t.end(), 24000, 0x11);
    t.push_back(0xF7);
    Bytes tail = Hex("20 80 3C 40 00 FF 2F 00");
    t.insert(t.end(), tail.begin(), tail.end());
    return Smf(0, 96, {t});
}

// A sysex whose record parameter (the message length, 12287) reads FF 2F 00 in its low 24
// bits, after 975 notes: the two fill a buffer exactly, the sysex last.
Bytes SysexLikeTheEndPiece()
{
    Bytes sysex = Hex("01 F0 DF 7E");  // 12286 bytes follow the count
    sysex.insert(sysex.end(), 12285, 0x11);
    sysex.push_back(0xF7);
    return LongPiece(975, 50, sysex);
}

std::string Describe(const cStreamRecord& r)
{
    std::ostringstream s;
    s << r.delta << ":" << std::hex << std::uppercase << r.event;
    if (!r.params.empty()) s << "[" << ToHex(r.params) << "]";
    return s.str();
}

std::string Describe(const std::vector<cStreamRecord>& records)
{
    std::string text;
    for (const cStreamRecord& r : records) text += (text.empty() ? "" : " ") + Describe(r);
    return text;
}

size_t Words(const std::string& text)
{
    std::istringstream s(text);
    std::string w;
    size_t n = 0;
    while (s >> w) n++;
    return n;
}

bool ThreadEnded(DWORD id)
{
    HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id);
    if (!thread) return true;
    bool ended = WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return ended;
}

class MidiPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(1, CreateLog("Report_Editor.txt")); }
    std::unique_ptr<cMidiPlayer> Make(const Bytes& file)
    {
        EXPECT_TRUE(WriteAll("fixture.mid", file));
        return std::unique_ptr<cMidiPlayer>(new cMidiPlayer("fixture.mid"));
    }
    cTempFolder m_Folder;
    cFakeWinmm m_Winmm;
};
}  // namespace

TEST_F(MidiPlayerTest, BuffersHoldTheStreamRecordsOfTheImage)
{
    const struct {
        const char* name;
        Bytes file;
        std::vector<std::string> buffers;  // the records of each buffer handed out
    } cases[] = {
        {"every kind of record; the text's delta goes to the next note; the end carries the callback",
         SmallPiece(),
         {"0:5C0 0:107A120 96:643C90 48:80000004[F0 7E 7F F7] 48:403C80 0:40002FFF"}},
        {"a sysex no buffer holds is skipped and its delta goes on",
         HugeSysexPiece(),
         {"0:40643C90", "48:403C80 0:40002FFF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Winmm.ClearLog();
        std::unique_ptr<cMidiPlayer> player = Make(c.file);
        ASSERT_TRUE(player->IsReady());
        player->Play(0);
        std::vector<std::vector<cStreamRecord>> outs = m_Winmm.Outs();
        ASSERT_LE(c.buffers.size(), outs.size());
        for (size_t i = 0; i < c.buffers.size(); i++)
            EXPECT_EQ(c.buffers[i], Describe(outs[outs.size() - c.buffers.size() + i])) << i;
    }
    EXPECT_NE(std::string::npos, MainLogText().find("Midi fixture.mid Skip 24006\n"));
}

TEST_F(MidiPlayerTest, AFullBufferEndsWithACallbackAndTheNextStartsWhereItStopped)
{
    std::unique_ptr<cMidiPlayer> player = Make(LongPiece(2000, 50));
    player->Play(0);
    std::vector<std::vector<cStreamRecord>> outs = m_Winmm.Outs();
    ASSERT_EQ(2u, outs.size());
    // 2000 records of 12 bytes fill 24000 bytes exactly; only the last asks for a callback.
    ASSERT_EQ(2000u, outs[0].size());
    for (size_t i = 0; i < outs[0].size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i + 1 == outs[0].size() ? 0x40643C90u : 0x00643C90u, outs[0][i].event);
        EXPECT_EQ(1u, outs[0][i].delta);
    }
    // The text event in between is not sent: its 7 ticks go to the first note off.
    ASSERT_EQ(51u, outs[1].size());
    EXPECT_EQ("12:403C80", Describe(outs[1][0]));
    EXPECT_EQ("5:403C80", Describe(outs[1][1]));
    EXPECT_EQ("0:40002FFF", Describe(outs[1].back()));
    for (size_t i = 0; i + 1 < outs[1].size(); i++) EXPECT_EQ(0u, outs[1][i].event & kMidiEventCallback) << i;
}

// Each step and the stream calls it makes, and the state after it (-1: not checked).
// "end" plays the oldest queued buffer; "late" delivers its callback before the buffer
// comes back; "hold" plays it but keeps its callback back until "deliver"; "delete" deletes
// the player.
TEST_F(MidiPlayerTest, ThreadAndStreamFollowEveryStep)
{
    const std::string opened = "open division=96 prepare0 prepare1 out0";
    const std::string deleted = "stop reset unprepare0 unprepare1 close";
    struct cStep {
        const char* action;
        std::string calls;
        int state;
    };
    const struct {
        const char* name;
        Bytes file;
        std::vector<cStep> steps;
    } cases[] = {
        {"a piece in one buffer stops and rewinds at its end", SmallPiece(),
         {{"new", opened, 0}, {"play0", "restart", 1}, {"end", "stop out1", 0}, {"delete", deleted, -1}}},
        {"a looping piece starts again at its end", SmallPiece(),
         {{"new", opened, 0}, {"play1", "restart", 1}, {"end", "stop out1 restart", 1},
          {"end", "stop out0 restart", 1}, {"stop0", "stop out1", 0}, {"delete", deleted, -1}}},
        {"a paused player resumes without a buffer, a stopped one queues the second", LongPiece(2000, 50),
         {{"new", opened, 0}, {"play0", "restart out1", 1}, {"stop1", "pause", 2}, {"play0", "restart", 1},
          {"stop0", "stop out0", 0}, {"stop1", "", 0}, {"play0", "restart out1", 1}, {"delete", deleted, -1}}},
        {"each played buffer is refilled until the image is used up", LongPiece(5000, 50),
         {{"new", opened, 0}, {"play0", "restart out1", 1}, {"end", "out0", 1}, {"end", "", 1},
          {"end", "stop out1", 0}, {"delete", deleted, -1}}},
        {"a callback that comes while its buffer is queued refills when the buffer returns", LongPiece(5000, 50),
         {{"new", opened, 0}, {"play0", "restart out1", 1}, {"late", "out0", 1}, {"delete", deleted, -1}}},
        {"an end marker handled after a stop does not start the looping piece again", SmallPiece(),
         {{"new", opened, 0}, {"play1", "restart", 1}, {"hold", "", 1}, {"stop0", "stop out1", 0},
          {"deliver", "", 0}, {"delete", deleted, -1}}},
        {"a refill handled after a stop leaves the rewound stream alone", LongPiece(5000, 50),
         {{"new", opened, 0}, {"play0", "restart out1", 1}, {"hold", "", 1}, {"stop0", "stop out0", 0},
          {"deliver", "", 0}, {"play0", "restart out1", 1}, {"delete", deleted, -1}}},
        {"a tempo whose parameter reads FF 2F 00 at the end of a buffer does not end the piece",
         LongPiece(1999, 50, Hex("01 FF 51 03 00 2F FF")),
         {{"new", opened, 0}, {"play1", "restart out1", 1}, {"end", "", 1},
          {"end", "stop out0 restart out1", 1}, {"delete", deleted, -1}}},
        {"nor does a sysex of 12287 bytes", SysexLikeTheEndPiece(),
         {{"new", opened, 0}, {"play1", "restart out1", 1}, {"end", "", 1},
          {"end", "stop out0 restart out1", 1}, {"delete", deleted, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<cMidiPlayer> player;
        DWORD thread = 0;
        for (const cStep& step : c.steps) {
            SCOPED_TRACE(step.action);
            std::string action = step.action;
            m_Winmm.ClearLog();
            if (action == "new") {
                player = Make(c.file);
                thread = player->GetThreadId();
            } else if (action == "play0" || action == "play1") {
                player->Play(action == "play1");
            } else if (action == "stop0" || action == "stop1") {
                player->Stop(action == "stop1");
            } else if (action == "end" || action == "late") {
                ASSERT_TRUE(m_Winmm.PlayNextBuffer(action == "late"));
            } else if (action == "hold") {
                ASSERT_TRUE(m_Winmm.HoldNextBuffer());
            } else if (action == "deliver") {
                m_Winmm.DeliverHeld();
            } else if (action == "delete") {
                player.reset();
            }
            m_Winmm.WaitForCalls(Words(step.calls));
            Sleep(20);  // room for a call that should not come
            EXPECT_EQ(step.calls, m_Winmm.Log());
            if (step.state >= 0) {
                EXPECT_EQ(step.state, player->GetState());
            }
        }
        EXPECT_TRUE(ThreadEnded(thread));
    }
}

TEST_F(MidiPlayerTest, AStreamThatDoesNotOpenLeavesAPlayerThatCannotSound)
{
    const struct {
        const char* name;
        UINT devices;
        MMRESULT openResult;
        const char* calls;
        const char* log;  // says why: the preview's dialog shows one text for every failure
    } cases[] = {
        {"the stream refuses to open", 1, MIDIERR_NODEVICE, "open", "Midi fixture.mid Open err68\n"},
        {"no MIDI output device: no open is tried", 0, MMSYSERR_NOERROR, "",
         "Midi fixture.mid Open 出力デバイスがない\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        m_Winmm.ClearLog();
        m_Winmm.m_nMidiDevices = c.devices;
        m_Winmm.m_OpenResult = c.openResult;
        std::unique_ptr<cMidiPlayer> player = Make(SmallPiece());
        EXPECT_FALSE(player->IsReady());
        DWORD thread = player->GetThreadId();
        player->Play(1);
        player->Stop(0);
        player->Stop(1);
        player.reset();
        EXPECT_EQ(c.calls, m_Winmm.Log());
        EXPECT_TRUE(ThreadEnded(thread));
        EXPECT_EQ(c.log, MainLogText());
    }
}

// Deleting a player while its thread works on callbacks ends the thread first: no call on a
// freed player, no thread left behind, no buffer unprepared while queued.
TEST_F(MidiPlayerTest, DeletingWhilePlayingEndsTheThreadFirst)
{
    std::vector<DWORD> threads;
    for (int round = 0; round < 40; round++) {
        SCOPED_TRACE(round);
        std::unique_ptr<cMidiPlayer> player = Make(LongPiece(5000, 50));
        threads.push_back(player->GetThreadId());
        player->Play(round % 2);
        m_Winmm.PlayNextBuffer(round % 3 == 0);
        m_Winmm.PlayNextBuffer();
        if (round % 4) Sleep(round % 3);
        player.reset();
        EXPECT_EQ(0u, m_Winmm.QueuedCount());
    }
    for (DWORD id : threads) EXPECT_TRUE(ThreadEnded(id)) << id;
    EXPECT_EQ(std::string::npos, m_Winmm.Log().find('?')) << m_Winmm.Log();
    EXPECT_EQ(std::string::npos, MainLogText().find("Midi")) << MainLogText();
}
