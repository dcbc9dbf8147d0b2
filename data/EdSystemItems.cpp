// Menu entries, status items, "System.ini" defaults and ranking settings of the system
// settings, with the fields older files lack.
#include "data/EdSystemItems.h"

// ---- cEdTitleMenuItem

cEdTitleMenuItem::cEdTitleMenuItem()
{
    RegisterFields(kCurrentDataVersion);
    Init();
}

cEdTitleMenuItem::cEdTitleMenuItem(const cEdTitleMenuItem& o) : cRecord(o)
{
    // AddInt and AddStr take the addresses of this object's own members, so a copy has to register
    // its own list before Copy runs.
    RegisterFields(DataVersion);
    Copy(o);
}

cEdTitleMenuItem& cEdTitleMenuItem::operator=(const cEdTitleMenuItem& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdTitleMenuItem::RegisterFields(int /*nVersion*/)
{
    ClearFields();
    AddInt(&m_bShow);
    AddStr(&m_strText);
}

void cEdTitleMenuItem::Init()
{
    // The flag is set after Clear, so that Clear cannot undo it.
    Clear();
    m_bShow = 1;
}

// ---- cEdStatusItem

cEdStatusItem::cEdStatusItem()
{
    RegisterFields(kCurrentDataVersion);
}

cEdStatusItem::cEdStatusItem(const cEdStatusItem& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    Copy(o);
}

cEdStatusItem& cEdStatusItem::operator=(const cEdStatusItem& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

// m_nDigits precedes m_bShowValue on disk: the flag joined the file later.
void cEdStatusItem::RegisterFields(int nVersion)
{
    ClearFields();
    AddInt(&m_bShow);
    AddInt(&m_bSymbol);
    AddInt(&m_nDigits);
    // The version decides the layout: 203 has show, symbol, digits and label; 204 puts the value
    // flag before the label; from 587 the two bar fields follow the flag. The order of the calls
    // is the order on disk, so a new field needs its own version test.
    if (nVersion >= 204) AddInt(&m_bShowValue);
    if (nVersion >= 587) {
        AddInt(&m_nBarLimit);
        AddInt(&m_nBarUnit);
    }
    AddStr(&m_strLabel);
}

int cEdStatusItem::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    // Files below 204 carry no such flag, so the value is switched on here, after the load, when
    // FileVersion describes the file just read.
    if (FileVersion < 204) m_bShowValue = 1;
    return 1;
}

// ---- cEdIniOption

cEdIniOption::cEdIniOption()
{
    RegisterFields(kCurrentDataVersion);
}

cEdIniOption::cEdIniOption(const cEdIniOption& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    Copy(o);
}

cEdIniOption& cEdIniOption::operator=(const cEdIniOption& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdIniOption::RegisterFields(int /*nVersion*/)
{
    ClearFields();
    AddInt(&m_nKind);
    AddInt(&m_nValue);
    AddStr(&m_strKey);
    AddStr(&m_strValue);
}

void cEdIniOption::SetNumber(const cStr& key, int n)
{
    m_strKey = key;
    m_nKind = kKindNumber;
    m_nValue = n;
}

void cEdIniOption::SetText(const cStr& key, const cStr& text)
{
    m_strKey = key;
    m_nKind = kKindText;
    m_strValue = text;
}

// ---- cEdSysFlagSet

cEdSysFlagSet::cEdSysFlagSet()
{
    RegisterFields(kCurrentDataVersion);
    Init();
}

cEdSysFlagSet::cEdSysFlagSet(const cEdSysFlagSet& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    Copy(o);
    // The item flags are not a registered field, so Copy passes them by; copying, comparing,
    // loading and saving each handle them separately.
    m_bbItem = o.m_bbItem;
}

cEdSysFlagSet& cEdSysFlagSet::operator=(const cEdSysFlagSet& o)
{
    cRecord::operator=(o);
    Copy(o);
    m_bbItem = o.m_bbItem;
    return *this;
}

bool cEdSysFlagSet::operator==(const cEdSysFlagSet& o) const
{
    return IsEqualRecord(*this, o) && m_bbItem == o.m_bbItem;
}

void cEdSysFlagSet::RegisterFields(int /*nVersion*/)
{
    ClearFields();
    AddInt(&m_bRanking);
}

void cEdSysFlagSet::Init()
{
    // Grows only: three stored flags gain two zeros, while a list of six keeps its sixth.
    if (m_bbItem.Size() < kItems) m_bbItem.resize(kItems, 0);
}

int cEdSysFlagSet::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    if (!m_bbItem.LoadRaw(file)) return 0;
    // The settings page addresses all five flags; a short list gains cleared ones.
    Init();
    return 1;
}

int cEdSysFlagSet::Save(FILE* file)
{
    // Load reads in this same order, the registered field and then the raw flags. If the record
    // fails to write, the flags are not attempted.
    return cRecord::Save(file) && m_bbItem.SaveRaw(file);
}
