// What the sea adds to the shared windows.
#include <cstdint>

#include "features/sea/drel_ctrlboat.h"
#include "features/sea/sea_module.h"
#include "features/sea/sea_state.h"
#include "features/sea/xut_inquiredepotform.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/group.h"
#include "protocol/requests/sea.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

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

// 2031: put out to sea. Neither escort goods nor a horse go aboard; else the
// sea cursor picks the point the ship sails from.
void RunSeaPutOut(Tqm_CommandForm& form, int32_t) {
  if (qm_Role1 && qm_Role1->IsEscorting()) return cmdrule::Note("运镖不能上船");
  const Tqm_Man* own = OwnMan();
  if (own && own->Horse) return cmdrule::Note("带马不能上船");
  Tqm_Cursor::LoadNumbered(49, "cursor\\cur55_02.ani");
  form.ArmPick(49, [&form] { form.PickSeaPoint(); });
}

}  // namespace

void SeaModule::AddUiEntries() {
  ui_registry::RegisterCommand(5025, RunSeaHqGoods);
  ui_registry::RegisterCommand(2031, RunSeaPutOut);
  // The sailing window takes a chat line's speaker first.
  ui_registry::RegisterTalkTargetTaker(10, [](int32_t speaker, bool) {
    if (!SeaState::Of(SeaModule::Get()).qm_CtrlBoat || !SeaState::Of(SeaModule::Get()).qm_CtrlBoat->Visible) return false;
    SeaState::Of(SeaModule::Get()).qm_CtrlBoat->SetTalkTarget(speaker);
    return true;
  });
}
