// The light builder of a self-made martial art (scene mode 11): four light
// slots filled by dragging lights out of a grid of animated lights, the
// grade that decides how many light rows and sounds are offered, and the
// art's data handed over by the creation window (or the light change of an
// own made art). The scene draws and steps it; the window manager hands it
// the mouse.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Tqm_MemSur;
class Tqm_Mem8bit;
class Tqm_MrgFile;

class TDrel_BuildLight {
 public:
  static constexpr int32_t kCells = 16, kSlots = 4, kCellSize = 80, kFrames = 6;
  static constexpr uint32_t kFrameMs = 200;

  TDrel_BuildLight();
  virtual ~TDrel_BuildLight();

  // A left press on a grid cell starts dragging its light; the drag
  // follows the mouse; the release over a slot puts the light there.
  virtual void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  virtual void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  virtual void MouseMove(uint32_t shift, int32_t x, int32_t y);

  // The four slots' light numbers (0 = empty).
  std::array<int32_t, kSlots> SlotLights{};
  int32_t FirstLight = 1;
  uint8_t Frame = 0;           // 1..6 once the animation runs
  uint32_t FrameChanged = 0;   // ms of the last frame change
  int32_t DragX = 0, DragY = 0;  // (0, 0): no position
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
  // The light change of the own made art whose id the flow's shared word
  // holds: its name, kind 3, the choices.
  void InitForLightChange();
  // Slot k (1..4) takes the light of grid cell (1..16).
  void PlaceInSlot(int32_t slot, int32_t cell);
  bool AllSlotsFilled() const;
  // The grid's next and previous row of lights.
  void NextRow();
  void PreviousRow();
  // The cell (1..16) or slot (1..4) under a screen point, 0 for none.
  static int32_t CellAt(int32_t x, int32_t y);
  static int32_t SlotAt(int32_t x, int32_t y);
  // The archive entry of light n ("L01", "L144").
  static std::string LightEntry(int32_t light);

  // One animation step when 200 ms passed.
  void Tick(uint32_t now);
  // The builder's screen onto the scene's work surface.
  void Render(Tqm_MemSur& screen);

 private:
  // Reloads the sixteen cell pictures from the first light on.
  void LoadPage();
  void LoadLight(Tqm_Mem8bit& picture, int32_t light);
  std::unique_ptr<Tqm_MrgFile> Archive;  // null when it cannot be opened
  std::array<std::unique_ptr<Tqm_Mem8bit>, kSlots> SlotPictures;
  std::array<std::unique_ptr<Tqm_Mem8bit>, kCells> CellPictures;
  std::unique_ptr<Tqm_Mem8bit> DragPicture;
};
