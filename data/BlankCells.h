// cBlankCells<T>: n cells that read as the default record until they are written. The cells'
// address space is reserved whole and a chunk of cells is committed and built at its first
// write, so the cells never written cost neither memory, nor their construction, nor the first
// touch of their pages (on some machines that touch costs far more than building the records).
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

// Tests make the memory calls of blank cells fail: fault(bytes, commit) returning non-zero
// fails that reserve (commit 0) or commit (commit 1), as when the system has no memory left.
typedef int (*BlankCellsFault)(size_t bytes, int commit);
inline BlankCellsFault BlankCellsFaultNow = nullptr;
inline BlankCellsFault SetBlankCellsFault(BlankCellsFault fault)
{
    BlankCellsFault previous = BlankCellsFaultNow;
    BlankCellsFaultNow = fault;
    return previous;
}

template <class T>
class cBlankCells {
public:
    // Cells built together: a write builds its chunk, a read of an unbuilt chunk reads the
    // default record.
    static const size_t kChunkCells = 256;

    cBlankCells() {}
    ~cBlankCells() { Release(); }
    cBlankCells(const cBlankCells&) = delete;
    cBlankCells& operator=(const cBlankCells&) = delete;
    cBlankCells(cBlankCells&& o) noexcept { swap(o); }
    cBlankCells& operator=(cBlankCells&& o) noexcept
    {
        if (this != &o) {
            Release();
            swap(o);
        }
        return *this;
    }

    // n blank cells; 0 when the system has not the address space or the memory for the chunk
    // bits (the cells are then none).
    int Create(size_t n)
    {
        Release();
        if (!n) return 1;
        if (n > SIZE_MAX / sizeof(T) || Fails(n * sizeof(T), 0)) return 0;
        void* p = VirtualAlloc(nullptr, n * sizeof(T), MEM_RESERVE, PAGE_READWRITE);
        if (!p) return 0;
        std::vector<uint64_t> built;
        try {
            built.assign((n + kChunkCells * 64 - 1) / (kChunkCells * 64), 0);
        } catch (const std::bad_alloc&) {
            VirtualFree(p, 0, MEM_RELEASE);
            return 0;
        }
        m_pCells = static_cast<T*>(p);
        m_nSize = n;
        m_vBuilt.swap(built);
        return 1;
    }
    // No cells left. quit() is asked before each built chunk is destroyed: when it says so,
    // the cells destroyed so far read as default records again and 0 returns.
    template <class Quit>
    int Release(Quit quit)
    {
        if (!m_pCells) return 1;
        for (size_t c = 0; c < Chunks(); c++) {
            if (!IsBuilt(c)) continue;
            if (quit()) return 0;
            const size_t end = ChunkEnd(c);
            for (size_t i = c * kChunkCells; i < end; i++) m_pCells[i].~T();
            m_vBuilt[c >> 6] &= ~((uint64_t)1 << (c & 63));
        }
        VirtualFree(m_pCells, 0, MEM_RELEASE);
        m_pCells = nullptr;
        m_nSize = 0;
        m_vBuilt.clear();
        return 1;
    }
    void Release()
    {
        Release([] { return false; });
    }

    size_t size() const { return m_nSize; }
    // The cells' memory: only the cells of built chunks hold records.
    const T* Data() const { return m_pCells; }
    // The cell as it reads: the default record while its chunk is unbuilt.
    const T& Get(size_t i) const { return IsBuilt(i / kChunkCells) ? m_pCells[i] : m_Default; }
    // The cell for writing: its chunk is built first. When the system will not commit the
    // chunk, the write goes to a spare record that no cell reads and TakeFailedWrite says so.
    T& Write(size_t i)
    {
        if (Build(i / kChunkCells, 1)) return m_pCells[i];
        m_bWriteFailed = 1;
        try {
            m_Spare = m_Default;
        } catch (const std::bad_alloc&) {
        }
        return m_Spare;
    }
    // 1 when a write since the last call found no memory for its chunk (it went nowhere).
    int TakeFailedWrite()
    {
        const int failed = m_bWriteFailed;
        m_bWriteFailed = 0;
        return failed;
    }
    // Builds every chunk not built yet, side by side on `threads` threads (the caller's one
    // of them): for a write to most cells, whose first touch of fresh memory costs more than
    // the records. Each thread commits the memory of its part at once and takes whole words
    // of the chunk bits, so none shares a word. 0 when some chunk could not be built.
    int BuildAll(int threads)
    {
        const size_t words = m_vBuilt.size();
        if (threads < 1) threads = 1;
        if ((size_t)threads > words) threads = words ? (int)words : 1;
        struct cPart {
            cBlankCells* lpCells;
            size_t nFirstWord, nEndWord;
            int bFailed;
            static DWORD WINAPI Run(void* argument)
            {
                cPart* part = static_cast<cPart*>(argument);
                cBlankCells& cells = *part->lpCells;
                const size_t first = part->nFirstWord * 64, end = std::min(part->nEndWord * 64, cells.Chunks());
                if (first >= end) return 0;
                const int committed = cells.Commit(first * kChunkCells, cells.ChunkEnd(end - 1));
                for (size_t c = first; c < end; c++)
                    if (!cells.Build(c, !committed)) part->bFailed = 1;
                return 0;
            }
        };
        std::vector<cPart> parts;
        std::vector<HANDLE> handles;
        try {
            parts.resize((size_t)threads);
            handles.reserve((size_t)threads);
        } catch (const std::bad_alloc&) {
            // No room for the parts: the calling thread builds every chunk.
            cPart whole{this, 0, words, 0};
            cPart::Run(&whole);
            return !whole.bFailed;
        }
        for (int k = 0; k < threads; k++) {
            parts[(size_t)k] =
                cPart{this, words * (size_t)k / (size_t)threads, words * (size_t)(k + 1) / (size_t)threads, 0};
            if (k == 0) continue;
            // The handles have their room already: nothing can throw once a thread runs.
            HANDLE h = CreateThread(nullptr, 0, cPart::Run, &parts[(size_t)k], 0, nullptr);
            if (h)
                handles.push_back(h);
            else
                cPart::Run(&parts[(size_t)k]);
        }
        cPart::Run(&parts[0]);
        for (HANDLE h : handles) {
            WaitForSingleObject(h, INFINITE);
            CloseHandle(h);
        }
        for (const cPart& part : parts)
            if (part.bFailed) return 0;
        return 1;
    }
    // Chunks built so far, of Chunks().
    size_t BuiltChunks() const
    {
        size_t n = 0;
        for (size_t c = 0; c < Chunks(); c++) n += IsBuilt(c);
        return n;
    }
    size_t Chunks() const { return (m_nSize + kChunkCells - 1) / kChunkCells; }
    // Cells in built chunks.
    size_t BuiltCells() const
    {
        size_t n = 0;
        for (size_t c = 0; c < Chunks(); c++)
            if (IsBuilt(c)) n += ChunkEnd(c) - c * kChunkCells;
        return n;
    }
    // f(index, cell) for every cell of the built chunks, in index order: the others read as
    // the default record. With from and to, only the cells of indexes from..to-1.
    template <class F>
    void ForEachBuilt(F&& f, size_t from = 0, size_t to = (size_t)-1)
    {
        to = std::min(to, m_nSize);
        for (size_t c = from / kChunkCells; c * kChunkCells < to; c++) {
            if (!IsBuilt(c)) continue;
            const size_t end = std::min(ChunkEnd(c), to);
            for (size_t i = std::max(c * kChunkCells, from); i < end; i++) f(i, m_pCells[i]);
        }
    }
    template <class F>
    void ForEachBuilt(F&& f) const
    {
        const_cast<cBlankCells*>(this)->ForEachBuilt([&f](size_t i, T& cell) { f(i, (const T&)cell); });
    }
    void swap(cBlankCells& o) noexcept
    {
        std::swap(m_pCells, o.m_pCells);
        std::swap(m_nSize, o.m_nSize);
        m_vBuilt.swap(o.m_vBuilt);
        std::swap(m_bWriteFailed, o.m_bWriteFailed);
    }
    // The default record an unbuilt cell reads as.
    const T& Default() const { return m_Default; }
    // The bytes of the cells built so far: the unbuilt ones hold no memory.
    int64_t Bytes() const { return (int64_t)(BuiltCells() * sizeof(T)); }

private:
    static int Fails(size_t bytes, int commit) { return BlankCellsFaultNow && BlankCellsFaultNow(bytes, commit); }
    bool IsBuilt(size_t c) const { return (m_vBuilt[c >> 6] >> (c & 63)) & 1; }
    size_t ChunkEnd(size_t c) const
    {
        const size_t end = (c + 1) * kChunkCells;
        return end < m_nSize ? end : m_nSize;
    }
    // The memory of cells first..end-1; pages committed before keep what they hold.
    int Commit(size_t first, size_t end)
    {
        const size_t bytes = (end - first) * sizeof(T);
        if (Fails(bytes, 1)) return 0;
        return VirtualAlloc(m_pCells + first, bytes, MEM_COMMIT, PAGE_READWRITE) != nullptr;
    }
    // 0 when the chunk's memory cannot be committed, or a record cannot be made: the chunk
    // then stays unbuilt.
    int Build(size_t c, int commit)
    {
        if (IsBuilt(c)) return 1;
        const size_t first = c * kChunkCells, end = ChunkEnd(c);
        if (commit && !Commit(first, end)) return 0;
        size_t i = first;
        try {
            for (; i < end; i++) new (&m_pCells[i]) T();
        } catch (const std::bad_alloc&) {
            while (i > first) m_pCells[--i].~T();
            return 0;
        }
        m_vBuilt[c >> 6] |= (uint64_t)1 << (c & 63);
        return 1;
    }

    T* m_pCells = nullptr;
    size_t m_nSize = 0;
    std::vector<uint64_t> m_vBuilt;  // one bit per chunk
    int32_t m_bWriteFailed = 0;
    T m_Default;
    T m_Spare;  // takes a write whose chunk could not be built
};
