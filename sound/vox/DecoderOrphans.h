// The decoder processes stuck in their start. The system makes a process with its first thread
// held, and lets it go at the end of the creation: an editor that ends inside the creation of a
// decoder (killed, say; Wine takes up to seconds over a creation) leaves the decoder held for
// good, before its main reads its lifeline, and its job, which ends it only from its first file
// on, does not end it. A player's keeper ends them before it makes a process of its own.
#pragma once
#include <windows.h>

// Ends every decoder process beside this library that is stuck in its start: made longer ago than
// kDecoderStartMs (DecoderPatience.h), after which its own player gives it up, and with its first
// thread alone (a decoder's main starts a thread that watches its lifeline before anything else).
// Returns how many.
int EndStuckDecoders();
