// Line breaks for message boxes.
#include "base/MessageWrap.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/Path.h"

namespace {
// Characters that may not start a line, and that may not end one.
const char* const kNoStartWide = "、。，．・：；？！゛゜ー…‥）〕］｝〉》」』】ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
const char* const kNoEndWide = "（〔［｛〈《「『【";
const char* const kNoStartNarrow = ")]},.!?:;%";
const char* const kNoEndNarrow = "([{";
// A line may well end after these.
const char* const kPunctuation = "、。，．！？）」』】";
// A line broken so that fewer characters than this go to the next one looks cut off.
const int kMinTail = 3;

struct cChar {
    int at;
    int size;  // 1, or 2 for a double-byte character
};

// Whether the double-byte character at p is one of the table's.
bool InWideTable(const char* table, const char* p)
{
    for (const char* t = table; t[0] && t[1]; t += 2)
        if (t[0] == p[0] && t[1] == p[1]) return true;
    return false;
}

int WideCode(const char* p)
{
    return ((unsigned char)p[0] << 8) | (unsigned char)p[1];
}

class cLine {
public:
    cLine(const std::string& text, const cTextMeasure& measure) : m_strText(text), m_vLeft(1, 0)
    {
        for (int i = 0; i < (int)text.size();) {
            const int size = IsSjisLeadByte((unsigned char)text[(size_t)i]) && i + 1 < (int)text.size() ? 2 : 1;
            m_vChars.push_back({i, size});
            m_vLeft.push_back(m_vLeft.back() + measure(text.c_str() + i, size));
            i += size;
        }
    }

    int Count() const { return (int)m_vChars.size(); }
    // Characters from to to, as wide as the sum of theirs (the boxes' text is not kerned).
    int Width(int from, int to) const { return m_vLeft[(size_t)to] - m_vLeft[(size_t)from]; }
    bool IsSpace(int i) const { return !Wide(i) && Byte(i) == ' '; }
    // How good a break before character i is: 0 none, 1 possible, 2 between words, 3 after
    // punctuation or at a space.
    int BreakLevel(int i) const
    {
        const int prev = i - 1;
        if (IsSpace(i) || IsSpace(prev)) return 3;
        if (NoStart(i) || NoEnd(prev)) return 0;
        if (!Wide(prev) && !Wide(i)) return 0;  // inside an ASCII word
        if (Wide(prev) && InWideTable(kPunctuation, Ptr(prev))) return 3;
        if (Wide(prev) != Wide(i)) return 2;  // an ASCII word begins or ends
        if (IsHiragana(prev) && !IsHiragana(i)) return 2;  // a particle, then the next word
        return 1;
    }
    std::string Text(int from, int to) const
    {
        if (from >= to) return "";
        const int begin = m_vChars[(size_t)from].at;
        const int end = to < Count() ? m_vChars[(size_t)to].at : (int)m_strText.size();
        return m_strText.substr((size_t)begin, (size_t)(end - begin));
    }

private:
    const char* Ptr(int i) const { return m_strText.c_str() + m_vChars[(size_t)i].at; }
    bool Wide(int i) const { return m_vChars[(size_t)i].size == 2; }
    char Byte(int i) const { return *Ptr(i); }
    bool NoStart(int i) const
    {
        return Wide(i) ? InWideTable(kNoStartWide, Ptr(i)) : strchr(kNoStartNarrow, Byte(i)) != nullptr;
    }
    bool NoEnd(int i) const
    {
        return Wide(i) ? InWideTable(kNoEndWide, Ptr(i)) : strchr(kNoEndNarrow, Byte(i)) != nullptr;
    }
    bool IsHiragana(int i) const
    {
        return Wide(i) && WideCode(Ptr(i)) >= WideCode("ぁ") && WideCode(Ptr(i)) <= WideCode("ん");
    }

    std::string m_strText;
    std::vector<cChar> m_vChars;
    std::vector<int> m_vLeft;  // where each character begins, and the end
};

// Where the segment from start ends: before the best break that keeps the segment within the
// limit and at least half as wide, the latest of the best; else before the latest possible
// break; else where the width runs out.
int SegmentEnd(const cLine& line, int start, int limit)
{
    int fit = start + 1;  // one character at least, however wide
    while (fit < line.Count() && line.Width(start, fit + 1) <= limit) fit++;
    if (fit >= line.Count()) return line.Count();
    int best = 0, end = fit;
    for (int i = fit; i > start && line.Width(start, i) * 2 >= limit; i--) {
        if (line.Count() - i < kMinTail) continue;
        const int level = line.BreakLevel(i);
        if (level > best) best = level, end = i;
        if (best == 3) break;
    }
    if (best) return end;
    for (int i = fit; i > start; i--)
        if (line.BreakLevel(i)) return i;
    return fit;
}

void WrapLine(const std::string& text, int limit, const cTextMeasure& measure, std::string& out)
{
    const cLine line(text, measure);
    if (line.Width(0, line.Count()) <= limit) {
        out += text;
        return;
    }
    int start = 0;
    while (start < line.Count()) {
        int end = SegmentEnd(line, start, limit);
        int last = end;
        while (last > start && line.IsSpace(last - 1)) last--;
        out += line.Text(start, last);
        while (end < line.Count() && line.IsSpace(end)) end++;
        if (end < line.Count()) out += '\n';
        start = end;
    }
}
}  // namespace

cStr WrapMessageLines(const char* text, int limit, const cTextMeasure& measure)
{
    std::string out;
    if (!text) return cStr();
    const char* p = text;
    for (;;) {
        const char* end = strchr(p, '\n');
        std::string line = end ? std::string(p, (size_t)(end - p)) : std::string(p);
        // A "\r\n" keeps its '\r' at the end of the line it ends.
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.pop_back();
        WrapLine(line, limit, measure, out);
        if (cr) out += '\r';
        if (!end) break;
        out += '\n';
        p = end + 1;
    }
    return cStr(out.c_str());
}

cStr WrapForMessageBox(const char* text)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (!text) return cStr();
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return cStr(text);
    HFONT font = CreateFontIndirectA(&metrics.lfMessageFont);
    HDC dc = GetDC(nullptr);
    if (!font || !dc) {
        if (font) DeleteObject(font);
        if (dc) ReleaseDC(nullptr, dc);
        return cStr(text);
    }
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE wide = {};
    GetTextExtentPoint32A(dc, "あ", 2, &wide);
    const cTextMeasure measure = [dc](const char* p, int bytes) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, p, bytes, &size);
        return (int)size.cx;
    };
    cStr wrapped = wide.cx > 0 ? WrapMessageLines(text, (int)wide.cx * kMessageLineChars, measure) : cStr(text);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return wrapped;
}
