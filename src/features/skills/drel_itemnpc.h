// An object that a feature puts on the map that is neither a character nor
// a ground item: a camp fire, the wishing tree, a sand castle, a resource
// zone or a stall. The manager (drel_itemnpcmanager.h) owns them, places
// them and puts them into the map view's draw list.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/kernels.h"
#include "graphics/widgets/qm_object.h"

class Tqm_MemSur;

class TDrel_ItemNpc : public TObject {
 public:
  // The kinds the manager creates.
  static constexpr uint8_t kCampFire = 1;
  static constexpr uint8_t kWishingTree = 3;
  static constexpr uint8_t kSandCastle = 6;
  static constexpr uint8_t kResourceZone = 21;
  static constexpr uint8_t kStall = 22;

  // Sets the creation values of the kind.
  explicit TDrel_ItemNpc(uint8_t kind = 0);

  uint32_t Id = 0;
  int32_t Left = 0, Top = 0;        // where the picture is drawn (map pixels)
  int32_t AnchorX = 0, AnchorY = 0;  // by which it is culled and sorted
  int32_t SignX = 0, SignY = 0;      // stall: the sign board
  uint32_t FrameAt = 0;
  uint32_t SecondAt = 0;             // wishing tree: the last one-second step
  uint8_t Rise = 0;                  // sand castle: the floating number's rise
  uint16_t FrameA = 0, FrameB = 0;
  uint8_t FrameCountA = 0, FrameCountB = 0;
  uint16_t FramePeriod = 0;
  uint8_t Kind = 0;
  // Camp fire: the grill's content (255 nothing, 1..5); castle and zone:
  // the picture variant; stall: the style.
  uint8_t Value1 = 0;
  // Camp fire: the fire size (0 big, 1 medium, 2 small, 255 none); castle:
  // completion 0..120; zone: the work kind (1 trees, 2 fish, 3 ore, 4 seeds).
  uint8_t Value2 = 0;
  uint8_t Stage = 0;  // camp fire: light size 1..3; castle: growth stage 1..6
  TRect FrameRectA{}, FrameRectB{};
  uint8_t Finishing = 0;  // castle: the finishing effect plays, then it goes
  std::string Name;       // castle: the builder's organisation; zone: the resource
  // Castle: the last change shown floating (0 none); wishing tree: seconds
  // since the last wish (dark from 300 on).
  int16_t Delta = 0;
  // Zone: the map cells (16 pixels) whose 5 x 2 rectangles block paths;
  // only the first CellCount of them were set by the placement.
  std::array<std::array<int16_t, 2>, 3> Cells{};
  uint8_t CellCount = 0;
  uint8_t Layout = 0;
  // Stall: the sign lines, how many there are (0 no sign), the line shown,
  // when it changed, the colour, and the owner's name.
  std::array<std::string, 5> SignLines;
  uint8_t SignLineCount = 0;
  uint8_t SignLine = 0;
  uint32_t SignAt = 0;
  uint16_t SignColour = 0;
  std::string OwnerName;
  uint32_t OwnerId = 0;  // zone: the owning character
  // Zone: the workers 1..5 at 0..4 (0 = none); the authorised list names
  // workers 2..5.
  std::array<int32_t, 5> Workers{};

  // One animation step (when it is due).
  void Animate();
  // The first pass: the object itself, onto dest at its screen point.
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The second pass after everything else of the frame.
  void DrawOverlay(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The label of the object under the mouse.
  void DrawInfo(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The camp fire's and the lit wishing tree's light in the night light
  // buffer: the mask picture of the size (1..4) centred at the screen point.
  void DrawLight(int size, int32_t x, int32_t y) const;

  // The player clicked the object (mouse x, y on the screen).
  void Click(int32_t mouseX, int32_t mouseY);
  // A camp fire clicked with the grill tool.
  void GrillClick();
  // The cursor's entry points.
  virtual void Select();
  virtual void TakeOwnCampfire() { GrillClick(); }

 private:
  void ClickResourceZone(int32_t mouseX, int32_t mouseY);
};
