// The fixed relative paths of a project, the extension table, the folder tree start-up
// creates, and the chara's invincibility colour names that live with them.
#pragma once
#include "base/Str.h"

// Indexes of PathTable. "default\" entries are the shipped twins of the "data\" entries.
enum ePath {
    kPathData = 0,
    kPathDefault = 1,
    kPathOldVersion = 2,
    kPathWork = 3,
    kPathEditConfig = 4,
    kPathPrjOption = 5,
    kPathDefaultPrjOption = 6,
    kPathCommonPalette = 7,
    kPathDefaultCommonPalette = 8,
    kPathGValInfo = 9,
    kPathDefaultGValInfo = 10,
    kPathDefaultStage = 11,
    kPathShippedDefaultStage = 12,
    kPathWorldMap = 13,
    kPathDefaultWorldMap = 14,
    kPathAnimeSet = 15,
    kPathAnime = 17,
    kPathBmpCharaExc = 19,
    kPathSwordType = 21,
    kPathEffect = 23,
    kPathCharaEffect = 25,
    kPathScrEffect = 27,
    kPathPicture = 29,
    kPathSound = 31,
    kPathBgm = 33,
    kPathSystem = 35,
    kPathDefaultSystem = 36,
    kPathStageC = 37,
    kPathUserStory = 38,
    kPathUserChallenge = 39,
    kPathUserFree = 40,
    kPathUserStoryFile = 41,
    kPathUserChallengeFile = 42,
    kPathUserOption = 43,
    kPathUserData = 44,
    kPathUserKeyConfig = 45,
    kPathUserBoot = 46,
    kPathUserWindow = 47,
    kPathCount = 48
};

// Indexes of ExtTable.
enum eExt { kExtCommonPalette = 0, kExtStage = 1, kExtStagePalette = 2, kExtRanking = 3, kExtCount = 4 };

// A fixed table of strings read by index. It is built on first use, so the static
// initialisers of other globals (the editor configuration's defaults) may read it safely.
class cStrTable {
public:
    typedef const cStr* (*Builder)();
    constexpr cStrTable(Builder build, int count) : m_lpBuild(build), m_nCount(count) {}
    // An index outside the table is logged and yields an empty string.
    const cStr& operator[](int index) const;
    const char* GetStr(int index) const { return (*this)[index].GetStr(); }
    int Size() const { return m_nCount; }

private:
    Builder m_lpBuild;
    int m_nCount;
};

extern const cStrTable PathTable;  // kPathCount entries
extern const cStrTable ExtTable;   // kExtCount entries

// Folders start-up creates, in order; each list ends with a null entry.
extern const char* const EditorFolders[];
extern const char* const ProjectFolders[];
// Creates every folder of EditorFolders, then of ProjectFolders, where missing. Failures are
// not reported: the file that later needs a folder fails to open and is reported then.
void CreateFolderTree();

// The chara's invincibility effect colours: 10 choices and an empty end string.
extern const cStr InvincibleColorNames[11];
