// The small records of a stage: a rule removing objects that leave the screen
// (cEdStageIntSet) and a background layer (cEdStageBack).
#pragma once
#include <cstdint>

#include "base/Record.h"

// Objects more than m_nLeft.. blocks past an edge of the screen whose flag is set are removed.
class cEdStageIntSet : public cRecord {
public:
    cEdStageIntSet();
    cEdStageIntSet(const cEdStageIntSet& o);
    cEdStageIntSet& operator=(const cEdStageIntSet& o);
    bool operator==(const cEdStageIntSet& o) const { return IsEqualRecord(*this, o) == 1; }
    void RegisterFields(int nVersion) override;
    // The eight values in member order.
    void Set(int left, int right, int top, int bottom, int nLeft, int nRight, int nTop, int nBottom);

    int32_t m_bLeft = 0;
    int32_t m_bRight = 0;
    int32_t m_bTop = 0;
    int32_t m_bBottom = 0;
    int32_t m_nLeft = 0;  // distance in blocks, 0..99
    int32_t m_nRight = 0;
    int32_t m_nTop = 0;
    int32_t m_nBottom = 0;
};

class cEdStageBack : public cRecord {
public:
    cEdStageBack();
    cEdStageBack(const cEdStageBack& o);
    cEdStageBack& operator=(const cEdStageBack& o);
    bool operator==(const cEdStageBack& o) const { return IsEqualRecord(*this, o) == 1; }
    void RegisterFields(int nVersion) override;
    void Init();

    int32_t m_bShowAtStart = 1;
    int32_t m_bUseColor = 0;  // a plain colour instead of the image
    int32_t m_nColor = 16;    // colour number 16..207
    int32_t m_bFront = 0;     // drawn in front of the charas
    double m_dScrollX = 0.1;  // 1.0 moves with the player
    double m_dScrollY = 0.1;
    int32_t m_bAutoScrollX = 0;
    int32_t m_bAutoScrollY = 0;
    cStr m_strImage;            // relative to the project folder
    double m_dBackValue1 = 0.0;  // carried unchanged for the game
    double m_dBackValue2 = 0.0;
};
