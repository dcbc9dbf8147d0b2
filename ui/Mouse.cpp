// Mouse state updates. Every window updates its own record on each message, so the latches
// keep one press from being seen as a fresh click by every window that updates after it.
#include "ui/Mouse.h"

#include <windows.h>

static int LeftLatch = 0;
static int RightLatch = 0;

void ResetMouseLatches()
{
    LeftLatch = RightLatch = 0;
}

static int IsKeyDown(int key)
{
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

static void UpdateEdge(int key, int* latch, int* pressed)
{
    if (!IsKeyDown(key)) {
        *latch = 0;
        *pressed = 0;
    } else if (!*latch) {
        *latch = 1;
        *pressed = 1;
    } else {
        *pressed = 0;
    }
}

int cMouse::Update(int updateMask)
{
    int wasLeft = leftDown;
    int wasRight = rightDown;
    if (updateMask & MouseReadButtons) {
        leftDown = IsKeyDown(VK_LBUTTON);
        rightDown = IsKeyDown(VK_RBUTTON);
    }
    if (updateMask & MousePressEdges) {
        UpdateEdge(VK_LBUTTON, &LeftLatch, &leftPressed);
        UpdateEdge(VK_RBUTTON, &RightLatch, &rightPressed);
    }
    if (updateMask & MouseReleaseEdges) {
        leftReleased = wasLeft && !leftDown;
        rightReleased = wasRight && !rightDown;
    }
    return 1;
}
