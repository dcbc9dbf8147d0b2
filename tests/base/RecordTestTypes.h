// Small records used by the record and serialisation tests.
#pragma once
#include "base/Ptr.h"
#include "base/Record.h"

// One int and one string: the worked example of the record-file format.
class cIntStrRecord : public cRecord {
public:
    cIntStrRecord() { RegisterFields(kCurrentDataVersion); Init(); }
    cIntStrRecord(const cIntStrRecord& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cIntStrRecord& operator=(const cIntStrRecord& o) { cRecord::operator=(o); Copy(o); return *this; }
    bool operator==(const cIntStrRecord& o) const { return IsEqualRecord(*this, o) == 1; }
    void Init() { Clear(); m_nValue = 0; }
    void RegisterFields(int) override { ClearFields(); AddInt(&m_nValue); AddStr(&m_strText); }

    int32_t m_nValue;
    cStr m_strText;
};

// Every field width, an int array, and a field that only versions below 500 stored, and one
// that versions from 600 on store.
class cMixedRecord : public cRecord {
public:
    cMixedRecord() { RegisterFields(kCurrentDataVersion); Init(); }
    cMixedRecord(const cMixedRecord& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cMixedRecord& operator=(const cMixedRecord& o) { cRecord::operator=(o); Copy(o); return *this; }
    bool operator==(const cMixedRecord& o) const { return IsEqualRecord(*this, o) == 1; }
    void Init()
    {
        Clear();
        m_nAdded = 77;  // default of the field added in version 600
    }
    void RegisterFields(int nVersion) override
    {
        ClearFields();
        AddByte(&m_cByte);
        AddShort(&m_sShort);
        AddStr(&m_strName);
        AddInt(m_nArray, 5);
        if (nVersion < 500) {
            AddInt(&ObsoleteInt);
            AddStr(&ObsoleteStr);
        }
        AddDouble(&m_dDouble);
        if (nVersion >= 600) AddInt(&m_nAdded);
        AddStr(&m_strNote);
    }

    int8_t m_cByte;
    int16_t m_sShort;
    int32_t m_nArray[5];
    double m_dDouble;
    int32_t m_nAdded;
    cStr m_strName;
    cStr m_strNote;
};

// A record with a vector of sub-records, a raw vector, a string vector and an optional part.
class cHolderRecord : public cRecord {
public:
    cHolderRecord() { RegisterFields(kCurrentDataVersion); Init(); }
    cHolderRecord(const cHolderRecord& o) : cRecord(o) { *this = o; }
    cHolderRecord& operator=(const cHolderRecord& o)
    {
        cRecord::operator=(o);
        Copy(o);
        m_vItems = o.m_vItems;
        m_vFlags = o.m_vFlags;
        m_vNames = o.m_vNames;
        CopyShared(m_Extra, o.m_Extra);
        return *this;
    }
    bool operator==(const cHolderRecord& o) const
    {
        return IsEqualRecord(*this, o) && m_vItems == o.m_vItems && m_vFlags == o.m_vFlags &&
               m_vNames == o.m_vNames && m_Extra == o.m_Extra;
    }
    void Init() { Clear(); m_vItems.Release(); m_vFlags.Release(); m_vNames.Release(); m_Extra.Reset(); }
    void RegisterFields(int) override { ClearFields(); AddInt(&m_nId); }
    int Load(FILE* file) override
    {
        return cRecord::Load(file) && LoadVec(m_vItems, file) && m_vFlags.LoadRaw(file) &&
               LoadVec(m_vNames, file) && m_Extra.Load(file);
    }
    int Save(FILE* file) override
    {
        return cRecord::Save(file) && SaveVec(m_vItems, file) && m_vFlags.SaveRaw(file) &&
               SaveVec(m_vNames, file) && m_Extra.Save(file);
    }

    int32_t m_nId;
    cVec<cIntStrRecord> m_vItems;
    cVec<unsigned char> m_vFlags;
    cVec<cStr> m_vNames;
    cPtr<cIntStrRecord> m_Extra;
};
