// The sizes of the palette lists that commands name entries of, so that references into
// the common and the stage palette can be checked once every palette has its final size.
#pragma once

struct cPaletteSizes {
    int m_nCommonBlocks;
    int m_nCommonCharas;
    int m_nCommonItems;
    int m_nStageBlocks;
    int m_nStageCharas;
    int m_nStageItems;
};
