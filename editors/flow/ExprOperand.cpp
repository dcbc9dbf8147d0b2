// The operand constructors and the store of "=".
#include "editors/flow/ExprOperand.h"

#include <cstring>

// Builds the operands of a flat expression and carries out the write of an assignment. Each
// factory starts from a default operand and sets the fields of its kind, so the others keep the
// header's defaults; Variable builds on Constant and SystemValue on Member. Store later depends on
// the range, width and pointer recorded here.
cExprOperand cExprOperand::Constant(int32_t value)
{
    cExprOperand o;
    o.m_nKind = kExprConstant;
    o.m_nValue = value;
    o.m_nMin = kExprVariableMin;
    o.m_nMax = kExprVariableMax;
    return o;
}

cExprOperand cExprOperand::Variable(int32_t value, void* storage)
{
    // Constant supplies the range of ±999999 and leaves the width at 32 bits, so storage must lead
    // to four writable bytes.
    cExprOperand o = Constant(value);
    o.m_nKind = kExprVariable;
    o.m_lpStorage = storage;
    return o;
}

cExprOperand cExprOperand::Member(int32_t value, void* storage, int32_t width, int32_t minimum,
                                  int32_t maximum, int32_t member, int32_t object)
{
    cExprOperand o;
    o.m_nKind = kExprMember;
    o.m_nValue = value;
    o.m_lpStorage = storage;
    o.m_nWidth = width;
    o.m_nMin = minimum;
    o.m_nMax = maximum;
    o.m_nMember = member;
    o.m_nObject = object;
    return o;
}

cExprOperand cExprOperand::SystemValue(int32_t value, void* storage, int32_t width,
                                       int32_t minimum, int32_t maximum, int32_t system,
                                       int32_t object)
{
    cExprOperand o = Member(value, storage, width, minimum, maximum, 0, object);
    o.m_nKind = kExprSystem;
    o.m_nSystem = system;
    return o;
}

cExprOperand cExprOperand::Operator(int32_t index)
{
    cExprOperand o;
    o.m_nKind = kExprOperator;
    o.m_nOperator = index;
    return o;
}

int32_t cExprOperand::Store(int32_t value) const
{
    // Clamping comes before narrowing: with a maximum of 1000, 300 through kExprWidth8 stores 44
    // but returns 300.
    if (value < m_nMin) value = m_nMin;
    if (value > m_nMax) value = m_nMax;
    // The low bytes of the value, as a narrower int of that width would hold them.
    if (m_nWidth == kExprWidth16) {
        int16_t narrow = (int16_t)value;
        // memcpy asks neither alignment nor a matching type of the storage.
        memcpy(m_lpStorage, &narrow, sizeof narrow);
    } else if (m_nWidth == kExprWidth8) {
        int8_t narrow = (int8_t)value;
        memcpy(m_lpStorage, &narrow, sizeof narrow);
    } else {
        memcpy(m_lpStorage, &value, sizeof value);
    }
    return value;
}
