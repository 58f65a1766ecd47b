// A projectile in flight across the map: a ship's shell on a projected
// ballistic arc, a structure's shot on a plain arc, or a festival snowball.
// The table that holds it frees it in the frame it lands.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class Tqm_MemSur;

class TDrel_Ammunition : public TObject {
 public:
  // kind, elevation in degrees, launch and aim points, gun class (1..3 ship
  // guns, 4 festival throw, 5 structure).
  TDrel_Ammunition(uint8_t kind, int32_t elevation, int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t gunClass);

  uint32_t ShotId = 0;
  int32_t X = 0, Y = 0;
  int32_t Height = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t WorldStartX = 0, WorldStartY = 0;
  int32_t WorldTargetX = 0, WorldTargetY = 0;
  uint32_t StartTime = 0;
  int32_t Speed = 0;
  uint32_t FrameTime = 0;
  uint8_t Mode = 1;  // 1 ballistic, 4 arc, 0 landed
  uint8_t Direction = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 4;
  uint16_t FramePeriod = 100;
  uint8_t Kind = 0;
  int32_t Picture = -1;
  double SpeedHorizontal = 0, SpeedVertical = 0, SpeedTotal = 0;
  float Gravity = 0;
  int32_t LandY = 0;
  uint8_t Descending = 0;
  int8_t RefSide = 0;
  int32_t SideStartX = 0, SideTargetX = 0, SideStartY = 0, SideTargetY = 0;
  int32_t ShadowX = 0, ShadowY = 0;
  uint16_t FrameRowTop = 0, FrameRowBottom = 0;
  uint8_t Reports = 0;
  uint8_t FromNpc = 0;
  int32_t ShadowPicture = -1;
  uint8_t ThrowKind = 0;
  float Distance = 0;
  uint16_t ArcHeight = 0;
  // Set in the frame the projectile lands (the report goes out then).
  uint8_t JustLanded = 0;

  // Speed and gravity by direction, elevation and gun class.
  void SetRange(int32_t elevation, int32_t gunClass);
  void SetSideLine(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
  // 1, -1, or 7 on the side line.
  int8_t SideOf(int32_t px, int32_t py) const;
  // One frame of flight; sends the landing report of a reported shot.
  void Update();
  // The shadow and the projectile, into dest.
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest) const;

  // The launch speed of a gun class and direction (0 for other classes).
  static int32_t LaunchSpeed(uint8_t direction, int32_t gunClass);
  // The festival throw speed of a sector 0..11 and elevation 15..45.
  static uint16_t FestivalSpeed(uint8_t sector, int32_t elevation);
  // The one-byte offset of landing reports for the own player.
  static uint8_t ReportOffset();
};
