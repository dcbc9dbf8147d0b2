// The cell drawers. Sheet cells are numbered down each column of 15 rows (30 for the
// 16-pixel shot cells); a number that points past a sheet draws nothing.
#include "draw/CellDraw.h"

#include "data/CharaExcBitmaps.h"
#include "data/Database.h"
#include "data/GraphicSlots.h"

// Turns a record's graphic source and number into a source rectangle on a loaded sheet and copies
// it to the canvas. The three record functions unpack their fields into DrawDataGraphic, which
// picks a drawer by source and then lays the mark over the picture. Pictures and marks all go
// through DrawCell, which checks the sheet's bounds, so the code before it mainly guards its own
// table indexes. With half set, the picture goes into the cell's top-right quarter.
static const int kRows = 15;
static const int kShotRows = 30;

// Copies (or shrinks) a cell of a sheet when the cell lies wholly on the loaded sheet.
static void DrawCell(cDib& canvas, int x, int y, int w, int h, const cDib& sheet, int sx, int sy,
                     int sw, int sh)
{
    // Touching the edge is allowed: a 32-pixel cell at sx 480 fits a sheet 512 wide. The sign
    // tests also stop a column that state shifts have pushed below zero.
    if (sheet.IsEmpty() || sx < 0 || sy < 0 || sx + sw > sheet.m_nWidth || sy + sh > sheet.m_nHeight)
        return;
    if (w == sw && h == sh)
        canvas.Blt(x, y, w, h, sheet, sx, sy);
    else
        canvas.StretchBlt(x, y, w, h, sheet, sx, sy, sw, sh);
}

static const cEdAnimeSet* AnimeSetOf(const cEdChara& chara)
{
    const int index = chara.m_sAnimeSet;
    if (index < 0 || index >= Database.m_vAnimeSet.Size()) return nullptr;
    return &Database.m_vAnimeSet[(size_t)index];
}

// The frame a chara shows in its states: flying, invincible and blocking shift it.
static int StateOffset(const cEdChara& chara, int offset)
{
    const cEdAnimeSet* set = AnimeSetOf(chara);
    if (!set) return offset;
    // The shifts add up: with 3 for flying and 6 for blocking, a chara in both states goes from
    // offset 1 to 10.
    if (chara.m_cFlying) offset += set->m_nFlyShift;
    if (chara.m_cInvincible) offset += set->m_nInvincibleShift;
    if (chara.m_bBlock) offset += set->m_nBlockShift;
    return offset;
}

static void DrawCharaSheet(cDib& canvas, int x, int y, int kind, int number, int offset,
                           const cEdChara* chara, int half)
{
    // Fifteen numbers share two neighbouring slots, unmirrored first: number 37 gives pair 2 and
    // row 7, so slot kSlotChara + 4, or + 5 mirrored, at sy 224. The sign needs its own test
    // because -1 / 15 is 0.
    const int pair = number / kRows;
    if (number < 0 || pair >= kCharaSheetCount) return;
    int mirrored = 0, column = 0;
    if (kind == kEntryChara) {
        if (!chara) return;
        column = StateOffset(*chara, offset);
        mirrored = chara->m_bFaceRight != 0;
    } else if (offset >= 20) {
        // For a block or item, offsets from 20 up mean the mirrored sheet: 23 is column 3 there. A
        // chara's facing comes from its flag instead.
        column = offset - 20;
        mirrored = 1;
    } else {
        column = offset;
    }
    const cDib& sheet = GraphicSlots[kSlotChara + 2 * pair + mirrored];
    const int sx = column * 32, sy = (number % kRows) * 32;
    if (half)
        DrawCell(canvas, x + 16, y, 16, 16, sheet, sx, sy, 32, 32);
    else
        DrawCell(canvas, x, y, 32, 32, sheet, sx, sy, 32, 32);
}

static void DrawShot(cDib& canvas, int x, int y, int kind, int number, const cEdChara* chara,
                     int half)
{
    if (number < 0) return;
    // Columns stand 32 pixels apart although a shot is 16 wide: number 47 is column 1, row 17, at
    // (32, 272).
    const int sx = number / kShotRows * 32, sy = number % kShotRows * 16;
    if (half) {
        DrawCell(canvas, x + 20, y + 4, 8, 8, GraphicSlots[kSlotShot], sx, sy, 16, 16);
        return;
    }
    int mirrored = 0;
    if (kind == kEntryChara) {
        if (!chara) return;
        mirrored = chara->m_bFaceRight != 0;
    }
    DrawCell(canvas, x + 8, y + 8, 16, 16, GraphicSlots[mirrored ? kSlotShotMirror : kSlotShot], sx,
             sy, 16, 16);
}

static void DrawCharaExc(cDib& canvas, int x, int y, int kind, int number, int offset,
                         const cEdChara* chara, int half)
{
    if (number < 0 || number >= Database.m_vBmpCharaExc.Size()) return;
    int facing = 0;
    if (kind == kEntryChara) {
        if (!chara) return;
        offset = StateOffset(*chara, offset);
        facing = chara->m_bFaceRight != 0;
    }
    if (offset < 0) return;
    const cEdBmpCharaExc& entry = Database.m_vBmpCharaExc[(size_t)number];
    // A size read from a file below 1 has no layout: such a bitmap is drawn in plain cells.
    int size = entry.m_bGiant ? entry.m_nGiantSize : 1;
    // A size above 16 would make perRow 0 and the remainder below a division by zero.
    if (size < 1 || size > 16) size = 1;
    // Size 4 gives four cells of 128 pixels a row, so offset 6 lies at (256, 128).
    const int perRow = 16 / size, cell = size * 32;
    // Each entry has two bitmap numbers, unmirrored then mirrored: entry 5 facing right is bitmap
    // 11.
    const cDib* sheet = CharaExcBitmaps.Get(number * 2 + facing);
    if (!sheet) return;
    const int sx = offset % perRow * cell, sy = offset / perRow * cell;
    if (half)
        DrawCell(canvas, x + 16, y, 16, 16, *sheet, sx, sy, cell, cell);
    else
        DrawCell(canvas, x, y, 32, 32, *sheet, sx, sy, cell, cell);
}

void DrawDataGraphic(cDib& canvas, int x, int y, int kind, int source, int number, int offset,
                     const cEdChara* chara, int markShown, int markNumber, int half)
{
    // Number 0 skips the mark as well; a negative number or an unknown source draws no picture but
    // still gets its mark.
    if (number == 0) return;
    switch (source) {
    case GraphicBlock: {
        if (number < 0) break;
        const int sx = number / kRows * 32, sy = number % kRows * 32;
        if (half)
            DrawCell(canvas, x + 16, y, 16, 16, GraphicSlots[kSlotBlock], sx, sy, 32, 32);
        else
            DrawCell(canvas, x, y, 32, 32, GraphicSlots[kSlotBlock], sx, sy, 32, 32);
        break;
    }
    case GraphicChara:
        if (offset < 0) break;
        DrawCharaSheet(canvas, x, y, kind, number, offset, chara, half);
        break;
    case GraphicItem:
        // The half picture has its own small sheet, so it is copied, not shrunk: item 17 is at
        // (32, 32) there and at (64, 64) on the full sheet.
        if (number < 0) break;
        if (half)
            DrawCell(canvas, x + 16, y, 16, 16, GraphicSlots[kSlotItemMini], number / kRows * 32,
                     number % kRows * 16, 16, 16);
        else
            DrawCell(canvas, x, y, 32, 32, GraphicSlots[kSlotItem], number / kRows * 64,
                     number % kRows * 32, 32, 32);
        break;
    case GraphicShot:
        DrawShot(canvas, x, y, kind, number, chara, half);
        break;
    case GraphicCharaExc:
        DrawCharaExc(canvas, x, y, kind, number, offset, chara, half);
        break;
    }
    if (markShown) DrawDataMark(canvas, x, y, markNumber, half);
}

void DrawDataMark(cDib& canvas, int x, int y, int markNumber, int half)
{
    // Mark 0 is a real cell, unlike graphic number 0.
    if (markNumber < 0) return;
    const int sx = markNumber / kRows * 32, sy = markNumber % kRows * 32;
    if (half)
        DrawCell(canvas, x + 16, y, 16, 16, GraphicSlots[kSlotMark], sx, sy, 32, 32);
    else
        DrawCell(canvas, x, y, 32, 32, GraphicSlots[kSlotMark], sx, sy, 32, 32);
}

void DrawBlockGraphic(cDib& canvas, int x, int y, const cEdBlock& block, int half)
{
    // The chara can be null here because the drawers read it only for kEntryChara.
    DrawDataGraphic(canvas, x, y, kEntryBlock, block.m_cGraphicKind, block.m_sGraphic,
                    block.m_sFrame, nullptr, block.m_cMarkMode, block.m_sMark, half);
}

void DrawCharaGraphic(cDib& canvas, int x, int y, const cEdChara& chara, int half)
{
    DrawDataGraphic(canvas, x, y, kEntryChara, chara.m_cGraphicKind, chara.m_sGraphic,
                    chara.m_sGraphicShift, &chara, chara.m_cMarkMode, chara.m_sMark, half);
}

void DrawItemGraphic(cDib& canvas, int x, int y, const cEdItem& item, int half)
{
    DrawDataGraphic(canvas, x, y, kEntryItem, item.m_cGraphicKind, item.m_sGraphic,
                    item.m_sFrame, nullptr, item.m_cMarkMode, item.m_sMark, half);
}

void DrawCellGrid(cDib& canvas, int width, int height)
{
    canvas.Grid(0, 0, width, height, 32, 32, RGB(255, 255, 255));
}
