// The anime preview sequence.
#include "data/AnimePreview.h"

#include <algorithm>
#include <cstdint>

cAnimPlayer AnimePreview;

AnimSeqList MakeAnimePreview(const cEdAnime& anime)
{
    AnimSeqList seqs;
    const int frames = anime.m_vFrame.Size();
    if (frames == 0) return seqs;
    AnimSeq steps;
    steps.resize((size_t)frames + 1);  // value-initialised: every field 0
    for (int i = 0; i < frames; i++) {
        const cEdAnimeFrame& frame = anime.m_vFrame[(size_t)i];
        // A negative cell from a damaged file would read as a control code.
        steps[(size_t)i].code = frame.m_nFrame < 0 ? 0 : frame.m_nFrame;
        // A display time from a damaged file must not overflow the duration.
        int64_t ticks = (int64_t)frame.m_nTime * kAnimePreviewTicksPerTenth;
        steps[(size_t)i].ticks = (int32_t)std::clamp<int64_t>(ticks, 0, INT32_MAX);
    }
    steps[(size_t)frames].code = AnimLoop;
    seqs.push_back(steps);
    return seqs;
}

void BuildAnimePreview(const cEdAnime& anime, cAnimPlayer& player)
{
    player.SetSeqs(MakeAnimePreview(anime));
}
