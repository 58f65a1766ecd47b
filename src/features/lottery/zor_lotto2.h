// The lotto prize exchange menu: the prize of each of four tiers is taken
// as one of a few items. OK sends the claim with the prize window's issue
// and claim choice.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "features/lottery/zor_choicecolumn.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TZor_Lotto2 : public Tqm_Form {
 public:
  TZor_Lotto2();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void FillExchangeLists();
  void OkClick();
  void CloseClick();
  // The option texts of a tier (1..4) with the current quantities.
  static std::vector<std::string> OptionTexts(int tier);

  std::array<ChoiceColumn, 4> Columns;
  Tqm_Button* CloseButton = nullptr;
  Tqm_Button* OkButton = nullptr;
};

// Opens the menu (made when absent) and fills it.
void OpenLotto2();
