// The sound players' messages go through the prompt seam like every other box.
#include "sound/SoundMessages.h"

#include "base/Prompt.h"

const char* const kSoundLoadFailedText = "読み込み失敗！";
const char* const kNoOutputDeviceLogText = "出力デバイスがない";
const char* const kUnreadableLogText = "ファイルが読めないか壊れている";
const char* const kUnplayableLogText = "出力デバイスが受け付けない形式";

int SoundErrorBox(const char* text)
{
    return Prompts().AskMessage(GetActiveWindow(), text, "エラー", MB_OK);
}
