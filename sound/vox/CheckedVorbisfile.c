/* vorbisfile, the Ogg side of the decoder, built with bounds on what a file makes it do. The
   copied source is unchanged; the names below turn its calls of six functions (and their
   declarations in the headers) into calls of the checks that follow it:
   - every header packet it hands the decoder passes VoxCheckedHeaderin (HeaderBudget.h), which
     refuses setup headers that declare more than a preview needs and bounds comments;
   - every page it hands a stream passes VoxStreamPagein, which grows the stream's buffers by
     doubling them (the Ogg layer grows them by one page at a time, and a packet over many
     pages, such as a comment with cover art, cost a move of everything gathered so far at
     every page) and bounds the packet a stream gathers; VoxSyncBuffer does the same for the
     bytes read ahead while a page is gathered (the Ogg layer grew them every few reads);
   - its page search goes through VoxSyncPageseek, which counts the pages that begin a stream
     against the open's budget (and passes over the rest of the file once they are too many) and
     the search's work, the bytes it passes or the candidate page it checksums, whichever is more
     (past their bound, the open's reads fail: OggDecoder.cpp), notes the stretches of the file
     where no page begins, and those where a search for the decoder's stream found other streams'
     pages alone, and passes over a noted stretch at once (one of other pages only while the
     open learns the links, and for the stream it was found for; its first page, and those in
     it that begin a stream, stay in sight): the search for the last page of a link steps back
     a chunk at a time and reads on to where it started, so that a long run of bytes without
     pages (zeros after the last page) was read again for every chunk, and a run of another
     stream's pages after the link's last Vorbis page for every one of its pages;
   - VoxSyncInit and VoxSyncClear forget a file's stretches when its sync state starts or ends. */
#define vorbis_synthesis_headerin VoxCheckedHeaderin
#define ogg_stream_pagein VoxStreamPagein
#define ogg_sync_pageseek VoxSyncPageseek
#define ogg_sync_buffer VoxSyncBuffer
#define ogg_sync_init VoxSyncInit
#define ogg_sync_clear VoxSyncClear
#include "vorbisfile.c"
#undef ogg_stream_pagein
#undef ogg_sync_pageseek
#undef ogg_sync_buffer
#undef ogg_sync_init
#undef ogg_sync_clear

#include <limits.h>
#include <stddef.h>
#include <string.h>

/* The Ogg layer's own, which the names above hid. */
int ogg_stream_pagein(ogg_stream_state *os, ogg_page *og);
long ogg_sync_pageseek(ogg_sync_state *oy, ogg_page *og);
char *ogg_sync_buffer(ogg_sync_state *oy, long size);
int ogg_sync_init(ogg_sync_state *oy);
int ogg_sync_clear(ogg_sync_state *oy);

/* HeaderBudget.cpp */
extern const long VoxMaxPacketBytes;
void VoxNotePacketOverBound(void);
int VoxNoteStreamBeginning(long long at);
void VoxNoteSearched(long long bytes);
long long VoxSearchEnd(const void *file, long long at, long stream, int otherStreams);
void VoxNotePageless(const void *file, long long from, long long to, long stream);
void VoxNotePassed(const void *file, long long from, long long to, long stream);
void VoxNotePage(const void *file, long long at, long long end, long serial, int begins, long stream);
void VoxForgetSearch(const void *file);

/* Grows an array of count elements of size bytes to hold at least needed: to twice its size,
   or to most when that is less (and needed is not more); 0 when the memory cannot be had (the
   array is as it was). */
static int Grow(void **array, long *count, long needed, long most, size_t size){
  long grown = *count < most / 2 ? *count * 2 : most;
  void *moved;
  if(grown < needed) grown = needed;
  moved = _ogg_realloc(*array, (size_t)grown * size);
  if(!moved) return 0;
  *array = moved;
  *count = grown;
  return 1;
}

int VoxStreamPagein(ogg_stream_state *os, ogg_page *og){
  if(og && og->header_len >= 27 && ogg_page_serialno(og) == os->serialno && os->body_data &&
     os->lacing_vals && os->granule_vals){
    /* What the stream holds once the packets already taken are dropped, as the page's entry
       into the stream drops them. */
    long body = os->body_fill - os->body_returned;
    long lacing = os->lacing_fill - os->lacing_returned;
    long segments = og->header[26];
    /* A packet that would grow past the bound is dropped with what the stream holds, and the
       stream starts again at this page: the rest of that packet is passed over, the next
       packets come as ever (a header so dropped fails the open). */
    if(body > VoxMaxPacketBytes - og->body_len){
      VoxNotePacketOverBound();
      ogg_stream_reset(os);
      body = lacing = 0;
    }
    /* Room for the page and the Ogg layer's margins (a kilobyte, and 32 entries besides one
       for a lost page's mark), up to what the bound lets the stream hold. */
    if(os->body_storage - og->body_len <= body)
      Grow((void **)&os->body_data, &os->body_storage, body + og->body_len + 1024,
           VoxMaxPacketBytes + 1024, 1);
    if(os->lacing_storage - (segments + 1) <= lacing){
      long count = os->lacing_storage, granules = os->lacing_storage;
      const long most = VoxMaxPacketBytes / 255 + 256 + 32;
      if(Grow((void **)&os->lacing_vals, &count, lacing + segments + 1 + 32, most, sizeof(*os->lacing_vals)) &&
         Grow((void **)&os->granule_vals, &granules, count, count, sizeof(*os->granule_vals)))
        os->lacing_storage = count;
    }
  }
  return ogg_stream_pagein(os, og);
}

char *VoxSyncBuffer(ogg_sync_state *oy, long size){
  /* The Ogg layer drops the bytes already taken, then makes room for size more. */
  if(oy->data && oy->storage >= 0 && size >= 0 && size <= INT_MAX / 4){
    long held = oy->fill - oy->returned;
    if(size > oy->storage - held){
      long count = oy->storage;
      Grow((void **)&oy->data, &count, held + size + 4096, INT_MAX / 2, 1);
      oy->storage = (int)count;
    }
  }
  return ogg_sync_buffer(oy, size);
}

/* The file whose sync state this is: vorbisfile searches pages in its own alone. */
static OggVorbis_File *FileOfSync(ogg_sync_state *oy){
  return (OggVorbis_File *)((char *)oy - offsetof(OggVorbis_File, oy));
}

/* The bytes the Ogg layer's next page search will checksum: the candidate page at the read
   position once it is buffered whole (as ogg_sync_pageseek reads its header), 0 when none is. */
static long ChecksummedBytes(const ogg_sync_state *oy){
  const unsigned char *page;
  long bytes, header = oy->headerbytes, body = oy->bodybytes;
  int i;
  if(!oy->data || oy->storage < 0) return 0;
  page = oy->data + oy->returned;
  bytes = oy->fill - oy->returned;
  if(header == 0){
    if(bytes < 27 || memcmp(page, "OggS", 4)) return 0;
    header = page[26] + 27;
    if(bytes < header) return 0;
    body = 0;
    for(i = 0; i < page[26]; i++) body += page[27 + i];
  }
  return header + body <= bytes ? header + body : 0;
}

long VoxSyncPageseek(ogg_sync_state *oy, ogg_page *og){
  OggVorbis_File *vf = FileOfSync(oy);
  ogg_int64_t at = vf->offset, end;
  /* The stream the decoder holds: while the open learns the links and their lengths (which it
     notes last), the one whose pages a search looks for. Later a seek looks for the pages of
     a link before the decoder takes up its stream, and sees every page. */
  long stream = vf->os.serialno;
  int opening = vf->pcmlengths == NULL;
  long more, checked, passed;
  /* vf->offset is where the bytes the sync state holds begin, and the source stands where they
     end, as long as the file is read from a source that can seek. */
  if(!vf->seekable || !vf->callbacks.seek_func || !vf->datasource)
    return ogg_sync_pageseek(oy, og);
  end = VoxSearchEnd(oy, at, stream, opening);
  if(end > at){
    long held = oy->fill - oy->returned;
    if(end - at > LONG_MAX / 2) end = at + LONG_MAX / 2;
    if(end - at <= held){
      oy->returned += (int)(end - at);
      oy->headerbytes = 0;
      oy->bodybytes = 0;
      VoxNotePassed(oy, at, end, stream);
      return -(long)(end - at);
    }
    if((vf->callbacks.seek_func)(vf->datasource, end, SEEK_SET) == 0){
      ogg_sync_reset(oy);
      VoxNotePassed(oy, at, end, stream);
      return -(long)(end - at);
    }
  }
  /* The Ogg layer skips bytes where no page can begin: no capture pattern, or a page whose
     checksum fails. */
  checked = ChecksummedBytes(oy);
  more = ogg_sync_pageseek(oy, og);
  if(more < 0) VoxNotePageless(oy, at, at - more, stream);
  /* The search's work: the bytes it passed, read again or not, or the candidate page it
     checksummed, which a run of capture patterns makes thousands of times the bytes passed. */
  passed = more < 0 ? -more : more;
  if(passed || checked) VoxNoteSearched(checked > passed ? checked : passed);
  /* One page too many that begins a stream: the search finds no page after it (the open fails
     at once, before the decoder compares the page with all before it). */
  if(more > 0 && ogg_page_bos(og) && !VoxNoteStreamBeginning(at) &&
     (vf->callbacks.seek_func)(vf->datasource, 0, SEEK_END) == 0 && vf->callbacks.tell_func){
    end = (vf->callbacks.tell_func)(vf->datasource);
    ogg_sync_reset(oy);
    if(end > at) return -(long)(end - at > LONG_MAX / 2 ? LONG_MAX / 2 : end - at);
    return 0;
  }
  if(more > 0) VoxNotePage(oy, at, at + more, ogg_page_serialno(og), ogg_page_bos(og), stream);
  return more;
}

int VoxSyncInit(ogg_sync_state *oy){
  VoxForgetSearch(oy);
  return ogg_sync_init(oy);
}

int VoxSyncClear(ogg_sync_state *oy){
  VoxForgetSearch(oy);
  return ogg_sync_clear(oy);
}
