/*
 * Adds four commands and one window test to the shared UI registries; AddUiEntries is the single
 * entry point. Each handler looks the building state up again when it runs, so it follows the
 * module in use at that moment. A refused command ends in a Note to the player or returns
 * silently, and only a run that passes its checks opens a window or sends a request.
 */
#include "features/building/building_module.h"

#include <cstddef>
#include <cstdint>

#include "base/qm_frameclock.h"
#include "features/building/building_state.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/pelk_homeattform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/zor_newholy.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/home.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"

namespace {

// Without an own player the map counts as 0, which lies outside both ranges, so that case ends in
// the first note too.
void RunBuildingHomeState(Tqm_CommandForm&, int32_t) {  // 2029: the home's state
  const Tqm_Man* own = OwnMan();
  const int32_t at = own ? own->MapNo : 0;
  if (!cmdrule::InRanges(at, {{23001, 23946}, {24001, 24644}}))
    return cmdrule::Note("目前你不在家里面或没有任何房子 无法使用此指令");
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) {
    // The selection has to come before CurrentHouse is read, because the checks below judge the
    // house of this map. With Renter 0 only the owner passes; with a renter set only the renter
    // passes, and even the owner is turned away.
    BuildingState::Of(BuildingModule::Get()).HomeHandle->SelectCurrentHouse(at);
    const RPelk_EmptySpace& house = BuildingState::Of(BuildingModule::Get()).HomeHandle->CurrentHouse;
    if (house.Renter == 0 && !BuildingState::Of(BuildingModule::Get()).HomeHandle->IsOwnPlayer(house.Owner))
      return cmdrule::Note("你不是屋主 无法使用此指令");
    if (house.Renter != 0 && !BuildingState::Of(BuildingModule::Get()).HomeHandle->IsOwnPlayer(house.Renter))
      return cmdrule::Note("此屋已出租...你不是租贷人 无法使用此指令");
  }
  OpenHomeAttForm();
}

// The headquarters' level is its holy beast's kind: 0 while the beast has
// not grown, and then there is no price to set.
void RunBuildingHqPrice(Tqm_CommandForm&, int32_t) {  // 5028: the purchase price
  if (!qm_OrgManager) return;
  const uint16_t own = cmdrule::OwnOrgId();
  // An own id of 0 skips the loop, so a player without an organisation never matches a holder
  // entry of 0 and gets the closing note instead.
  for (size_t slot = 0; own != 0 && slot < qm_OrgManager->HqHolders.size(); ++slot) {
    if (qm_OrgManager->HqHolders[slot] != own) continue;
    if (cmdrule::OwnOrgRank() != 1) return cmdrule::Note("您不是帮主,无法使用此指令");
    if (BuildingState::Of(BuildingModule::Get()).InputEditForm) return;
    // Holder slots count from 0 and beasts from 1: a match in slot 2 asks for beast 3.
    const int32_t beast = static_cast<int32_t>(slot) + 1;
    if (!HolyBeastOfIndex || HolyBeastOfIndex(beast).Kind == 0) return;
    EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).InputEditForm).Show();
    return;
  }
  cmdrule::Note("未拥有总坛,或未升级,不能使用此指令");
}

// 2030: pay the house tax: the own houses are asked for, and their list
// opens the house-tax menu when it comes.
void RunBuildingHouseTax(Tqm_CommandForm&, int32_t) {
  if (qm_MsgSender) SendOwnPlotsRequest(*qm_MsgSender);
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->HouseListAsked = 1;
}

// 5024: arrange the headquarters. The arranging cursor comes up, and the
// zone's arrangement is asked for on a headquarters map.
void RunBuildingHqArrange(Tqm_CommandForm& form, int32_t) {
  if (cmdrule::IdTestC()) return;
  // A second request within 2000 ms is dropped without a note. ListTime is set only at the end, so
  // refused attempts do not start the wait: after a run at 10000, one at 11500 is ignored and one
  // at 12000 goes on.
  if (MsSince(form.ListTime) < 2000) return;
  if (cmdrule::OwnOrgId() == 0) return cmdrule::Note("你未加入组织");
  if (cmdrule::OwnOrgRank() > 2) return cmdrule::Note("二阶以上才能布置");
  if (cmdrule::SceneState() != 6) return cmdrule::Note("必须在总坛内才可布置");
  // The picture is loaded under number 65 first, since ChangeCursor below picks the cursor by that
  // number.
  Tqm_Cursor::LoadNumbered(65, "cursor\\cur40_02.ani");
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(65);
    qm_Cursor->SetCustomActive(true);
  }
  RequestZoneArrange();
  form.ListTime = qm_NowTime;
}

}  // namespace

void BuildingModule::AddUiEntries() {
  ui_registry::RegisterCommand(2029, RunBuildingHomeState);
  // The test captures nothing and reads the form slot on each call, so it follows the window as it
  // opens and closes.
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::ZoneWork,
                              [] { return BuildingState::Of(BuildingModule::Get()).ZoneWorkForm != nullptr; });
  ui_registry::RegisterCommand(2030, RunBuildingHouseTax);
  ui_registry::RegisterCommand(5024, RunBuildingHqArrange);
  ui_registry::RegisterCommand(5028, RunBuildingHqPrice);
}
