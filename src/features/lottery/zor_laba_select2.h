// The slot machine's prize-group choice: three groups of items side by side
// (choose 1 of group A, 3 of B, 5 of C). OK sends the nine ids and lays
// them out on the role's 22 prize places, each A item once, each B item
// twice and each C item three times, in a random order.
#pragma once
#include <array>
#include <cstdint>

#include "features/lottery/zor_choicecolumn.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TZor_Laba_Select2 : public Tqm_Form {
 public:
  TZor_Laba_Select2();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void FillPrizeLists();
  void OkClick();
  void CloseClick();

  std::array<ChoiceColumn, 3> Columns;
  Tqm_Button* CloseButton = nullptr;
  Tqm_Button* OkButton = nullptr;
};

// The item ids of the three groups and how many of each are chosen.
extern const std::array<uint16_t, 24> PrizeGroupA;
extern const std::array<uint16_t, 14> PrizeGroupB;
extern const std::array<uint16_t, 32> PrizeGroupC;

// Opens the window (made when absent) and fills it.
void OpenLabaSelect2();
