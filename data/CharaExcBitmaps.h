// The dedicated chara bitmaps: two surfaces per entry of the database's Bmp_CharaExc list,
// the bitmap as stored (2i) and mirrored cell by cell (2i + 1).
#pragma once
#include <memory>
#include <vector>

#include "base/Dib.h"
#include "base/Vec.h"
#include "data/DbBmpCharaExc.h"

extern const char* const kCharaExcLoadFailureFormat;

class cCharaExcBitmaps {
public:
    int Size() const { return (int)m_vSurfaces.size(); }
    // The surface, or null past the end: the drawers index it with numbers from records.
    cDib* Get(int index) const;
    // Releases every surface and makes count empty ones.
    void Reset(int count);

private:
    std::vector<std::unique_ptr<cDib>> m_vSurfaces;
};

extern cCharaExcBitmaps CharaExcBitmaps;

// Loads every entry from 1 (entry 0 is the list's fixed empty entry) that names a file:
// plain and mirrored in cells of 32 pixels, or 32 x the giant size for a giant chara. A file
// that cannot be read is named to the user ("%s の読み込みに失敗！") and ends the load
// with 0; the surfaces of later entries stay empty.
int LoadBmpCharaExc(cCharaExcBitmaps& bitmaps, const cVec<cEdBmpCharaExc>& entries);
