/* The Ogg Vorbis decoder the library plays with, compiled here once. */
#include <stb/stb_vorbis.h>
