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

static int SystemButtonDown(int key)
{
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

static MouseButtonReader ButtonReader = SystemButtonDown;

int IsMouseButtonDown(int key)
{
    return ButtonReader(key);
}

MouseButtonReader SetMouseButtonReader(MouseButtonReader reader)
{
    MouseButtonReader previous = ButtonReader;
    ButtonReader = reader ? reader : SystemButtonDown;
    return previous;
}

static void UpdateEdge(int key, int* latch, int* pressed)
{
    if (!IsMouseButtonDown(key)) {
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
        leftDown = IsMouseButtonDown(VK_LBUTTON);
        rightDown = IsMouseButtonDown(VK_RBUTTON);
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
