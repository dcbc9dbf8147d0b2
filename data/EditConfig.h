// The editor's own configuration ("e_data\EditConfig.dat"): the placements of the tool
// windows, the stage open last, remembered dialog choices and the bitmap conversion settings.
#pragma once
#include <cstdint>

#include "base/Record.h"

// One tool window's placement. Old project option files carry eleven of them too.
class cEdWndPos : public cRecord {
public:
    cEdWndPos();
    cEdWndPos(const cEdWndPos& o);
    cEdWndPos& operator=(const cEdWndPos& o);
    bool operator==(const cEdWndPos& o) const { return IsEqualRecord(*this, o) == 1; }
    bool operator!=(const cEdWndPos& o) const { return !(*this == o); }

    void RegisterFields(int nVersion) override;
    // Reads the fields, then pulls the position back onto the screen.
    int Load(FILE* file) override;

    void Init();
    // Marks the placement valid with this position and size; the visible flag is kept.
    void Set(int x, int y, int width, int height);
    // x into 0..SM_CXFULLSCREEN, y into 0..SM_CYFULLSCREEN; the size is left alone.
    void ClampToScreen();

    int32_t m_bValid;
    int32_t m_nX;
    int32_t m_nY;
    int32_t m_nWidth;
    int32_t m_nHeight;
    int32_t m_bVisible;
};

// Indexes of cEditConfig::m_WndPos.
enum eWndPos {
    kWndPosStageEdit = 0,
    kWndPosBlockCommon = 1,
    kWndPosBlockStage = 2,
    kWndPosCharaCommon = 3,
    kWndPosCharaStage = 4,
    kWndPosItemCommon = 5,
    kWndPosItemStage = 6,
    kWndPosCharaGroup = 7,
    kWndPosWorldMap = 8,
    kWndPosWorldChip = 9,
    kWndPosWorldEvent = 10,
    kWndPosCount = 11
};

class cEditConfig : public cRecord {
public:
    cEditConfig();
    cEditConfig(const cEditConfig& o);
    cEditConfig& operator=(const cEditConfig& o);
    bool operator==(const cEditConfig& o) const;

    void RegisterFields(int nVersion) override;
    // A file that cannot be read whole leaves every value at its default (and returns 0).
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    // SaveFile, unless the file at path still holds what this function last wrote there and
    // the configuration has not changed since: the windows that close together each save it.
    int SaveFileIfChanged(const char* path);

    void SetDefaults();
    // The visible flags of the common (1) and stage (2) block palettes stand for the chara
    // and item palettes of the same palette.
    void Sync();

    cStr m_strStagePath;
    cEdWndPos m_WndPos[kWndPosCount];
    int32_t m_nStatusBarHeight;
    int32_t m_nToolBarHeight;
    cStr m_strNewStageTemplate;
    int32_t m_nNewStagePalette;  // 0 the template's, 1 none, 2 common palette, 3 a file
    cStr m_strNewStagePaletteFile;
    int32_t m_nBlockSheetPage;
    int32_t m_nCharaSheetPage;
    int32_t m_nItemSheetPage;
    int32_t m_nResizeDirX;  // 0 right, 1 left
    int32_t m_nResizeDirY;  // 0 bottom, 1 top
    int32_t m_bEventEditPlaced;
    int32_t m_bEventEditOnPut;
    int32_t m_bEventAutoWorldNo;
    int32_t m_bConvUseTrans;
    int32_t m_nConvTransIndex;
    int32_t m_bConvReplaceLine;
    int32_t m_nConvLineIn;
    int32_t m_nConvLineOut;
    int32_t m_bConvOverwrite;
    cStr m_strConvFolder;

private:
    void ValidateChoices();
};

extern cEditConfig EditConfig;

// Writes EditConfig to its file ("e_data\EditConfig.dat") during the run; ifChanged: only
// when it differs from what was written last (SaveFileIfChanged). A failure is written into
// the main log with its reason, not shown: the exit writes the configuration again and tells
// the user then. 1 when the file holds the configuration.
int SaveEditConfig(int ifChanged = 0);
