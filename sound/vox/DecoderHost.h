// cDecoderHost: the decoder process of one player. A keeper thread makes it ahead of need (Wine
// takes a good part of a second over the creation of a process, which a preview would otherwise
// wait for) and a fresh one whenever the player gives one up, and hands each out as soon as it is
// made: the player waits for it to read commands (cDecoderClient). The keeper of a player's first
// process first ends the decoders beside this library stuck in their start (DecoderOrphans.h),
// and where the system keeps no memory limit for a process's job, it reads the memory of the
// process while it works on a file.
#pragma once
#include <windows.h>

#include "sound/VoxPlayer.h"
#include "sound/vox/DecoderProcess.h"

// The function told the limits the library's first decoder process runs without
// (VoxSetLimitsReport), null for none.
extern VoxLimitsReport volatile LimitsReport;

class cDecoderHost {
public:
    // Starts the keeper, which makes the first process at once.
    cDecoderHost();
    // Ends the process and the keeper; a process being made is waited for and ended, and
    // otherwise the keeper is not waited for.
    ~cDecoderHost();
    cDecoderHost(const cDecoderHost&) = delete;
    cDecoderHost& operator=(const cDecoderHost&) = delete;

    // The process for the next file, read commands or not, waiting up to ms while it is being
    // made; null when none was made in that time (or the system refused it).
    cDecoderProcess* Take(DWORD ms);
    // Ends the process (a failure's reason is kept by the process first) and makes a fresh one.
    void GiveUp();
    // Whether there is a process and it reads commands.
    bool Ready() const;
    // The eVoxDecoderLimit bits of the process there is, -1 when there is none.
    int Limits() const;

    struct cShared;

private:
    cShared* m_lpShared = nullptr;
    HANDLE m_hKeeper = nullptr;
};
