// Database record of a dedicated chara bitmap, optionally a giant chara.
#pragma once
#include <cstdint>

#include "base/Record.h"

// Giant sizes n (the chara covers n x n cells) the page offers.
const int kGiantSizeMin = 2;
const int kGiantSizeMax = 10;

class cEdBmpCharaExc : public cRecord {
public:
    cEdBmpCharaExc() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdBmpCharaExc(const cEdBmpCharaExc& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cEdBmpCharaExc& operator=(const cEdBmpCharaExc& o);
    bool operator==(const cEdBmpCharaExc& o) const { return IsEqualRecord(*this, o) == 1; }
    void RegisterFields(int nVersion) override;
    void Init();
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    // Keeps the giant size within the sizes the page offers.
    void Validate();

    cStr m_strName;
    int32_t m_bNameFromFile;  // the page derives the name from the file name
    cStr m_strPath;           // the bitmap, relative to the project folder
    int32_t m_bGiant;         // the bitmap is a giant chara
    int32_t m_nGiantSize;     // n: the chara covers n x n cells (GiantScaleNames)
};
