// Choice tables of the flow, condition and command editors. Each ends with an empty string;
// a field stores the index of its choice (plus the first value where stated), and the
// descriptions print the same strings, so each order is part of the data format.
#pragma once
#include "base/Str.h"
#include "data/ChoiceTable.h"
#include "data/ParamDesc.h"

// Flows.
extern const cStr FlowIdTable[28];
extern const cStr FlowGroupTable[28];
extern const cStr FlowIdAllTable[28];
extern const cStr FlowTimingTable[24];
extern const cStr FlowOpTable[7];
extern const cStr FlowOpScopeTable[4];
extern const cStr FlowOpWhoseTable[6];
extern const cStr FlowChangeOpTable[4];
extern const cStr FlowChangeIdTable[28];
extern const cStr TargetNoTable[5];

// Key conditions.
extern const cStr KeyStateTable[4];
extern const cStr KeyJudgeTable[4];

// Subjects, sides and operations.
extern const cStr SubjectSelfTable[6];
extern const cStr SubjectSelfSysTable[7];
extern const cStr SubjectHeroTable[6];
extern const cStr SubjectHeroSysTable[7];
extern const cStr LeftSideTable[3];
extern const cStr RightSideTable[5];
extern const cStr VarTypeTable[3];
extern const cStr CalcTypeTable[4];
extern const cStr CalcOpTable[8];
extern const cStr CompareTable[9];
extern const cStr IfTable[3];
extern const cStr CharaStateTable[6];
extern const cStr CharaVarNameTable[9];  // bound with first value 1
const int kCharaVarFirst = 1;
extern const cStr FlagOnTable[2];
extern const cStr ArrangeVarTable[4];

// Commands.
extern const cStr ClearNextTable[5];
extern const cStr ClearFacingTable[4];
extern const cStr MessagePosTable[10];
extern const cStr MsgShowUntilTable[4];
extern const cStr PicShowUntilTable[4];
extern const cStr EffectPosTable[6];
extern const cStr TargetWhoTable[12];
extern const cStr TargetRangeTable[4];
extern const cStr TargetNoneTable[3];
extern const cStr VanishWhatTable[7];
extern const cStr VanishRangeTable[3];
extern const cStr PaletteBothTable[3];
extern const cStr PaletteCommonTable[2];
// The palettes the item to be obtained may come from, by the role of the edited entry
// (DataEditMode): a common palette entry cannot name a stage palette entry.
const cStr* ObtainPaletteTableFor(int mode);
extern const cStr PlayModeTable[4];
extern const cStr BackShowTable[4];

// Movement.
extern const cStr MoveDirModeTable[3];
extern const cStr WarpDirModeTable[7];
extern const cStr DirectionTable[14];
extern const cStr TargetTypeTable[5];
extern const cStr WarpTargetTypeTable[4];
extern const cStr SpeedModeTable[4];
extern const cStr CircleSpeedModeTable[3];
extern const cStr CircleTurnTable[5];
extern const cStr DistanceUnitTable[3];
extern const cStr TurnTable[13];
extern const cStr JumpTypeTable[4];

// Shots and summons.
extern const cStr FormationTable[7];
extern const cStr AimAtTable[4];
extern const cStr ShotMoveTypeTable[11];
extern const cStr BlockSummonTable[4];
extern const cStr SummonPaletteTable[3];
extern const cStr SummonPaletteCommonTable[2];
// The same choice for the palette a summon comes from.
const cStr* SummonPaletteTableFor(int mode);
extern const cStr SummonForceTable[4];

// Three generic parameters per formation and per shot movement type.
const int kShotParamCount = 3;
extern const cParamDesc FormationParamTable[6 * kShotParamCount];
extern const cParamDesc ShotMoveParamTable[10 * kShotParamCount];
// The descriptor of parameter p (0 to 2) of a formation or movement type; the unused
// descriptor when either is out of range.
const cParamDesc& FormationParam(int formation, int p);
const cParamDesc& ShotMoveParam(int moveType, int p);
