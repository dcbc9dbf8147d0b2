// Why a preview did not play, as the real Vox.dll and the binding tell it: each file the decoder
// refuses gets the reason the decoder found in the main log's line (the dialog shows
// 「読み込み失敗！」 for all alike), and VoxFailure gives it. Each case runs in a process of its own.
// The bounds whose files take the decoder a good part of the open's cap on a busy machine (a
// packet of 32 MB, headers of 64 MB, 257 links) are refused for their bound in the decode core's
// tests (tests/sound/vox), where no cap applies.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>

#include "base/Log.h"
#include "sound/SoundMessages.h"
#include "sound/Vox.h"
#include "sound/vox/HeaderBudget.h"
#include "starter/SoundFiles.h"
#include "tests/sound/BuildFixtures.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/HostileOgg.h"
#include "tests/sound/MainLog.h"
#include "tests/sound/OggPages.h"
#include "tests/sound/VorbisBits.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
typedef std::vector<uint8_t> Bytes;

const char* const kFile = "bgm\\refused.ogg";
const size_t kMB = 1 << 20;

struct cRefusal {
    const char* name;
    std::function<bool()> write;  // writes kFile
    int failure;
    const char* text;  // in the main log
};

void PrintTo(const cRefusal& c, std::ostream* out)
{
    *out << c.name;
}

std::function<bool()> Writes(std::function<Bytes()> make)
{
    return [make] { return WriteAll(kFile, make()); };
}

// The tone with the rate of its identification header set to rate.
Bytes ToneAtRate(int rate, int channels, uint32_t declared)
{
    Bytes tone = ToneOgg(rate, channels);
    if (tone.empty()) return tone;
    const cOggPage first = OggPages(tone).at(0);
    PutOggPageField(tone, first, first.header + 12, declared);
    return tone;
}

// The tune, then a file of size bytes: the rest reads as zeros (a sparse file where the system
// keeps them so).
bool WriteTuneOfSize(LONGLONG size)
{
    if (!WriteAll(kFile, MakeTuneOgg())) return false;
    HANDLE file = CreateFileA(kFile, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER at;
    at.QuadPart = size;
    bool ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    return CloseHandle(file) && ok;
}

// The tune's first page, count pages that each begin a stream of their own, then the rest.
Bytes TuneWithStreamBeginnings(size_t count)
{
    const Bytes tune = MakeTuneOgg();
    const size_t second = OggPages(tune).at(1).at;
    Bytes file(tune.begin(), tune.begin() + (ptrdiff_t)second);
    for (uint32_t serial = 1; serial <= count; serial++) {
        const Bytes page = MakeOggPage(0x40000000 + serial, 0, 0, 2, {Bytes()});
        file.insert(file.end(), page.begin(), page.end());
    }
    file.insert(file.end(), tune.begin() + (ptrdiff_t)second, tune.end());
    return file;
}

const cRefusal kRefusals[] = {
    {"EmptyFile", Writes([] { return Bytes(); }), kVoxEmptyFile, "空のファイル"},
    {"RandomBytes",
     Writes([] {
         std::mt19937 random(52);
         Bytes bytes(4096);
         for (uint8_t& b : bytes) b = (uint8_t)random();
         return bytes;
     }),
     kVoxNotOgg, "Oggファイルではない"},
    {"RenamedWav", Writes(MakeChimeWav), kVoxNotOgg, "Oggファイルではない"},
    {"OggOpus", Writes([] { return OggOfCodec("OpusHead", 19); }), kVoxOggOpus, "Vorbisでなく Opus の Oggファイル"},
    {"OggFlac", Writes([] { return OggOfCodec("\x7F" "FLAC", 51); }), kVoxOggFlac, "Vorbisでなく FLAC の Oggファイル"},
    {"OggSpeex", Writes([] { return OggOfCodec("Speex   ", 80); }), kVoxOggSpeex, "Vorbisでなく Speex の Oggファイル"},
    {"OggTheora", Writes([] { return OggOfCodec("\x80theora", 42); }), kVoxOggTheora,
     "Vorbisでなく Theora の Oggファイル"},
    {"OggOfAnUnknownCodec", Writes([] { return OggOfCodec("\x01video", 64); }), kVoxOggOtherCodec,
     "Vorbisを含まない Oggファイル"},
    {"CutAfter2000Bytes",
     Writes([] {
         const Bytes tune = MakeTuneOgg();
         return Bytes(tune.begin(), tune.begin() + 2000);
     }),
     kVoxCutShort, "ファイルがヘッダーの途中で切れている"},
    {"ACodebookTheDecoderCannotStart", Writes([] { return WithOversubscribedCodebook(MakeTuneOgg()); }),
     kVoxDamagedHeaders, "Vorbisのヘッダーが壊れている"},
    {"RateZero", Writes([] { return ToneAtRate(22050, 1, 0); }), kVoxDamagedHeaders, "Vorbisのヘッダーが壊れている"},
    {"OverTheFileSize", [] { return WriteTuneOfSize((512LL << 20) + 1); }, kVoxOverFileSize,
     "上限を超えた：ファイルの大きさ"},
    {"OverTheRate", Writes([] { return ToneAtRate(22050, 1, 192001); }), kVoxOverFormat,
     "上限を超えた：サンプリングレートかチャンネル数"},
    {"OverTheChannels", Writes([] { return ToneOgg(22050, 9); }), kVoxOverFormat,
     "上限を超えた：サンプリングレートかチャンネル数"},
    {"OverTheBookEntries", Writes([] { return OggWithBookOf(1 << 15); }), kVoxOverBookEntries,
     "上限を超えた：コードブックの項目数"},
    {"OverTheSetupTables", Writes([] { return OggWithBooks(64, kMaxBookEntries); }), kVoxOverSetupTables,
     "上限を超えた：セットアップヘッダーの表"},
    {"OverTheResidues", Writes([] { return OggWithResidueBlocks(1, 4096, 4, 2, 8); }), kVoxOverResidues,
     "上限を超えた：残差の区分"},
    {"OverTheComments", Writes([] { return OggWithEmptyComments(kMaxComments + 1); }), kVoxOverComments,
     "上限を超えた：コメントの数"},
    {"OverTheStreamBeginnings", Writes([] { return TuneWithStreamBeginnings(kMaxFileStreams + 1); }),
     kVoxOverStreams, "上限を超えた：ストリームを始めるページの数"},
    // Links far apart (30, each followed by 2 MB of zeros): the open's page search passes the file
    // over about as many times as it has links, and gives up at its budget.
    {"OverThePageSearch", [] { return WriteOggWithLinksFarApart(kFile, 30, 2 * kMB); }, kVoxOverPageSearch,
     "上限を超えた：ページの探索"},
    {"ALinkTooFarFromTheFirstsRate", Writes([] { return OggChain({ToneOgg(44100, 2), ToneAtRate(22050, 1, 1000)}); }),
     kVoxUnconvertible, "連結されたストリームの形式を変換できない"},
};

class VoxDllRefusal : public ::testing::TestWithParam<cRefusal> {};
}  // namespace

TEST_P(VoxDllRefusal, TheLogNamesWhatTheDecoderFound)
{
    const cRefusal& c = GetParam();
    cTempFolder folder;
    cScriptedPrompts prompts;
    ASSERT_TRUE(CreateDirectoryA("bgm", nullptr));
    ASSERT_TRUE(c.write());
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    cVox vox;
    ASSERT_EQ(1, vox.Init());
    ASSERT_EQ(1, vox.CreatePlayers(1));
    ASSERT_TRUE(WaitForDecoderReady(vox.GetPlayer(0)));
    EXPECT_EQ(0, vox.Play(0, kFile, 1));
    EXPECT_EQ(std::string("Ogg ") + kFile + " Load " + c.text + "\n", MainLogText());
    // The library's export says the same, after an open as after a load.
    EXPECT_EQ(0, vox.GetPlayer(0)->Open(kFile));
    EXPECT_EQ(c.failure, FailureOf(vox.GetPlayer(0)));
    EXPECT_EQ(-1, vox.GetPlayingSlot());
    EXPECT_EQ(1, vox.Release());
    EXPECT_TRUE(prompts.Seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, VoxDllRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<cRefusal>& info) { return info.param.name; });

// The reasons that no file gives: the decoder's failures and the device's keep their texts, and
// every reason has a text of its own.
TEST(VoxFailureTexts, EachReasonHasItsOwnText)
{
    std::vector<std::string> texts;
    for (int failure = kVoxUnreadable; failure <= kVoxLastFailure; failure++) {
        const std::string text = VoxFailureLogText(failure);
        EXPECT_EQ(texts.end(), std::find(texts.begin(), texts.end(), text)) << failure << " " << text;
        texts.push_back(text);
    }
    EXPECT_STREQ("ファイルが読めないか壊れている", VoxFailureLogText(kVoxUnreadable));
    EXPECT_STREQ("デコーダーが異常終了した", VoxFailureLogText(kVoxDecoderCrashed));
    EXPECT_STREQ("出力デバイスを開けない", VoxFailureLogText(kVoxDeviceNotOpened));
    EXPECT_STREQ("ファイルが読めないか壊れている", VoxFailureLogText(12345));
}
