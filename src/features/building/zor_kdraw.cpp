#include "features/building/zor_kdraw.h"

#include "protocol/qm_msgsender.h"

TZOR_KDraw* ZorKDraw = nullptr;

void StepSelection(int32_t direction, int32_t& x, int32_t& y) {
  switch (direction) {
    case 1: if (y > 0) --y; break;
    case 2: ++y; break;
    case 3: if (x > 0) --x; break;
    case 4: ++x; break;
    default: break;
  }
}

void TZOR_KDraw::MoveSelection(int32_t direction) { StepSelection(direction, SelectionX, SelectionY); }

void TZOR_KDraw::AnswerGamePrice(Tqm_MsgSender* sender, uint8_t answer) {
  if (answer == 1 && sender) sender->SendHomeGameUse();
}

void TZOR_KDraw::AnswerRestPrice(Tqm_MsgSender* sender, uint8_t answer) {
  if (answer == 1 && sender) sender->SendHomeRest();
}
