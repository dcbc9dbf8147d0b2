// Database records of swords: cEdSwordType (a bitmap per facing and a list of positions)
// and cEdSwordPos (one position).
#pragma once
#include <cstdint>

#include "base/Record.h"

// Attack directions of a sword position: "前", "後", "上", "下" and an empty end string.
const int kSwordDirCount = 4;
extern const cStr SwordDirNames[kSwordDirCount + 1];

class cEdSwordPos : public cRecord {
public:
    cEdSwordPos() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdSwordPos(const cEdSwordPos& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cEdSwordPos& operator=(const cEdSwordPos& o);
    bool operator==(const cEdSwordPos& o) const { return IsEqualRecord(*this, o) == 1; }
    void RegisterFields(int nVersion) override;
    void Init();

    int32_t m_nOffsetX;  // offset from the chara
    int32_t m_nOffsetY;
    int32_t m_bFlipX;    // negate the X offset when the chara faces right
    int32_t m_bFlipY;    // negate the Y offset when the chara faces right
    int32_t m_nDir;      // attack direction (SwordDirNames)
    int32_t m_nSrcX;     // picture rectangle on the bitmap
    int32_t m_nSrcY;
    int32_t m_nWidth;
    int32_t m_nHeight;
    int32_t m_nTime;     // display time in tenths of a second
};

class cEdSwordType : public cRecord {
public:
    cEdSwordType() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdSwordType(const cEdSwordType& o);
    cEdSwordType& operator=(const cEdSwordType& o);
    bool operator==(const cEdSwordType& o) const;
    void RegisterFields(int nVersion) override;
    void Init();
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    // A sword has at least one position, each with one of the four directions.
    void Validate();

    cStr m_strName;
    int32_t m_bNameFromFile;  // the page derives the name from the file name
    cStr m_strLeftBmp;        // bitmap for a chara facing left
    cStr m_strRightBmp;       // bitmap for a chara facing right
    cVec<cEdSwordPos> m_vPos;
};
