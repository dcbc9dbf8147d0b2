// The kinds of chara effects and screen effects: names for the kind combo box, a note per
// kind on its speed in the game, and five parameter descriptors per kind. Kinds are 1-based
// as stored: the name of kind k is entry k - 1, its parameters are row k (row 0 is empty).
#pragma once
#include "base/Str.h"
#include "data/ParamDesc.h"

const int kEffectParamCount = 5;

const int kCharaEffectKindCount = 16;
extern const cStr CharaEffectKindNames[kCharaEffectKindCount + 1];
extern const cStr CharaEffectKindNotes[kCharaEffectKindCount + 1];
extern const cParamDesc CharaEffectParams[kCharaEffectKindCount + 1][kEffectParamCount];

const int kScrEffectKindCount = 13;
extern const cStr ScrEffectKindNames[kScrEffectKindCount + 1];
extern const cStr ScrEffectKindNotes[kScrEffectKindCount + 1];
extern const cParamDesc ScrEffectParams[kScrEffectKindCount + 1][kEffectParamCount];

// Checked lookups by a stored kind: an empty text or the unused descriptor for a kind
// outside the table, so a damaged kind never indexes past it.
const cStr& CharaEffectKindName(int kind);
const cStr& CharaEffectKindNote(int kind);
const cParamDesc& CharaEffectParam(int kind, int p);
const cStr& ScrEffectKindName(int kind);
const cStr& ScrEffectKindNote(int kind);
const cParamDesc& ScrEffectParam(int kind, int p);
