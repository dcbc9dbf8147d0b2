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

inline int32_t* CmdParamAt(cEdCommand& cmd, int index)
{
    return &cmd.m_vParam[(size_t)index];
}
