// Each toolbar has one tooltip window with a tool per button; Wine takes some milliseconds to
// make the window, and the stage editor's windows have seven toolbars. While queuing is on,
// cWnd::AddToolTip queues each button's tool instead of making it, and MakeQueuedToolTips makes
// them a few at a time, once the windows are drawn. Off (the default), each is made at once.
#pragma once

void QueueToolTips(int on);
// Makes up to count queued tools, in the order queued (one whose toolbar has gone is dropped);
// returns how many are left.
int MakeQueuedToolTips(int count);
int QueuedToolTips();
