/*
 * Turns a click on a headquarters building into a question, a request or a pop-up, chosen by the
 * building's kind; other kinds do nothing.
 */
#include "features/building/mib_npcmodule.h"

#include <string>

#include "features/building/building_state.h"
#include "features/building/mib_kdraw.h"
#include "features/building/tzor_zonecompound.h"
#include "features/building/zor_newholy.h"
#include "protocol/requests/group.h"
#include "ui/qm_dialogform.h"

void TMib_NPCModule::Select() { ClickZoneBuilding(*this); }

void ClickZoneBuilding(const TMib_NPCModule& module) {
  const uint16_t kind = module.Kind;
  if (kind == 3 || (kind >= 33 && kind <= 35)) {
    // The lambda captures nothing and looks the sender up when the answer comes, so it does not
    // depend on the module still existing then.
    AskOkCancel(0, "是否要休息？", [](uint8_t answer, int32_t) {
      if (answer == 1 && qm_MsgSender) SendActivityRequest(*qm_MsgSender, 6, 0, 0, std::string());
    });
  } else if (kind == 72 || kind == 80 || kind == 73 || kind == 74) {
    // The cabinet request carries 0 for a locked cabinet, 1 for an unlocked
    // one; the cabinet flag remembers which was asked.
    const bool locked = kind == 72 || kind == 80;
    // The count constructor keeps a zero byte as a payload of length 1; the literal "\0" would
    // convert to an empty string.
    if (qm_MsgSender) SendHqRequest(*qm_MsgSender, 9, 0, std::string(1, locked ? '\0' : '\1'));
    if (KDraw) KDraw->ChestFlag = locked ? 1 : 0;
  } else if ((kind >= 93 && kind <= 97) || (kind >= 160 && kind <= 162)) {
    if (!BuildingState::Of(BuildingModule::Get()).ZoneCompoundPop && !BuildingState::Of(BuildingModule::Get()).HolyGrowItemForm) OpenZoneCompoundPop(kind);
  }
}
