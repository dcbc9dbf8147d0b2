/* vorbisfile, the Ogg side of the decoder, built with its header packets bounded: each one it
   hands the decoder passes VoxCheckedHeaderin (HeaderBudget.h) first, which refuses setup
   headers whose codebooks declare more than a preview needs. The copied source is unchanged;
   the name below also turns its declaration in codec.h into the declaration of the check. */
#define vorbis_synthesis_headerin VoxCheckedHeaderin
#include "vorbisfile.c"
