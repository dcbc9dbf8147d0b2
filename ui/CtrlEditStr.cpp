// The string edit: reading within the size limit, wrapping overlong lines into the next one,
// and refusing changes that would leave the layout.
#include "ui/CtrlEditStr.h"

#include <vector>

#include "ui/Dlg.h"
#include "ui/EditSel.h"
#include "ui/WndHelpers.h"

int ReadAsyncKeyState(int virtualKey)
{
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

KeyStateReader ReadKeyState = ReadAsyncKeyState;

static const int kDefaultMaxLen = 4096;
static const int kDefaultLineLen = 1024;
static const int kDefaultLines = 32;

// The byte where the last character of text begins; -1 for the empty text.
static int LastCharStart(const cStr& text)
{
    int last = -1;
    for (int i = 0; i < (int)text.size();) {
        last = i;
        i += IsMbcsChar(text.c_str() + i) ? 2 : 1;
    }
    return last;
}

// A read through a byte limit may end inside a double-byte character; its lead byte alone
// would become a different character, so it goes.
static void DropSplitChar(cStr& text)
{
    int last = LastCharStart(text);
    if (last >= 0 && last == (int)text.size() - 1 &&
        IsDBCSLeadByteEx(932, (BYTE)text[(size_t)last]))
        text.resize((size_t)last);
}

// Removes the last whole character; the bytes removed.
static int DropLastChar(cStr& text)
{
    int last = LastCharStart(text);
    if (last < 0) return 0;
    int removed = (int)text.size() - last;
    text.resize((size_t)last);
    return removed;
}

static int CountLines(const cStr& text)
{
    if (text.empty()) return 0;
    int lines = 1;
    for (char c : text) lines += (c == '\n');
    return lines;
}

// The first lines of text, without the break after the last of them.
static void KeepLines(cStr& text, int lines)
{
    int from = 0;
    for (int i = 0; i < lines; i++) {
        int at = text.Find("\r", from);
        if (at < 0) return;
        if (i == lines - 1) {
            text.resize((size_t)at);
            return;
        }
        from = at + 2;
    }
}

static void ReadItem(HWND owner, int id, cStr& out, int limit)
{
    GetDlgItemString(owner, id, out, limit);
    DropSplitChar(out);
}

// Where a replacement may begin or end in text: before a character, never inside a
// double-byte character nor between "\r" and "\n".
static std::vector<char> CutPoints(const cStr& text)
{
    std::vector<char> cut(text.size() + 1, 0);
    for (size_t i = 0; i < text.size();) {
        cut[i] = 1;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            i += 2;
        else
            i += IsMbcsChar(text.c_str() + i) ? 2 : 1;
    }
    cut[text.size()] = 1;
    return cut;
}

// Makes the item, which holds held, show text by replacing only the part between their
// common start and their common end: the item lays out and redraws that part alone, so a
// keystroke costs the same however long the text is. 0 when nothing differs.
static int ReplaceChanged(HWND edit, const cStr& held, const cStr& text)
{
    const std::vector<char> heldCut = CutPoints(held), textCut = CutPoints(text);
    size_t head = 0;
    const size_t shorter = held.size() < text.size() ? held.size() : text.size();
    while (head < shorter && held[head] == text[head]) head++;
    while (head > 0 && !(heldCut[head] && textCut[head])) head--;
    if (head == held.size() && head == text.size()) return 0;
    size_t tail = 0;
    while (tail < shorter - head && held[held.size() - 1 - tail] == text[text.size() - 1 - tail])
        tail++;
    while (tail > 0 && !(heldCut[held.size() - tail] && textCut[text.size() - tail])) tail--;
    SetEditSelBytes(edit, (int)head, (int)(held.size() - tail));
    const cStr middle = text.substr(head, text.size() - tail - head);
    SendMessageA(edit, EM_REPLACESEL, FALSE, (LPARAM)middle.GetStr());
    return 1;
}

int cCtrlEditStr::Length(const char* text) const
{
    if (m_bMbcs) return CountChars(text);
    int bytes = 0;
    while (text[bytes]) bytes++;
    return bytes;
}

void cCtrlEditStr::Attach(cDlg* dialog, const cDescEditStr* desc)
{
    m_nEditKind = EditKindString;
    cCtrl::Attach(dialog, desc->m_nId);
    m_lpStr = desc->m_lpStr;
    m_nMaxLen = desc->m_nMaxLen ? desc->m_nMaxLen : kDefaultMaxLen;
    m_nLineLen = desc->m_nLineLen ? desc->m_nLineLen : kDefaultLineLen;
    m_nLines = desc->m_nLines ? desc->m_nLines : kDefaultLines;
    m_bMbcs = desc->m_bMbcs;
    for (int i = 0; i < 4; i++) m_nSpare[i] = desc->m_nSpare[i];
    m_bSetting = 0;
    ShowStored(*m_lpStr);
}

// A stored text is shown as it is, even one that does not fit the layout: only typing, or a
// text the program sets with SetString, is laid out.
void cCtrlEditStr::ShowStored(const cStr& text)
{
    m_bBusy = 1;
    SetDlgItemString(m_hOwner, m_nId, text);
    m_bBusy = 0;
    m_strShown = text;
    ReadItem(m_hOwner, m_nId, m_strShownRead, ReadLimit());
    m_bShownKept = 1;
    // A refused change returns to what the item holds now, never to an older text.
    m_strPrev = m_strShownRead;
}

void cCtrlEditStr::DataToCtrl()
{
    ShowStored(*m_lpStr);
}

void cCtrlEditStr::CtrlToData()
{
    GetStoreText(*m_lpStr);
}

void cCtrlEditStr::GetStoreText(cStr& out) const
{
    ReadItem(m_hOwner, m_nId, out, ReadLimit());
    // Left as it was shown, the stored text goes back byte for byte, also a part that the
    // item or the size limit would not have given back.
    if (m_bShownKept && out == m_strShownRead) out = m_strShown;
}

void cCtrlEditStr::GetString(cStr& out) const
{
    ReadItem(m_hOwner, m_nId, out, ReadLimit());
}

void cCtrlEditStr::SetString(const cStr& text)
{
    // The item's own change notification must not judge the new text against the old one.
    m_bShownKept = 0;
    m_strPrev = text;
    m_bBusy = 1;
    SetDlgItemString(m_hOwner, m_nId, text);
    m_bBusy = 0;
    m_bSetting = 1;
    OnChange();
    m_bSetting = 0;
}

// Backspace has just joined a line to a full line above it.
int cCtrlEditStr::RefusesJoin(const cStr& text, int start, int end) const
{
    if (!ReadKeyState(VK_BACK) || start != end) return 0;
    if (m_strPrev.size() != text.size() + 2 || CountLines(text) >= CountLines(m_strPrev)) return 0;
    cStr above = m_strPrev.substr(0, (size_t)(end < 0 ? 0 : end));
    size_t lineStart = above.rfind("\r\n");
    if (lineStart != cStr::npos) above.erase(0, lineStart + 2);
    return Length(above.GetStr()) >= m_nLineLen;
}

// Each overlong line gives its excess to the start of the next line, which then wraps in
// turn; the caret moves with the text in front of it.
void cCtrlEditStr::Wrap(cStr& text, int& start, int& end) const
{
    int p = 0;
    for (int visit = 0; visit < m_nLines; visit++) {
        int lineEnd = text.Find("\r", p);
        if (lineEnd < 0) lineEnd = (int)text.size();
        cStr line = text.substr((size_t)p, (size_t)(lineEnd - p));
        if (Length(line.GetStr()) > m_nLineLen) {
            // Whole characters come off until the line fits, however long a paste made it.
            int moved = 0;
            while (Length(line.GetStr()) > m_nLineLen && !line.empty()) moved += DropLastChar(line);
            int at = lineEnd - moved;
            text.insert((size_t)at, "\r\n");
            if (at <= start) start += 2;
            if (at <= end) end += 2;
            int oldBreak = text.Find("\r", at + 2);
            if (oldBreak >= 0) text.erase((size_t)oldBreak, 2);
        }
        int next = text.Find("\r", p);
        if (next < 0) break;
        p = next + 2;
    }
}

void cCtrlEditStr::OnChange()
{
    if (m_bBusy) return;
    m_bBusy = 1;
    cStr text;
    ReadItem(m_hOwner, m_nId, text, ReadLimit());
    const cStr held = text;
    int start = 0, end = 0;
    GetEditSelBytes(m_hWnd, &start, &end);
    m_nSelStart = start;
    m_nSelEnd = end;

    int setSel = !m_bSetting;
    if (RefusesJoin(text, start, end)) {
        text = m_strPrev;
    } else {
        Wrap(text, start, end);
        if (CountLines(text) > m_nLines) {
            if (m_bSetting) {
                // A text from the program keeps what fits: its first lines.
                KeepLines(text, m_nLines);
                setSel = 0;
            } else {
                text = m_strPrev;
                start = m_nSelStart;
                end = m_nSelEnd;
            }
        }
        // The caret never rests between "\r" and "\n".
        if (start >= 0 && start < (int)text.size() && text[(size_t)start] == '\n') start++;
        if (end >= 0 && end < (int)text.size() && text[(size_t)end] == '\n') end++;
        if (start > (int)text.size()) start = (int)text.size();
        if (end > (int)text.size()) end = (int)text.size();
    }
    // Only what changed goes back into the item; a keystroke that needs no wrap leaves the
    // item and its caret as they are.
    // A read that may have been cut at the size limit leaves no trustworthy common end: the
    // whole text goes back, as the limit asks.
    const int limit = ReadLimit() < kItemTextSize ? ReadLimit() : kItemTextSize;
    int replaced = 1;
    if ((int)held.size() + 2 >= limit)
        SetDlgItemString(m_hOwner, m_nId, text);
    else
        replaced = ReplaceChanged(m_hWnd, held, text);
    if (setSel && (replaced || start != m_nSelStart || end != m_nSelEnd))
        SetEditSelBytes(m_hWnd, start, end);
    m_strPrev = text;
    m_bBusy = 0;
}
