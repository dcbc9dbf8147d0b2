// Removal rules and background layers of a stage, with the layouts of older files.
#include "data/EdStageParts.h"

// ---- cEdStageIntSet

cEdStageIntSet::cEdStageIntSet()
{
    RegisterFields(kCurrentDataVersion);
}

cEdStageIntSet::cEdStageIntSet(const cEdStageIntSet& o) : cRecord(o)
{
    // Fields are registered by the address of a member, so the copy registers its own members
    // before Copy brings the values over.
    RegisterFields(DataVersion);
    Copy(o);
}

cEdStageIntSet& cEdStageIntSet::operator=(const cEdStageIntSet& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdStageIntSet::RegisterFields(int nVersion)
{
    ClearFields();
    AddInt(&m_bLeft);
    // A rule from a file below 125 is five ints, one flag and four distances; from 125 on it is
    // eight. The three later flags stand between m_bLeft and the distances, so their place here is
    // part of the format.
    if (nVersion >= 125) {
        AddInt(&m_bRight);
        AddInt(&m_bTop);
        AddInt(&m_bBottom);
    }
    AddInt(&m_nLeft);
    AddInt(&m_nRight);
    AddInt(&m_nTop);
    AddInt(&m_nBottom);
}

void cEdStageIntSet::Set(int left, int right, int top, int bottom, int nLeft, int nRight, int nTop, int nBottom)
{
    m_bLeft = left;
    m_bRight = right;
    m_bTop = top;
    m_bBottom = bottom;
    m_nLeft = nLeft;
    m_nRight = nRight;
    m_nTop = nTop;
    m_nBottom = nBottom;
}

// ---- cEdStageBack

cEdStageBack::cEdStageBack()
{
    RegisterFields(kCurrentDataVersion);
    Init();
}

cEdStageBack::cEdStageBack(const cEdStageBack& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    Copy(o);
}

cEdStageBack& cEdStageBack::operator=(const cEdStageBack& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

// Version 61 turned the scroll factors into doubles and stored two values that 62 replaced;
// the dropped values are read onto the throw-away field.
void cEdStageBack::RegisterFields(int nVersion)
{
    // Version 60 reads three ints, two dropped ints and the image name. Version 61 reads the same
    // three ints, two doubles, two flags, two dropped ints and the name. Version 62 puts
    // m_bShowAtStart first and has two doubles where 61 had the dropped ints.
    ClearFields();
    if (nVersion >= 62) AddInt(&m_bShowAtStart);
    AddInt(&m_bUseColor);
    AddInt(&m_nColor);
    AddInt(&m_bFront);
    if (nVersion >= 61) {
        AddDouble(&m_dScrollX);
        AddDouble(&m_dScrollY);
        AddInt(&m_bAutoScrollX);
        AddInt(&m_bAutoScrollY);
    } else {
        // Both reads land on the same field, the second over the first. They are there to move the
        // file position on to what follows.
        AddInt(&ObsoleteInt);
        AddInt(&ObsoleteInt);
    }
    if (nVersion >= 62) {
        AddDouble(&m_dBackValue1);
        AddDouble(&m_dBackValue2);
    } else if (nVersion == 61) {
        AddInt(&ObsoleteInt);
        AddInt(&ObsoleteInt);
    }
    AddStr(&m_strImage);
}

void cEdStageBack::Init()
{
    Clear();
    m_bShowAtStart = 1;
    m_bUseColor = 0;
    m_nColor = 16;
    m_bFront = 0;
    m_dScrollX = 0.1;
    m_dScrollY = 0.1;
}
