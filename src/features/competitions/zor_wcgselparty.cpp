#include "features/competitions/zor_wcgselparty.h"

#include "graphics/qm_menuhandler.h"

TZor_WCGSelParty* WCGSelParty = nullptr;

void TZor_WCGSelParty::ShowRoom() {
  SetVisible(true);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

void TZor_WCGSelParty::CloseRoom() { SetVisible(false); }
