// The message a project load shows when one of its data files cannot be read.
#pragma once

extern const char* const kLoadFailureFormat;

// "%s の読み込みに失敗しました！…" with the path, caption "エラー".
void ShowLoadFailure(const char* path);
