// An installation of a sea zone on the map: the headquarters banner, a water
// gate, a cannon fortress, a cannon or a sea mine. It keeps its 9-byte record
// (kind, position, strength), the picture its kind and strength show, the
// point it last fired at, its own shots and effects and the number that
// jumps over it when it is hit.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/mem8bit.h"
#include "graphics/widgets/qm_object.h"

class TDrel_AmmuManager;
class TDrel_AmmuFire;

// One digit of a jumping number.
class TXut_SingleNumJump {
 public:
  int32_t X = 0, Y = 0;
  int32_t Digit = 0;
  uint32_t Phase = 0;  // 0..21
  // The rise in pixels by phase.
  static int32_t Rise(uint32_t phase);
  // With the game settings' picture digits on, the digit's cell of the
  // glyph strip (nothing while the strip is missing); otherwise the digit
  // as red text.
  void Draw(int32_t originX, int32_t originY, const Tqm_Mem8bit& glyph);
};

// A number whose digits rise and fall one after another, ones first, and
// stand still; it is finished 2 s after its first draw.
class TXut_HitNumJump {
 public:
  static constexpr uint32_t kMaxValue = 999999;
  uint32_t Value = 0;
  uint8_t Finished = 1;
  uint32_t StartTime = 0;
  uint8_t Started = 0;
  uint32_t DigitCount = 0;
  std::array<TXut_SingleNumJump, 6> Digits;
  // The digits' glyph strip, entry "613" of pic\FlashPic02.mrg (cells of 15
  // x 15, digit d in cell d + 2), read at the first draw that needs it.
  Tqm_Mem8bit Glyph;
  uint8_t GlyphRead = 0;

  // The value is shown clamped to 0..999,999 (six digits).
  void Show(int64_t value, int32_t x, int32_t y);
  void Layout(int32_t x, int32_t y);
  void Draw(int32_t originX, int32_t originY);
};

class TPelk_SeaZoneEqu : public TObject {
 public:
  enum : uint8_t { kBanner = 10, kWaterGate = 20, kFortress = 30, kCannon = 40, kBigMine = 50, kSmallMine = 60 };

  TPelk_SeaZoneEqu();
  ~TPelk_SeaZoneEqu() override;
  // A click on the structure.
  virtual void Select() { Click(); }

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
  // Frames 0..7, one per 250 ms.
  uint8_t Frame = 0;
  uint32_t FramePeriod = 250;
  uint32_t FrameTime = 0;
  // Its own projectile holder (made at its first shot) and two effect slots.
  std::unique_ptr<TDrel_AmmuManager> Shots;
  std::array<std::unique_ptr<TDrel_AmmuFire>, 2> Effects;
  std::unique_ptr<TXut_HitNumJump> Popup;

  // Takes the kind: its maximum strength and first picture.
  void SetKind(uint8_t kind);
  // The picture for the current strength.
  void UpdatePicture();
  // Whether hits show a jumping number.
  bool ShowsHits() const { return Kind == kWaterGate || Kind == kFortress || Kind == kCannon; }
  // The kind's name ("" for an unknown kind).
  static std::string_view KindName(uint8_t kind);
  void Update();
  void Draw(int32_t originX, int32_t originY);
  void Click();
};

// The sea zone's mark (its own jumping number).
class TPelk_SeaZoneMark : public TObject {
 public:
  TPelk_SeaZoneMark() : Popup(std::make_unique<TXut_HitNumJump>()) {}
  std::unique_ptr<TXut_HitNumJump> Popup;
  void ShowNumber(int32_t value, int32_t x, int32_t y) { Popup->Show(value, x, y); }
};
