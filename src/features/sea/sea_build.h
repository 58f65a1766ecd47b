// The sea headquarters' edit window: the five facility kinds with the
// devices the player still holds (items 49053..49057), add and demolish
// modes, the choice of the facility to place, and confirm (save the layout)
// or cancel.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TSea_Build : public Tqm_Form {
 public:
  static constexpr uint16_t kFirstMaterial = 49053;
  TSea_Build();
  ~TSea_Build() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // A right press in the editor's scene: Click.
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // Drops a pending choice (not the water gate's question): nothing chosen,
  // no row selected, the window shown again without its page buttons.
  void Click();
  // One device-count record: the count of the item 49053..49057 becomes
  // its kind's (one of the first five entries); other items are skipped.
  // The kinds without a record keep their counts.
  void SetDeviceCount(uint16_t item, uint16_t count);
  void ChooseFacility();
  void ConfirmClick();
  void CancelClick();
  void AddModeClick();
  void DemolishModeClick();
  void NextPage();
  void PreviousPage();
  // The counts block of the save: item id, 0, 200, count per device.
  std::array<uint16_t, 5> CountsBlock() const;
  // The row band under a screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  uint8_t Mode() const;

  int32_t SelectedRow = -1;
  int32_t Page = 0;
  std::array<std::string, 20> Names{};
  std::array<int32_t, 20> DeviceCounts{};
  Tqm_Button *ConfirmButton = nullptr, *AddModeButton = nullptr, *DemolishModeButton = nullptr,
             *CancelButton = nullptr, *NextPageButton = nullptr, *PreviousPageButton = nullptr;
  int32_t Picture = -1;
};

// Closes the edit window.
void CloseSeaBuild();
