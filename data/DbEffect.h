// Database record of a bitmap effect animation: cEdEffect with its frames cEdEffectFrame.
#pragma once
#include <cstdint>

#include "base/Record.h"

class cEdEffectFrame : public cRecord {
public:
    cEdEffectFrame() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdEffectFrame(const cEdEffectFrame& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cEdEffectFrame& operator=(const cEdEffectFrame& o);
    bool operator==(const cEdEffectFrame& o) const { return IsEqualRecord(*this, o) == 1; }
    void RegisterFields(int nVersion) override;
    void Init();

    int32_t m_nFrame;  // the cell shown
    int32_t m_nTime;   // display time in tenths of a second
};

// Cell sizes the page offers.
const int kEffectMaxWidth = 640;
const int kEffectMaxHeight = 480;

class cEdEffect : public cRecord {
public:
    cEdEffect() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdEffect(const cEdEffect& o);
    cEdEffect& operator=(const cEdEffect& o);
    bool operator==(const cEdEffect& o) const;
    void RegisterFields(int nVersion) override;
    void Init();
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    // Keeps the cell size within 1..640 x 1..480.
    void Validate();

    cStr m_strName;
    int32_t m_bNameFromFile;  // the page derives the name from the file name
    cStr m_strPath;           // the effect bitmap, relative to the project folder
    int32_t m_nWidth;         // width of one cell of the bitmap
    int32_t m_nHeight;        // height of one cell
    int32_t m_bEnlarge;       // the effect may be enlarged
    cVec<cEdEffectFrame> m_vFrame;
};
