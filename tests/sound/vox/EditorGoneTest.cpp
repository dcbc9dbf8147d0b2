// Whether a decoder's editor is gone, from what the sweep of orphans saw of the process its
// parent id names: the id of an editor that ended may name a later process, and the clock may
// have been put back between the start of an editor and that of its decoder.
#include <gtest/gtest.h>

#include "sound/vox/DecoderOrphans.h"

TEST(EditorGone, TheProcessOfTheParentIdIsJudgedByTheLibraryItHoldsBeforeTheClock)
{
    const ULONGLONG decoder = 1000, before = 900, after = 1100;
    const struct {
        const char* name;
        cParentSeen parent;
        bool gone;
    } cases[] = {
        {"no process has the id", {false, false, 0, -1}, true},
        {"the editor has ended", {true, true, before, -1}, true},
        {"the editor runs", {true, false, before, 1}, false},
        // The id was taken by a process started after the editor ended.
        {"a later process of another program took the id", {true, false, after, 0}, true},
        // The clock was put back after the editor started: its decoder seems the older.
        {"the editor runs, started after its decoder by the clock", {true, false, after, 1}, false},
        // The clock was put back after the editor ended: the process that took its id seems the
        // older, but does not hold the library.
        {"a process that took the id seems older", {true, false, before, 0}, true},
        // Where its modules cannot be read, the time order alone judges.
        {"unread, started after the decoder", {true, false, after, -1}, true},
        {"unread, started before the decoder", {true, false, before, -1}, false},
        {"unread, its creation unknown", {true, false, 0, -1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.gone, EditorGone(c.parent, decoder));
    }
}
