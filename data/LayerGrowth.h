// The default cells a load reads into, built for the three layers side by side: the block
// layer on the calling thread, the chara and item layers on a worker each. Fresh memory costs
// most of this time (the first touch of each page), so these threads, and on a machine with
// processors to spare a few more, first touch the pages of all three layers together, a chunk
// at a time: the largest layer waits on no one.
#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>

#include "base/Vec.h"

// Cells built, freed or read between two looks at the loading worker's quit: a cell costs far
// less than a look, and a worker terminated inside the heap would leave the heap locked.
const size_t kCellsPerQuitCheck = 64;

class cEdBlock;
class cEdChara;
class cEdItem;

// A growth of fewer cells runs on the calling thread alone: the workers' starts and ends would
// take longer than its cells.
const size_t kWorkerGrowthCells = 64 * 64;

// Each layer becomes `cells` default cells, in the memory it holds when that is large enough
// and not far too large (when all three do, each layer's old cells go on the thread that builds
// it). quit() is asked on the calling thread only, now and then: when it
// says so the workers stop too and 0 returns (the layers then hold some of their cells).
// The layer of a worker that cannot be started is built after the block layer, on the calling
// thread. 0 also when memory runs out. The workers have ended whenever it returns. One growth
// runs at a time: a call while another thread's growth runs is refused at once (0, and a line
// in the log); one whose thread was terminated inside it counts as ended.
// With afterBlocks, the calling thread runs it once the block layer is whole, while the
// workers may still build the other two (a load reads the block layer's cells meanwhile); it
// touches nothing of those two layers. Its 0 stops the growth and fails it; what it throws is
// thrown again once the workers have ended.
int GrowLayers(cVec<cEdBlock>& blocks, cVec<cEdChara>& charas, cVec<cEdItem>& items, size_t cells, int (*quit)(),
               const std::function<int()>& afterBlocks = nullptr);

// Stops the workers of a growth whose caller can no longer stop them (a loading worker that
// was terminated) and waits until they have ended; nothing when none runs. Called only once
// the thread that ran GrowLayers has ended.
void StopLayerGrowth();
// 1 while the workers of a growth are told to stop.
int LayerGrowthStopping();

// The workers a growth into fresh memory starts: the chara and item layers' first, then those
// that only touch memory, one for each of the process's processors past three, up to three.
// A growth into the memory the layers held starts the first two alone.
int LayerWorkerCount();

// Starts a worker: CreateThread's arguments; tests hold the workers or refuse to start them.
typedef HANDLE (*LayerWorkerStarter)(LPTHREAD_START_ROUTINE routine, void* argument);
// Installs starter (null: CreateThread); returns the previous one.
LayerWorkerStarter SetLayerWorkerStarter(LayerWorkerStarter starter);
