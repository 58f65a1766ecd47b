// The light builder of a self-made martial art (scene mode 11): four light
// slots filled from a grid of lights, the grade that decides how many light
// rows and sounds are offered, and the art's data handed over by the
// creation window (or the light change of an own made art).
#pragma once
#include <array>
#include <cstdint>
#include <string>

class TDrel_BuildLight {
 public:
  virtual ~TDrel_BuildLight() = default;
  virtual void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseMove(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }

  // The four slots' light numbers (0 = empty).
  std::array<int32_t, 4> SlotLights{};
  int32_t FirstLight = 1;
  // Kinds 1 and 2: the reference art; kind 3: the art to change.
  uint16_t ArtId = 0;
  uint16_t ReferenceLevel = 0;
  uint16_t BasicLevel = 0;
  std::string ArtName;
  uint16_t Grade = 0;
  int32_t RowCounter = 1, RowsOffered = 0, SoundsOffered = 0;
  uint8_t WeaponKind = 0;
  uint8_t CreationKind = 1;  // 1 ordinary art, 2 joint technique, 3 light change
  uint16_t PartnerReferenceId = 0;

  // Rounds half to even, as the grade does.
  static uint16_t ComputeGrade(uint16_t basicLevel, uint16_t internalLevel, uint16_t referenceLevel);
  // The grade and, from it, the light rows and sounds offered.
  void ComputeChoices();
  // Slot k (1..4) takes the light of grid cell (1..16).
  void PlaceInSlot(int32_t slot, int32_t cell);
  bool AllSlotsFilled() const;
};

extern TDrel_BuildLight* BuildLight;
