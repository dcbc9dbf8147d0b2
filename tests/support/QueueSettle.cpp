#include "tests/support/QueueSettle.h"

void PumpUntilQuiet(const std::function<void()>& pump, DWORD quietMs, DWORD maxMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        pump();
        if (GetTickCount() - start >= maxMs) return;
        // The wait reads the display's pending events; one that makes a message ends it.
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, quietMs, QS_ALLINPUT) == WAIT_TIMEOUT) return;
    }
}
