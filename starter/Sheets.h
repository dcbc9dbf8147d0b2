// The graphic sheets of the starter project, drawn by code, at the sizes and cell layouts
// the editor's drawers and pickers index.
#pragma once
#include "starter/PixelCanvas.h"

// 8 columns x 15 rows of 32 x 32 blocks; block n at column n / 15, row n % 15; block 0 is
// the empty cell and stays black.
const int kBlockSheetWidth = 256, kBlockSheetHeight = 480;
// One chara per 32-pixel row (15 per sheet), facing right, 20 frame columns: 0-3 standing,
// walking and jumping, 4-7 the same while invincible, 8-11 while blocking, 12-15 hurt and
// attacking, 16-19 flying.
const int kCharaSheetWidth = 640, kCharaSheetHeight = 480, kCharaSheets = 8, kCharaFrames = 20;
// Items: 15 rows of 32 pixels, columns 64 pixels apart (the second 32 pixels of a column hold
// the item's second frame); the small sheet is the same at half size.
const int kItemSheetWidth = 512, kItemSheetHeight = 480;
const int kItemMiniSheetWidth = 256, kItemMiniSheetHeight = 240;
// Shots: 16 x 16, 30 rows, columns 32 pixels apart (second frame beside each), facing right.
const int kShotSheetWidth = 128, kShotSheetHeight = 480;
// Marks: 8 columns x 15 rows of 32 x 32; mark n at column n / 15, row n % 15.
const int kMarkSheetWidth = 256, kMarkSheetHeight = 480;
// World map chips: five 32 x 32 chips a row, ten chips.
const int kWorldChipSheetWidth = 160, kWorldChipSheetHeight = 64;
// World events: one row of 32 x 32 per event graphic; column 0 a numbered world, column 1 a
// world without a number.
const int kWorldEventSheetWidth = 64, kWorldEventSheetHeight = 256;
// Symbols for the letters "a" to "z" of game texts: 26 cells of 16 x 16.
const int kSymbolSheetWidth = 416, kSymbolSheetHeight = 16;
// Accessories: 8 x 2 cells of 32 x 32.
const int kAccessorySheetWidth = 256, kAccessorySheetHeight = 64;
// Stage and world map backgrounds and the title picture: one game screen.
const int kScreenWidth = 640, kScreenHeight = 480;

cPixelCanvas DrawBlockSheet();
cPixelCanvas DrawCharaSheet(int sheet);  // 0 to 7: "Character1.bmp" to "Character8.bmp"
cPixelCanvas DrawItemSheet();
cPixelCanvas DrawItemMiniSheet(const cPixelCanvas& items);
cPixelCanvas DrawShotSheet();
cPixelCanvas DrawMarkSheet();
cPixelCanvas DrawWorldChipSheet();
cPixelCanvas DrawWorldEventSheet();
cPixelCanvas DrawSymbolSheet(const cPixelCanvas& itemsMini);
cPixelCanvas DrawAccessorySheet();

enum eBackground { BackSky, BackCave, BackNight, BackWorld, BackTitle };
cPixelCanvas DrawBackground(eBackground kind);

enum eToolBar { ToolBarPalette, ToolBarTestPlay, ToolBarPen, ToolBarPltEdit, ToolBarWorldPalette };
// Images of 16 x 15 pixels side by side on the button face colour.
cPixelCanvas DrawToolBar(eToolBar bar);
