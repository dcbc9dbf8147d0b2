// World map events and their pages, with the page fields older files lack.
#include "data/WorldEvent.h"

// Keeps world map events and their pages as records whose registered fields the base class loads,
// saves and compares. The page's field list depends on the data version, while an event's is
// fixed. An event's pages are no registered field, so copying, comparing, loading and saving each
// handle them in a step of their own after the base part.
const cStr WorldCompareNames[9] = {"である", "でない", "以上", "以下", "より上",
                                   "より下", "の倍数である", "の倍数でない", ""};

// ---- cEdWorldEventPage

cEdWorldEventPage::cEdWorldEventPage()
{
    RegisterFields(kCurrentDataVersion);
    Init();
}

cEdWorldEventPage::cEdWorldEventPage(const cEdWorldEventPage& o) : cRecord(o)
{
    // Registers this object's own members after the base copy, since the field list is made of
    // member addresses.
    RegisterFields(DataVersion);
    Copy(o);
}

cEdWorldEventPage& cEdWorldEventPage::operator=(const cEdWorldEventPage& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdWorldEventPage::RegisterFields(int nVersion)
{
    ClearFields();
    AddInt(&m_nType);
    AddInt(&m_nGraphic);
    AddInt(&m_nWorldNo);
    AddInt(&m_bPassUncleared);
    AddInt(&m_bReplayable);
    AddInt(&m_nGameClear);
    AddInt(&m_nCondWorld);
    AddInt(&m_nCondVar);
    AddInt(&m_nCondValue);
    AddInt(&m_nCondCompare);
    // A version 208 page has 10 numbers, version 209 adds the score, and 758 the three variable
    // settings; both strings follow last in every version.
    if (nVersion >= 209) AddInt(&m_nCondScore);
    if (nVersion >= 758) {
        AddInt(&m_bVariation);
        AddInt(&m_nSetVar);
        AddInt(&m_nSetValue);
    }
    AddStr(&m_strWorldName);
    AddStr(&m_strStartStage);
}

void cEdWorldEventPage::Init()
{
    Clear();
    // Set after Clear, which would otherwise wipe it.
    m_nSetVar = 1;
    Validate();
}

int cEdWorldEventPage::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    // Below 209 the score is not among the fields, so it is set here; 0 asks for no score.
    if (FileVersion <= 208) m_nCondScore = 0;
    return 1;
}

int cEdWorldEventPage::Save(FILE* file)
{
    return cRecord::Save(file);
}

// ---- cEdWorldEvent

cEdWorldEvent::cEdWorldEvent()
{
    RegisterFields(kCurrentDataVersion);
    Init();
}

cEdWorldEvent::cEdWorldEvent(const cEdWorldEvent& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    Copy(o);
    m_vPage = o.m_vPage;
}

cEdWorldEvent& cEdWorldEvent::operator=(const cEdWorldEvent& o)
{
    // Nothing to copy when an event is assigned to itself.
    if (this == &o) return *this;
    cRecord::operator=(o);
    Copy(o);
    m_vPage = o.m_vPage;
    return *this;
}

bool cEdWorldEvent::operator==(const cEdWorldEvent& o) const
{
    return IsEqualRecord(*this, o) && m_vPage == o.m_vPage;
}

void cEdWorldEvent::RegisterFields(int /*nVersion*/)
{
    ClearFields();
    AddInt(&m_nX);
    AddInt(&m_nY);
    AddStr(&m_strName);
}

void cEdWorldEvent::Init()
{
    Clear();
    m_vPage.Reset(1);
}

int cEdWorldEvent::Load(FILE* file)
{
    // The fields come before the pages, in the order Save writes them. A failure returns at once
    // and can leave the event partly read.
    if (!cRecord::Load(file)) return 0;
    if (!LoadVec(m_vPage, file)) return 0;
    ValidatePages();
    return 1;
}

int cEdWorldEvent::Save(FILE* file)
{
    ValidatePages();
    return cRecord::Save(file) && SaveVec(m_vPage, file);
}

void cEdWorldEvent::ValidatePages()
{
    for (size_t i = 0; i < m_vPage.size(); i++) m_vPage[i].Validate();
}
