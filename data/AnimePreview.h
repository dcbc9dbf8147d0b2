// The live preview of the database's anime and anime-set pages: one program-wide player fed
// with the sequence of the anime being edited.
#pragma once
#include "base/AnimPlayer.h"
#include "data/DbAnime.h"

// Ticks of the player per tenth of a second of display time (the preview runs at 60 frames
// a second).
const int kAnimePreviewTicksPerTenth = 6;

extern cAnimPlayer AnimePreview;

// The sequence of one anime: one step per frame (its cell, its display time in ticks), then
// a loop back to the first. An anime without frames gives no sequence at all, so the pages,
// which draw only while the player holds one, show nothing instead of a control code.
AnimSeqList MakeAnimePreview(const cEdAnime& anime);
// Hands MakeAnimePreview of the anime to player (the program-wide one by default).
void BuildAnimePreview(const cEdAnime& anime, cAnimPlayer& player = AnimePreview);
