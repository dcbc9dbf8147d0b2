// Frame-sequence player. The current sequence and step always name existing elements:
// a switch to a missing or empty sequence and a sequence without its closing step all hold
// the last cell instead of reading past the end.
#include "base/AnimPlayer.h"

#include "base/Log.h"

void cAnimPlayer::SetSeqs(const AnimSeqList& seqs)
{
    m_Seqs.Release();
    m_nSeq = 0;
    m_nStep = 0;
    m_nTick = 0;
    CopySeqs(seqs);
}

void cAnimPlayer::CopySeqs(const AnimSeqList& seqs)
{
    m_Seqs.resize(seqs.size());
    for (int i = 0; i < seqs.Size(); i++) m_Seqs.At(i) = seqs.At(i);
}

const AnimSeq* cAnimPlayer::CurrentSeq() const
{
    if (m_nSeq < 0 || m_nSeq >= m_Seqs.Size()) return nullptr;
    const AnimSeq& seq = m_Seqs.At(m_nSeq);
    return seq.empty() ? nullptr : &seq;
}

int cAnimPlayer::Play(int seq, int force)
{
    const AnimSeq* current = CurrentSeq();
    if (!force && current && current->At(m_nStep).hold) return 0;
    if (seq < 0 || seq >= m_Seqs.Size()) {
        Log("cAnimPlayer: no sequence %d of %d", seq, m_Seqs.Size());
        return 0;
    }
    m_nSeq = seq;
    m_nStep = 0;
    m_nTick = 0;
    return 1;
}

int cAnimPlayer::Tick()
{
    const AnimSeq* seq = CurrentSeq();
    if (!seq) return 0;
    m_nTick++;
    if (m_nTick >= seq->At(m_nStep).ticks) {
        m_nTick = 0;
        NextStep(*seq);
    }
    return GetCell();
}

void cAnimPlayer::NextStep(const AnimSeq& seq)
{
    int next = m_nStep + 1;
    if (next >= seq.Size()) return;  // no closing step: the last one stays current
    m_nStep = next;
    const AnimStep& step = seq.At(next);
    if (step.code == AnimSwitch) {
        // A sequence that is missing or has no steps cannot start: hold the last cell,
        // quietly, since this comes round again on every tick that ends the cell.
        int target = step.ticks;
        if (target >= 0 && target < m_Seqs.Size() && !m_Seqs.At(target).empty()) {
            Play(target, 1);
        } else {
            m_nStep = next - 1;
        }
    } else if (step.code == AnimLoop) {
        m_nStep = 0;
    } else if (step.code == AnimHold) {
        m_nStep = next - 1;
    }
}

int cAnimPlayer::GetCell() const
{
    const AnimSeq* seq = CurrentSeq();
    return seq ? seq->At(m_nStep).code : 0;
}
