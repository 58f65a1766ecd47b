// The sea headquarters' layout editor (scene kind 12, map 9857): the
// facilities being laid out (gun towers and batteries on land, mines and
// the two water gates at sea), an occupancy grid of 16-pixel cells, the
// protected areas, the placement rules with their refusals, and the save
// (0xA6 0x01). Every grid read and write is clipped to the grid; the list
// holds at most 1,000 facilities.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One facility; its first four fields are the 9-byte record of the wire.
struct TXut_SZ_Element {
  struct Rect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Holds(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  };
  uint8_t Type = 0;  // 20, 30, 40, 50, 60
  uint16_t X = 0, Y = 0;
  int32_t Value = 0;
  uint16_t Figure = 0;
  uint8_t Kind = 0;
  Rect Footprint;
};

class TXut_SeaZoneEdit {
 public:
  enum : uint8_t { kNone = 0, kLargeMine = 2, kSmallMine = 3, kTower = 4, kBattery = 5, kGate = 6 };
  static constexpr int32_t kMaxElements = 1000;
  static constexpr int32_t kGridWidth = 801, kGridHeight = 594;
  static constexpr int32_t kGate1X = 5344, kGate1Y = 5584, kGate2X = 4816, kGate2Y = 5966;
  using Rect = TXut_SZ_Element::Rect;

  TXut_SeaZoneEdit();
  virtual ~TXut_SeaZoneEdit();

  // ---- kinds ----
  static uint8_t KindOfType(uint8_t type);
  static uint8_t TypeOfKind(uint8_t kind);
  static int32_t FullValue(uint8_t kind);
  static uint16_t FigureOfKind(uint8_t kind);
  static uint16_t FigureOfType(int32_t value, uint8_t type);
  static bool IsSeaKind(uint8_t kind) { return kind == kLargeMine || kind == kSmallMine || kind == kGate; }
  static Rect FootprintRect(int32_t x, int32_t y, uint8_t kind);
  // The kind's mask: rows x columns, 1 occupied.
  static const std::vector<std::vector<uint8_t>>& Mask(uint8_t kind);

  // ---- the list ----
  // Builds the list from the stored equipment payload (u16 N, N 9-byte
  // records); a short payload keeps the records read (warning-log line).
  void LoadElements(const std::string& payload);
  void InsertElement(std::unique_ptr<TXut_SZ_Element> e);
  void RemoveElement(int32_t index);
  bool IsFull() const { return Count() >= kMaxElements; }
  int32_t Count() const { return static_cast<int32_t>(Elements.size()); }
  // The index of gate 1 or 2 (by its footprint's right and bottom), -1 none;
  // a linear search (the loaded list need not be in order).
  int32_t FindGate(int32_t gate) const;

  // ---- the grid ----
  bool GridCell(int32_t cx, int32_t cy) const;
  void SetGridCell(int32_t cx, int32_t cy, bool on);
  void MarkFootprint(uint8_t kind, int32_t left, int32_t top, bool on);

  // ---- placing ----
  // A press on the map (screen point) in the current mode.
  virtual void EditClick(int32_t x, int32_t y) { MapClick(x, y); }
  void MapClick(int32_t x, int32_t y);
  void TryPlace(int32_t x, int32_t y);
  bool InSafeArea(int32_t wx, int32_t wy) const;
  bool CanPlace(int32_t x, int32_t y);
  void ReportRefusal();
  void AddAtCursor();
  void Demolish();
  void AnswerWaterGate(bool yes);
  void AddGate(int32_t gate);
  void SaveChanges(const std::array<uint16_t, 5>& counts);
  // The mouse on the screen.
  virtual void FollowMouse(int32_t x, int32_t y) { MouseMoved(x, y); }
  void MouseMoved(int32_t x, int32_t y);
  // The facility under the mouse in demolish mode (sets Hover).
  void FindHover();
  // The arrow keys move the map view.
  void KeyUp();
  void KeyDown();
  void KeyLeft();
  void KeyRight();
  // ---- drawing (scene kind 12) ----
  // Each facility in list order at its anchor, then the cursor's preview.
  void DrawFrame(int32_t originX, int32_t originY);
  // Add mode with a kind chosen (not a gate): its figure at the mouse,
  // checkered where it may stand, tinted where not (inside the map's edit
  // bounds only). Demolish mode: the facility under the mouse, tinted.
  void DrawCursor(int32_t originX, int32_t originY);
  // The chosen kind's figure at a screen point, once (the edit window's
  // choice).
  void DrawChosenAt(int32_t x, int32_t y);
  // A figure at a screen point with a colour effect (0 plain, 1 tinted, 10
  // checkered).
  static void DrawFigure(uint16_t figure, int32_t x, int32_t y, int32_t effect);
  // Kept for the window manager's press flag.
  uint8_t PressFlag = 0;  // mapButtonDown
  void LoadEquipment(const std::string& payload) { LoadElements(payload); }

  uint8_t Changed = 0;
  uint8_t Refusal = 0;
  uint8_t Placing = 0;
  uint8_t Kind = 0;
  uint8_t Mode = 0;  // 0 add, 1 demolish, 2 choose
  int32_t Hover = -1;
  int32_t MouseX = 0, MouseY = 0;
  int32_t WorldX = 0, WorldY = 0;
  Rect FootprintRectNow;
  std::vector<std::unique_ptr<TXut_SZ_Element>> Elements;
  std::vector<uint8_t> Grid;  // kGridWidth x kGridHeight, column-major

 private:
  int32_t ViewX() const;
  int32_t ViewY() const;
};

// Ends the edit: scene kind 1, the editor freed, the edit window closed.
void CloseSeaZoneEdit();
// The map view's frame of the edit: while the headquarters are locked and
// the edit window is open the edit ends unsaved (0xA6 0x03) and false comes
// back; otherwise the facilities and the cursor are drawn.
bool SeaZoneEditFrame(int32_t originX, int32_t originY);
// Starts an edit (194/3 with result 1): the view over the headquarters, the
// map 9857 and its sea bitmap, the editor with the stored equipment, the
// edit window active.
void StartSeaZoneEdit(const std::string& equipment);
