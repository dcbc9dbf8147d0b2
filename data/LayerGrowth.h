// The default cells a load reads into, built for the three layers side by side: the block
// layer on the calling thread, the chara and item layers on a worker each. Fresh memory costs
// most of this time (the first touch of each page), and the threads pay it in parallel.
#pragma once
#include <cstddef>

#include "base/Vec.h"

// Cells built or freed between two looks at the loading worker's quit: a cell costs far less
// than a look, and a worker terminated inside the heap would leave the heap locked.
const size_t kCellsPerQuitCheck = 64;

class cEdBlock;
class cEdChara;
class cEdItem;

// Each layer becomes `cells` default cells, in the memory it holds when that is large enough
// and not far too large. quit() is asked on the calling thread only, now and then: when it
// says so the workers stop too and 0 returns (the layers then hold some of their cells).
// A worker that cannot be started leaves its layer to the calling thread.
int GrowLayers(cVec<cEdBlock>& blocks, cVec<cEdChara>& charas, cVec<cEdItem>& items, size_t cells, int (*quit)());
