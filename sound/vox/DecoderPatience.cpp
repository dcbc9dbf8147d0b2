// The deadline of a stream's answers, which the tests shorten.
#include "sound/vox/DecoderPatience.h"

namespace {
volatile LONG AnswerCapMs = (LONG)kDecoderAnswerCapMs;
}  // namespace

void ShortenDecoderAnswerCap(DWORD ms)
{
    InterlockedExchange(&AnswerCapMs, (LONG)(ms && ms < kDecoderAnswerCapMs ? ms : kDecoderAnswerCapMs));
}

DWORD DecoderAnswerCapMs()
{
    return (DWORD)InterlockedCompareExchange(&AnswerCapMs, 0, 0);
}
