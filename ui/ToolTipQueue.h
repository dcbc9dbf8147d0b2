// Wine takes some milliseconds to make a tooltip window, and the stage editor's windows have
// one per toolbar button, dozens in all. While queuing is on, cWnd::AddToolTip queues each
// tooltip instead of making it, and MakeQueuedToolTips makes them a few at a time, once the
// windows are drawn. Off (the default), each is made at once.
#pragma once

void QueueToolTips(int on);
// Makes up to count queued tooltips, in the order queued (one whose toolbar has gone is
// dropped); returns how many are left.
int MakeQueuedToolTips(int count);
int QueuedToolTips();
