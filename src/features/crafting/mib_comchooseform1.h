// The equipment category window: which kind of equipment a forging, sewing
// or jewellery tool makes. A drop-down list of the kinds the tool allows;
// OK opens the recipe window with the chosen kind (one instance, not modal).
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_listbox.h"

class Tqm_Button;
class Tqm_Label;

// The category list: shown while the window's drop-down is open; a row
// chosen sets the window's kind and label and closes the list.
class TMib_ListBox2 : public Tqm_ListBox {
 public:
  using Tqm_ListBox::Tqm_ListBox;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

class TMib_ComChooseForm1 : public Tqm_Form {
 public:
  static constexpr int kModes = 6;
  static constexpr int kRows = 11;

  TMib_ComChooseForm1();
  ~TMib_ComChooseForm1() override;

  void Draw(Tqm_MenuHandler& handler) override;

  // Fills the list with the kinds the tool allows and picks the first; an
  // unknown tool leaves the list empty and the mode and kind as they were.
  void OpenForItem(uint16_t toolId);
  void ConfirmClick();
  void CancelClick();
  void DropDownClick();
  // The list row chosen (0-based): the kind and the label follow it.
  void RowChosen(int32_t row);

  uint8_t Mode = 0;   // 0 weapons, 1 garments, 2 jewellery, 3..5 the second level of each
  uint8_t Kind = 25;  // the chosen equipment kind
  std::array<std::array<uint8_t, kRows>, kModes> KindTables{};
  uint8_t DropDownOpen = 0;
  Tqm_Label* KindLabel = nullptr;
  TMib_ListBox2* KindList = nullptr;

 private:
  void InitKindTables();
};

// Opens the category window for the tool (made and registered when there is
// none) and puts it on the window manager's restore list.
void OpenCraftCategoryWindow(uint16_t toolId);
