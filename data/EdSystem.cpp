// The system settings record: registration by version, defaults, the file's vectors and
// the repair of vectors a file holds short.
#include "data/EdSystem.h"

#include "data/Database.h"
#include "data/SystemChoices.h"

// Built before main runs, with the values of SetDefaults. Neither RegisterFields nor SetDefaults
// refers to Database, so the order in which the two globals are built does not matter to them.
cEdSystem SystemData;

namespace {
// The vectors that follow the record in the file, in file order, with the first version
// that holds each; an older file lacks the vector and the member keeps what it held.
struct cSysVector {
    // Tested by Load alone; Save writes every vector whatever its number here.
    int since;
    int (*load)(cEdSystem& s, FILE* file);
    int (*save)(cEdSystem& s, FILE* file);
};

// The position of a row is the position of its vector in the file, so rows must not be sorted by
// version: m_vRankingKind of 674 stands before m_vIniOption, which every version has. A file of
// version 200 skips the rows of 501, 202 and 674 and reads the other twelve back to back. The
// lambdas capture nothing, which lets them convert to plain function pointers.
const cSysVector SysVectors[] = {
    {0, [](cEdSystem& s, FILE* f) { return s.m_bbStock.LoadRaw(f); },
     [](cEdSystem& s, FILE* f) { return s.m_bbStock.SaveRaw(f); }},
    {501, [](cEdSystem& s, FILE* f) { return s.m_bbResetOnDeath.LoadRaw(f); },
     [](cEdSystem& s, FILE* f) { return s.m_bbResetOnDeath.SaveRaw(f); }},
    {0, [](cEdSystem& s, FILE* f) { return cRecord::LoadVec(s.m_vStatus, f); },
     [](cEdSystem& s, FILE* f) { return cRecord::SaveVec(s.m_vStatus, f); }},
    {0, [](cEdSystem& s, FILE* f) { return s.m_vInitLives.LoadRaw(f); },
     [](cEdSystem& s, FILE* f) { return s.m_vInitLives.SaveRaw(f); }},
    {191, [](cEdSystem& s, FILE* f) { return s.m_bbInfiniteLives.LoadRaw(f); },
     [](cEdSystem& s, FILE* f) { return s.m_bbInfiniteLives.SaveRaw(f); }},
    {186, [](cEdSystem& s, FILE* f) { return cRecord::LoadVec(s.m_vRanking, f); },
     [](cEdSystem& s, FILE* f) { return cRecord::SaveVec(s.m_vRanking, f); }},
    {0, [](cEdSystem& s, FILE* f) { return cRecord::LoadVec(s.m_vTerm, f); },
     [](cEdSystem& s, FILE* f) { return cRecord::SaveVec(s.m_vTerm, f); }},
    {0, [](cEdSystem& s, FILE* f) { return cRecord::LoadVec(s.m_vSoundFile, f); },
     [](cEdSystem& s, FILE* f) { return cRecord::SaveVec(s.m_vSoundFile, f); }},
    {0, [](cEdSystem& s, FILE* f) { return s.m_vBgm.LoadRaw(f); },
     [](cEdSystem& s, FILE* f) { return s.m_vBgm.SaveRaw(f); }},
    {202, [](cEdSystem& s, FILE* f) { return s.m_bbBgmLoop.LoadRaw(f); },
     [](cEdSystem& s, FILE* f) { return s.m_bbBgmLoop.SaveRaw(f); }},
    {0, [](cEdSystem& s, FILE* f) { return cRecord::LoadVec(s.m_vTitleMenu, f); },
     [](cEdSystem& s, FILE* f) { return cRecord::SaveVec(s.m_vTitleMenu, f); }},
    {0, [](cEdSystem& s, FILE* f) { return cRecord::LoadVec(s.m_vMapMenu, f); },
     [](cEdSystem& s, FILE* f) { return cRecord::SaveVec(s.m_vMapMenu, f); }},
    {0, [](cEdSystem& s, FILE* f) { return cRecord::LoadVec(s.m_vOptionMenu, f); },
     [](cEdSystem& s, FILE* f) { return cRecord::SaveVec(s.m_vOptionMenu, f); }},
    {674, [](cEdSystem& s, FILE* f) { return cRecord::LoadVec(s.m_vRankingKind, f); },
     [](cEdSystem& s, FILE* f) { return cRecord::SaveVec(s.m_vRankingKind, f); }},
    {0, [](cEdSystem& s, FILE* f) { return cRecord::LoadVec(s.m_vIniOption, f); },
     [](cEdSystem& s, FILE* f) { return cRecord::SaveVec(s.m_vIniOption, f); }},
};

// The position of a text becomes the index of its menu entry; the other members of an entry keep
// what its constructor gave them.
cVec<cEdTitleMenuItem> MenuItems(std::initializer_list<const char*> texts)
{
    cVec<cEdTitleMenuItem> items;
    for (const char* text : texts) {
        items.emplace_back();
        items.back().m_strText = text;
    }
    return items;
}

cEdStatusItem StatusItem(const char* label, int digits)
{
    cEdStatusItem item;
    item.m_bShow = 1;
    item.m_bSymbol = 1;
    item.m_strLabel = label;
    item.m_nDigits = digits;
    return item;
}

cEdIniOption IniNumber(const char* key, int n)
{
    cEdIniOption option;
    option.SetNumber(key, n);
    return option;
}

// Grows v to n with the elements a default record has there.
template <class T>
void PadTo(cVec<T>& v, const cVec<T>& defaults, int n)
{
    // Elements already in v are kept, and a v longer than n is not cut. With lives {3, 3},
    // defaults {5, 5, 5, 99} and n of 4 the loop runs for 2 and 3 and leaves {3, 3, 5, 99}. Past
    // the end of the defaults a value-initialised T is added, which is 0 for a number.
    for (int i = v.Size(); i < n; i++) v.push_back(i < defaults.Size() ? defaults[(size_t)i] : T());
}

const cEdSystem& DefaultSystem()
{
    // Built on the first call and kept. Its constructor runs SetDefaults, so SetDefaults must not
    // use DefaultSystem or PadVectors: that would enter this initialisation again while it is
    // still running.
    static const cEdSystem defaults;
    return defaults;
}
}  // namespace

cEdSystem::cEdSystem()
{
    RegisterFields(kCurrentDataVersion);
    SetDefaults();
}

cEdSystem::cEdSystem(const cEdSystem& o) : cRecord(o)
{
    // The registered pointers must lead to the members of this object, not to those of o. The
    // vectors are not registered fields, so CopyVectors has to bring them over separately.
    RegisterFields(DataVersion);
    Copy(o);
    CopyVectors(o);
}

cEdSystem& cEdSystem::operator=(const cEdSystem& o)
{
    if (this == &o) return *this;
    cRecord::operator=(o);
    Copy(o);
    CopyVectors(o);
    return *this;
}

// A vector added to the class needs a line here and in operator==, a row in SysVectors and a call
// in PadVectors. If this one is forgotten, copies silently lose the vector.
void cEdSystem::CopyVectors(const cEdSystem& o)
{
    m_bbStock = o.m_bbStock;
    m_bbResetOnDeath = o.m_bbResetOnDeath;
    m_vStatus = o.m_vStatus;
    m_vTitleMenu = o.m_vTitleMenu;
    m_vMapMenu = o.m_vMapMenu;
    m_vOptionMenu = o.m_vOptionMenu;
    m_vRankingKind = o.m_vRankingKind;
    m_vInitLives = o.m_vInitLives;
    m_bbInfiniteLives = o.m_bbInfiniteLives;
    m_vRanking = o.m_vRanking;
    m_vSoundFile = o.m_vSoundFile;
    m_vBgm = o.m_vBgm;
    m_bbBgmLoop = o.m_bbBgmLoop;
    m_vTerm = o.m_vTerm;
    m_vIniOption = o.m_vIniOption;
}

bool cEdSystem::operator==(const cEdSystem& o) const
{
    return IsEqualRecord(*this, o) && m_bbStock == o.m_bbStock && m_bbResetOnDeath == o.m_bbResetOnDeath &&
           m_vStatus == o.m_vStatus && m_vTitleMenu == o.m_vTitleMenu && m_vMapMenu == o.m_vMapMenu &&
           m_vOptionMenu == o.m_vOptionMenu && m_vRankingKind == o.m_vRankingKind &&
           m_vInitLives == o.m_vInitLives && m_bbInfiniteLives == o.m_bbInfiniteLives &&
           m_vRanking == o.m_vRanking && m_vSoundFile == o.m_vSoundFile && m_vBgm == o.m_vBgm &&
           m_bbBgmLoop == o.m_bbBgmLoop && m_vTerm == o.m_vTerm && m_vIniOption == o.m_vIniOption;
}

// The order on disk is the order fields joined the file in, not sorted by version: the
// pause-menu flag of 757 precedes older switches and the depths of 670 come last.
void cEdSystem::RegisterFields(int nVersion)
{
    // One int field and the first version whose files hold it; 0 stands for every version.
    struct cSince {
        int from;
        int32_t* field;
    };
    ClearFields();
    AddStr(&m_strTitle);
    if (nVersion >= 185) AddInt(&m_bClearOneUp);
    AddInt(&m_nScorePerOneUp);
    AddInt(&m_bHidePlacedOnPause);
    AddInt(&m_bSymbolImages);
    const cSince early[] = {
        {205, &m_nFont},
        {170, &m_bEvenSpacing},
        {113, &m_bTestFlowsAlways},
        {184, &m_bReplayKeys},
        {157, &m_bTitleImage},
        {0, &m_bStoryShareLives},
        {191, &m_bStoryMapOnDeath},
        {191, &m_bMapShowLives},
        {0, &m_nChallengeWorlds},
        {0, &m_bChallengeAllWorlds},
        {167, &m_bStoryShowHighScore},
        {167, &m_bStoryShowTotalScore},
        {188, &m_bStoryResetVarsOnMap},
        {224, &m_bStoryRetryCleared},
        {167, &m_bChallengeShowHighScore},
        {167, &m_bChallengeShowTotalScore},
        {188, &m_bChallengeResetVarsOnDeath},
        {224, &m_bChallengeRetryCleared},
        {188, &m_bFreeResetVarsOnDeath},
        {192, &m_bTestResetVarsOnDeath},
        {187, &m_nBitmapFormat},
    };
    // A row that is too new is skipped without leaving a gap, so the next accepted field takes its
    // place in the file.
    for (const cSince& f : early)
        if (nVersion >= f.from) AddInt(f.field);
    // The three bytes lie between the ints on disk and cSince can only point to an int32_t, so
    // they are registered by hand between the two tables. They came with 187, like m_nBitmapFormat
    // just before them.
    if (nVersion >= 187) {
        AddByte(&m_byTransR);
        AddByte(&m_byTransG);
        AddByte(&m_byTransB);
    }
    if (nVersion >= 214) AddInt(&m_bCompatAutoScroll);
    // Files of 221 to 259 hold an int here that no member takes. The rows below begin at 261, so
    // for these files it is the last value of the record; if it were not read, m_bbStock would
    // start on it.
    if (nVersion >= 221 && nVersion <= 259) AddInt(&ObsoleteInt);
    const cSince late[] = {
        {261, &m_bCompatGiantFlyer},
        {272, &m_bDeathEffectByCommand},
        {287, &m_bInvincibleEffect},
        {515, &m_nEffectSpeed},
        {289, &m_bColourAnime8bit},
        {757, &m_bStoryMapFromPause},
        {525, &m_bCompatFlowCheck},
        {555, &m_bCompatThunderShot},
        {637, &m_bCompatBlockSummon},
        {669, &m_bCompatKeyCond},
        {677, &m_bCompatBlockRide},
        {695, &m_bCompatNegativeSpeed},
        {696, &m_bCompatHidden696},
        {697, &m_bCompatPreStartFlow},
        {721, &m_bCompatWarpDirection},
        {728, &m_bCompatRushAngle},
        {733, &m_bCompatDistanceCond},
        {744, &m_bCompatFlowRepeat},
        {749, &m_bCompatCpuJump},
        {752, &m_bCompatCodeExpr},
        {763, &m_bCompatDamageTiming},
        {763, &m_bCompatNoEffectShot},
        {768, &m_bCompatLineMoveRel},
        {670, &m_nD3DDepth},
        {670, &m_nDDDepth},
    };
    // For version 700 the rows of 721 and above drop out, m_bStoryMapFromPause of 757 among them,
    // so m_bCompatFlowCheck comes straight after m_bColourAnime8bit. The two depths of 670 are
    // still read, after m_bCompatPreStartFlow.
    for (const cSince& f : late)
        if (nVersion >= f.from) AddInt(f.field);
}

void cEdSystem::SetDefaults()
{
    Clear();
    m_nScorePerOneUp = 100;
    m_bHidePlacedOnPause = 1;
    m_bSymbolImages = 0;
    m_nFont = kDefaultFont;
    m_bReplayKeys = 1;
    m_bTitleImage = 1;
    m_bStoryResetVarsOnMap = 1;
    m_bChallengeResetVarsOnDeath = 1;
    m_bFreeResetVarsOnDeath = 1;
    m_bStoryRetryCleared = 1;
    m_bStoryMapFromPause = 1;
    m_bChallengeRetryCleared = 1;
    m_nEffectSpeed = 16;

    // Sized before the flags are set by index. The highest index used is 21, so kStockTargets must
    // be at least 22.
    m_bbStock.Reset(kStockTargets);
    for (int i : {0, 1, 13, 14, 16, 17, 19, 20, 21}) m_bbStock[(size_t)i] = 1;
    m_bbResetOnDeath.Reset(kStockTargets);
    m_bbResetOnDeath[11] = 1;  // remaining HP
    m_bbResetOnDeath[12] = 1;  // remaining SP

    // SetDefaults may run on a record that is already filled; without the release the entries
    // would be added behind the old ones. PadVectors later fills a short list from these entries
    // by index, so their order matters.
    m_vStatus.Release();
    m_vStatus.push_back(StatusItem("スコア", 4));
    m_vStatus.push_back(StatusItem("スコア", 3));
    m_vStatus.push_back(StatusItem("HP", 0));
    m_vStatus.push_back(StatusItem("SP", 0));
    m_vStatus.push_back(StatusItem("人", 2));
    m_vRanking.Reset(kGameModes);
    // The first three game modes keep a ranking with every item on, and the fourth has none. The
    // fixed indexes need kGameModes to be at least 4.
    for (int i = 0; i < 3; i++) {
        m_vRanking[(size_t)i].m_bRanking = 1;
        m_vRanking[(size_t)i].m_bbItem.assign(cEdSysFlagSet::kItems, 1);
    }
    m_vRanking[3].m_bRanking = 0;
    m_vRanking[3].m_bbItem.assign(cEdSysFlagSet::kItems, 0);

    m_vTitleMenu = MenuItems({"はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう"});
    m_vMapMenu = MenuItems({"セーブ", "オートセーブ", "もどる", "タイトルへ"});
    // Entry 0 is the colour menu; the texts follow the entries the settings page labels.
    m_vOptionMenu = MenuItems({"", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"});
    m_vRankingKind = {"手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）", "自動登録（登録名固定）"};

    m_bStoryShareLives = 1;
    m_bStoryMapOnDeath = 1;
    m_bMapShowLives = 1;
    m_nChallengeWorlds = 40;
    m_bChallengeAllWorlds = 1;
    // One entry for each game mode, in the same order as m_vRanking: the fourth mode starts with
    // 99 lives, the others with 5.
    m_vInitLives = {5, 5, 5, 99};
    m_bbInfiniteLives = {1, 1, 1, 1};
    m_bStoryShowHighScore = 1;
    m_bStoryShowTotalScore = 1;
    m_bChallengeShowHighScore = 1;
    m_bChallengeShowTotalScore = 1;

    // A term is known by its index alone, since texts recur: entries 2 and 5 are equal, and so are
    // 11, 13 and 18. A text put in the middle would shift the later ones against the lists in
    // existing files, so a new term belongs at the end.
    m_vTerm = {"ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア",
               "スコア", "残り時間", "クリア時間", "残りHP", "残りSP",
               "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる",
               "オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！",
               "タイトルへ戻る", "やっぱりやめる", "しゅうりょう", "つづける", "リトライ",
               "マップへ戻る", "リトライ", "マップへ戻る", "Vキーでジャンルの切り替え",
               "スペースキーでタイトルへ戻る", "スペースキーで終了", "F3キーでランキングへ登録"};
    m_vSoundFile.Reset(kSoundFiles);
    m_vBgm.Reset(kSystemBgms);
    m_bbBgmLoop.assign(kSystemBgms, 1);

    // Emptied first for the same reason as m_vStatus. A short list from a file is filled up by
    // index and not by key, so the order of the options has to stay.
    m_vIniOption.Release();
    m_vIniOption.push_back(IniNumber("Direct3D", 2));
    m_vIniOption.push_back(IniNumber("WindowMode", 0));
    m_vIniOption.push_back(IniNumber("Bpp", 0));
    m_vIniOption.push_back(IniNumber("VSync", 2));
    m_vIniOption.push_back(IniNumber("D3D_FontCache", 0));
    m_vIniOption.push_back(IniNumber("DD_FontCache", 1));
    m_vIniOption.push_back(IniNumber("DD_VideoStretch", 0));
    m_vIniOption.push_back(IniNumber("ShowFps", 1));
    // IniNumber makes number options only, so the one text option is built in place, as entry 8.
    m_vIniOption.emplace_back();
    m_vIniOption.back().SetText("FreeStage", "");
    m_vIniOption.push_back(IniNumber("English", 0));

    m_nD3DDepth = 0;
    m_nDDDepth = 2;
}

int cEdSystem::Load(FILE* file)
{
    // Taken before anything is read, so that the vector rows and the migration are judged by the
    // same version whatever the reading does to FileVersion.
    const int fileVersion = FileVersion;
    if (!cRecord::Load(file)) return 0;
    // A vector that fails to load ends the load at once. The record and the earlier vectors then
    // already hold file values, so after a 0 the object is a mixture of old and new.
    for (const cSysVector& v : SysVectors)
        if (fileVersion >= v.since && !v.load(*this, file)) return 0;
    if (fileVersion < kCurrentDataVersion) Migrate(fileVersion);
    // Done for current files too, because the length of a vector comes from the file and not from
    // its version. It precedes ClampIndexes so that entries of m_vBgm added from the defaults are
    // checked as well.
    PadVectors();
    ClampIndexes();
    return 1;
}

int cEdSystem::Save(FILE* file)
{
    // The music list may have become shorter since the load, so the indexes are checked again
    // before they are written. Saving can therefore change this object.
    ClampIndexes();
    if (!cRecord::Save(file)) return 0;
    for (const cSysVector& v : SysVectors)
        if (!v.save(*this, file)) return 0;
    return 1;
}

void cEdSystem::ClampIndexes()
{
    // Database.m_vBgm must be filled before this record is loaded or saved: against an empty list
    // every entry fails the test and is set to 0, and the chosen music is lost.
    const uint32_t count = (uint32_t)Database.m_vBgm.size();
    // The cast turns a negative index into a very large number, so one comparison covers both
    // ends. With a count of 10, the index 9 stays, while 10 and -1 become 0.
    for (size_t i = 0; i < m_vBgm.size(); i++)
        if ((uint32_t)m_vBgm[i] >= count) m_vBgm[i] = 0;
}

void cEdSystem::PadVectors()
{
    // The defaults come from a separate record, so values that this one read from the file are not
    // touched; only missing tail elements are added.
    const cEdSystem& d = DefaultSystem();
    PadTo(m_bbStock, d.m_bbStock, kStockTargets);
    PadTo(m_bbResetOnDeath, d.m_bbResetOnDeath, kStockTargets);
    PadTo(m_vStatus, d.m_vStatus, kStatusItems);
    PadTo(m_vInitLives, d.m_vInitLives, kGameModes);
    PadTo(m_bbInfiniteLives, d.m_bbInfiniteLives, kGameModes);
    PadTo(m_vRanking, d.m_vRanking, kGameModes);
    PadTo(m_vTerm, d.m_vTerm, kTerms);
    PadTo(m_vSoundFile, d.m_vSoundFile, kSoundFiles);
    PadTo(m_vBgm, d.m_vBgm, kSystemBgms);
    PadTo(m_bbBgmLoop, d.m_bbBgmLoop, kSystemBgms);
    PadTo(m_vTitleMenu, d.m_vTitleMenu, kTitleMenuItems);
    PadTo(m_vMapMenu, d.m_vMapMenu, kMapMenuItems);
    PadTo(m_vOptionMenu, d.m_vOptionMenu, kOptionMenuItems);
    PadTo(m_vRankingKind, d.m_vRankingKind, kRankingKinds);
    PadTo(m_vIniOption, d.m_vIniOption, kIniOptions);
}
