#include "features/competitions/zor_pop5.h"

#include "graphics/qm_menuhandler.h"

Tzor_Pop_5* Pop_5 = nullptr;

Tzor_Pop_5::Tzor_Pop_5() { SetBounds(300, 200, 254, 240); }

void Tzor_Pop_5::Show(uint8_t page, uint8_t mode) {
  Page = page;
  Mode = mode;
  if (mode >= 252 && mode <= 254) SetBounds(250, 80, 300, 400);
  else SetBounds(300, 200, 254, 240);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}
