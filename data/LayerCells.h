// cLayerCells<T>: the cells of a layer, held either as a vector or as blank cells (see
// cBlankCells) that read as the default record until written. A clear makes blank cells: it
// neither builds nor touches the memory of the cells nobody writes. A load or a change of size
// fills a vector, and anything that needs the cells as a vector turns blank cells into one.
#pragma once
#include <cstdint>
#include <utility>

#include "base/Vec.h"
#include "data/BlankCells.h"

template <class T>
class cLayerCells {
public:
    cLayerCells() {}
    cLayerCells(const cLayerCells&) = delete;
    cLayerCells& operator=(const cLayerCells&) = delete;
    cLayerCells(cLayerCells&& o) noexcept { swap(o); }
    cLayerCells& operator=(cLayerCells&& o) noexcept
    {
        if (this != &o) {
            Release();
            swap(o);
        }
        return *this;
    }
    explicit cLayerCells(cVec<T>&& cells) : m_vCells(std::move(cells)) {}

    size_t size() const { return m_bBlank ? m_Blank.size() : m_vCells.size(); }
    int Size() const { return (int)size(); }
    bool empty() const { return size() == 0; }
    int IsBlank() const { return m_bBlank; }
    // Chunks of blank cells built so far (0 for a vector).
    size_t BuiltChunks() const { return m_bBlank ? m_Blank.BuiltChunks() : 0; }

    // The cell as it reads (no bounds check, as a vector's []).
    const T& Get(size_t i) const { return m_bBlank ? m_Blank.Get(i) : m_vCells[i]; }
    // Blank cells build every chunk now, side by side (see cBlankCells::BuildAll); 0 when
    // some could not be built.
    int BuildAll(int threads) { return m_bBlank ? m_Blank.BuildAll(threads) : 1; }
    // The index of a cell given by its address, -1 when it is none of these cells.
    int IndexOf(const T* cell) const
    {
        const T* first = m_bBlank ? m_Blank.Data() : m_vCells.data();
        if (!cell || !first || cell < first || cell >= first + size()) return -1;
        return (int)(cell - first);
    }
    // The cell for writing: a blank cell's chunk is built first (see cBlankCells::Write).
    T& Write(size_t i) { return m_bBlank ? m_Blank.Write(i) : m_vCells[i]; }
    // The same, or null when the cell's chunk found no memory: the write would go nowhere
    // (TakeFailedWrite says so).
    T* TryWrite(size_t i)
    {
        T& cell = Write(i);
        return IndexOf(&cell) < 0 ? nullptr : &cell;
    }
    // 1 when a write since the last call found no memory for its cells.
    int TakeFailedWrite() { return m_Blank.TakeFailedWrite(); }

    // n blank cells; 0 when the system will not give the memory, and the cells stay as they were.
    int MakeBlank(size_t n)
    {
        cBlankCells<T> blank;
        if (!blank.Create(n)) return 0;
        m_vCells.Release();
        m_Blank.swap(blank);
        m_bBlank = 1;
        return 1;
    }
    void Release()
    {
        m_Blank.Release();
        m_bBlank = 0;
        m_vCells.Release();
    }
    // No cells left; a vector keeps its memory for the cells put in next. quit() is asked
    // now and then: when it says so some cells are left and 0 returns.
    template <class Quit>
    int Empty(Quit quit, size_t cellsPerQuestion)
    {
        if (m_bBlank) {
            if (!m_Blank.Release(quit)) return 0;
            m_bBlank = 0;
            return 1;
        }
        for (size_t n = 0; !m_vCells.empty(); n++) {
            if (n % cellsPerQuestion == 0 && quit()) return 0;
            m_vCells.pop_back();
        }
        return 1;
    }
    void Empty()
    {
        Empty([] { return false; }, 1);
    }

    // The cells as a vector; blank cells become one first (every cell is then built).
    cVec<T>& Vector()
    {
        if (!m_bBlank) return m_vCells;
        cVec<T> cells(m_Blank.size());
        m_Blank.ForEachBuilt([&cells](size_t i, T& cell) { cells[i] = std::move(cell); });
        m_Blank.Release();
        m_bBlank = 0;
        m_vCells = std::move(cells);
        return m_vCells;
    }

    // f(index, cell) for every cell that may differ from the default record: all of a vector,
    // the built chunks of blank cells. With from and to, only those of indexes from..to-1.
    template <class F>
    void ForEachWritten(F&& f, size_t from = 0, size_t to = (size_t)-1)
    {
        if (m_bBlank)
            m_Blank.ForEachBuilt(f, from, to);
        else
            for (size_t i = from; i < to && i < m_vCells.size(); i++) f(i, m_vCells[i]);
    }
    template <class F>
    void ForEachWritten(F&& f) const
    {
        const_cast<cLayerCells*>(this)->ForEachWritten([&f](size_t i, T& cell) { f(i, (const T&)cell); });
    }

    // The sum of measure(cell) over the cells that hold memory: every cell of a vector, the
    // built chunks of blank cells (an unbuilt cell holds none).
    template <class M>
    int64_t Sum(M&& measure) const
    {
        int64_t sum = 0;
        ForEachWritten([&](size_t, const T& cell) { sum += (int64_t)measure(cell); });
        return sum;
    }

    void swap(cLayerCells& o) noexcept
    {
        m_vCells.swap(o.m_vCells);
        m_Blank.swap(o.m_Blank);
        std::swap(m_bBlank, o.m_bBlank);
    }

private:
    cVec<T> m_vCells;
    cBlankCells<T> m_Blank;
    int32_t m_bBlank = 0;
};
