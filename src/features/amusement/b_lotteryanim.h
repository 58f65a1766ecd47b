// The lotto's draw animation: the issue drawn and its six numbers and
// special number, which the animation turns up one by one.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TB_LotteryAnim : public Tqm_Form {
 public:
  // The draw to show: the issue, six numbers and the special number last.
  void SetResult(uint16_t issue, const std::array<uint8_t, 7>& numbers) {
    Issue = issue;
    Numbers = numbers;
    Shown = 0;
  }

  uint16_t Issue = 0;
  std::array<uint8_t, 7> Numbers{};
  int32_t Shown = 0;  // numbers turned up so far
};

// The draw animation (null while it is not open).
extern TB_LotteryAnim* B_LotteryAnim;
