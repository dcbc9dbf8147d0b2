// What a decoder process runs under: a job of its own, which ends it when the job's last handle
// closes (with its player, or with the editor however the editor ends) from its first file on,
// lets it start no program, keeps it from the desktop, the clipboard, global atoms and other
// programs' windows and bounds its memory; and a token of low integrity without privileges. Each
// part is used where the system takes it, and what the system took is read back from the running
// process (eVoxDecoderLimit, sound/VoxPlayer.h).
#pragma once
#include <windows.h>

// A decoder's job with its memory limit set to memory, and every limit the system takes but the
// end of its processes with its last handle, which SetDecoderJobLimits adds: Wine leaves a process
// that its job ends while Wine still makes it (its creator killed inside its creation) in its own
// start for good, out of the reach of any process list, where the decoder, left alone, reads its
// broken lifeline and ends, or waits unresumed where the next player's keeper finds it
// (DecoderOrphans.h). Null when no job can be made. *flags receives the limits the system took
// (JOB_OBJECT_LIMIT_...), *port a completion port the job reports to (null where the system takes
// none).
HANDLE DecoderJob(SIZE_T memory, DWORD* flags, HANDLE* port);
// Whether the job's port has reported a process past its memory limit since it was last asked:
// the system then refuses it the memory, which may end it as a crash would. Reads every report
// waiting (one thread alone may ask a port); false for a null port.
bool JobPassedMemoryLimit(HANDLE port);
// Sets every limit of flags on a job made by DecoderJob, the end of its processes with its last
// handle among them, with the memory limit given.
void SetDecoderJobLimits(HANDLE job, DWORD flags, SIZE_T memory);
// The caller's token without privileges and at low integrity, for a decoder's start; null when
// the system makes none (a token it made without either is still returned).
HANDLE DecoderToken();
// The eVoxDecoderLimit bits the process runs under, read back from the system: job is its job
// (null: none), atStart whether the creation put it there, memory the job's memory limit.
int ReadDecoderLimits(HANDLE process, HANDLE job, bool atStart, SIZE_T memory);
