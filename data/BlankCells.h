// cBlankCells<T>: n cells that read as the default record until they are written. The memory
// comes zeroed and untouched from the system and a chunk of cells is built at its first write,
// so the cells never written cost neither their construction nor the first touch of their
// pages (on some machines that touch costs far more than building the records).
#pragma once
#include <windows.h>

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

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

    // n blank cells; 0 when the system has not the memory (the cells are then none).
    int Create(size_t n)
    {
        Release();
        if (!n) return 1;
        void* p = VirtualAlloc(nullptr, n * sizeof(T), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!p) return 0;
        m_pCells = static_cast<T*>(p);
        m_nSize = n;
        m_vBuilt.assign((Chunks() + 63) >> 6, 0);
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
    // The cell for writing: its chunk is built first.
    T& Write(size_t i)
    {
        Build(i / kChunkCells);
        return m_pCells[i];
    }
    // Builds every chunk not built yet, side by side on `threads` threads (the caller's one
    // of them): for a write to most cells, whose first touch of fresh memory costs more than
    // the records. Each thread takes whole words of the chunk bits, so none shares a word.
    void BuildAll(int threads)
    {
        const size_t words = m_vBuilt.size();
        if (threads < 1) threads = 1;
        if ((size_t)threads > words) threads = words ? (int)words : 1;
        struct cPart {
            cBlankCells* lpCells;
            size_t nFirstWord, nEndWord;
            static DWORD WINAPI Run(void* argument)
            {
                cPart* part = static_cast<cPart*>(argument);
                for (size_t c = part->nFirstWord * 64; c < part->nEndWord * 64 && c < part->lpCells->Chunks(); c++)
                    part->lpCells->Build(c);
                return 0;
            }
        };
        std::vector<cPart> parts((size_t)threads);
        std::vector<HANDLE> handles;
        for (int k = 0; k < threads; k++) {
            parts[(size_t)k] = cPart{this, words * (size_t)k / (size_t)threads, words * (size_t)(k + 1) / (size_t)threads};
            if (k == 0) continue;
            HANDLE h = CreateThread(nullptr, 0, cPart::Run, &parts[(size_t)k], 0, nullptr);
            if (h)
                handles.push_back(h);
            else
                cPart::Run(&parts[(size_t)k]);
        }
        cPart::Run(&parts[0]);
        if (!handles.empty()) WaitForMultipleObjects((DWORD)handles.size(), handles.data(), TRUE, INFINITE);
        for (HANDLE h : handles) CloseHandle(h);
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
    // the default record.
    template <class F>
    void ForEachBuilt(F&& f)
    {
        for (size_t c = 0; c < Chunks(); c++) {
            if (!IsBuilt(c)) continue;
            const size_t end = ChunkEnd(c);
            for (size_t i = c * kChunkCells; i < end; i++) f(i, m_pCells[i]);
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
    }
    // The default record an unbuilt cell reads as.
    const T& Default() const { return m_Default; }
    // The bytes the cells take once built: the default record holds nothing on the heap.
    int64_t Bytes() const { return (int64_t)(m_nSize * sizeof(T)); }

private:
    bool IsBuilt(size_t c) const { return (m_vBuilt[c >> 6] >> (c & 63)) & 1; }
    size_t ChunkEnd(size_t c) const
    {
        const size_t end = (c + 1) * kChunkCells;
        return end < m_nSize ? end : m_nSize;
    }
    void Build(size_t c)
    {
        if (IsBuilt(c)) return;
        const size_t end = ChunkEnd(c);
        for (size_t i = c * kChunkCells; i < end; i++) new (&m_pCells[i]) T();
        m_vBuilt[c >> 6] |= (uint64_t)1 << (c & 63);
    }

    T* m_pCells = nullptr;
    size_t m_nSize = 0;
    std::vector<uint64_t> m_vBuilt;  // one bit per chunk
    T m_Default;
};
