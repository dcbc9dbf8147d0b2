// Message boxes over the prompt seam.
#include "base/MessageBoxes.h"

#include <cstdarg>

#include "base/CheckedAccess.h"
#include "base/Log.h"
#include "base/Prompt.h"
#include "base/Str.h"

// Builds the program's message boxes in layers that all end in MsgBoxOwner, which passes them to
// Prompts() and returns its answer. The error boxes add the error caption and a lone OK button,
// and the formatting ones expand their arguments first.
const char* const kErrorCaption = "エラー";
const char* const kOutOfMemoryText = "メモリが不足しています！";
const char* const kConfirmExitText = "終了しますか？\n";
const char* const kConfirmExitCaption = "終了確認";

int MsgBoxOwner(HWND owner, const char* text, const char* caption, UINT type)
{
    return Prompts().AskMessage(owner, text, caption, type);
}

int MsgBox(const char* text, const char* caption, UINT type)
{
    // Null when the calling thread has no active window; the box then gets no owner.
    return MsgBoxOwner(GetActiveWindow(), text, caption, type);
}

int ErrorBoxText(const char* text)
{
    return MsgBox(text, kErrorCaption, MB_OK);
}

int ErrorBox(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    cStr text = FormatStrV(format, args);
    va_end(args);
    // Passed on as finished text, so a percent sign from an argument is not expanded again.
    return ErrorBoxText(text.GetStr());
}

int ErrorBoxOwner(HWND owner, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    cStr text = FormatStrV(format, args);
    va_end(args);
    return MsgBoxOwner(owner, text.GetStr(), kErrorCaption, MB_OK);
}

int DebugErrorBox(const char* format, ...)
{
    if (!ReportLogEnabled) return 0;
    va_list args;
    va_start(args, format);
    cStr text = FormatStrV(format, args);
    va_end(args);
    return ErrorBoxText(text.GetStr());
}

int OutOfMemory()
{
    int result = ErrorBoxText(kOutOfMemoryText);
    // Posted, not sent: the close is handled by the window's message loop later, not inside this
    // call.
    if (MainWindowHandle) PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
    return result;
}

int ConfirmExit(HWND owner)
{
    return MsgBoxOwner(owner, kConfirmExitText, kConfirmExitCaption, MB_YESNO) == IDYES;
}
