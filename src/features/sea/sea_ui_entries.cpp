// What the sea adds to the shared windows.
#include <cstdint>

#include "features/sea/drel_ctrlboat.h"
#include "features/sea/sea_module.h"
#include "features/sea/sea_state.h"
#include "features/sea/xut_inquiredepotform.h"
#include "protocol/requests/group.h"
#include "protocol/requests/sea.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

void RunSeaHqGoods(Tqm_CommandForm&, int32_t) {  // 5025: the headquarters' goods
  const Tqm_Man* own = OwnMan();
  const int32_t map = own ? own->MapNo : 0;
  if (map / 100 != 96 && map / 100 != 97 && map != 2885) return cmdrule::Note("在总坛内才能查询");
  if (map == 2885) {
    OpenInquireDepotForm();
    if (qm_MsgSender) SendSeaHqRequest(*qm_MsgSender, 6, "");
    return;
  }
  if (qm_MsgSender) SendHqRequest(*qm_MsgSender, 6, static_cast<uint16_t>(map), "");
}

}  // namespace

void SeaModule::AddUiEntries() {
  ui_registry::RegisterCommand(5025, RunSeaHqGoods);
  // The sailing window takes a chat line's speaker first.
  ui_registry::RegisterTalkTargetTaker(10, [](int32_t speaker, bool) {
    if (!SeaState::Get().qm_CtrlBoat || !SeaState::Get().qm_CtrlBoat->Visible) return false;
    SeaState::Get().qm_CtrlBoat->SetTalkTarget(speaker);
    return true;
  });
}
