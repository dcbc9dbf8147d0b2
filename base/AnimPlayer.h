// cAnimPlayer: steps through sequences of picture cells, one step per tick, and tells its
// owner which cell to draw. The database previews share one program-wide player.
#pragma once
#include <cstdint>

#include "base/Vec.h"

// Control codes of a step; a code of 0 or more is a cell.
enum {
    AnimHold = -1,   // stay on the cell before this step for good
    AnimLoop = -2,   // back to the first step
    AnimSwitch = -3  // start the sequence named by ticks
};

struct AnimStep {
    int32_t code;
    int32_t ticks;  // a cell's duration; the sequence index of a switch
    int32_t hold;   // nonzero: Play without force is refused while this step is current
};

typedef cVec<AnimStep> AnimSeq;
typedef cVec<AnimSeq, FailClose> AnimSeqList;

class cAnimPlayer {
public:
    cAnimPlayer() : m_nSeq(0), m_nStep(0), m_nTick(0) {}

    // Replaces every sequence and starts again at step 0 of sequence 0.
    void SetSeqs(const AnimSeqList& seqs);
    // Starts a sequence at its first step; 0 when the current step holds (and force is 0)
    // or the sequence does not exist.
    int Play(int seq, int force);
    // Advances one tick; the code of the current step (0 without sequences).
    int Tick();
    // The code of the current step without advancing (0 without sequences).
    int GetCell() const;

    int GetSeqCount() const { return m_Seqs.Size(); }
    int GetSeq() const { return m_nSeq; }
    int GetStep() const { return m_nStep; }
    int GetTickCount() const { return m_nTick; }

private:
    void CopySeqs(const AnimSeqList& seqs);
    // The current sequence, or null when it has no steps.
    const AnimSeq* CurrentSeq() const;
    void NextStep(const AnimSeq& seq);

    AnimSeqList m_Seqs;
    int32_t m_nSeq;
    int32_t m_nStep;
    int32_t m_nTick;
};
