// cExprOperand: one classified token of a flat expression of the code command.
#pragma once
#include <cstdint>

enum eExprOperandKind {
    kExprConstant = 0,
    kExprVariable = 1,  // "C..." or "S..."
    kExprMember = 2,    // a status value of a chara
    kExprSystem = 3,    // a value of the system
    kExprOperator = 4
};

// The width "=" writes through an operand's storage with.
enum eExprWidth { kExprWidth8 = 0, kExprWidth16 = 2, kExprWidth32 = 4 };

// The ranges "=" clamps a stored value to.
const int32_t kExprVariableMin = -999999;
const int32_t kExprVariableMax = 999999;
const int32_t kExprStatusMin = 0;
const int32_t kExprStatusMax = 2147483647;

class cExprOperand {
public:
    int32_t m_nKind = kExprConstant;
    int32_t m_nValue = 0;
    void* m_lpStorage = nullptr;  // what "=" writes; none for constants and operators
    int32_t m_nWidth = kExprWidth32;
    int32_t m_nOperator = 0;      // index into ExprOperators
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nMember = 0;        // index into ExprMemberNames
    int32_t m_nSystem = 0;        // index into ExprSystemNames
    int32_t m_nObject = 0;

    static cExprOperand Constant(int32_t value);
    static cExprOperand Variable(int32_t value, void* storage);
    static cExprOperand Member(int32_t value, void* storage, int32_t width, int32_t minimum,
                               int32_t maximum, int32_t member, int32_t object);
    static cExprOperand SystemValue(int32_t value, void* storage, int32_t width, int32_t minimum,
                                    int32_t maximum, int32_t system, int32_t object);
    static cExprOperand Operator(int32_t index);

    bool IsOperator() const { return m_nKind == kExprOperator; }
    // A variable, member or system value that "=" can write.
    bool HasStorage() const { return m_nKind != kExprConstant && !IsOperator() && m_lpStorage; }
    // Clamps value to the operand's range, writes it through the storage with the operand's
    // width and returns the clamped value. Only for an operand that HasStorage.
    int32_t Store(int32_t value) const;
};
