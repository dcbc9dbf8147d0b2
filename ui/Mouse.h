// cMouse: the mouse state of a window in view coordinates, with press and release edges.
#pragma once

// Bits of the update mask.
enum {
    MouseReadButtons = 1,
    MousePressEdges = 2,
    MouseReleaseEdges = 4,
    MouseAll = 7
};

struct cMouse {
    int x = 0, y = 0;
    int mask = MouseAll;  // the parts an owner wants updated; Update itself ignores it
    int leftDown = 0, rightDown = 0;
    int leftPressed = 0, rightPressed = 0;
    int leftReleased = 0, rightReleased = 0;

    // Reads the buttons and derives the edges as the mask asks; returns 1.
    int Update(int updateMask);
};

// 1 while the mouse button key (VK_LBUTTON, VK_RBUTTON) is down, as the system reports it
// now. Tests that cannot press real buttons install a reader of their own; null restores
// the system's. Returns the previous reader.
int IsMouseButtonDown(int key);
typedef int (*MouseButtonReader)(int key);
MouseButtonReader SetMouseButtonReader(MouseButtonReader reader);

// The process-wide press latches: a press edge shows in the first record updated after the
// press and in no other. Tests reset them between cases.
void ResetMouseLatches();
