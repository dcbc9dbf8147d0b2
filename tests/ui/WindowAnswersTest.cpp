// The GUI tests' question whether the editor still takes messages, asked from a typing thread:
// a window that is destroyed while the question waits has closed, one that never answers hangs.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/RealInput.h"

namespace {
struct cQuestion {
    HWND window;
    DWORD ms;
    volatile LONG answered = -1;  // Answers' result once it returned
};

DWORD WINAPI Ask(void* argument)
{
    cQuestion& q = *(cQuestion*)argument;
    InterlockedExchange(&q.answered, Answers(q.window, q.ms) ? 1 : 0);
    return 0;
}

// Whether a message sent from another thread waits in this thread's queue.
bool SentMessageWaits()
{
    return (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0;
}

void PumpUntilAnswered(cQuestion& q)
{
    const DWORD start = GetTickCount();
    MSG msg;
    while (q.answered < 0 && GetTickCount() - start < 60000) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
}  // namespace

TEST(WindowAnswersTest, AWindowGoneWhileAskedIsClosedAndOneThatNeverAnswersHangs)
{
    const struct {
        const char* name;
        bool destroyWhileAsked;  // else the window's thread takes no message until the time is up
        int answered;
    } cases[] = {
        {"destroyed while the question waits", true, 1},
        {"never taking the message", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = CreateWindowExA(0, "STATIC", "asked", WS_POPUP, 0, 0, 10, 10, nullptr,
                                      nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, window);
        cQuestion q;
        q.window = window;
        q.ms = c.destroyWhileAsked ? 60000 : 300;
        HANDLE thread = CreateThread(nullptr, 0, Ask, &q, 0, nullptr);
        ASSERT_NE(nullptr, thread);
        // The question reaches this thread's queue; nothing takes it before the window goes.
        ASSERT_TRUE(WaitUntil(SentMessageWaits, 60000));
        if (c.destroyWhileAsked) {
            DestroyWindow(window);
        } else {
            ASSERT_TRUE(WaitUntil([&] { return q.answered >= 0; }, 60000));
            DestroyWindow(window);
        }
        PumpUntilAnswered(q);
        WaitForSingleObject(thread, 60000);
        CloseHandle(thread);
        EXPECT_EQ(c.answered, q.answered);
    }
}

// A window that answers, and none at all, take messages.
TEST(WindowAnswersTest, AWindowThatAnswersOrNoneAtAllTakesMessages)
{
    HWND window = CreateWindowExA(0, "STATIC", "asked", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    cQuestion q;
    q.window = window;
    q.ms = 60000;
    HANDLE thread = CreateThread(nullptr, 0, Ask, &q, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    PumpUntilAnswered(q);
    WaitForSingleObject(thread, 60000);
    CloseHandle(thread);
    EXPECT_EQ(1, q.answered);
    DestroyWindow(window);
    EXPECT_TRUE(Answers(window, 100));
    EXPECT_TRUE(Answers(nullptr, 100));
}
