#include "features/building/pelk_tradeansform.h"

#include "features/building/pelk_homehandle.h"
#include "graphics/qm_menuhandler.h"
#include "world/qm_playermanager.h"

TPelk_TradeAnsForm* TradeAnsForm = nullptr;

void TPelk_TradeAnsForm::ShowOffer(int32_t map, int32_t requesterId, int32_t price, int32_t plot) {
  if (HomeHandle && HomeHandle->TradeMode == 0) {
    HomeHandle->SetPlaceFromHouseMap(map);
    plot = HomeHandle->PlacePlot;
  }
  Map = map;
  RequesterId = requesterId;
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(requesterId) : nullptr;
  RequesterName = player ? player->GetName() : std::string();
  Price = price;
  Plot = plot;
  Visible = true;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}
