// The building feature's windows and records: the homes' handle, the
// headquarters' layout stores and work zones, the stalls' windows. Only the
// feature's own files (and its tests) reach them; others call BuildingModule.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "features/building/building_module.h"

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
  // Frees the windows and objects it still holds.
  ~BuildingState();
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

  // The estate's records (codes 187 and 188)
  // The settlement map's picture slots, one element id each (100 for a
  // village, 87 for a town; 2 the slot's own picture, 5 hidden).
  std::vector<int32_t> VillageElements;
  // The house scene number the last house layout chose (code 187 sub-code
  // 3); the map's event objects read it.
  int32_t HouseSceneNumber = 0;
};
