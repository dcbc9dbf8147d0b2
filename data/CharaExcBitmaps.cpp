// Loading the dedicated chara bitmaps.
#include "data/CharaExcBitmaps.h"

#include "base/MessageBoxes.h"

// Holds two surfaces per list entry and fills them from disk. LoadBmpCharaExc resets the holder
// first, then loads each named file twice, so whatever was held before is gone even when the load
// fails. Pointers from Get die at the next Reset.
const char* const kCharaExcLoadFailureFormat = "%s の読み込みに失敗！";

cCharaExcBitmaps CharaExcBitmaps;

namespace {
const int kCellWidth = 32;
}

cDib* cCharaExcBitmaps::Get(int index) const
{
    if (index < 0 || index >= Size()) return nullptr;
    return m_vSurfaces[(size_t)index].get();
}

void cCharaExcBitmaps::Reset(int count)
{
    m_vSurfaces.clear();
    for (int i = 0; i < count; i++) m_vSurfaces.push_back(std::make_unique<cDib>());
}

int LoadBmpCharaExc(cCharaExcBitmaps& bitmaps, const cVec<cEdBmpCharaExc>& entries)
{
    bitmaps.Reset(2 * entries.Size());
    for (int i = 1; i < entries.Size(); i++) {
        const cEdBmpCharaExc& entry = entries[(size_t)i];
        // The skipped entry keeps its two empty surfaces, so later entries stay at 2i and 2i + 1.
        if (entry.m_strPath.empty()) continue;
        // The giant size is validated on load (2 to 10); anything else mirrors as one cell.
        int size = entry.m_bGiant && entry.m_nGiantSize >= kGiantSizeMin && entry.m_nGiantSize <= kGiantSizeMax
                       ? entry.m_nGiantSize
                       : 1;
        const char* path = entry.m_strPath.GetStr();
        // Entry 3 of giant size 4 fills surfaces 6 and 7, the latter with a cell width of 128.
        if (!bitmaps.Get(2 * i)->Load(path, 8, 1, 0, 0) ||
            !bitmaps.Get(2 * i + 1)->Load(path, 8, 1, kCellWidth * size, 0)) {
            ErrorBox(kCharaExcLoadFailureFormat, path);
            return 0;
        }
    }
    return 1;
}
