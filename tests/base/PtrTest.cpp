// Optional sub-records are values: a copy, an assignment or CopyShared never shares the
// record, and a copy onto itself keeps it.
#include <gtest/gtest.h>

#include "base/Ptr.h"

namespace {
// What the pointer holds needs only to be made, assigned and compared.
struct cValue {
    int m_nValue = 0;
    bool operator==(const cValue& o) const { return m_nValue == o.m_nValue; }
};

cPtr<cValue> Holding(int value)
{
    cPtr<cValue> p;
    CreateShared(p);
    p.Get()->m_nValue = value;
    return p;
}
}  // namespace

TEST(Ptr, CopiesAndAssignmentsHoldRecordsOfTheirOwn)
{
    const cPtr<cValue> source = Holding(42);
    cPtr<cValue> copied(source);
    cPtr<cValue> assigned = Holding(7);
    assigned = source;
    for (cPtr<cValue>* p : {&copied, &assigned}) {
        ASSERT_NE(nullptr, p->Get());
        EXPECT_NE(source.Get(), p->Get());
        EXPECT_TRUE(*p == source);
        p->Get()->m_nValue = 43;
    }
    EXPECT_EQ(42, source.Get()->m_nValue);
    assigned = cPtr<cValue>();
    EXPECT_EQ(nullptr, assigned.Get());
}

TEST(Ptr, ACopyOntoItselfOrFromASharerKeepsTheRecord)
{
    cPtr<cValue> p = Holding(42);
    CopyShared(p, p);
    ASSERT_NE(nullptr, p.Get());
    EXPECT_EQ(42, p.Get()->m_nValue);
    cPtr<cValue>& same = p;
    p = same;
    ASSERT_NE(nullptr, p.Get());
    EXPECT_EQ(42, p.Get()->m_nValue);
    // A target that shares its source's record gets one of its own with the same values.
    cPtr<cValue> sharer;
    sharer.m_Ptr = p.m_Ptr;
    CopyShared(sharer, p);
    ASSERT_NE(nullptr, sharer.Get());
    EXPECT_NE(p.Get(), sharer.Get());
    EXPECT_EQ(42, sharer.Get()->m_nValue);
    EXPECT_EQ(42, p.Get()->m_nValue);
}
