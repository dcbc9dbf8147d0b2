// cCtrlEditStr: an EDIT item bound to a string and kept in a fixed layout: at most a number
// of lines of at most a number of characters, within a total size. Overflowing text wraps
// into the next line as it is typed; a change that would break the layout is refused.
#pragma once
#include <cstdint>

#include "base/Str.h"
#include "ui/CtrlEdit.h"

struct cDescEditStr {
    uint16_t m_nId;
    cStr* m_lpStr;
    int m_nMaxLen;   // size limit; 0: 4096
    int m_nLineLen;  // characters per line; 0: 1024
    int m_nLines;    // 0: 32
    int m_bMbcs;     // lengths in characters, a double-byte character counting once
    int m_nSpare[4];

    // One line of at most maxLength characters (bytes when mbcs is 0).
    void Set(int id, cStr* str, int maxLength, int mbcs)
    {
        m_nId = (uint16_t)id;
        m_lpStr = str;
        m_nMaxLen = maxLength + 1;
        m_nLineLen = mbcs ? maxLength : 0;
        m_nLines = 1;
        m_bMbcs = mbcs;
        m_nSpare[0] = m_nSpare[1] = m_nSpare[2] = m_nSpare[3] = 0;
    }
    // lines lines of at most lineLength characters each.
    void SetLines(int id, cStr* str, int mbcs, int lineLength, int lines)
    {
        m_nId = (uint16_t)id;
        m_lpStr = str;
        m_nMaxLen = 0;
        m_nLineLen = lineLength;
        m_nLines = lines;
        m_bMbcs = mbcs;
        m_nSpare[0] = m_nSpare[1] = m_nSpare[2] = m_nSpare[3] = 0;
    }
};

// Whether a key is held down now (GetAsyncKeyState); tests put a scripted keyboard here.
typedef int (*KeyStateReader)(int virtualKey);
extern KeyStateReader ReadKeyState;
int ReadAsyncKeyState(int virtualKey);

class cCtrlEditStr : public cCtrlEdit {
public:
    cCtrlEditStr() { m_nKind = CtrlEditStr; }

    void DataToCtrl() override;
    void CtrlToData() override;
    void OnChange() override;  // EN_UPDATE

    void Attach(cDlg* dialog, const cDescEditStr* desc);
    // Shows a stored text as it is; CtrlToData gives it back unchanged unless it is edited.
    void ShowStored(const cStr& text);
    // Sets the text and brings it into the layout as if it had been typed.
    void SetString(const cStr& text);
    void GetString(cStr& out) const;
    // The text CtrlToData would store now: a stored text left as it was shown comes back
    // whole, whatever the size limit; any other text is read within the limit.
    void GetStoreText(cStr& out) const;

    cStr* m_lpStr = nullptr;
    int m_nMaxLen = 0;
    int m_bMbcs = 0;
    int m_nLineLen = 0;
    int m_nLines = 0;
    int m_bSetting = 0;  // 1 inside SetString
    cStr m_strPrev;      // the last accepted text
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    int m_nSpare[4] = {0, 0, 0, 0};
    cStr m_strShown;      // the stored text last shown
    cStr m_strShownRead;  // what the item gave back for it
    int m_bShownKept = 0; // 1 until the program sets another text

private:
    int ReadLimit() const { return m_bMbcs ? 2 * m_nMaxLen - 1 : m_nMaxLen; }
    int Length(const char* text) const;
    int RefusesJoin(const cStr& text, int start, int end) const;
    void Wrap(cStr& text, int& start, int& end) const;
};
