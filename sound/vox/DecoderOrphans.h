// The decoder processes an editor left behind. Where the system cannot put a decoder in its job
// at its creation, an editor that ends while it starts one (Wine takes up to seconds over it)
// leaves the process in no job, and under Wine stuck in its start, where it never sees its
// lifeline break. A player's keeper ends them before it starts a process of its own.
#pragma once

// Ends every decoder process beside this library whose editor is gone: the process that started
// it has ended, or its id now names a process started after the decoder. Returns how many.
int EndOrphanedDecoders();
