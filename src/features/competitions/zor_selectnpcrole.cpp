#include "features/competitions/zor_selectnpcrole.h"

#include "graphics/qm_menuhandler.h"

Tzor_SelectNpcRole* SelectNpcRole = nullptr;

Tzor_SelectNpcRole::Tzor_SelectNpcRole() { SetBounds(150, 80, 500, 420); }

void Tzor_SelectNpcRole::SetSingle(bool single) {
  Single = single ? 1 : 0;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}
