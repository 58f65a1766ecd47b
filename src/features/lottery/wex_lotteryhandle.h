// The lottery of three numbers 0 to 31: three two-character fields, a buy
// and a cancel button. Buying needs 300 money and three numbers 0..31.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_Editor;
class Tqm_FixedLabel;

class Wex_LotteryHandle : public Tqm_Form {
 public:
  Wex_LotteryHandle();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void BuyClick();
  void CancelClick();

  std::array<Tqm_Editor*, 3> NumberEdits{};
  Tqm_Button* CancelButton = nullptr;
  Tqm_Button* BuyButton = nullptr;
  Tqm_FixedLabel* PromptLabel = nullptr;
  std::array<int32_t, 3> Numbers{};
};

// Opens the window, or raises the open one, with the first field focused.
void OpenLotteryHandle();
