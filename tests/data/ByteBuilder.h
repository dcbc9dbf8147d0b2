// Builds the expected bytes of record files: little-endian integers and stored strings.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

typedef std::vector<unsigned char> Bytes;

class cBytes {
public:
    cBytes& I8(int v) { m_Bytes.push_back((unsigned char)v); return *this; }
    cBytes& I16(int v) { return Raw(&v, 2); }
    cBytes& I32(int32_t v) { return Raw(&v, 4); }
    cBytes& I32s(std::initializer_list<int32_t> values)
    {
        for (int32_t v : values) I32(v);
        return *this;
    }
    // A stored string: uint32 length + 1, the text and its NUL (the size 1 alone when empty).
    cBytes& Str(const char* text)
    {
        size_t n = strlen(text);
        I32((int32_t)n + 1);
        if (n) Raw(text, n + 1);
        return *this;
    }
    cBytes& Append(const cBytes& other)
    {
        m_Bytes.insert(m_Bytes.end(), other.m_Bytes.begin(), other.m_Bytes.end());
        return *this;
    }
    const Bytes& Get() const { return m_Bytes; }
    operator const Bytes&() const { return m_Bytes; }

private:
    cBytes& Raw(const void* data, size_t n)
    {
        const unsigned char* p = (const unsigned char*)data;
        m_Bytes.insert(m_Bytes.end(), p, p + n);
        return *this;
    }
    Bytes m_Bytes;
};
