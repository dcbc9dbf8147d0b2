// Message boxes: every error, warning and question the user sees goes through these.
#pragma once
#include <windows.h>

int MsgBoxOwner(HWND owner, const char* text, const char* caption, UINT type);
int MsgBox(const char* text, const char* caption, UINT type);  // owned by the active window
int ErrorBoxText(const char* text);                             // caption "エラー"
int ErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
int ErrorBoxOwner(HWND owner, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Shown only while the report log is enabled; 0 otherwise.
int DebugErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "メモリが不足しています！", then WM_CLOSE to the main window, which asks to exit.
int OutOfMemory();
// "終了しますか？" with Yes/No: 1 for Yes.
int ConfirmExit(HWND owner);

extern const char* const kErrorCaption;
extern const char* const kOutOfMemoryText;
extern const char* const kConfirmExitText;
extern const char* const kConfirmExitCaption;
