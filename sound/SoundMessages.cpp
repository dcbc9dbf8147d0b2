// The sound players' messages go through the prompt seam like every other box.
#include "sound/SoundMessages.h"

#include <cstdio>

#include "base/Prompt.h"
#include "sound/VoxPlayer.h"

// Turns the Ogg library's failure codes and missing-limit bits into Japanese log text, and sends
// error boxes through the prompt seam. A failure code picks one fixed string, while limit bits are
// joined into a buffer of the caller. The log texts name the cause, whereas the load-failed text
// is the same for every cause.
const char* const kSoundLoadFailedText = "読み込み失敗！";
const char* const kNoOutputDeviceLogText = "出力デバイスがない";
const char* const kUnreadableLogText = "ファイルが読めないか壊れている";
const char* const kUnplayableLogText = "出力デバイスが受け付けない形式";
const char* const kDecoderCrashedLogText = "デコーダーが異常終了した";
const char* const kDecoderTimedOutLogText = "デコーダーが時間内に応答しない";
const char* const kDecoderMemoryLogText = "デコーダーがメモリの上限を超えた";
const char* const kDecoderMalformedLogText = "デコーダーの応答が不正";
const char* const kDecoderNotStartedLogText = "デコーダーを起動できない";
const char* const kDecoderOtherBuildLogText = "デコーダーのビルドが違う";

// Each branch returns a string literal or a constant pointing to one, so the result stays valid
// for the whole run and is not to be freed.
const char* VoxFailureLogText(int failure)
{
    switch (failure) {
    case kVoxUnplayable: return kUnplayableLogText;
    case kVoxDecoderCrashed: return kDecoderCrashedLogText;
    case kVoxDecoderTimedOut: return kDecoderTimedOutLogText;
    case kVoxDecoderMemory: return kDecoderMemoryLogText;
    case kVoxDecoderMalformed: return kDecoderMalformedLogText;
    case kVoxDecoderNotStarted: return kDecoderNotStartedLogText;
    case kVoxEmptyFile: return "空のファイル";
    case kVoxNotOgg: return "Oggファイルではない";
    case kVoxOggOpus: return "Vorbisでなく Opus の Oggファイル";
    case kVoxOggFlac: return "Vorbisでなく FLAC の Oggファイル";
    case kVoxOggSpeex: return "Vorbisでなく Speex の Oggファイル";
    case kVoxOggTheora: return "Vorbisでなく Theora の Oggファイル";
    case kVoxOggOtherCodec: return "Vorbisを含まない Oggファイル";
    case kVoxCutShort: return "ファイルがヘッダーの途中で切れている";
    case kVoxDamagedHeaders: return "Vorbisのヘッダーが壊れている";
    case kVoxOverFileSize: return "上限を超えた：ファイルの大きさ";
    case kVoxOverFormat: return "上限を超えた：サンプリングレートかチャンネル数";
    case kVoxOverBookEntries: return "上限を超えた：コードブックの項目数";
    case kVoxOverSetupTables: return "上限を超えた：セットアップヘッダーの表";
    case kVoxOverResidues: return "上限を超えた：残差の区分";
    case kVoxOverComments: return "上限を超えた：コメントの数";
    case kVoxOverPacket: return "上限を超えた：ヘッダーのパケットの大きさ";
    case kVoxOverHeaderBytes: return "上限を超えた：ヘッダーの合計";
    case kVoxOverLinks: return "上限を超えた：連結されたストリームの数";
    case kVoxOverStreams: return "上限を超えた：ストリームを始めるページの数";
    case kVoxUnconvertible: return "連結されたストリームの形式を変換できない";
    case kVoxDeviceNotOpened: return "出力デバイスを開けない";
    case kVoxPlayNotStarted: return "再生を始められない";
    case kVoxOverPageSearch: return "上限を超えた：ページの探索";
    case kVoxDecoderOtherBuild: return kDecoderOtherBuildLogText;
    case kVoxReadFailed: return "ファイルの読み込みに失敗した";
    default: return kUnreadableLogText;
    }
}

const char* const kDecoderLimitsLogText = "デコーダーがこの制限なしで動く:";

void VoxLimitsLogText(int missing, char* text, size_t size)
{
    // The order of the rows is the order of the names in the line, whatever the values of the
    // bits.
    const struct {
        int limit;
        const char* name;
    } names[] = {
        {kVoxLimitJob, "ジョブ"},
        {kVoxLimitJobAtStart, "起動時からのジョブ"},
        {kVoxLimitOneProcess, "プログラム起動の禁止"},
        {kVoxLimitMemory, "ジョブのメモリ上限"},
        {kVoxLimitUi, "デスクトップ・クリップボード・グローバルアトムの禁止"},
        {kVoxLimitLowIntegrity, "低い整合性レベル"},
        {kVoxLimitNoPrivileges, "特権の削除"},
    };
    // With no room even for the terminator, text is left untouched.
    if (!size) return;
    int n = snprintf(text, size, "%s", kDecoderLimitsLogText);
    // A space follows the opening text and a Japanese comma each later name: the job and memory
    // bits together give "デコーダーがこの制限なしで動く: ジョブ、ジョブのメモリ上限".
    const char* separator = " ";
    for (const auto& name : names) {
        // snprintf returns the length the whole text needed, not what it stored. With size 100 and
        // n at 90, a 20-byte addition stores 9 bytes and the terminator and makes n 110; the
        // remaining names are then skipped, as size - n would wrap to a huge size.
        if (!(missing & name.limit) || n < 0 || (size_t)n >= size) continue;
        n += snprintf(text + n, size - (size_t)n, "%s%s", separator, name.name);
        separator = "、";
    }
}

int SoundErrorBox(const char* text)
{
    // GetActiveWindow sees only windows of the calling thread, so a call from a thread that has
    // none passes a null owner.
    return Prompts().AskMessage(GetActiveWindow(), text, "エラー", MB_OK);
}
