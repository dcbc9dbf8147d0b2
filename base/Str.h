// cStr: the program's Shift-JIS byte string, a std::string with the members the rest
// of the program relies on (never-null text pointer, printf-style building, NUL cuts).
#pragma once
#include <cstdarg>
#include <string>

class cStr : public std::string {
public:
    cStr() {}
    cStr(const char* text) : std::string(text ? text : "") {}
    cStr(const char* text, size_t length) : std::string(text, length) {}
    cStr(const std::string& text) : std::string(text) {}
    cStr(const cStr& other) = default;
    cStr(cStr&& other) noexcept = default;
    cStr& operator=(const cStr& other);
    cStr& operator=(cStr&& other) noexcept = default;
    cStr& operator=(const char* text) { Set(text); return *this; }

    // Assigns text; null assigns the empty string and returns null.
    const char* Set(const char* text);
    // printf-style; the result may be any length and the arguments may point into this string.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    // The text, never null: every empty string shares one empty text.
    const char* GetStr() const;
    // Cuts the string at its first NUL and returns the new length.
    int TrimAtNull();
    // The length up to the first NUL; cuts the string there as a side effect.
    int GetLength() { return TrimAtNull(); }
    // Substring by byte positions; a negative count means up to the end.
    cStr Mid(int start, int count) const;
    // The position of the first what at or after from, -1 when there is none or from lies
    // outside the text; an empty what is found at from. Cuts the string at its first NUL.
    int Find(const char* what, int from);
    cStr& SetInt(int value);

    bool operator==(const cStr& other) const;
    bool operator!=(const cStr& other) const { return !(*this == other); }
};

// printf-style formatting to a cStr of any length.
cStr FormatStr(const char* format, ...) __attribute__((format(printf, 1, 2)));
cStr FormatStrV(const char* format, va_list args);
