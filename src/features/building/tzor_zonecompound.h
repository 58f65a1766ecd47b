// The workshop of a headquarters map: a pop-up of its five services (making
// weapons and equipment, upgrading equipment, the holy beast's upgrade and
// raising, raising attributes) and the necklace upgrade window, where the
// necklace and the attribute stone of the map's holy beast are put into two
// cells and sent for the upgrade.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;
class Tqm_Button;
class Tqm_CloseButton;

class Tzor_ZoneCompound_Pop : public Tqm_Form {
 public:
  static constexpr std::array<const char*, 5> kRows{"1. 制作武器装备", "2. 升级装备", "3. 圣兽升级", "4. 圣兽养成",
                                                    "5. 属性提升"};

  Tzor_ZoneCompound_Pop();
  void Show();
  void Close();
  bool ClosesItself() const override { return true; }
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Any button: the row under the point (-1 beside every row) is carried out.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The row (0..4) whose hit rectangle holds the screen point; -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void DoCommand(int32_t row);

  uint16_t BandHeight = 110;
  Tqm_CloseButton* CloseButton = nullptr;
  uint32_t BuildingSlot = 0;

 private:
  int32_t Background = -1;
};

class Tzor_ZoneCompound : public Tqm_Form {
 public:
  struct SlotItem {
    uint16_t ItemId = 0, Word = 0;
    uint8_t Byte = 0;
  };

  Tzor_ZoneCompound();
  // The grid filled, the window active and modal.
  void Open();
  // The map's necklaces (tab 2) and stones (tab 4) of the own role.
  void FillGrid();
  void ConfirmClick();
  void Close();
  bool ClosesItself() const override { return true; }
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The cells' drop events (true: accepted).
  bool NecklaceDrop(uint16_t id, uint16_t word, uint8_t itemByte);
  bool StoneDrop(uint16_t id, uint16_t word, uint8_t itemByte);
  bool GridDrop(uint16_t id);

  static bool IsNecklace(uint16_t id) { return id >= 24034 && id <= 24038; }
  static bool IsStone(uint16_t id) { return id >= 44037 && id <= 44041; }
  // The necklace and stone of a holy-beast map; false on another map.
  static bool MapItems(uint16_t map, uint16_t& necklace, uint16_t& stone);

  SlotItem Necklace, Stone;
  Tqm_Button* ConfirmButton = nullptr;
  TDrel_Grid* ItemGrid = nullptr;
  TDrel_Grid* NecklaceCell = nullptr;
  TDrel_Grid* StoneCell = nullptr;

 private:
  int32_t Background = -1;
};

// The headquarters map's workshop click: the pop-up for the building slot
// (nothing while it is open).
void OpenZoneCompoundPop(uint32_t buildingSlot);
