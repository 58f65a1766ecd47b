// An installation of a sea zone on the map: the headquarters banner, a water
// gate, a cannon fortress, a cannon or a sea mine. It keeps its 9-byte record
// (kind, position, strength), the picture its kind and strength show, the
// point it last fired at and the number that jumps over it when it is hit.
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/widgets/qm_object.h"

class TPelk_SeaZoneEqu : public TObject {
 public:
  enum : uint8_t { kBanner = 10, kWaterGate = 20, kFortress = 30, kCannon = 40, kBigMine = 50, kSmallMine = 60 };

  virtual void Select() {}

  // The record: kind, x and y on the map, strength.
  uint8_t Kind = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  int32_t Strength = 0;
  // Its number in the list (1..1000).
  int32_t Number = 0;
  // From the kind: the strength when whole and the picture (0 none).
  int32_t MaxStrength = 0;
  int32_t Picture = 0;
  // The gate's hit area (1 or 2; 0 not a gate at a known place).
  uint8_t HitArea = 0;
  // The fortress cells a water gate holds: 0 free, 1 or 2 blocked.
  uint8_t FortressMode = 0;
  // The point it last fired at.
  int32_t ShotX = 0, ShotY = 0;
  // The number jumping over it (water gates, fortresses and cannons), -1 none.
  int32_t JumpNumber = -1;

  // Takes the kind: its maximum strength and first picture.
  void SetKind(uint8_t kind);
  // The picture for the current strength.
  void UpdatePicture();
  // Whether hits show a jumping number.
  bool ShowsHits() const { return Kind == kWaterGate || Kind == kFortress || Kind == kCannon; }
  // The kind's name ("" for an unknown kind).
  static std::string_view KindName(uint8_t kind);
};

// The sea zone's mark (its own jumping number).
class TPelk_SeaZoneMark : public TObject {
 public:
  int32_t JumpNumber = -1;
  int32_t JumpX = 0, JumpY = 0;
  void ShowNumber(int32_t value, int32_t x, int32_t y) {
    JumpNumber = value;
    JumpX = x;
    JumpY = y;
  }
};
