// What a test looks at of the building module in use (the one the test's fresh
// modules built), and what it puts in place that no message reaches in a
// unit test.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "features/building/building_module.h"
#include "features/building/building_state.h"
#include "features/building/mib_boxselectmenu.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_work.h"
#include "features/building/mib_zonestoreform.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_game_boardform.h"
#include "features/building/pelk_homeattform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_permitfrilistform.h"
#include "features/building/pelk_regraterform.h"
#include "features/building/pelk_tradeansform.h"
#include "features/building/tzor_zonecompound.h"
#include "features/building/zor_homestoreform.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_newholy.h"
#include "support/views/hand_over.h"

class BuildingView {
 public:
  explicit BuildingView(BuildingModule& module = BuildingModule::Get()) : state_(BuildingState::Of(module)) {}

  // ---- what a test looks at ----
  // The sacred beasts of slots 1..8 (at 0..7) as the server gives them
  // (code 169 sub-codes 51, 53 and 54): kind (0 none), level, feeding total
  // and the picture their kind and level show.
  const std::array<BuildingState::SacredBeastSlot, 8>& SacredBeasts() const { return state_.SacredBeasts; }
  // The menu; null while it is not open. Its list closes it.
  TMib_BoxSelectMenu* BoxSelectMenu() const { return state_.BoxSelectMenu.get(); }
  // The one headquarters layout store of the game stage; null outside it.
  TMib_KBuildingNPC* MibKBuildingNPC() const { return state_.MibKBuildingNPC.get(); }
  // The work zones of the game stage (null outside it).
  TMib_Work* MibWork() const { return state_.MibWork.get(); }
  // The window; null while it is not open.
  TMib_ZoneStoreForm* ZoneStoreForm() const { return state_.ZoneStoreForm.get(); }
  // The window while it is open, else null.
  TMib_ZoneWorkForm* ZoneWorkForm() const { return state_.ZoneWorkForm.get(); }
  // The windows; null while they are not open.
  TPelk_ChandleryForm* ChandleryForm() const { return state_.ChandleryForm.get(); }
  TPelk_Chandlery_BuyerForm* ChandleryBuyerForm() const { return state_.ChandleryBuyerForm.get(); }
  // The window; null while it is not open.
  TPelk_Game_BoardForm* GameBoardForm() const { return state_.GameBoardForm.get(); }
  TPelk_homeAttForm* HomeAttForm() const { return state_.HomeAttForm.get(); }
  // The one instance, made with the scene singletons; null outside the game.
  TPelk_homeHandle* HomeHandle() const { return state_.HomeHandle.get(); }
  // The dialog; null while it is not open.
  TPelk_InPutForm* HomeInputForm() const { return state_.HomeInputForm.get(); }
  // The window; null while it is not open.
  TPelk_InPutQForm* PurchaseQuantityForm() const { return state_.PurchaseQuantityForm.get(); }
  // The dialog; null while it is not open.
  TPelk_OkCancelForm* HomeOkCancelForm() const { return state_.HomeOkCancelForm.get(); }
  // The window; null while it is not open.
  TPelk_PermitFriListForm* PermitFriListForm() const { return state_.PermitFriListForm.get(); }
  // The window; null while there is none.
  TPelk_PickUpForm* PickUpForm() const { return state_.PickUpForm.get(); }
  // The window; null while it is not open.
  TPelk_RegraterForm* RegraterForm() const { return state_.RegraterForm.get(); }
  // The window; null while there is none.
  TPelk_TradeAnsForm* TradeAnsForm() const { return state_.TradeAnsForm.get(); }
  // The windows while they are open (null otherwise).
  Tzor_ZoneCompound_Pop* ZoneCompoundPop() const { return state_.ZoneCompoundPop.get(); }
  Tzor_ZoneCompound* ZoneCompound() const { return state_.ZoneCompound.get(); }
  // The window; null while it is not open.
  TZOR_HomeStoreForm* HomeStoreForm() const { return state_.HomeStoreForm.get(); }
  // The window while it is open, else null.
  TZOR_HomeWorkForm* HomeWorkForm() const { return state_.HomeWorkForm.get(); }
  // The one layout store of the game stage; null outside it.
  TZOR_KBuildingNPC* ZorKBuildingNPC() const { return state_.ZorKBuildingNPC.get(); }
  // The window while it is open, else null.
  TZOR_KDraw* ZorKDraw() const { return state_.ZorKDraw.get(); }
  // The windows while open (null otherwise).
  Tzor_NewHoly* NewHolyForm() const { return state_.NewHolyForm.get(); }
  Tzor_HolyGrowItem* HolyGrowItemForm() const { return state_.HolyGrowItemForm.get(); }
  TInputEditForm* InputEditForm() const { return state_.InputEditForm.get(); }
  // The settlement map's picture slots, one element id each (100 for a
  // village, 87 for a town; 2 the slot's own picture, 5 hidden).
  const std::vector<int32_t>& VillageElements() const { return state_.VillageElements; }
  // The house scene number the last house layout chose (code 187 sub-code
  // 3); the map's event objects read it.
  int32_t HouseSceneNumber() const { return state_.HouseSceneNumber; }

  // ---- what a test puts in place ----
  // (each named for what it arranges; a window handed over is the module's from then on)
  // Hands over the BoxSelectMenu as made (the module's from then on); answers it.
  template <class Made = TMib_BoxSelectMenu>
  Made& PlaceBoxSelectMenu(std::unique_ptr<Made> made) { return test_views::HandOver(state_.BoxSelectMenu, std::move(made)); }
  // Hands over the ChandleryBuyerForm as made (the module's from then on); answers it.
  template <class Made = TPelk_Chandlery_BuyerForm>
  Made& PlaceChandleryBuyerForm(std::unique_ptr<Made> made) {
    return test_views::HandOver(state_.ChandleryBuyerForm, std::move(made));
  }
  // Hands over the ChandleryForm as made (the module's from then on); answers it.
  template <class Made = TPelk_ChandleryForm>
  Made& PlaceChandleryForm(std::unique_ptr<Made> made) { return test_views::HandOver(state_.ChandleryForm, std::move(made)); }
  // Hands over the HolyGrowItemForm as made (the module's from then on); answers it.
  template <class Made = Tzor_HolyGrowItem>
  Made& PlaceHolyGrowItemForm(std::unique_ptr<Made> made) { return test_views::HandOver(state_.HolyGrowItemForm, std::move(made)); }
  // Hands over the HomeAttForm as made (the module's from then on); answers it.
  template <class Made = TPelk_homeAttForm>
  Made& PlaceHomeAttForm(std::unique_ptr<Made> made) { return test_views::HandOver(state_.HomeAttForm, std::move(made)); }
  // Hands over the HomeHandle as made (the module's from then on); answers it.
  template <class Made = TPelk_homeHandle>
  Made& PlaceHomeHandle(std::unique_ptr<Made> made) { return test_views::HandOver(state_.HomeHandle, std::move(made)); }
  // Hands over the HomeStoreForm as made (the module's from then on); answers it.
  template <class Made = TZOR_HomeStoreForm>
  Made& PlaceHomeStoreForm(std::unique_ptr<Made> made) { return test_views::HandOver(state_.HomeStoreForm, std::move(made)); }
  // Hands over the HomeWorkForm as made (the module's from then on); answers it.
  template <class Made = TZOR_HomeWorkForm>
  Made& PlaceHomeWorkForm(std::unique_ptr<Made> made) { return test_views::HandOver(state_.HomeWorkForm, std::move(made)); }
  // Hands over the MibKBuildingNPC as made (the module's from then on); answers it.
  template <class Made = TMib_KBuildingNPC>
  Made& PlaceMibKBuildingNPC(std::unique_ptr<Made> made) { return test_views::HandOver(state_.MibKBuildingNPC, std::move(made)); }
  // Hands over the MibWork as made (the module's from then on); answers it.
  template <class Made = TMib_Work>
  Made& PlaceMibWork(std::unique_ptr<Made> made) { return test_views::HandOver(state_.MibWork, std::move(made)); }
  // Hands over the NewHolyForm as made (the module's from then on); answers it.
  template <class Made = Tzor_NewHoly>
  Made& PlaceNewHolyForm(std::unique_ptr<Made> made) { return test_views::HandOver(state_.NewHolyForm, std::move(made)); }
  // Hands over the RegraterForm as made (the module's from then on); answers it.
  template <class Made = TPelk_RegraterForm>
  Made& PlaceRegraterForm(std::unique_ptr<Made> made) { return test_views::HandOver(state_.RegraterForm, std::move(made)); }
  // Hands over the ZoneStoreForm as made (the module's from then on); answers it.
  template <class Made = TMib_ZoneStoreForm>
  Made& PlaceZoneStoreForm(std::unique_ptr<Made> made) { return test_views::HandOver(state_.ZoneStoreForm, std::move(made)); }
  // Hands over the ZoneWorkForm as made (the module's from then on); answers it.
  template <class Made = TMib_ZoneWorkForm>
  Made& PlaceZoneWorkForm(std::unique_ptr<Made> made) { return test_views::HandOver(state_.ZoneWorkForm, std::move(made)); }
  // Hands over the ZorKBuildingNPC as made (the module's from then on); answers it.
  template <class Made = TZOR_KBuildingNPC>
  Made& PlaceZorKBuildingNPC(std::unique_ptr<Made> made) { return test_views::HandOver(state_.ZorKBuildingNPC, std::move(made)); }
  // Hands over the ZorKDraw as made (the module's from then on); answers it.
  template <class Made = TZOR_KDraw>
  Made& PlaceZorKDraw(std::unique_ptr<Made> made) { return test_views::HandOver(state_.ZorKDraw, std::move(made)); }
  // The settlement map's picture slots, one element id each (100 for a
  // village, 87 for a town; 2 the slot's own picture, 5 hidden).
  void SetVillageElements(std::vector<int32_t> value) { state_.VillageElements = std::move(value); }
  // No SacredBeasts recorded, as before the first message that gives them.
  void ClearSacredBeasts() { state_.SacredBeasts = {}; }
  // No VillageElements recorded, as before the first message that gives them.
  void ClearVillageElements() { state_.VillageElements = {}; }
  // The GameBoardForm made when there is none and registered with the window
  // manager, as its opening does; answers it.
  TPelk_Game_BoardForm& EnsureGameBoardForm() { return EnsureManagedForm(state_.GameBoardForm); }
  // The HomeAttForm made when there is none and registered with the window
  // manager, as its opening does; answers it.
  TPelk_homeAttForm& EnsureHomeAttForm() { return EnsureManagedForm(state_.HomeAttForm); }
  // The HomeWorkForm made when there is none and registered with the window
  // manager, as its opening does; answers it.
  TZOR_HomeWorkForm& EnsureHomeWorkForm() { return EnsureManagedForm(state_.HomeWorkForm); }
  // The InputEditForm made when there is none and registered with the window
  // manager, as its opening does; answers it.
  TInputEditForm& EnsureInputEditForm() { return EnsureManagedForm(state_.InputEditForm); }
  // The PermitFriListForm made when there is none and registered with the window
  // manager, as its opening does; answers it.
  TPelk_PermitFriListForm& EnsurePermitFriListForm() { return EnsureManagedForm(state_.PermitFriListForm); }
  // The TradeAnsForm made when there is none and registered with the window
  // manager, as its opening does; answers it.
  TPelk_TradeAnsForm& EnsureTradeAnsForm() { return EnsureManagedForm(state_.TradeAnsForm); }
  // The ZoneWorkForm made when there is none and registered with the window
  // manager, as its opening does; answers it.
  TMib_ZoneWorkForm& EnsureZoneWorkForm() { return EnsureManagedForm(state_.ZoneWorkForm); }
  // Which of the headquarters buildings of kinds 44005 and 44007 are
  // extended (nonzero: extended).
  void SetExtendedBuildings(uint8_t kind44005, uint8_t kind44007) { state_.ExtendedBuildings = {kind44005, kind44007}; }

  // ---- what a test takes away ----
  // Takes the MibKBuildingNPC out of the module, handed to the test (it goes back
  // with PlaceMibKBuildingNPC).
  std::unique_ptr<TMib_KBuildingNPC> TakeMibKBuildingNPC() {
    return std::unique_ptr<TMib_KBuildingNPC>(state_.MibKBuildingNPC.release());
  }
  // The BoxSelectMenu goes (freed, out of the window manager first).
  void FreeBoxSelectMenu() { state_.BoxSelectMenu.reset(); }
  // The ChandleryBuyerForm goes (freed, out of the window manager first).
  void FreeChandleryBuyerForm() { state_.ChandleryBuyerForm.reset(); }
  // The ChandleryForm goes (freed, out of the window manager first).
  void FreeChandleryForm() { state_.ChandleryForm.reset(); }
  // The GameBoardForm goes (freed, out of the window manager first).
  void FreeGameBoardForm() { state_.GameBoardForm.reset(); }
  // The HomeAttForm goes (freed, out of the window manager first).
  void FreeHomeAttForm() { state_.HomeAttForm.reset(); }
  // The HomeHandle goes (freed).
  void FreeHomeHandle() { state_.HomeHandle.reset(); }
  // The HomeWorkForm goes (freed, out of the window manager first).
  void FreeHomeWorkForm() { state_.HomeWorkForm.reset(); }
  // The InputEditForm goes (freed, out of the window manager first).
  void FreeInputEditForm() { state_.InputEditForm.reset(); }
  // The MibKBuildingNPC goes (freed).
  void FreeMibKBuildingNPC() { state_.MibKBuildingNPC.reset(); }
  // The NewHolyForm goes (freed, out of the window manager first).
  void FreeNewHolyForm() { state_.NewHolyForm.reset(); }
  // The PermitFriListForm goes (freed, out of the window manager first).
  void FreePermitFriListForm() { state_.PermitFriListForm.reset(); }
  // The RegraterForm goes (freed, out of the window manager first).
  void FreeRegraterForm() { state_.RegraterForm.reset(); }
  // The ZoneCompound goes (freed, out of the window manager first).
  void FreeZoneCompound() { state_.ZoneCompound.reset(); }
  // The ZoneCompoundPop goes (freed, out of the window manager first).
  void FreeZoneCompoundPop() { state_.ZoneCompoundPop.reset(); }
  // The ZoneStoreForm goes (freed, out of the window manager first).
  void FreeZoneStoreForm() { state_.ZoneStoreForm.reset(); }
  // The ZoneWorkForm goes (freed, out of the window manager first).
  void FreeZoneWorkForm() { state_.ZoneWorkForm.reset(); }

 private:
  BuildingState& state_;
};
