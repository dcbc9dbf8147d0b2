// Byte-exact fixtures of record files, written out field by field.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds the byte image of a record file in memory. Calls are chained: each one appends to a
// single growing vector and returns the builder, so the order of the calls is the order of the
// bytes. Numbers go in just as they lie in memory, low byte first on Windows, with no padding
// between them.
typedef std::vector<unsigned char> Bytes;

class cFixture {
public:
    cFixture& I8(int value)
    {
        m_Bytes.push_back((unsigned char)value);
        return *this;
    }
    // The cast keeps the low 16 bits, so -1 and 65535 both give FF FF.
    cFixture& I16(int value) { return Raw((int16_t)value); }
    cFixture& I32(int32_t value) { return Raw(value); }
    cFixture& U32(uint32_t value) { return Raw(value); }
    // A stored string: uint32 length + 1, the text and its NUL (1 alone when empty).
    cFixture& Str(const std::string& text)
    {
        // "ab" gives 03 00 00 00 61 62 00, seven bytes.
        U32((uint32_t)text.size() + 1);
        if (text.empty()) return *this;
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        return I8(0);
    }
    // uint32 n, then n bytes.
    cFixture& Flags(const std::vector<int>& flags)
    {
        U32((uint32_t)flags.size());
        for (int f : flags) I8(f);
        return *this;
    }
    cFixture& Append(const Bytes& bytes)
    {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    cFixture& Append(const cFixture& other) { return Append(other.m_Bytes); }
    const Bytes& Get() const { return m_Bytes; }
    size_t Size() const { return m_Bytes.size(); }

private:
    template <class T>
    cFixture& Raw(T value)
    {
        unsigned char b[sizeof(T)];
        memcpy(b, &value, sizeof(T));
        m_Bytes.insert(m_Bytes.end(), b, b + sizeof(T));
        return *this;
    }
    Bytes m_Bytes;
};

inline std::vector<int> Repeat(int value, int count) { return std::vector<int>((size_t)count, value); }
