// Editor configuration and window placements: fields per version, defaults, load and save.
#include "data/EditConfig.h"

#include <windows.h>

#include <cstring>

#include "base/FileStamp.h"
#include "data/PathTable.h"
#include "data/SaveFailure.h"

// Keeps the one editor configuration and moves it between memory and its file. The simple values
// are registered with the record base class by file version, while the tool window placements are
// records of their own that are copied, compared, loaded and saved in a loop after them. Loading
// fills in values that older files lack, forces choices into range and lets Sync align the palette
// flags; saving runs Sync first as well. SaveEditConfig writes the global object and logs a
// failure.
cEditConfig EditConfig;

// ---- cEdWndPos

cEdWndPos::cEdWndPos()
{
    RegisterFields(kCurrentDataVersion);
    Init();
}

cEdWndPos::cEdWndPos(const cEdWndPos& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    Copy(o);
}

cEdWndPos& cEdWndPos::operator=(const cEdWndPos& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdWndPos::RegisterFields(int nVersion)
{
    ClearFields();
    // The valid flag leads the layout and the visible flag ends it, so a version 100 file holds
    // five numbers: the valid flag, position and size.
    if (nVersion >= 72) AddInt(&m_bValid);
    AddInt(&m_nX);
    AddInt(&m_nY);
    AddInt(&m_nWidth);
    AddInt(&m_nHeight);
    if (nVersion >= 122) AddInt(&m_bVisible);
}

void cEdWndPos::Init()
{
    Clear();
    m_bVisible = 1;
}

int cEdWndPos::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    ClampToScreen();
    return 1;
}

void cEdWndPos::Set(int x, int y, int width, int height)
{
    m_bValid = 1;
    m_nX = x;
    m_nY = y;
    m_nWidth = width;
    m_nHeight = height;
}

void cEdWndPos::ClampToScreen()
{
    int right = GetSystemMetrics(SM_CXFULLSCREEN);
    int bottom = GetSystemMetrics(SM_CYFULLSCREEN);
    // A position of -200, as left by a monitor to the left of the main one, comes back as 0.
    if (m_nX > right) m_nX = right;
    if (m_nX < 0) m_nX = 0;
    if (m_nY > bottom) m_nY = bottom;
    if (m_nY < 0) m_nY = 0;
}

// ---- cEditConfig

cEditConfig::cEditConfig()
{
    RegisterFields(kCurrentDataVersion);
    SetDefaults();
}

cEditConfig::cEditConfig(const cEditConfig& o) : cRecord(o)
{
    *this = o;
}

cEditConfig& cEditConfig::operator=(const cEditConfig& o)
{
    cRecord::operator=(o);
    Copy(o);
    for (int i = 0; i < kWndPosCount; i++) m_WndPos[i] = o.m_WndPos[i];
    return *this;
}

bool cEditConfig::operator==(const cEditConfig& o) const
{
    if (!IsEqualRecord(*this, o)) return false;
    for (int i = 0; i < kWndPosCount; i++)
        if (m_WndPos[i] != o.m_WndPos[i]) return false;
    return true;
}

void cEditConfig::RegisterFields(int nVersion)
{
    ClearFields();
    // Read into a throwaway string so that the fields after it are still found at their place in
    // the file; version 130 has another one further down.
    if (nVersion < 129) AddStr(&ObsoleteStr);
    if (nVersion >= 73) AddStr(&m_strStagePath);
    if (nVersion >= 288) {
        AddInt(&m_nStatusBarHeight);
        AddInt(&m_nToolBarHeight);
    }
    if (nVersion >= 130) {
        AddStr(&m_strNewStageTemplate);
        AddInt(&m_nNewStagePalette);
        AddStr(&m_strNewStagePaletteFile);
    }
    if (nVersion >= 95) {
        AddInt(&m_nBlockSheetPage);
        AddInt(&m_nCharaSheetPage);
        AddInt(&m_nItemSheetPage);
    }
    if (nVersion >= 198) {
        AddInt(&m_nResizeDirX);
        AddInt(&m_nResizeDirY);
    }
    if (nVersion == 130) AddStr(&ObsoleteStr);
    AddInt(&m_bEventEditPlaced);
    AddInt(&m_bEventEditOnPut);
    AddInt(&m_bEventAutoWorldNo);
    AddInt(&m_bConvUseTrans);
    AddInt(&m_nConvTransIndex);
    if (nVersion >= 87) {
        AddInt(&m_bConvReplaceLine);
        AddInt(&m_nConvLineIn);
        AddInt(&m_nConvLineOut);
    }
    AddInt(&m_bConvOverwrite);
    AddStr(&m_strConvFolder);
}

void cEditConfig::SetDefaults()
{
    Clear();
    m_strStagePath.clear();
    m_nStatusBarHeight = 20;
    m_nToolBarHeight = 28;
    m_strNewStageTemplate = PathTable[kPathDefaultStage];
    m_nNewStagePalette = 1;
    m_strNewStagePaletteFile.clear();
    m_bEventEditPlaced = 0;
    m_bEventEditOnPut = 1;
    m_bEventAutoWorldNo = 1;
    m_bConvUseTrans = 1;
    m_nConvTransIndex = 0;
    m_bConvReplaceLine = 0;
    m_nConvLineIn = 1;
    m_nConvLineOut = 15;
    m_bConvOverwrite = 0;
    m_strConvFolder = "bmp\\convert";
    for (int i = 0; i < kWndPosCount; i++) m_WndPos[i].Init();
}

int cEditConfig::Load(FILE* file)
{
    int ok = cRecord::Load(file);
    // For files below 130 no placements are read here. The loop stops at the first placement that
    // fails, and the defaults then replace everything, including the fields already read.
    if (ok && FileVersion >= 130)
        for (int i = 0; ok && i < kWndPosCount; i++) ok = m_WndPos[i].Load(file);
    if (!ok) {
        // Half a configuration is worse than none: windows would open at stray places.
        SetDefaults();
        return 0;
    }
    if (FileVersion < 198) {
        m_nResizeDirX = 0;
        m_nResizeDirY = 0;
    }
    // The same heights as in SetDefaults; the two places have to agree.
    if (FileVersion < 288) {
        m_nStatusBarHeight = 20;
        m_nToolBarHeight = 28;
    }
    ValidateChoices();
    Sync();
    return 1;
}

int cEditConfig::Save(FILE* file)
{
    Sync();
    if (!cRecord::Save(file)) return 0;
    for (int i = 0; i < kWndPosCount; i++)
        if (!m_WndPos[i].Save(file)) return 0;
    return 1;
}

int cEditConfig::SaveFileIfChanged(const char* path)
{
    // Both outlive the call: the configuration as last written here and the stamp of that file.
    static cEditConfig written;
    static cFileStamp file;
    Sync();
    if (path && strcmp(file.path.GetStr(), path) == 0 && StillAsStamped(file) && *this == written) return 1;
    // The stamp is dropped before writing and taken anew only after success, so a failed save
    // leaves nothing that could make the next call skip its write.
    file = cFileStamp();
    if (!SaveFile(path)) return 0;
    written = *this;
    StampOf(path, file);
    return 1;
}

int SaveEditConfig(int ifChanged)
{
    const char* path = PathTable.GetStr(kPathEditConfig);
    if (ifChanged ? EditConfig.SaveFileIfChanged(path) : EditConfig.SaveFile(path)) return 1;
    LogSaveFailure(path, GetLastError());
    return 0;
}

void cEditConfig::Sync()
{
    // One way only: windows 3 and 5 follow window 1, and windows 4 and 6 follow window 2. A
    // visible flag set directly on a chara or item palette is overwritten at the next load or
    // save.
    int common = m_WndPos[kWndPosBlockCommon].m_bVisible;
    int stage = m_WndPos[kWndPosBlockStage].m_bVisible;
    m_WndPos[kWndPosCharaCommon].m_bVisible = common;
    m_WndPos[kWndPosItemCommon].m_bVisible = common;
    m_WndPos[kWndPosCharaStage].m_bVisible = stage;
    m_WndPos[kWndPosItemStage].m_bVisible = stage;
}

namespace {
void ClampInt(int32_t& value, int low, int high, int fallback)
{
    // A value out of range becomes the fallback, not the nearest bound: m_nConvLineOut at 300,
    // with a range of 0 to 255, turns into 15.
    if (value < low || value > high) value = fallback;
}
}  // namespace

// The dialogs that read these use them as choice and colour indexes: a damaged file must
// not reach them with values outside their tables.
void cEditConfig::ValidateChoices()
{
    ClampInt(m_nNewStagePalette, 0, 3, 1);
    ClampInt(m_nResizeDirX, 0, 1, 0);
    ClampInt(m_nResizeDirY, 0, 1, 0);
    ClampInt(m_nConvTransIndex, 0, 255, 0);
    ClampInt(m_nConvLineIn, 0, 255, 1);
    ClampInt(m_nConvLineOut, 0, 255, 15);
    if (m_nBlockSheetPage < 0) m_nBlockSheetPage = 0;
    if (m_nCharaSheetPage < 0) m_nCharaSheetPage = 0;
    if (m_nItemSheetPage < 0) m_nItemSheetPage = 0;
}
