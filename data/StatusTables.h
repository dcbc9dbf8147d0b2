// What the status conditions and status commands read and change: the statuses of a chara
// and of the system, the chara's on/off style flags and the system's scroll settings; and
// per command kind the parameters an "アレンジ" command can change.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "base/Str.h"
#include "base/Vec.h"

// The subject value that means the system rather than a chara (0 self or hero, 1 to 4 the
// targets).
const int kSubjectSystem = 5;

struct StatusEntry {
    cStr m_strName;
    int32_t m_nMin;          // value range, kept for the game
    int32_t m_nMax;
    int32_t m_nOperandMin;   // limits of the constant and random-range edits
    int32_t m_nOperandMax;
    int32_t m_nSpare;
    int32_t m_bCondPercent;  // a status condition on it may use "％で指定"
    int32_t m_bCmdPercent;   // a status command on it may use "％で指定"
};

const int kCharaStatusCount = 15;
const int kSystemStatusCount = 5;
const int kCharaStatusVar = 0;  // "キャラ変数": one of the chara's eight variables
extern const StatusEntry CharaStatusTable[kCharaStatusCount];
extern const StatusEntry SystemStatusTable[kSystemStatusCount];

// One flag with its choices; the value of choice i is m_nFirst + i.
class FlagEntry {
public:
    FlagEntry() : m_nFirst(0), m_nLast(0), m_nSpare(0) {}
    FlagEntry(const char* name, int first, int last, std::initializer_list<const char*> choices,
              int spare);
    // Name, values and the choices of a string table up to its empty end string.
    void Set(const char* name, int first, int last, int spare, const cStr* choices);
    int ChoiceCount() const { return m_vChoice.Size(); }
    // The text of a stored value; empty when the value names no choice.
    const cStr& ChoiceText(int value) const;

    cStr m_strName;
    int32_t m_nFirst;
    int32_t m_nLast;
    cVec<cStr> m_vChoice;
    int32_t m_nSpare;
};

const int kStatusFlagCount = 7;
const int kScrollCount = 2;
extern const FlagEntry StatusFlagTable[kStatusFlagCount];
// Empty until the application's initialisation fills it with BuildScrollTable.
extern FlagEntry ScrollTable[kScrollCount];
// Sets "横スクロール" and "縦スクロール" with the scroll choices of the stage settings.
void BuildScrollTable(FlagEntry (&table)[kScrollCount], const cStr* scrollNames);

struct ArrangeParam {
    cStr m_strName;
    int32_t m_nMin;
    int32_t m_nMax;
};

// One list per chara command kind (40); empty until BuildCmdParamTables runs and for every
// kind without arrangeable parameters.
extern cVec<cVec<ArrangeParam>> ArrangeParamTable;
void BuildCmdParamTables();

// Checked lookups: a stored subject, status, flag, kind or parameter index out of range
// yields a neutral entry (empty name, zero limits) or null, never an index past a table.
const StatusEntry& FindStatus(int subject, int status);
const FlagEntry& FindStatusFlag(int subject, int flag);
const ArrangeParam* FindArrangeParam(int kind, int index);
int ArrangeParamCount(int kind);
const cStr& ArrangeParamName(int kind, int index);
