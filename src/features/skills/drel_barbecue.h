// The camp-fire barbecue window: the burning fire and its grill as they are
// on the map, the items lying on the grill's ten slots (a click takes one
// off), and the role's roastable food in a scrolled 5 x 4 grid; food
// dragged onto a grill slot or the fire is put on the grill. Modal; one at
// most, opened by the server's answer to a click on a fire.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_ScrollBar;
class TDrel_Barbecue;

// A food cell of the grid: column 0..4, row 0..3 of the shown rows.
class TDrel_BarbeImage : public Tqm_Image {
 public:
  TDrel_BarbeImage(TDrel_Barbecue* form, int32_t column, int32_t row);
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  // The food entry the cell shows.
  int32_t Index() const;

  TDrel_Barbecue* Form;
  int32_t Column, Row;
  uint8_t Hovered = 0;
  uint32_t HoverAt = 0;
};

class TDrel_Barbecue : public Tqm_Form {
 public:
  static constexpr int32_t kFoodCapacity = 310;
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRows = 4;
  static constexpr int32_t kGrillSlots = 10;
  static constexpr int32_t kPage = 4;  // the window's page of the scroll values
  static constexpr int32_t kSlotSize = 44;
  // Grill slot positions from the window's top-left.
  static constexpr std::array<std::array<int32_t, 2>, kGrillSlots> kSlotPos = {
      {{132, 92}, {192, 92}, {237, 136}, {253, 186}, {237, 235}, {192, 280}, {132, 280}, {87, 235}, {70, 186}, {87, 136}}};

  struct FoodEntry {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t ItemByte = 0;
    uint8_t State = 0;
    uint8_t Flag = 0;  // 1 free, 2 waiting for the server, 3 in use
  };

  TDrel_Barbecue();
  ~TDrel_Barbecue() override;
  bool ClosesItself() const override { return true; }
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The grill's item ids (u16 each); the fire is the one the player clicked
  // last. Shows the window active and modal.
  void Open(std::string_view payload);
  // Both grill lists from the payload (a lone last byte is dropped).
  void SetGrillItems(std::string_view payload);
  void AddGrillItem(uint16_t itemId);
  // The first entry of that id leaves the grill (an unknown id: nothing).
  void RemoveGrillItem(uint16_t itemId);
  // Tells the server the player left, then the window goes.
  void Close();
  // The roastable items of the fourth container (at most 310).
  void RefreshFood();
  void UpdateScrollBar();
  void ScrollChanged();
  // The grill slot 1..10 whose square holds the screen point, or -1.
  int32_t GrillSlotAt(int32_t x, int32_t y) const;
  // Puts the food entry on the grill unless exactly ten items lie there.
  void PutOnGrill(int32_t index);
  bool IsFoodUsable(int32_t page, int32_t index) const;
  bool IsFoodFree(int32_t page, int32_t index) const;
  static bool IsRoastable(uint16_t itemId);
  // The fire's flames and its grill at their place on the screen, clipped
  // to the surface.
  void DrawFire();
  // The food cell released over the screen point.
  void FoodDropped(int32_t index, int32_t x, int32_t y);

  int32_t Selected = -1;
  Tqm_CloseButton* CloseButton = nullptr;
  std::vector<std::string> GrillNames;
  std::vector<uint16_t> GrillIds;
  int32_t Hovered = -1;
  uint32_t FireId = 0;
  std::array<TDrel_BarbeImage*, kColumns * kRows> Cells{};
  std::array<FoodEntry, kFoodCapacity> Food{};
  uint16_t FoodCount = 0;
  Tqm_ScrollBar* ScrollBar = nullptr;
  std::array<int32_t, 4> PageMax{}, PagePos{};  // pages 1..4 at 0..3
  int32_t Background = -1, GridPicture = -1, ScrollPicture = -1, CellPicture = -1;
  int32_t FireSlot = -1;
};

// The server's grill list: opens the window (registered with the window
// manager) or refills the open one.
void OpenBarbecue(std::string_view payload);
