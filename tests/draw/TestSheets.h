// Graphic sheets filled with one colour each, for the tests that look at drawn cells.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

// The colours the test sheets are filled with.
extern const COLORREF kBlockColour, kCharaColour, kCharaMirrorColour, kItemColour,
    kItemMiniColour, kShotColour, kMarkColour;

// The block, chara (and its mirror), item, small item, shot and mark sheets in their slots.
void MakeTestSheets();
// Every graphic slot emptied.
void ReleaseTestSheets();

// The cell drawers' fixture: the test sheets, and no more.
class CellSheetsTest : public ::testing::Test {
protected:
    void SetUp() override { MakeTestSheets(); }
    void TearDown() override { ReleaseTestSheets(); }
};
