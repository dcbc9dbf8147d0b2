// cStr members and formatting helpers.
#include "base/Str.h"

#include <windows.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
const char kEmptyText[1] = "";
}

cStr FormatStrV(const char* format, va_list args)
{
    if (!format) return cStr();
    char small[512];
    va_list copy;
    // Formatting uses up the list it is given, so the measuring pass runs on a copy and args stays
    // fresh for the second pass.
    va_copy(copy, args);
    int needed = vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (needed < 0) return cStr();
    // needed leaves out the terminator: 511 characters still fit in small, while 512 take a heap
    // buffer of 513 bytes.
    if (needed < (int)sizeof(small)) return cStr(small, (size_t)needed);
    std::vector<char> big((size_t)needed + 1);
    vsnprintf(big.data(), big.size(), format, args);
    return cStr(big.data(), (size_t)needed);
}

cStr FormatStr(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    cStr result = FormatStrV(format, args);
    va_end(args);
    return result;
}

cStr& cStr::operator=(const cStr& other)
{
    if (this != &other) assign(other);
    return *this;
}

const char* cStr::Set(const char* text)
{
    // Null empties the string and comes back as null; an empty text also empties it but returns a
    // valid pointer.
    if (!text) {
        clear();
        return nullptr;
    }
    assign(text);
    return GetStr();
}

void cStr::FormatV(const char* format, va_list args)
{
    // Built into a separate string first, so arguments may point into this one.
    cStr result = FormatStrV(format, args);
    swap(result);
}

void cStr::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

const char* cStr::GetStr() const
{
    return empty() ? kEmptyText : c_str();
}

int cStr::TrimAtNull()
{
    size_t nul = find('\0');
    if (nul != npos) resize(nul);
    return (int)size();
}

cStr cStr::Mid(int start, int count) const
{
    // Trimming happens on a copy, so this string keeps whatever follows an embedded null.
    cStr text(*this);
    int length = text.TrimAtNull();
    if (start < 0) {
        if (count > 0) {
            // The part before the string uses up count: Mid(-2, 5) becomes start 0, count 3.
            count += start;
            // A negative start that consumes the whole count leaves nothing.
            if (count <= 0) return cStr();
        }
        start = 0;
    } else if (start > length) {
        return cStr();
    }
    if (count == 0) return cStr();
    // A negative count means the rest of the string. The sum is widened because start plus a count
    // near INT_MAX would overflow an int.
    if (count < 0 || (long long)start + count > length) return cStr(text.substr((size_t)start));
    return cStr(text.substr((size_t)start, (size_t)count));
}

int cStr::Find(const char* what, int from)
{
    // Shortens this string itself, so a search drops anything after an embedded null.
    int length = TrimAtNull();
    if (!what || from < 0 || from > length) return -1;
    if (!*what) return from;
    size_t at = find(what, (size_t)from);
    return at == npos ? -1 : (int)at;
}

cStr& cStr::SetInt(int value)
{
    char digits[16];
    snprintf(digits, sizeof(digits), "%d", value);
    assign(digits);
    return *this;
}

bool cStr::operator==(const cStr& other) const
{
    const char* a = GetStr();
    const char* b = other.GetStr();
    // Identical bytes are equal without asking the locale.
    if (strcmp(a, b) == 0) return true;
    // The locale's ordering can call strings with different bytes equal, so equality here does not
    // promise identical bytes.
    return lstrcmpA(a, b) == 0;
}
