#include "features/building/building_ui_entries.h"

#include <cstdint>

#include "features/building/mib_zoneworkform.h"
#include "features/building/pelk_homeattform.h"
#include "features/building/pelk_homehandle.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

void RunBuildingHomeState(Tqm_CommandForm&, int32_t) {  // 2029: the home's state
  const Tqm_Man* own = OwnMan();
  const int32_t at = own ? own->MapNo : 0;
  if (!cmdrule::InRanges(at, {{23001, 23946}, {24001, 24644}}))
    return cmdrule::Note("目前你不在家里面或没有任何房子 无法使用此指令");
  if (HomeHandle) {
    HomeHandle->SelectCurrentHouse(at);
    const RPelk_EmptySpace& house = HomeHandle->CurrentHouse;
    if (house.Renter == 0 && !HomeHandle->IsOwnPlayer(house.Owner)) return cmdrule::Note("你不是屋主 无法使用此指令");
    if (house.Renter != 0 && !HomeHandle->IsOwnPlayer(house.Renter))
      return cmdrule::Note("此屋已出租...你不是租贷人 无法使用此指令");
  }
  OpenHomeAttForm();
}

}  // namespace

void RegisterBuildingUiEntries() {
  ui_registry::RegisterCommand(2029, RunBuildingHomeState);
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::ZoneWork, [] { return ZoneWorkForm != nullptr; });
}
