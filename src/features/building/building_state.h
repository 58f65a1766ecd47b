// The building feature's windows and records: the homes' handle, the
// headquarters' layout stores and work zones, the stalls' windows. Only the
// feature's own files (and its tests) reach them; others call BuildingModule.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/building/building_module.h"
#include "graphics/qm_menuhandler.h"

class TInputEditForm;
class TMib_BoxSelectMenu;
class TMib_KBuildingNPC;
class TMib_Work;
class TMib_ZoneStoreForm;
class TMib_ZoneWorkForm;
class TPelk_ChandleryForm;
class TPelk_Chandlery_BuyerForm;
class TPelk_Game_BoardForm;
class TPelk_InPutForm;
class TPelk_InPutQForm;
class TPelk_OkCancelForm;
class TPelk_PermitFriListForm;
class TPelk_PickUpForm;
class TPelk_RegraterForm;
class TPelk_TradeAnsForm;
class TPelk_homeAttForm;
class TPelk_homeHandle;
class TZOR_HomeStoreForm;
class TZOR_HomeWorkForm;
class TZOR_KBuildingNPC;
class TZOR_KDraw;
class Tzor_HolyGrowItem;
class Tzor_NewHoly;
class Tzor_ZoneCompound;
class Tzor_ZoneCompound_Pop;

class BuildingState {
 public:
  BuildingState();
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  BuildingState(const BuildingState&) = delete;
  BuildingState& operator=(const BuildingState&) = delete;

  static BuildingState& Of(BuildingModule& module) { return *module.state_; }

  // building_received_beasts
  // The sacred beasts of slots 1..8 (at 0..7) as the server gives them
  // (code 169 sub-codes 51, 53 and 54): kind (0 none), level, feeding total
  // and the picture their kind and level show.
  struct SacredBeastSlot {
    uint8_t Kind = 0;
    uint8_t Level = 0;
    int32_t FeedingTotal = 0;
    int32_t Picture = 0;
  };
  std::array<SacredBeastSlot, 8> SacredBeasts{};

  // The headquarters buildings of kinds 44005 (at 0) and 44007 (at 1):
  // nonzero while the building is extended, which gives it a footprint one
  // row and one column larger in the headquarters battles of modes 5 and 15.
  std::array<uint8_t, 2> ExtendedBuildings{};

  // mib_boxselectmenu
  // The menu; null while it is not open. Its list closes it.
  OwnedForm<TMib_BoxSelectMenu> BoxSelectMenu;

  // mib_kbuildingnpc
  // The one headquarters layout store of the game stage; null outside it.
  std::unique_ptr<TMib_KBuildingNPC> MibKBuildingNPC;

  // mib_work
  // The work zones of the game stage (null outside it).
  std::unique_ptr<TMib_Work> MibWork;

  // mib_zonestoreform
  // The window; null while it is not open.
  OwnedForm<TMib_ZoneStoreForm> ZoneStoreForm;

  // mib_zoneworkform
  OwnedForm<TMib_ZoneWorkForm> ZoneWorkForm;

  // pelk_chandleryform
  // The windows; null while they are not open.
  OwnedForm<TPelk_ChandleryForm> ChandleryForm;
  OwnedForm<TPelk_Chandlery_BuyerForm> ChandleryBuyerForm;

  // pelk_game_boardform
  // The window; null while it is not open.
  OwnedForm<TPelk_Game_BoardForm> GameBoardForm;

  // pelk_homeattform
  // The window; null while it is not open.
  OwnedForm<TPelk_homeAttForm> HomeAttForm;

  // pelk_homehandle
  // The one instance, made with the scene singletons; null outside the game.
  std::unique_ptr<TPelk_homeHandle> HomeHandle;

  // pelk_inputform
  // The dialog; null while it is not open.
  OwnedForm<TPelk_InPutForm> HomeInputForm;

  // pelk_inputqform
  // The window; null while it is not open.
  OwnedForm<TPelk_InPutQForm> PurchaseQuantityForm;

  // pelk_okcancelform
  // The dialog; null while it is not open.
  OwnedForm<TPelk_OkCancelForm> HomeOkCancelForm;

  // pelk_permitfrilistform
  // The window; null while it is not open.
  OwnedForm<TPelk_PermitFriListForm> PermitFriListForm;

  // pelk_pickupform
  // The window; null while there is none.
  OwnedForm<TPelk_PickUpForm> PickUpForm;

  // pelk_regraterform
  // The window; null while it is not open.
  OwnedForm<TPelk_RegraterForm> RegraterForm;

  // pelk_tradeansform
  // The window; null while there is none.
  OwnedForm<TPelk_TradeAnsForm> TradeAnsForm;

  // tzor_zonecompound
  // The windows while they are open (null otherwise).
  OwnedForm<Tzor_ZoneCompound_Pop> ZoneCompoundPop;
  OwnedForm<Tzor_ZoneCompound> ZoneCompound;

  // zor_homestoreform
  // The window; null while it is not open.
  OwnedForm<TZOR_HomeStoreForm> HomeStoreForm;

  // zor_homeworkform
  OwnedForm<TZOR_HomeWorkForm> HomeWorkForm;

  // zor_kbuildingnpc
  // The one layout store of the game stage; null outside it.
  std::unique_ptr<TZOR_KBuildingNPC> ZorKBuildingNPC;

  // zor_kdraw
  std::unique_ptr<TZOR_KDraw> ZorKDraw;

  // zor_newholy
  // The windows while open (null otherwise).
  OwnedForm<Tzor_NewHoly> NewHolyForm;
  OwnedForm<Tzor_HolyGrowItem> HolyGrowItemForm;
  OwnedForm<TInputEditForm> InputEditForm;

  // The estate's records (codes 187 and 188)
  // The settlement map's picture slots, one element id each (100 for a
  // village, 87 for a town; 2 the slot's own picture, 5 hidden).
  std::vector<int32_t> VillageElements;
  // The house scene number the last house layout chose (code 187 sub-code
  // 3); the map's event objects read it.
  int32_t HouseSceneNumber = 0;
};
