// The small records the system settings keep in vectors: a menu entry, a status window
// item, the default of one "System.ini" setting and the ranking settings of a game mode.
#pragma once
#include <cstdint>

#include "base/Record.h"

class cEdTitleMenuItem : public cRecord {
public:
    cEdTitleMenuItem();
    cEdTitleMenuItem(const cEdTitleMenuItem& o);
    cEdTitleMenuItem& operator=(const cEdTitleMenuItem& o);
    bool operator==(const cEdTitleMenuItem& o) const { return IsEqualRecord(*this, o) == 1; }
    void RegisterFields(int nVersion) override;
    // Shown, with an empty text.
    void Init();

    int32_t m_bShow = 0;
    cStr m_strText;
};

class cEdStatusItem : public cRecord {
public:
    // Units of m_nBarLimit.
    enum { kBarUnitValue = 0, kBarUnitPercent = 1 };

    cEdStatusItem();
    cEdStatusItem(const cEdStatusItem& o);
    cEdStatusItem& operator=(const cEdStatusItem& o);
    bool operator==(const cEdStatusItem& o) const { return IsEqualRecord(*this, o) == 1; }
    void RegisterFields(int nVersion) override;
    int Load(FILE* file) override;

    int32_t m_bShow = 0;
    int32_t m_bSymbol = 0;
    cStr m_strLabel;
    int32_t m_bShowValue = 0;  // HP and SP: the number beside the bar
    int32_t m_nDigits = 0;
    int32_t m_nBarLimit = 0;   // HP and SP: the bar changes colour at or below this
    int32_t m_nBarUnit = 0;
};

class cEdIniOption : public cRecord {
public:
    enum { kKindNumber = 0, kKindText = 1 };

    cEdIniOption();
    cEdIniOption(const cEdIniOption& o);
    cEdIniOption& operator=(const cEdIniOption& o);
    bool operator==(const cEdIniOption& o) const { return IsEqualRecord(*this, o) == 1; }
    void RegisterFields(int nVersion) override;
    // A numeric default; the text default is kept as it is.
    void SetNumber(const cStr& key, int n);
    // A text default; the numeric default is kept as it is.
    void SetText(const cStr& key, const cStr& text);

    int32_t m_nKind = 0;
    cStr m_strKey;
    int32_t m_nValue = 0;
    cStr m_strValue;
};

class cEdSysFlagSet : public cRecord {
public:
    static const int kItems = 5;  // score, time left, clear time, HP left, SP left

    cEdSysFlagSet();
    cEdSysFlagSet(const cEdSysFlagSet& o);
    cEdSysFlagSet& operator=(const cEdSysFlagSet& o);
    bool operator==(const cEdSysFlagSet& o) const;
    void RegisterFields(int nVersion) override;
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    // Five item flags; flags already there are kept.
    void Init();

    int32_t m_bRanking = 0;
    cVec<uint8_t> m_bbItem;
};
