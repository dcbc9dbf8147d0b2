// Texts of the sound players that the user sees, and the one box they are shown in.
#pragma once
#include <cstddef>

// What a dialog shows when a preview does not play.
extern const char* const kSoundLoadFailedText;  // "読み込み失敗！"

// Why a preview did not play, in the main log's line of the player: the dialog shows
// kSoundLoadFailedText either way.
extern const char* const kNoOutputDeviceLogText;  // "出力デバイスがない"
extern const char* const kUnreadableLogText;      // "ファイルが読めないか壊れている"
extern const char* const kUnplayableLogText;      // "出力デバイスが受け付けない形式"
// Why the Ogg library's decoder process failed a file or a sound that played.
extern const char* const kDecoderCrashedLogText;     // "デコーダーが異常終了した"
extern const char* const kDecoderTimedOutLogText;    // "デコーダーが時間内に応答しない"
extern const char* const kDecoderMemoryLogText;      // "デコーダーがメモリの上限を超えた"
extern const char* const kDecoderMalformedLogText;   // "デコーダーの応答が不正"
extern const char* const kDecoderNotStartedLogText;  // "デコーダーを起動できない"
extern const char* const kDecoderOtherBuildLogText;  // "デコーダーのビルドが違う"
// Why the decoder refused a file (kUnreadableLogText when it does not say), and why a Play
// started nothing: VoxFailureLogText gives each eVoxFailure its text.

// The log text of an eVoxFailure (sound/VoxPlayer.h); kUnreadableLogText for one unknown.
const char* VoxFailureLogText(int failure);

// The limits the Ogg library's decoder processes run without, the start of their log line.
extern const char* const kDecoderLimitsLogText;  // "デコーダーがこの制限なしで動く:"
// The log text of the eVoxDecoderLimit bits missing, kDecoderLimitsLogText with their names, in
// text (size bytes).
void VoxLimitsLogText(int missing, char* text, size_t size);

// The text in an error box (caption "エラー") through the prompt seam.
int SoundErrorBox(const char* text);
