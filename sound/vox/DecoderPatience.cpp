// The bound of a wait for a decoder's answer.
#include "sound/vox/DecoderPatience.h"

namespace {
volatile LONG AnswerCapMs = (LONG)kDecoderAnswerCapMs;
}  // namespace

void ShortenDecoderAnswerCap(DWORD ms)
{
    InterlockedExchange(&AnswerCapMs, (LONG)(ms && ms < kDecoderAnswerCapMs ? ms : kDecoderAnswerCapMs));
}

void cDecoderPatience::Start(DWORD now, LONG64 progress, DWORD capMs)
{
    m_nStart = m_nMovedAt = now;
    const DWORD shortened = (DWORD)InterlockedCompareExchange(&AnswerCapMs, 0, 0);
    m_nCapMs = capMs < shortened ? capMs : shortened;
    m_nProgress = progress;
    m_bBroken = progress < 0;
}

cDecoderPatience::eVerdict cDecoderPatience::Judge(DWORD now, LONG64 progress)
{
    if (m_bBroken || progress < m_nProgress) {
        m_bBroken = true;
        return kMalformed;
    }
    if (progress > m_nProgress) {
        m_nProgress = progress;
        m_nMovedAt = now;
    }
    if (now - m_nStart >= m_nCapMs || now - m_nMovedAt >= kDecoderAnswerMs) return kHung;
    return kWaiting;
}

DWORD cDecoderPatience::SleepMs(DWORD now) const
{
    const DWORD still = kDecoderAnswerMs - (now - m_nMovedAt);
    const DWORD capped = m_nCapMs - (now - m_nStart);
    DWORD ms = still < capped ? still : capped;
    // A sleep past the limit would see a step made meanwhile only when it is too late.
    return ms < kDecoderProgressPollMs ? ms : kDecoderProgressPollMs;
}
