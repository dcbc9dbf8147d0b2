// cDecoderHost: the decoder processes of one player. A keeper thread ends the decoder processes
// that editors gone before left behind, starts a process ahead of need (starting one takes Wine
// a good part of a second, more than a preview may wait), a fresh one whenever the player gives
// one up, and watches the memory of the one there is while it has a file open. A process is handed
// out once it reads commands: a start that fails is made again a few times first.
#pragma once
#include <windows.h>

#include "sound/VoxPlayer.h"
#include "sound/vox/DecoderProcess.h"

// How long an open waits for a process being started to read commands, beyond kDecoderAnswerMs:
// starting a process is slow on a busy machine, and not the file's doing. A process that is
// slower still is kept starting for the next open (on a machine busy enough, every fresh one
// would be as slow), unless it has not started within kDecoderStuckMs.
const DWORD kDecoderStartMs = 10000;
const DWORD kDecoderStuckMs = 60000;

// The function told the limits the library's first decoder process runs without
// (VoxSetLimitsReport), null for none.
extern VoxLimitsReport volatile LimitsReport;

class cDecoderHost {
public:
    // Starts the keeper, which starts the first process at once.
    cDecoderHost();
    // Ends the process and the keeper; a process being started is waited for and ended, and
    // otherwise the keeper is not waited for.
    ~cDecoderHost();
    cDecoderHost(const cDecoderHost&) = delete;
    cDecoderHost& operator=(const cDecoderHost&) = delete;

    // The process for the next file, waiting up to ms while one is started; null when none
    // could be started in that time.
    cDecoderProcess* Take(DWORD ms);
    // Ends the process (a failure's reason is kept by the process first) and starts a fresh one.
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
