// The decoder processes an editor left behind. Where the system cannot put a decoder in its job
// at its creation, an editor that ends while it starts one (Wine takes up to seconds over it)
// leaves the process in no job, and under Wine stuck in its start, where it never sees its
// lifeline break. A player's keeper ends them before it starts a process of its own.
#pragma once
#include <windows.h>

// Ends every decoder process beside this library whose editor is gone (EditorGone), among those
// created before the list of processes was taken (one created since may have the id of one in the
// list, whose parent the list names). Returns how many.
int EndOrphanedDecoders();

// What the sweep saw of the process that a decoder's parent id names now.
struct cParentSeen {
    bool exists = true;  // a process has the id (or it could not be looked at)
    bool ended = false;
    ULONGLONG created = 0;  // its creation (as FILETIME counts), 0 when it cannot be read
    // Whether it has this library loaded; -1 when its modules cannot be read.
    int holdsLibrary = -1;
};

// Whether the editor of a decoder created at decoderCreated is gone, its parent id naming the
// process seen: no process has the id, or it has ended, or it is not an editor of this library
// (a process that took the id after the editor ended). An editor that made a decoder holds the
// library while the decoder runs, whatever the clock says: the clock may have been put back
// between the start of the editor and the start of its decoder. Only where the modules cannot be
// read does the time order judge: a process started after the decoder took the id.
inline bool EditorGone(const cParentSeen& parent, ULONGLONG decoderCreated)
{
    if (!parent.exists || parent.ended) return true;
    if (parent.holdsLibrary >= 0) return parent.holdsLibrary == 0;
    return parent.created && parent.created >= decoderCreated;
}
