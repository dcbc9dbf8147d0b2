// The world map record: defaults, file form, size changes, event placement and the repair
// of maps read from damaged files.
#include "data/WorldMap.h"

#include <algorithm>
#include <utility>

#include "base/MessageBoxes.h"

// Holds the editor's world map: a grid of chip numbers, the chips they refer to, the placed events
// and an event palette. Cells lie row by row with a pitch rounded up to a power of two, so a
// cell's index is (y << shift) + x, and SetSize, RepairCells and Cell must agree on it. Load and
// Save both run FixUp, which first makes the grid consistent and then fits the start position and
// events to it. The event functions change the list in place, so pointers to events last only
// until the next change.
cEdWorldMap WorldMap;

namespace {
const int kChipCount = 10;
const int kBlockedChips = 5;  // chips 0 to 4 cannot be passed
const int kMaxWorldNo = 999;

// Stands in when the map has no chips at all, so that ChipAt can still return a reference.
const cEdWorldChip& NoChip()
{
    static const cEdWorldChip chip;
    return chip;
}
}  // namespace

// ---- cEdWorldChip

cEdWorldChip::cEdWorldChip()
{
    RegisterFields(kCurrentDataVersion);
    Init();
}

cEdWorldChip::cEdWorldChip(const cEdWorldChip& o) : cRecord(o)
{
    // The registered addresses must be those of this copy, not of the source.
    RegisterFields(DataVersion);
    Copy(o);
}

cEdWorldChip& cEdWorldChip::operator=(const cEdWorldChip& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdWorldChip::RegisterFields(int /*nVersion*/)
{
    ClearFields();
    AddInt(&m_nChipData);
    AddInt(&m_bBlocked);
    AddInt(&m_nGraphic);
    AddStr(&m_strChipData);
    AddStr(&m_strName);
}

void cEdWorldChip::Init()
{
    Clear();
    Check();
}

// ---- cEdWorldMap: construction and file form

cEdWorldMap::cEdWorldMap()
{
    RegisterFields(kCurrentDataVersion);
    SetDefaults();
}

cEdWorldMap::cEdWorldMap(const cEdWorldMap& o) : cRecord(o)
{
    // Has to come before the assignment below, which copies the field values and the lists.
    RegisterFields(DataVersion);
    *this = o;
}

cEdWorldMap& cEdWorldMap::operator=(const cEdWorldMap& o)
{
    if (this == &o) return *this;
    // The base part and Copy deal with the registered fields; the four lists are not among them
    // and follow one by one. A new list must be added here, in the comparison, in Load and in
    // Save.
    cRecord::operator=(o);
    Copy(o);
    m_vChip = o.m_vChip;
    m_vCell = o.m_vCell;
    m_vEvent = o.m_vEvent;
    m_vEventPalette = o.m_vEventPalette;
    return *this;
}

bool cEdWorldMap::operator==(const cEdWorldMap& o) const
{
    return IsEqualRecord(*this, o) && m_vChip == o.m_vChip && m_vCell == o.m_vCell &&
           m_vEvent == o.m_vEvent && m_vEventPalette == o.m_vEventPalette;
}

void cEdWorldMap::RegisterFields(int /*nVersion*/)
{
    ClearFields();
    AddInt(&m_nWidth);
    AddInt(&m_nHeight);
    AddInt(&m_nPitch);
    AddInt(&m_nPitchShift);
    AddInt(&m_nStartX);
    AddInt(&m_nStartY);
    AddInt(&m_nBackColor);
    AddInt(&m_bBackImage);
    AddStr(&m_strName);
    AddStr(&m_strBackImage);
}

void cEdWorldMap::SetDefaults()
{
    Clear();
    m_strName = "ワールド";
    m_nStartX = 9;
    m_nStartY = 7;
    m_nBackColor = 16;
    m_bBackImage = 0;
    m_vChip.Reset(kChipCount);
    for (int i = 0; i < kChipCount; i++) {
        cEdWorldChip& chip = m_vChip[(size_t)i];
        chip.m_nGraphic = i;
        // Chips 0 to 4 start blocked and 5 to 9 passable.
        chip.m_bBlocked = i < kBlockedChips;
        chip.m_strName = i < kBlockedChips ? "通行不可" : "通行可";
    }
    m_vCell.Release();  // a new map starts blank, not from the cells of the old one
    // Width 20 gives pitch 32 and shift 5, so 15 rows take 480 cells.
    SetSize(20, 15);
    m_vEvent.Release();
    m_vEventPalette.Reset(1);
    m_vEventPalette[0].m_strName = "デフォルト";
}

int cEdWorldMap::Load(FILE* file)
{
    // The lists are read in the order Save writes them. Any failure returns before FixUp, leaving
    // a partly read map that should not be used.
    if (!cRecord::Load(file)) return 0;
    if (!LoadVec(m_vChip, file)) return 0;
    if (!m_vCell.LoadRaw(file)) return 0;
    if (!LoadVec(m_vEvent, file)) return 0;
    if (!LoadVec(m_vEventPalette, file)) return 0;
    FixUp();
    return 1;
}

int cEdWorldMap::Save(FILE* file)
{
    // Saving changes the map in memory too: events outside the grid are gone afterwards, not just
    // left out of the file.
    FixUp();
    return cRecord::Save(file) && SaveVec(m_vChip, file) && m_vCell.SaveRaw(file) &&
           SaveVec(m_vEvent, file) && SaveVec(m_vEventPalette, file);
}

void cEdWorldMap::FixUp()
{
    // Must run first, because the tests below compare with the width and height it corrects.
    RepairCells();
    if (m_nStartX >= m_nWidth) m_nStartX = m_nWidth - 1;
    if (m_nStartY >= m_nHeight) m_nStartY = m_nHeight - 1;
    // A negative position from a damaged file would put the start off the map as well.
    if (m_nStartX < 0) m_nStartX = 0;
    if (m_nStartY < 0) m_nStartY = 0;
    for (size_t i = 0; i < m_vChip.size(); i++) m_vChip[i].Check();
    // The index moves on only when nothing was erased, since Erase brings the next event to the
    // same place.
    for (int i = 0; i < m_vEvent.Size();) {
        cEdWorldEvent& event = m_vEvent[(size_t)i];
        event.ValidatePages();
        // Compared unsigned, so events at negative cells leave the map too.
        if ((uint32_t)event.m_nX >= (uint32_t)m_nWidth || (uint32_t)event.m_nY >= (uint32_t)m_nHeight)
            m_vEvent.Erase(i);
        else
            i++;
    }
    for (size_t i = 0; i < m_vEventPalette.size(); i++) m_vEventPalette[i].ValidatePages();
}

// The editor addresses the cells by the map's size and pitch, so a file whose size, pitch
// or cell count disagree is brought back to one consistent grid: the size into its range,
// the pitch from the width, rows re-laid when the stored pitch differs, missing cells 0.
void cEdWorldMap::RepairCells()
{
    const int width = std::clamp<int>(m_nWidth, kMinWidth, kMaxWidth);
    const int height = std::clamp<int>(m_nHeight, kMinHeight, kMaxHeight);
    int32_t pitch = 0, shift = 0;
    CalcPitch(pitch, shift, width);
    const size_t count = (size_t)pitch * (size_t)height;
    const int oldPitch = m_nPitch;
    // Only a power of two can be a pitch this code made, and rounding up a width stays below twice
    // that width. Any other stored pitch is not used to find rows.
    const bool stridedOld = oldPitch > 0 && oldPitch <= 2 * kMaxWidth && (oldPitch & (oldPitch - 1)) == 0;
    // With old pitch 64 and new pitch 32, cell (3, 2) moves from index 131 to 67. Merely resizing
    // would leave the rows shifted against each other.
    if (stridedOld && oldPitch != pitch && !m_vCell.empty()) {
        cVec<int32_t> old;
        // Leaves the map's list empty, so the resize below fills all of it with 0 and no old value
        // remains between the copied cells.
        old.swap(m_vCell);
        m_vCell.resize(count, 0);
        // Stops at the old pitch, beyond which the next old row begins.
        const int columns = std::min(width, oldPitch);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < columns; x++) {
                size_t from = (size_t)y * (size_t)oldPitch + (size_t)x;
                // A file with too few cells ends early; what it lacks stays 0.
                if (from < old.size()) m_vCell[(size_t)y * (size_t)pitch + (size_t)x] = old[from];
            }
    } else if (m_vCell.size() != count) {
        // Here the cells keep their places: surplus ones are cut from the end and missing ones are
        // added there as 0.
        m_vCell.resize(count, 0);
    }
    m_nWidth = width;
    m_nHeight = height;
    m_nPitch = pitch;
    m_nPitchShift = shift;
}

// ---- size

void cEdWorldMap::CalcPitch(int32_t& pitch, int32_t& shift, int n)
{
    shift = 0;
    // Counts the bits of n - 1, which gives the smallest power of two not below n: 20 gives shift
    // 5 and pitch 32, 32 gives the same, and 33 gives 6 and 64. For n of 1 or less the pitch is 1.
    for (unsigned rest = n > 0 ? (unsigned)(n - 1) : 0u; rest; rest >>= 1) shift++;
    pitch = 1 << shift;
}

int cEdWorldMap::SetSize(int width, int height)
{
    // A refused size leaves the map as it was.
    if (width <= 0 || height <= 0) {
        DebugErrorBox("SetSize()で 0 を指定しました！");
        return 0;
    }
    cVec<int32_t> old;
    // Remembered before the members are overwritten, because the old cells can only be found by
    // the old pitch.
    const int oldWidth = m_nWidth, oldHeight = m_nHeight, oldPitch = m_nPitch;
    if (!m_vCell.empty()) {
        DebugErrorBox("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth,
                      m_nPitch, m_nPitchShift);
        old.swap(m_vCell);
    }
    m_nWidth = width;
    m_nHeight = height;
    CalcPitch(m_nPitch, m_nPitchShift, width);
    m_vCell.Reset(m_nPitch * height);
    // Keeps the part that both sizes share, from the top left corner. Events and the start
    // position are not touched here; FixUp adjusts them later.
    const int rows = std::min(oldHeight, height);
    const int columns = std::min(oldWidth, width);
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < columns; x++) {
            // Read by the old pitch, written by the new shift. Going from width 20 to 40, cell (3,
            // 2) moves from index 67 to 131.
            size_t from = (size_t)y * (size_t)oldPitch + (size_t)x;
            if (from < old.size()) m_vCell[((size_t)y << m_nPitchShift) + (size_t)x] = old[from];
        }
    return 1;
}

// ---- cells and chips

const int32_t* cEdWorldMap::Cell(int x, int y) const
{
    // As unsigned numbers negative positions become huge, so one test covers both sides. The
    // padding between width and pitch is refused too: x = 20 gives null on a map 20 wide, though
    // the row has 32 cells.
    if ((uint32_t)x >= (uint32_t)m_nWidth || (uint32_t)y >= (uint32_t)m_nHeight) return nullptr;
    // Keeps the shift below within the range the language defines, whatever number the field
    // holds.
    if ((uint32_t)m_nPitchShift >= 31) return nullptr;
    const size_t cell = ((size_t)y << m_nPitchShift) + (size_t)x;
    return cell < m_vCell.size() ? &m_vCell[cell] : nullptr;
}

int32_t* cEdWorldMap::Cell(int x, int y)
{
    // Shares the checks of the const version; dropping const is allowed because this object is not
    // const here.
    return const_cast<int32_t*>(static_cast<const cEdWorldMap*>(this)->Cell(x, y));
}

int cEdWorldMap::ChipIndexAt(int x, int y) const
{
    const int32_t* cell = Cell(x, y);
    if (!cell) return 0;
    // A chip number outside the list counts as 0, as does a position off the map. With an empty
    // list 0 is no valid index either, so ChipAt tests for that before calling.
    return (uint32_t)*cell < (uint32_t)m_vChip.size() ? *cell : 0;
}

const cEdWorldChip& cEdWorldMap::ChipAt(int x, int y) const
{
    if (m_vChip.empty()) return NoChip();
    return m_vChip[(size_t)ChipIndexAt(x, y)];
}

// ---- events

int cEdWorldMap::HasEvent(int x, int y) const
{
    // FindEvent changes nothing, which is why dropping const is acceptable here.
    return const_cast<cEdWorldMap*>(this)->FindEvent(x, y) != nullptr;
}

// Returns the first match in list order; the pointer leads into m_vEvent itself.
cEdWorldEvent* cEdWorldMap::FindEvent(int x, int y)
{
    for (size_t i = 0; i < m_vEvent.size(); i++)
        if (m_vEvent[i].m_nX == x && m_vEvent[i].m_nY == y) return &m_vEvent[i];
    return nullptr;
}

void cEdWorldMap::PutEvent(const cEdWorldEvent& event, int x, int y)
{
    // Copied first: the event may be one of the placed events about to be removed.
    cEdWorldEvent placed(event);
    // Clears the cell first, so that it ends up with exactly one event.
    RemoveEventsAt(x, y);
    placed.m_nX = x;
    placed.m_nY = y;
    m_vEvent.push_back(placed);
}

// Returns 1 when anything was removed, not how many events there were.
int cEdWorldMap::RemoveEventsAt(int x, int y)
{
    int removed = 0;
    for (int i = 0; i < m_vEvent.Size();) {
        if (m_vEvent[(size_t)i].m_nX == x && m_vEvent[(size_t)i].m_nY == y) {
            m_vEvent.Erase(i);
            removed = 1;
        } else {
            i++;
        }
    }
    return removed;
}

// Goes by address and not by content: a copy of a placed event removes nothing and gives 0.
int cEdWorldMap::RemoveEvent(const cEdWorldEvent* event)
{
    for (int i = 0; i < m_vEvent.Size(); i++)
        if (&m_vEvent[(size_t)i] == event) return m_vEvent.Erase(i);
    return 0;
}

// Finds the smallest free world number: with 1, 2 and 4 in use it gives 3. Numbers of the excluded
// event count as free, and those in the palette are not looked at.
int cEdWorldMap::NewPageNumber(const cEdWorldEvent* excluded) const
{
    // One element more than the highest number, so that a world number is its own index.
    bool used[kMaxWorldNo + 1] = {};
    for (size_t i = 0; i < m_vEvent.size(); i++) {
        const cEdWorldEvent& event = m_vEvent[i];
        if (&event == excluded) continue;
        for (size_t k = 0; k < event.m_vPage.size(); k++) {
            const cEdWorldEventPage& page = event.m_vPage[k];
            // The range test also keeps a damaged number from writing outside the array; road and
            // wall pages hold no number.
            if (page.m_nType == kWorldEventWorld && page.m_nWorldNo >= 1 && page.m_nWorldNo <= kMaxWorldNo)
                used[page.m_nWorldNo] = true;
        }
    }
    for (int n = 1; n <= kMaxWorldNo; n++)
        if (!used[n]) return n;
    // 0 means that all 999 are taken, and is also the value of a page without a number.
    return 0;
}

void cEdWorldMap::NumberPages(cEdWorldEvent& event, const cEdWorldEvent* excluded) const
{
    // NewPageNumber sees only placed events that are not excluded. If this event is one of them,
    // each page's new number counts as used for the next; otherwise all its world pages get the
    // same number.
    for (size_t k = 0; k < event.m_vPage.size(); k++)
        if (event.m_vPage[k].m_nType == kWorldEventWorld) event.m_vPage[k].m_nWorldNo = NewPageNumber(excluded);
}
