// Helpers of the pages that bind the int parameters of their command.
#pragma once
#include <cstddef>

#include "data/EdCommand.h"

// The field of parameter index of a page's command; the page base has sized the parameters
// to the kind before a page binds them.
inline int* CmdParam(cEdCommand& cmd, int index)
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
