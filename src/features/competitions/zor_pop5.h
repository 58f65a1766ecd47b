// The tournament menu pop-up (one instance, made on first use).
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tzor_Pop_5 : public Tqm_Form {
 public:
  Tzor_Pop_5();
  // Stores the page and the mode (252..254: the large layout), then makes
  // the pop-up active and modal.
  void Show(uint8_t page, uint8_t mode);
  uint8_t Page = 0;
  uint8_t Mode = 0;
  // A battle story that opens the window hands over when its time began
  // (qm_NowTime) and the seconds it had left.
  uint32_t StoryStart = 0;
  int32_t StorySecondsLeft = 0;
};

extern Tzor_Pop_5* Pop_5;
