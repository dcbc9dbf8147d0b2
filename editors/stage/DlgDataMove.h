// cDlgDataMove (template 138, "データの移動"): moves a range of entries of one palette list
// to another position, inserts copies of a range, or deletes a range. Entry 0, the blank
// entry, is never touched. Entries that inherit from the list keep their source indexes.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "ui/Bindings.h"
#include "ui/DlgPlain.h"

// The operations of the dialog, by their position in its list.
enum eDataMoveOp { kDataMoveMove = 0, kDataMoveCopy = 1, kDataMoveDelete = 2 };

// The operation on a list: entries from..to moved before the entry at dest, copies of them
// inserted at dest, or deleted. Numbers outside the dialog's limits (from and to 1 to
// size - 1, dest 1 to size) are brought into them; to before from changes nothing.
template <class T>
void ApplyDataMove(cVec<T>& list, int op, int from, int to, int dest);

class cDlgDataMove : public cDlgPlain {
public:
    // side 0 the common palette, 1 the stage palette; kind 0 blocks, 1 charas, 2 items; the
    // dialog opens at x, y (the palette window's position).
    cDlgDataMove(int templateId, cWnd* parent, int runKind, cWndRegistry* registry, int side, int kind, int x,
                 int y);
    ~cDlgDataMove() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The destination only for move and copy.
    void UpdateControls();

    cVec<cgEditVal<int>> m_vNumber;
    cVec<cgCombo<int>> m_vOperation;
    cVec<cEdBlock>* m_lpBlocks = nullptr;
    cVec<cEdChara>* m_lpCharas = nullptr;
    cVec<cEdItem>* m_lpItems = nullptr;
    int m_nSide;
    int m_nKind;
    int m_nCount;
    int m_nFrom = 1;
    int m_nTo = 1;
    int m_nDest = 1;
    int m_nOperation = kDataMoveMove;
    cVec<cStr> m_vOperationNames;

private:
    // 0 with a beep when the list holds nothing but its blank entry.
    int Apply();
    template <class T>
    void ApplyTo(cVec<T>& list);
};

// The data move dialog that is running; null between runs.
extern cDlgDataMove* DataMoveDlg;

// Runs the dialog modally for a palette list, every other registered window disabled; the
// dialog's result (1 after OK).
int RunDataMove(cWnd* parent, int side, int kind, int x, int y);
