// cEdMove: the movement parameters of the move commands and of "ワープ". One field often
// serves several kinds with a kind-specific meaning.
#pragma once
#include <cstdint>

#include "base/Record.h"

class cEdMove : public cRecord {
public:
    cEdMove() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdMove(const cEdMove& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cEdMove& operator=(const cEdMove& o);
    bool operator==(const cEdMove& o) const { return IsEqualRecord(*this, o) == 1; }
    bool operator!=(const cEdMove& o) const { return !(*this == o); }
    void RegisterFields(int nVersion) override;
    void Init();
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    void Validate() {}

    int8_t m_cDirMode;        // straight: direction or target; warp: 0..5 (MoveDirModeTable, WarpDirModeTable)
    int8_t m_cDir;            // DirectionTable; circle: CircleTurnTable
    int16_t m_sAngle;         // circle: start angle
    int16_t m_sAngleAdd;      // per clone value
    int8_t m_bMirrorTurn;     // the angle turns the other way when placed facing right
    int8_t m_bUseTargetX;
    int8_t m_bUseTargetY;
    int16_t m_sTargetX;       // blocks; charge and homing: target offset
    int16_t m_sTargetY;
    int16_t m_sTargetDotX;    // fine offset in dots
    int16_t m_sTargetDotY;
    int8_t m_cTargetType;     // TargetTypeTable; warp: WarpTargetTypeTable
    int8_t m_bUntilTarget;
    int8_t m_bNoMoveX;
    int8_t m_bNoMoveY;
    int8_t m_bMirrorX;
    int8_t m_bMirrorY;
    int8_t m_bReverseOnTurn;
    int8_t m_bNoJitter;
    int8_t m_bKeepFacing;
    int8_t m_cSpeedMode;      // SpeedModeTable; circle: CircleSpeedModeTable
    int16_t m_sSpeed;         // circle: angle per step
    int16_t m_sSpeedAdd;
    int16_t m_sDistance;      // circle: end angle
    int16_t m_sDistanceAdd;
    int8_t m_cDistanceUnit;   // DistanceUnitTable
    int16_t m_sAux;           // circle: radius; homing: inaccuracy
    int16_t m_sAuxAdd;
    int8_t m_bInertia;
    int16_t m_sMaxSpeed;
    double m_dTurnFactor;     // speed factor on a change of direction
    int8_t m_bNoMoveAnime;
    int8_t m_cTargetNo;       // charge and homing: TargetNoTable
};
