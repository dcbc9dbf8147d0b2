// An event of the world map (cEdWorldEvent) and its pages (cEdWorldEventPage). An event of
// type world starts a stage; its conditions decide when it is shown.
#pragma once
#include <cstdint>

#include "base/Record.h"

// Event types of a page.
enum eWorldEventType { kWorldEventWorld = 0, kWorldEventRoad = 1, kWorldEventWall = 2 };

class cEdWorldEventPage : public cRecord {
public:
    cEdWorldEventPage();
    cEdWorldEventPage(const cEdWorldEventPage& o);
    cEdWorldEventPage& operator=(const cEdWorldEventPage& o);
    bool operator==(const cEdWorldEventPage& o) const { return IsEqualRecord(*this, o) == 1; }

    void RegisterFields(int nVersion) override;
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    void Init();
    // Pages need no correction; kept as the one place a page is checked.
    void Validate() {}

    int32_t m_nType = 0;           // eWorldEventType
    int32_t m_nGraphic = 0;        // row of the world event sheet
    int32_t m_nWorldNo = 0;        // 0: no number (cleared from the start)
    int32_t m_bPassUncleared = 0;
    int32_t m_bReplayable = 0;
    int32_t m_nGameClear = 0;      // 0 nothing, 1 second round, 2 back to the title
    int32_t m_nCondWorld = 0;      // shown once this world number is cleared; 0 always
    int32_t m_nCondVar = 0;        // common variable compared; 0 no variable condition
    int32_t m_nCondValue = 0;
    int32_t m_nCondCompare = 0;    // WorldCompareNames
    int32_t m_nCondScore = 0;      // shown from this total score on
    int32_t m_bVariation = 0;      // a common variable is set before the world starts
    int32_t m_nSetVar = 0;
    int32_t m_nSetValue = 0;
    cStr m_strWorldName;
    cStr m_strStartStage;
};

class cEdWorldEvent : public cRecord {
public:
    cEdWorldEvent();
    cEdWorldEvent(const cEdWorldEvent& o);
    cEdWorldEvent& operator=(const cEdWorldEvent& o);
    bool operator==(const cEdWorldEvent& o) const;

    void RegisterFields(int nVersion) override;
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    // Base clear and one default page.
    void Init();
    void ValidatePages();

    int32_t m_nX = 0;  // cell on the map; meaningless in the event palette
    int32_t m_nY = 0;
    cStr m_strName;
    cVec<cEdWorldEventPage> m_vPage;
};

// The comparisons of a page's variable condition: 8 texts and an empty end string.
extern const cStr WorldCompareNames[9];
