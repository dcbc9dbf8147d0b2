// The lists of the database pages: the ten resource lists, the sub-lists of the Effect,
// SwordType and AnimeSet pages, and the frame list of the anime pattern dialog. Each is a
// cListKind (ListInstance.h) that its page plugs in; the line texts are here.
//
// A resource list binds the page's working copy of a Database vector (source), the working
// copy and the page's edit record; the page first fills the Database vector with FillFirst.
// A sub-list binds the vector inside the resource list's edit record (no source, no target);
// after every change through it the page runs StoreTarget of its resource list.
#pragma once
#include "data/Database.h"
#include "listctrl/ListInstance.h"

// "%s": the record's name.
void AnimeSetToText(cStr* out, int index, const cEdAnimeSet* element);
void AnimeToText(cStr* out, int index, const cEdAnime* element);
void BgmToText(cStr* out, int index, const cEdBgm* element);
void BmpCharaExcToText(cStr* out, int index, const cEdBmpCharaExc* element);
void EffectToText(cStr* out, int index, const cEdEffect* element);
void CharaEffectToText(cStr* out, int index, const cEdCharaEffect* element);
void PictureToText(cStr* out, int index, const cEdPicture* element);
void ScrEffectToText(cStr* out, int index, const cEdScrEffect* element);
void SoundToText(cStr* out, int index, const cEdSound* element);
void SwordTypeToText(cStr* out, int index, const cEdSwordType* element);
// "%s ×%d": the anime's name and its number of frames.
void SetAnimeToText(cStr* out, int index, const cEdAnime* element);
// "実行 %d-%d" with the run-command flag, else "%d-%d": cell, display time.
void AnimeFrameToText(cStr* out, int index, const cEdAnimeFrame* element);
// "%d-%d": frame, display time.
void EffectFrameToText(cStr* out, int index, const cEdEffectFrame* element);
// "%s(%d,%d) 横%d 縦%d 時間%d": direction, offset x and y, width, height, display time; a
// direction outside the four shows "?".
void SwordPosToText(cStr* out, int index, const cEdSwordPos* element);
// The name of a sword direction; "?" outside 0..3.
const char* SwordDirName(int dir);

// cDlgAnimeSet (212): the AnimeSet list, and its set anime list (the four animes of the
// edit record; no commands; Edit opens cDlgAnimePattern on the current anime).
extern const cListKind<cEdAnimeSet> AnimeSetList;
extern const cListKind<cEdAnime> SetAnimeList;
// cDlgAnime (226).
extern const cListKind<cEdAnime> AnimeList;
// cDlgAnimePattern (221): source the anime's frames, working copy and frame record its own.
extern const cListKind<cEdAnimeFrame> PatternFrameList;
// cDlgBgm (220), cDlgBmpCharaExc (141), cDlgCharaEffect (210), cDlgPicture (237),
// cDlgScrEffect (235), cDlgSound (199).
extern const cListKind<cEdBgm> BgmList;
extern const cListKind<cEdBmpCharaExc> BmpCharaExcList;
extern const cListKind<cEdCharaEffect> CharaEffectList;
extern const cListKind<cEdPicture> PictureList;
extern const cListKind<cEdScrEffect> ScrEffectList;
extern const cListKind<cEdSound> SoundList;
// cDlgEffect (211): the Effect list and its frame list (element dialog cDlgEffectFrame).
extern const cListKind<cEdEffect> EffectList;
extern const cListKind<cEdEffectFrame> EffectFrameList;
// cDlgSwordType (222): the SwordType list and its position list (cDlgSwordPos).
extern const cListKind<cEdSwordType> SwordTypeList;
extern const cListKind<cEdSwordPos> SwordPosList;
