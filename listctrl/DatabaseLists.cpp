// The database pages' list instances and line texts.
#include "listctrl/DatabaseLists.h"

#include "resources/DatabaseIds.h"
#include "resources/ListIds.h"

// Turns database records into list box lines and describes, in constant tables, how each database
// list behaves. A page plugs a cListKind constant into its list control; the constant carries the
// control id, limits, command ids, editor settings and the function that writes a line's text.
// Records shown by name alone share this template, which needs only an m_strName member, while
// frames and sword positions format their numbers. The text functions ignore the index, so a
// line's text does not change with its position.
template <class R>
static void NameToText(cStr* out, const R* element)
{
    *out = element->m_strName;
}

void AnimeSetToText(cStr* out, int, const cEdAnimeSet* e) { NameToText(out, e); }
void AnimeToText(cStr* out, int, const cEdAnime* e) { NameToText(out, e); }
void BgmToText(cStr* out, int, const cEdBgm* e) { NameToText(out, e); }
void BmpCharaExcToText(cStr* out, int, const cEdBmpCharaExc* e) { NameToText(out, e); }
void EffectToText(cStr* out, int, const cEdEffect* e) { NameToText(out, e); }
void CharaEffectToText(cStr* out, int, const cEdCharaEffect* e) { NameToText(out, e); }
void PictureToText(cStr* out, int, const cEdPicture* e) { NameToText(out, e); }
void ScrEffectToText(cStr* out, int, const cEdScrEffect* e) { NameToText(out, e); }
void SoundToText(cStr* out, int, const cEdSound* e) { NameToText(out, e); }
void SwordTypeToText(cStr* out, int, const cEdSwordType* e) { NameToText(out, e); }

void SetAnimeToText(cStr* out, int, const cEdAnime* e)
{
    // The frame count is read when the text is built: an anime named Run with 6 frames gives "Run
    // ×6", and a later change to its frames shows only once the text is built again.
    out->Format("%s ×%d", e->m_strName.GetStr(), e->m_vFrame.Size());
}

void AnimeFrameToText(cStr* out, int, const cEdAnimeFrame* e)
{
    // The flag only adds the leading word: cell 3 with time 5 reads "実行 3-5" with it and "3-5"
    // without.
    if (e->m_bRunCommand)
        out->Format("実行 %d-%d", e->m_nFrame, e->m_nTime);
    else
        out->Format("%d-%d", e->m_nFrame, e->m_nTime);
}

void EffectFrameToText(cStr* out, int, const cEdEffectFrame* e)
{
    out->Format("%d-%d", e->m_nFrame, e->m_nTime);
}

const char* SwordDirName(int dir)
{
    // The direction comes unchecked from a record and indexes the table, so both ends are tested;
    // kSwordDirCount itself is already outside.
    if (dir < 0 || dir >= kSwordDirCount) return "?";
    return SwordDirNames[dir].GetStr();
}

void SwordPosToText(cStr* out, int, const cEdSwordPos* e)
{
    out->Format("%s(%d,%d) 横%d 縦%d 時間%d", SwordDirName(e->m_nDir), e->m_nOffsetX,
                e->m_nOffsetY, e->m_nWidth, e->m_nHeight, e->m_nTime);
}

namespace {

// The resource lists: 1 to 999 shown elements, numbered, with the end line; the Delete key
// clears. The sub-lists: 1 to 99, insert and delete.
constexpr cListIds ResourceIds = ListIdsOf(IDR_LIST_ACCEL_T1M0, IDR_LIST_MENU_T1M0, 0, 1);
// Same type as ResourceIds but mode 1, which keeps the command sets apart on a page that holds a
// resource list and its sub-list.
constexpr cListIds SubListIds = ListIdsOf(IDR_LIST_ACCEL_T1M1, IDR_LIST_MENU_T1M1, 1, 1);
constexpr cListEditor NoEditor = {};

// Edit and insert-and-edit placed by the list, nothing hidden, no context.
constexpr cListEditor PlacedEditor(int templateId)
{
    return cListEditor{templateId, ListHideNone, 0, 0, 1, 0, 1, 0, 0, 1};
}

constexpr cListInstance ResourceList(const char* name, int id, int offset)
{
    return cListInstance{name, (uint16_t)id, 1, 1, 1, 999, offset, 1, 1, ResourceIds, NoEditor};
}

}  // namespace

const cListKind<cEdAnimeSet> AnimeSetList = {
    ResourceList("AnimeSet", IDC_LIST_ANIME_SET, 0), AnimeSetToText, nullptr};
// Minimum and maximum are both 4, with no end line and no command ids: the number of animes is
// fixed and only their contents are edited.
const cListKind<cEdAnime> SetAnimeList = {
    {"SetAnime", IDC_LIST_ANIME, 0, 0, 4, 4, 0, 0, 1, NoListIds(),
     PlacedEditor(IDD_ANIME_PATTERN)},
    SetAnimeToText,
    &cListElementDialogs::AnimePattern};
const cListKind<cEdAnime> AnimeList = {ResourceList("Anime", IDC_LIST_ANIME, 1), AnimeToText,
                                       nullptr};
const cListKind<cEdAnimeFrame> PatternFrameList = {
    {"PatternFrame", IDC_LIST_FRAME, 1, 0, 1, 99, 0, 1, 1, SubListIds, NoEditor},
    AnimeFrameToText,
    nullptr};
const cListKind<cEdBgm> BgmList = {ResourceList("Bgm", IDC_LIST_BGM, 1), BgmToText, nullptr};
const cListKind<cEdBmpCharaExc> BmpCharaExcList = {
    ResourceList("BmpCharaExc", IDC_LIST_BMP_CHARA_EXC, 1), BmpCharaExcToText, nullptr};
const cListKind<cEdEffect> EffectList = {ResourceList("Effect", IDC_LIST_EFFECT, 1),
                                         EffectToText, nullptr};
const cListKind<cEdEffectFrame> EffectFrameList = {
    {"EffectFrame", IDC_LIST_FRAME, 1, 0, 1, 99, 0, 1, 1, SubListIds,
     PlacedEditor(IDD_EFFECT_FRAME)},
    EffectFrameToText,
    &cListElementDialogs::EffectFrame};
const cListKind<cEdCharaEffect> CharaEffectList = {
    ResourceList("CharaEffect", IDC_LIST_CHARA_EFFECT, 1), CharaEffectToText, nullptr};
const cListKind<cEdPicture> PictureList = {ResourceList("Picture", IDC_LIST_PICTURE, 1),
                                           PictureToText, nullptr};
const cListKind<cEdScrEffect> ScrEffectList = {
    ResourceList("ScrEffect", IDC_LIST_SCR_EFFECT, 1), ScrEffectToText, nullptr};
const cListKind<cEdSound> SoundList = {ResourceList("Sound", IDC_LIST_SOUND, 1), SoundToText,
                                       nullptr};
// Offset 0, as in AnimeSetList: element 0 is an ordinary shown record here, while the other
// resource lists start at element 1.
const cListKind<cEdSwordType> SwordTypeList = {
    ResourceList("SwordType", IDC_LIST_SWORD_TYPE, 0), SwordTypeToText, nullptr};
const cListKind<cEdSwordPos> SwordPosList = {
    {"SwordPos", IDC_LIST_SWORD_POS, 1, 0, 1, 99, 0, 1, 1, SubListIds,
     PlacedEditor(IDD_SWORD_POS)},
    SwordPosToText,
    &cListElementDialogs::SwordPos};
