// The sound players' messages go through the prompt seam like every other box.
#include "sound/SoundMessages.h"

#include "base/Prompt.h"
#include "sound/VoxPlayer.h"

const char* const kSoundLoadFailedText = "読み込み失敗！";
const char* const kNoOutputDeviceLogText = "出力デバイスがない";
const char* const kUnreadableLogText = "ファイルが読めないか壊れている";
const char* const kUnplayableLogText = "出力デバイスが受け付けない形式";
const char* const kDecoderCrashedLogText = "デコーダーが異常終了した";
const char* const kDecoderTimedOutLogText = "デコーダーが時間内に応答しない";
const char* const kDecoderMemoryLogText = "デコーダーがメモリの上限を超えた";
const char* const kDecoderMalformedLogText = "デコーダーの応答が不正";
const char* const kDecoderNotStartedLogText = "デコーダーを起動できない";

const char* VoxFailureLogText(int failure)
{
    switch (failure) {
    case kVoxUnplayable: return kUnplayableLogText;
    case kVoxDecoderCrashed: return kDecoderCrashedLogText;
    case kVoxDecoderTimedOut: return kDecoderTimedOutLogText;
    case kVoxDecoderMemory: return kDecoderMemoryLogText;
    case kVoxDecoderMalformed: return kDecoderMalformedLogText;
    case kVoxDecoderNotStarted: return kDecoderNotStartedLogText;
    default: return kUnreadableLogText;
    }
}

int SoundErrorBox(const char* text)
{
    return Prompts().AskMessage(GetActiveWindow(), text, "エラー", MB_OK);
}
