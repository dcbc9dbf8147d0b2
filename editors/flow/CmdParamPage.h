// What the pages whose values are the command's int parameters share: the start of a new
// command and the parameters' addresses for their bindings.
#pragma once
#include <cstdint>

#include "editors/flow/DlgCmd.h"

// Writes time 0 and parallel on into a new command; 1 when the command holds at least count
// parameters (the base sized them to its kind), so that the page may bind them.
inline int StartParamCommand(cDlgCmd& page, int count)
{
    cEdCommand& cmd = page.Cmd();
    if (page.IsNew()) {
        cmd.m_sTime = 0;
        cmd.m_bParallel = 1;
    }
    return cmd.m_vParam.Size() >= count;
}

// The field of parameter index of a page's command; the page base has sized the parameters
// to the kind before a page binds them.
inline int32_t* CmdParamAt(cEdCommand& cmd, int index)
{
    return &cmd.m_vParam[(size_t)index];
}

// The common block of a new command of a kind whose page shows no time: no time, and the
// parallel flag the kind starts with.
inline void StartUntimed(cEdCommand& cmd, int parallel)
{
    cmd.m_sTime = 0;
    cmd.m_bParallel = (int8_t)parallel;
}
