// cEdKeyCond: one key condition of a flow: a state for each of 19 keys and key groups, a
// window for the press time and a rule.
#pragma once
#include <cstdint>

#include "base/Record.h"

// Entries of m_vKeyState: 0 no direction key, 1 to 8 the directions, 9 any direction key,
// 10 no action key, 11 to 18 the action keys Z, X, C, V, A, S, D, F.
const int kKeyStateCount = 19;
// Key states (KeyStateTable).
enum eKeyState { kKeyIgnored = 0, kKeyPressed = 1, kKeyReleased = 2 };

class cEdKeyCond : public cRecord {
public:
    cEdKeyCond() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdKeyCond(const cEdKeyCond& o);
    cEdKeyCond& operator=(const cEdKeyCond& o);
    bool operator==(const cEdKeyCond& o) const;
    bool operator!=(const cEdKeyCond& o) const { return !(*this == o); }
    void RegisterFields(int nVersion) override;
    // Clears the fields; the key states keep theirs, brought to 19 entries.
    void Init();
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    // The key states are exactly 19: missing keys are "--", surplus entries are dropped.
    void Validate();

    int8_t m_bForwardBack;  // the arrows mean forward and backward
    int16_t m_sPressMin;    // press time in 1/60 s
    int16_t m_sPressMax;
    int8_t m_bPressOpen;    // the press time has no upper bound
    int8_t m_cJudge;        // KeyJudgeTable
    cVec<int8_t> m_vKeyState;
};
