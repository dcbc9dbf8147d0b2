// What the beginning of a file that the decoder refused holds, for the reason the player gives:
// no Ogg page, or Ogg streams of codecs other than Vorbis (named by the magic that begins the
// first packet of each stream).
#pragma once
#include <cstddef>

// The bytes of a file's beginning looked at: the decoder looks as far for the first page.
const size_t kSniffBytes = 64 << 10;

// The eVoxFailure (sound/VoxPlayer.h) the beginning of a file shows: kVoxNotOgg without an Ogg
// page, kVoxOggOpus to kVoxOggOtherCodec when the streams that begin the file hold no Vorbis
// stream, kVoxNoFailure when one of them is Vorbis (or the first page begins none).
int SniffOgg(const unsigned char* bytes, size_t size);
