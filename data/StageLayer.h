// cStageLayer<T>: the cells of one stage layer, pitch x height entries, with what the undo
// history needs to hold only the cells an edit changes.
//
// The non-const operator[] and At are the write path: a cell taken through them while a step
// of the history is open is first recorded in the layer's open record, as it was before the
// edit. Reads go through a const reference (const operator[], Get, the iterators), which
// records nothing. A step records the cells taken after its push; its push also records the
// cells taken since the previous push, so that a command may take a cell, push and then write
// it. A cell held for writing past a further push is taken again after that push.
//
// Changes that are not edits (validation, inheritance from the palettes, the cell positions a
// save writes, a load) go through UnrecordedCells(), or Unrecorded() for a vector.
//
// A clear leaves blank cells (cLayerCells): the cells read as the default record until
// written, and neither their records nor their memory are made until then. The whole layer
// goes into the undo step as it is, blank or not. A change of the layer's size makes the steps
// recorded before it useless: the layer's generation changes and the history drops them.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "base/CheckedAccess.h"
#include "base/Vec.h"
#include "data/LayerCells.h"

class cEdBlock;
class cEdChara;
class cEdItem;

// The bytes a placed entry holds beyond its own size (texts, flags, conditions, flows),
// counted as the heap hands them out.
size_t EntryHeapBytes(const cEdBlock& entry);
size_t EntryHeapBytes(const cEdChara& entry);
size_t EntryHeapBytes(const cEdItem& entry);

template <class T>
size_t EntryMemoryBytes(const T& entry)
{
    return sizeof(T) + EntryHeapBytes(entry);
}

template <class T>
struct cCellRecord {
    int32_t m_nIndex;
    T m_Value;
};

// What one step of the history holds of one layer: the cells as they were before the step's
// edit, each once, or the whole layer when the edit replaced every cell (a clear). A cell
// that was empty is held by its index alone: its graphic number 0 is all that an undo puts
// back into it (the other fields of an empty cell keep what the edit gave them), so it takes
// no record and no heap.
template <class T>
struct cLayerRecord {
    cVec<cCellRecord<T>> m_vCells;  // present cells, in the order they were first taken
    cVec<int32_t> m_vBlank;         // cells that were empty
    cLayerCells<T> m_vWhole;
    int32_t m_bWhole = 0;
    uint32_t m_nGeneration = 0;  // the layer's generation when the step was pushed
    int32_t m_nCaptured = 0;     // the first cells of each list, recorded by the push itself
    int32_t m_nCapturedBlank = 0;
    int64_t m_nBytes = 0;

    static int64_t CellBytes(const T& value)
    {
        return (int64_t)(sizeof(cCellRecord<T>) - sizeof(T) + EntryMemoryBytes(value));
    }
    static int64_t BlankBytes() { return (int64_t)sizeof(int32_t); }

    void Release()
    {
        m_vCells.Release();
        m_vBlank.Release();
        m_vWhole.Release();
        m_bWhole = 0;
        m_nCaptured = 0;
        m_nCapturedBlank = 0;
        m_nBytes = 0;
    }
    void AddBlank(int32_t index)
    {
        m_vBlank.push_back(index);
        m_nBytes += BlankBytes();
    }
    void Add(int32_t index, const T& value)
    {
        if (!value.m_sGraphic) return AddBlank(index);
        m_vCells.push_back(cCellRecord<T>{index, value});
        m_nBytes += CellBytes(value);
    }
    void AddMoved(int32_t index, T&& value)
    {
        if (!value.m_sGraphic) return AddBlank(index);
        const int64_t bytes = CellBytes(value);
        m_vCells.push_back(cCellRecord<T>{index, std::move(value)});
        m_nBytes += bytes;
    }
    void SetWhole(cLayerCells<T>&& cells)
    {
        m_vCells.Release();
        m_vBlank.Release();
        m_nCaptured = 0;
        m_nCapturedBlank = 0;
        m_vWhole = std::move(cells);
        m_bWhole = 1;
        m_nBytes = m_vWhole.Sum([](const T& cell) { return EntryMemoryBytes(cell); });
    }
};

template <class T>
class cStageLayer {
public:
    // Reads by index, so that blank cells read as the default record.
    class const_iterator {
    public:
        const_iterator(const cLayerCells<T>* cells, size_t i) : m_pCells(cells), m_nIndex(i) {}
        const T& operator*() const { return m_pCells->Get(m_nIndex); }
        const T* operator->() const { return &m_pCells->Get(m_nIndex); }
        const_iterator& operator++()
        {
            m_nIndex++;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_nIndex == o.m_nIndex; }
        bool operator!=(const const_iterator& o) const { return m_nIndex != o.m_nIndex; }

    private:
        const cLayerCells<T>* m_pCells;
        size_t m_nIndex;
    };

    cStageLayer() {}
    cStageLayer(const cStageLayer&) = delete;
    cStageLayer& operator=(const cStageLayer&) = delete;

    // ---- reads
    size_t size() const { return m_Cells.size(); }
    int Size() const { return m_Cells.Size(); }
    bool empty() const { return m_Cells.empty(); }
    const T& operator[](size_t i) const { return m_Cells.Get(i); }
    const T& Get(size_t i) const { return m_Cells.Get(i); }
    // Out of range logs and ends the program as a vector's At does.
    const T& At(int index) const
    {
        if (index >= 0 && index < Size()) return m_Cells.Get((size_t)index);
        ReportBadIndex('V', index, Size(), (int)sizeof(T), FailDestroy);
        return empty() ? DefaultElement<T>() : m_Cells.Get(0);
    }
    const_iterator begin() const { return const_iterator(&m_Cells, 0); }
    const_iterator end() const { return const_iterator(&m_Cells, m_Cells.size()); }
    int IsBlank() const { return m_Cells.IsBlank(); }
    const cLayerCells<T>& Cells() const { return m_Cells; }

    // ---- the write path
    T& operator[](size_t i)
    {
        if (m_bWatched) Take(i);
        return m_Cells.Write(i);
    }
    T& At(int index)
    {
        if (index >= 0 && index < Size()) {
            if (m_bWatched) Take((size_t)index);
            return m_Cells.Write((size_t)index);
        }
        ReportBadIndex('V', index, Size(), (int)sizeof(T), FailDestroy);
        return empty() ? DefaultElement<T>() : m_Cells.Write(0);
    }
    // The cell for writing as operator[] takes it, or null when its chunk found no memory:
    // the write would go nowhere, and TakeFailedWrite says so.
    T* TryWrite(size_t i)
    {
        T& cell = (*this)[i];
        return m_Cells.IndexOf(&cell) < 0 ? nullptr : &cell;
    }

    // ---- the whole layer
    // n blank cells: a clear when the count stays (recorded whole), else a change of size.
    // 0 when the system has not the memory: the layer stays as it was.
    [[nodiscard]] int Reset(int n)
    {
        cLayerCells<T> blank;
        if (!blank.MakeBlank(n > 0 ? (size_t)n : 0)) return 0;
        Reset(std::move(blank));
        return 1;
    }
    // The same with cells made beforehand (a clear of several layers makes all of them first).
    void Reset(cLayerCells<T>&& cells)
    {
        if (cells.size() == size())
            Replace(std::move(cells));
        else
            Rebuild().swap(cells);
    }
    void Release() { Rebuild().Release(); }
    // Empties the layer; a vector keeps its memory for the cells the next load or size puts
    // in: memory the process already holds costs far less to fill than fresh memory.
    void Empty()
    {
        Rebuild().Empty();
    }
    // The cells for a change of size, to be rebuilt at will; the steps recorded so far no
    // longer apply.
    cLayerCells<T>& Rebuild()
    {
        m_nGeneration++;
        StopStep();
        ResetMarks();
        return m_Cells;
    }
    // The cells, for changes of the same size that are not edits.
    cLayerCells<T>& UnrecordedCells() { return m_Cells; }
    // 1 when a write since the last call found no memory for its cells (it went nowhere).
    int TakeFailedWrite() { return m_Cells.TakeFailedWrite(); }
    // The same as a vector: blank cells are built into one first.
    cVec<T>& Unrecorded() { return m_Cells.Vector(); }

    // ---- the history's side
    uint32_t Generation() const { return m_nGeneration; }
    int Watched() const { return m_bWatched; }
    // With watch on, the layer notes the cells taken for writing.
    void Watch(int on)
    {
        StopStep();
        ResetMarks();
        m_bWatched = on;
    }
    // A push: the cells taken since the previous push are recorded at once, then every cell
    // taken is recorded before its first write.
    void StartStep()
    {
        m_Open.Release();
        m_Open.m_nGeneration = m_nGeneration;
        m_bOpen = 1;
        if (!m_bWatched) return;
        // Cells recorded by the previous push and not taken since are done with.
        for (size_t k = 0; k < m_nCapturedMarks; k++) Unmark(m_vMarked[k]);
        m_vMarked.erase(m_vMarked.begin(), m_vMarked.begin() + (ptrdiff_t)m_nCapturedMarks);
        m_nCapturedMarks = m_vMarked.size();
        for (int32_t i : m_vMarked) m_Open.Add(i, m_Cells.Get((size_t)i));
        m_Open.m_nCaptured = m_Open.m_vCells.Size();
        m_Open.m_nCapturedBlank = m_Open.m_vBlank.Size();
    }
    // Closes the open step and hands what it recorded over; the cells its push recorded and
    // nothing changed since are left out.
    void EndStep(cLayerRecord<T>& out)
    {
        out.Release();
        out.m_nGeneration = m_Open.m_nGeneration;
        if (!m_bOpen) return;
        m_bOpen = 0;
        cLayerRecord<T>& r = m_Open;
        if (!r.m_bWhole && r.m_nCaptured) {
            size_t kept = 0;
            for (size_t k = 0; k < r.m_vCells.size(); k++) {
                cCellRecord<T>& c = r.m_vCells[k];
                const bool unchanged = k < (size_t)r.m_nCaptured && c.m_nIndex >= 0 &&
                                       (size_t)c.m_nIndex < size() && c.m_Value == m_Cells.Get((size_t)c.m_nIndex);
                if (unchanged) {
                    r.m_nBytes -= r.CellBytes(c.m_Value);
                    continue;
                }
                if (kept != k) r.m_vCells[kept] = std::move(c);
                kept++;
            }
            while (r.m_vCells.size() > kept) r.m_vCells.pop_back();
        }
        if (!r.m_bWhole && r.m_nCapturedBlank) {
            size_t kept = 0;
            for (size_t k = 0; k < r.m_vBlank.size(); k++) {
                const int32_t i = r.m_vBlank[k];
                const bool unchanged = k < (size_t)r.m_nCapturedBlank && i >= 0 && (size_t)i < size() &&
                                       !m_Cells.Get((size_t)i).m_sGraphic;
                if (unchanged) {
                    r.m_nBytes -= r.BlankBytes();
                    continue;
                }
                r.m_vBlank[kept++] = i;
            }
            r.m_vBlank.resize(kept);
        }
        r.m_nCaptured = 0;
        r.m_nCapturedBlank = 0;
        out = std::move(r);
        r.Release();
    }
    // Closes the open step without keeping anything.
    void StopStep()
    {
        m_bOpen = 0;
        m_Open.Release();
    }
    // Forgets which cells were taken: after an undo or a redo, and when the watch changes.
    void ResetMarks()
    {
        for (int32_t i : m_vMarked) Unmark(i);
        m_vMarked.clear();
        m_nCapturedMarks = 0;
    }
    // The bytes the open step holds.
    int64_t OpenBytes() const { return m_bOpen ? m_Open.m_nBytes : 0; }
    // Exchanges the cells with a whole layer of the same size, recording nothing.
    int SwapCells(cLayerCells<T>& cells)
    {
        if (cells.size() != size()) return 0;
        m_Cells.swap(cells);
        return 1;
    }

private:
    void Take(size_t i)
    {
        if (i >= size()) return;
        const size_t word = i >> 6;
        if (word >= m_vMarks.size()) m_vMarks.resize((size() + 63) >> 6, 0);
        const uint64_t bit = (uint64_t)1 << (i & 63);
        if (m_vMarks[word] & bit) return;
        m_vMarks[word] |= bit;
        m_vMarked.push_back((int32_t)i);
        if (m_bOpen && !m_Open.m_bWhole) m_Open.Add((int32_t)i, m_Cells.Get(i));
    }
    void Unmark(int32_t i)
    {
        const size_t word = (size_t)i >> 6;
        if (word < m_vMarks.size()) m_vMarks[word] &= ~((uint64_t)1 << (i & 63));
    }
    // Every cell changes at once: the open step keeps the whole layer as it was at its push.
    void Replace(cLayerCells<T>&& cells)
    {
        if (m_bOpen && !m_Open.m_bWhole) {
            cLayerCells<T> old;
            old.swap(m_Cells);
            for (cCellRecord<T>& c : m_Open.m_vCells)
                if (c.m_nIndex >= 0 && (size_t)c.m_nIndex < old.size())
                    old.Write((size_t)c.m_nIndex) = std::move(c.m_Value);
            // A cell that reads empty stays as it is: blank cells build no memory for it.
            for (int32_t i : m_Open.m_vBlank)
                if (i >= 0 && (size_t)i < old.size() && old.Get((size_t)i).m_sGraphic)
                    old.Write((size_t)i).m_sGraphic = 0;
            m_Open.SetWhole(std::move(old));
        }
        m_Cells.swap(cells);
        ResetMarks();
    }

    cLayerCells<T> m_Cells;
    int32_t m_bWatched = 0;
    int32_t m_bOpen = 0;
    uint32_t m_nGeneration = 0;
    cLayerRecord<T> m_Open;
    std::vector<uint64_t> m_vMarks;   // one bit per cell: taken since the marks were reset
    std::vector<int32_t> m_vMarked;   // the cells marked, the push's own first
    size_t m_nCapturedMarks = 0;
};
