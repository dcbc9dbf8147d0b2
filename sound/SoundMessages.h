// Texts of the sound players that the user sees, and the one box they are shown in.
#pragma once

// What a dialog shows when a preview does not play.
extern const char* const kSoundLoadFailedText;  // "読み込み失敗！"

// The text in an error box (caption "エラー") through the prompt seam.
int SoundErrorBox(const char* text);
