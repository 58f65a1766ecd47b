// A holder of projectiles and effects that works on any map: the festival
// manager (snowballs, and the shots and hits of a sea zone's headquarters)
// and the projectile holder of each sea-zone battery.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/drel_ammufire.h"
#include "features/sea/drel_ammunition.h"

class TDrel_AmmuManager {
 public:
  static constexpr int32_t kSlots = 1000;
  static constexpr uint16_t kSnowballItem = 58107;

  // loadTable: read the throw range table (tests give their own rows).
  explicit TDrel_AmmuManager(bool loadTable = true);

  int32_t FireHighWater = 0;
  int32_t ShotHighWater = 0;
  int32_t FireCount = 0;
  int32_t ShotCount = 0;
  uint8_t FiresActive = 0;
  std::array<std::unique_ptr<TDrel_Ammunition>, kSlots> Shots;
  std::array<std::unique_ptr<TDrel_AmmuFire>, kSlots> Fires;
  // Throw distance by heading 0..359 and elevation 15 + k (k = 0..30).
  std::vector<std::array<uint16_t, 31>> SnowLen = std::vector<std::array<uint16_t, 31>>(360);

  // Reads the range table: records of 124 bytes (a length byte, then 31
  // fields of three characters, each followed by a separator).
  void ReadSnowLen(const std::vector<uint8_t>& bytes);
  int32_t AddShot(uint32_t shotId, uint8_t kind, uint8_t throwKind, int32_t gunClass, uint8_t reports, uint8_t fromNpc,
                  int32_t elevation, int32_t sx, int32_t sy, int32_t tx, int32_t ty);
  int32_t AddArcShot(uint32_t shotId, uint8_t kind, int32_t gunClass, uint8_t reports, uint8_t fromNpc,
                     int32_t elevation, int32_t sx, int32_t sy, int32_t tx, int32_t ty);
  void RemoveShot(uint32_t shotId);
  int32_t AddFire(uint32_t id, uint8_t kind, int32_t x, int32_t y, uint32_t characterId = 0, uint8_t look = 0);
  void Update();
  // The projectiles in flight, into dest.
  void DrawShots(int32_t originX, int32_t originY, Tqm_MemSur& dest) const;
  // The effects, added onto the composed screen.
  void DrawEffects(int32_t originX, int32_t originY, Tqm_MemSur& screen);
  void DrawFires(int32_t originX, int32_t originY, Tqm_MemSur& screen);
  // The elevation 15..45 at which a throw from (sx, sy) lands on (tx, ty).
  int32_t FestivalAim(int32_t sx, int32_t sy, int32_t tx, int32_t ty) const;
  // The throw sector 0..11 (0 up, clockwise by 30 degrees).
  static uint8_t ThrowSector(uint8_t direction, int32_t sx, int32_t sy, int32_t tx, int32_t ty);
  // The first other character in view whose throw point lies within 100
  // pixels (the own character is never hit).
  uint32_t HitList(int32_t x, int32_t y) const;
  // A snowball thrown by the character toward the target.
  void SnowballThrow(uint32_t thrower, uint16_t shotId, int32_t tx, int32_t ty);
  // A snowball landed at x, y (nothing off the map's top or left), on the
  // character hit (0 none).
  void SnowballLanding(uint16_t shotId, int32_t x, int32_t y, uint32_t hit);
  // Frees every projectile and effect, then the festival manager itself.
  static void FreeAll();

 private:
  // Frees the projectile in the slot (a snowball with every other of its
  // shot id).
  void FreeShot(int32_t slot);
};

TDrel_AmmuManager& EnsureAmmuManager();
