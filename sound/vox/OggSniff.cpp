// The beginning of a refused file: Ogg or not, and the codecs of the streams that begin it.
#include "sound/vox/OggSniff.h"

#include <cstring>

#include "sound/VoxPlayer.h"

namespace {
const size_t kPageHeaderBytes = 27;

struct cCodec {
    const char* magic;
    size_t bytes;
    int failure;
};

// In the order a file of several is named by: Vorbis (the file is the decoder's), then audio.
const cCodec kCodecs[] = {
    {"\x01vorbis", 7, kVoxNoFailure},
    {"OpusHead", 8, kVoxOggOpus},
    {"\x7F" "FLAC", 5, kVoxOggFlac},
    {"Speex   ", 8, kVoxOggSpeex},
    {"\x80theora", 7, kVoxOggTheora},
};
const int kCodecCount = sizeof(kCodecs) / sizeof(kCodecs[0]);

// The index in kCodecs of the codec whose magic begins the body, kCodecCount for none.
int CodecOf(const unsigned char* body, size_t bytes)
{
    for (int i = 0; i < kCodecCount; i++)
        if (bytes >= kCodecs[i].bytes && memcmp(body, kCodecs[i].magic, kCodecs[i].bytes) == 0) return i;
    return kCodecCount;
}
}  // namespace

int SniffOgg(const unsigned char* bytes, size_t size)
{
    const unsigned char* page = nullptr;
    for (size_t at = 0; bytes && at + 4 <= size; at++)
        if (memcmp(bytes + at, "OggS", 4) == 0) {
            page = bytes + at;
            break;
        }
    if (!page) return kVoxNotOgg;
    // The pages that begin a stream, one after the other from the first: the first packet of
    // each names its codec.
    int best = kCodecCount + 1;  // none seen
    const unsigned char* end = bytes + size;
    while ((size_t)(end - page) >= kPageHeaderBytes && memcmp(page, "OggS", 4) == 0 && (page[5] & 2)) {
        const size_t segments = page[26];
        if ((size_t)(end - page) < kPageHeaderBytes + segments) break;
        size_t body = 0;
        for (size_t i = 0; i < segments; i++) body += page[kPageHeaderBytes + i];
        const unsigned char* first = page + kPageHeaderBytes + segments;
        const size_t held = (size_t)(end - first) < body ? (size_t)(end - first) : body;
        const int codec = CodecOf(first, held);
        if (codec < best) best = codec;
        if ((size_t)(end - first) < body) break;
        page = first + body;
    }
    if (best > kCodecCount) return kVoxNoFailure;  // the first page begins no stream
    return best < kCodecCount ? kCodecs[best].failure : kVoxOggOtherCodec;
}
