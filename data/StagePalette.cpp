// Stage palette files: the data version and the stage palette's three lists, no end mark.
#include "data/StagePalette.h"

#include "base/RecordFile.h"
#include "data/EdStage.h"

const cStr NewStagePaletteNames[5] = {"上記ステージのパレットをそのまま使用", "データなし", "コモンパレットをコピー",
                                      "ステージパレットファイルからコピー", ""};

// A file that cannot be read whole, or that holds a list without its entry 0, is a failed
// load: the stage palette stays as it was rather than taking a list cut short or empty.
int cEdStage::LoadPalette(const char* path, int stripCR)
{
    FILE* file = OpenRecordFileRead(path);
    if (!file) return 0;
    cVec<cEdBlock> blocks;
    cVec<cEdChara> charas;
    cVec<cEdItem> items;
    int ok = ReadPaletteLists(file, blocks, charas, items);
    CloseRecordFile(file);
    if (!ok || blocks.empty() || charas.empty() || items.empty()) return 0;
    m_vBlock.swap(blocks);
    m_vChara.swap(charas);
    m_vItem.swap(items);
    ApplyPaletteLists();
    if (stripCR) {
        for (size_t i = 0; i < m_vBlock.size(); i++) m_vBlock[i].StripCR();
        for (size_t i = 0; i < m_vChara.size(); i++) m_vChara[i].StripCR();
        for (size_t i = 0; i < m_vItem.size(); i++) m_vItem[i].StripCR();
    }
    ApplyStageInherit<cEdBlock>();
    ApplyStageInherit<cEdChara>();
    ApplyStageInherit<cEdItem>();
    return 1;
}

int cEdStage::SavePalette(const char* path)
{
    cSafeFileWriter writer;
    FILE* file = writer.Open(path);
    if (!file) return 0;
    return writer.Commit(SaveVec(m_vBlock, file) && SaveVec(m_vChara, file) && SaveVec(m_vItem, file));
}
