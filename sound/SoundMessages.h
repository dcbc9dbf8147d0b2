// Texts of the sound players that the user sees, and the one box they are shown in.
#pragma once

// What a dialog shows when a preview does not play.
extern const char* const kSoundLoadFailedText;  // "読み込み失敗！"

// Why a preview did not play, in the main log's line of the player: the dialog shows
// kSoundLoadFailedText either way.
extern const char* const kNoOutputDeviceLogText;  // "出力デバイスがない"
extern const char* const kUnreadableLogText;      // "ファイルが読めないか壊れている"
extern const char* const kUnplayableLogText;      // "出力デバイスが受け付けない形式"

// The text in an error box (caption "エラー") through the prompt seam.
int SoundErrorBox(const char* text);
