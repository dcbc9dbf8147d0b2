// Message boxes: texts, captions, buttons and the out-of-memory close request.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/CheckedAccess.h"
#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "tests/support/ScriptedPrompts.h"

// The owner is the active window: runs alone.
TEST(FocusMessageBoxes, ErrorBoxFormatsWithTheErrorCaption)
{
    cScriptedPrompts prompts;
    // The answer is queued before the call, because the box takes it at once and returns it to the
    // caller.
    prompts.AnswerMessage(IDOK);
    EXPECT_EQ(IDOK, ErrorBox("%s が読み込めません！", "bmp\\a.bmp"));
    ASSERT_EQ(1u, prompts.Seen().size());
    const cSeenPrompt& seen = prompts.Seen()[0];
    EXPECT_EQ("bmp\\a.bmp が読み込めません！", seen.text);
    EXPECT_EQ("エラー", seen.caption);
    EXPECT_EQ((UINT)MB_OK, seen.type);
    EXPECT_EQ(GetActiveWindow(), seen.owner);
}

TEST(MessageBoxes, ErrorBoxOwnerAndLongTexts)
{
    cScriptedPrompts prompts;
    // STATIC is a system window class, so nothing has to be registered, and without WS_VISIBLE the
    // window stays hidden.
    HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    std::string big(3000, 'e');
    prompts.AnswerMessage(IDOK);
    ErrorBoxOwner(owner, "%s", big.c_str());
    EXPECT_EQ(owner, prompts.Seen()[0].owner);
    EXPECT_EQ(big, prompts.Seen()[0].text);
    DestroyWindow(owner);
}

TEST(MessageBoxes, DebugErrorBoxOnlyWhileReportLogIsOn)
{
    cScriptedPrompts prompts;
    SetReportLog(0, "EC_Editor.txt");
    // No answer is queued here: with the report log off, the call must return 0 without asking for
    // a box.
    EXPECT_EQ(0, DebugErrorBox("id %d", 5));
    EXPECT_TRUE(prompts.Seen().empty());
    SetReportLog(1, "EC_Editor.txt");
    prompts.AnswerMessage(IDOK);
    EXPECT_EQ(IDOK, DebugErrorBox("id %d", 5));
    // Switched off before the checks, since a failing ASSERT_EQ leaves the test and would keep the
    // log on for later tests.
    SetReportLog(0, "EC_Editor.txt");
    ASSERT_EQ(1u, prompts.Seen().size());
    EXPECT_EQ("id 5", prompts.Seen()[0].text);
    EXPECT_EQ("エラー", prompts.Seen()[0].caption);
}

TEST(MessageBoxes, ConfirmExitIsOneOnlyForYes)
{
    cScriptedPrompts prompts;
    // Answers are used in the order queued: the first box gets Yes and gives 1, the second gets No
    // and gives 0.
    prompts.AnswerMessage(IDYES);
    prompts.AnswerMessage(IDNO);
    EXPECT_EQ(1, ConfirmExit(nullptr));
    EXPECT_EQ(0, ConfirmExit(nullptr));
    EXPECT_EQ("終了しますか？\n", prompts.Seen()[0].text);
    EXPECT_EQ("終了確認", prompts.Seen()[0].caption);
    EXPECT_EQ((UINT)MB_YESNO, prompts.Seen()[0].type);
}

TEST(MessageBoxes, OutOfMemoryAsksTheMainWindowToCloseOnce)
{
    cScriptedPrompts prompts;
    prompts.AnswerMessage(IDOK);
    HWND main = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetMainWindowHandle(main);
    OutOfMemory();
    // Cleared before the window is destroyed, so that no later call uses a dead handle.
    SetMainWindowHandle(nullptr);
    EXPECT_EQ("メモリが不足しています！", prompts.Seen()[0].text);
    EXPECT_EQ("エラー", prompts.Seen()[0].caption);
    MSG msg;
    // The close request waits in this thread's queue. Filtering by window and by WM_CLOSE counts
    // only such requests, and PM_REMOVE takes each one out so the loop ends.
    int closes = 0;
    while (PeekMessageA(&msg, main, WM_CLOSE, WM_CLOSE, PM_REMOVE)) closes++;
    EXPECT_EQ(1, closes);
    DestroyWindow(main);
}
