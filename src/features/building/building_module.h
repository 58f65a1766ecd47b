#pragma once

// Homes, headquarters, plots and building, the headquarters' workshop and holy beast.
// Depends on: bank, crafting, items, pets, sea, services

#include "features/building/mib_boxselectmenu.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_work.h"
#include "features/building/mib_zonestoreform.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_game_boardform.h"
#include "features/building/pelk_homeattform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputform.h"
#include "features/building/pelk_inputqform.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_permitfrilistform.h"
#include "features/building/pelk_pickupform.h"
#include "features/building/pelk_regraterform.h"
#include "features/building/pelk_tradeansform.h"
#include "features/building/tzor_zonecompound.h"
#include "features/building/zor_homestoreform.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_newholy.h"

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class BuildingModule {
 public:
  static BuildingModule& Get();

  // mib_boxselectmenu
  // The menu; null while it is not open. Its list closes it.
  TMib_BoxSelectMenu* BoxSelectMenu = nullptr;

  // mib_kbuildingnpc
  // The one headquarters layout store of the game stage; null outside it.
  TMib_KBuildingNPC* MibKBuildingNPC = nullptr;

  // mib_work
  // The work zones of the game stage (null outside it).
  TMib_Work* MibWork = nullptr;

  // mib_zonestoreform
  // The window; null while it is not open.
  TMib_ZoneStoreForm* ZoneStoreForm = nullptr;

  // mib_zoneworkform
  TMib_ZoneWorkForm* ZoneWorkForm = nullptr;

  // pelk_chandleryform
  // The windows; null while they are not open.
  TPelk_ChandleryForm* ChandleryForm = nullptr;
  TPelk_Chandlery_BuyerForm* ChandleryBuyerForm = nullptr;

  // pelk_game_boardform
  // The window; null while it is not open.
  TPelk_Game_BoardForm* GameBoardForm = nullptr;

  // pelk_homeattform
  // The window; null while it is not open.
  TPelk_homeAttForm* HomeAttForm = nullptr;

  // pelk_homehandle
  // The one instance, made with the scene singletons; null outside the game.
  TPelk_homeHandle* HomeHandle = nullptr;

  // pelk_inputform
  // The dialog; null while it is not open.
  TPelk_InPutForm* HomeInputForm = nullptr;

  // pelk_inputqform
  // The window; null while it is not open.
  TPelk_InPutQForm* PurchaseQuantityForm = nullptr;

  // pelk_okcancelform
  // The dialog; null while it is not open.
  TPelk_OkCancelForm* HomeOkCancelForm = nullptr;

  // pelk_permitfrilistform
  // The window; null while it is not open.
  TPelk_PermitFriListForm* PermitFriListForm = nullptr;

  // pelk_pickupform
  // The window; null while there is none.
  TPelk_PickUpForm* PickUpForm = nullptr;

  // pelk_regraterform
  // The window; null while it is not open.
  TPelk_RegraterForm* RegraterForm = nullptr;

  // pelk_tradeansform
  // The window; null while there is none.
  TPelk_TradeAnsForm* TradeAnsForm = nullptr;

  // tzor_zonecompound
  // The windows while they are open (null otherwise).
  Tzor_ZoneCompound_Pop* ZoneCompoundPop = nullptr;
  Tzor_ZoneCompound* ZoneCompound = nullptr;

  // zor_homestoreform
  // The window; null while it is not open.
  TZOR_HomeStoreForm* HomeStoreForm = nullptr;

  // zor_homeworkform
  TZOR_HomeWorkForm* HomeWorkForm = nullptr;

  // zor_kbuildingnpc
  // The one layout store of the game stage; null outside it.
  TZOR_KBuildingNPC* ZorKBuildingNPC = nullptr;

  // zor_kdraw
  TZOR_KDraw* ZorKDraw = nullptr;

  // zor_newholy
  // The windows while open (null otherwise).
  Tzor_NewHoly* NewHolyForm = nullptr;
  Tzor_HolyGrowItem* HolyGrowItemForm = nullptr;
  TInputEditForm* InputEditForm = nullptr;
};
