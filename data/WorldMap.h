// The world map ("data\WorldMap.dat"): a grid of map chips linking the stages, with the
// events placed on it and the event palette the editor copies them from.
#pragma once
#include <cstdint>

#include "base/Record.h"
#include "data/WorldEvent.h"

// One chip definition; a cell's value indexes the chip list.
class cEdWorldChip : public cRecord {
public:
    cEdWorldChip();
    cEdWorldChip(const cEdWorldChip& o);
    cEdWorldChip& operator=(const cEdWorldChip& o);
    bool operator==(const cEdWorldChip& o) const { return IsEqualRecord(*this, o) == 1; }

    void RegisterFields(int nVersion) override;
    void Init();
    // Chips need no correction; kept as the one place a chip is checked.
    void Check() {}

    int32_t m_nChipData = 0;  // carried unchanged; no editor meaning
    int32_t m_bBlocked = 0;   // the chip cannot be passed
    int32_t m_nGraphic = 0;   // cell of the chip sheet, five cells a row
    cStr m_strChipData;
    cStr m_strName;
};

class cEdWorldMap : public cRecord {
public:
    static const int kMinWidth = 20;
    static const int kMaxWidth = 200;
    static const int kMinHeight = 15;
    static const int kMaxHeight = 150;

    cEdWorldMap();
    cEdWorldMap(const cEdWorldMap& o);
    cEdWorldMap& operator=(const cEdWorldMap& o);
    bool operator==(const cEdWorldMap& o) const;

    void RegisterFields(int nVersion) override;
    int Load(FILE* file) override;
    int Save(FILE* file) override;

    void SetDefaults();
    // Brings the cell grid to the map's size, the initial position and the placed events
    // onto the map.
    void FixUp();
    // 1, or 0 for a zero size (nothing changes). The top-left min(old, new) cells stay.
    int SetSize(int width, int height);
    static void CalcPitch(int32_t& pitch, int32_t& shift, int n);

    int32_t* GetCells() { return m_vCell.data(); }
    // Cell (x, y), or null off the map or past the cells held (a grid of another size).
    int32_t* Cell(int x, int y);
    const int32_t* Cell(int x, int y) const;
    // The chip a cell shows: chip 0 for a value past the chip list or a cell off the map.
    int ChipIndexAt(int x, int y) const;
    const cEdWorldChip& ChipAt(int x, int y) const;

    int HasEvent(int x, int y) const;
    cEdWorldEvent* FindEvent(int x, int y);
    // Replaces whatever stands at (x, y) by a copy of event placed there.
    void PutEvent(const cEdWorldEvent& event, int x, int y);
    int RemoveEventsAt(int x, int y);
    // Removes the placed event that is this very object; 1 when found.
    int RemoveEvent(const cEdWorldEvent* event);
    // The smallest world number 1..999 no world page of a placed event but excluded uses;
    // 0 when all are taken.
    int NewPageNumber(const cEdWorldEvent* excluded) const;
    void NumberPages(cEdWorldEvent& event, const cEdWorldEvent* excluded) const;

    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nPitch = 0;
    int32_t m_nPitchShift = 0;
    cVec<cEdWorldChip> m_vChip;
    cVec<int32_t> m_vCell;  // cell (x, y) is (y << m_nPitchShift) + x
    cVec<cEdWorldEvent> m_vEvent;
    cVec<cEdWorldEvent> m_vEventPalette;
    int32_t m_nStartX = 0;
    int32_t m_nStartY = 0;
    int32_t m_nBackColor = 0;
    int32_t m_bBackImage = 0;
    cStr m_strName;
    cStr m_strBackImage;

private:
    void RepairCells();
};

extern cEdWorldMap WorldMap;
