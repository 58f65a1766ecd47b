#include "features/building/mib_kdraw.h"

#include "features/building/zor_kdraw.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

TMib_KDraw* KDraw = nullptr;

void TMib_KDraw::MoveSelection(int32_t direction) { StepSelection(direction, SelectionX, SelectionY); }

void RequestZoneArrange() {
  const Tqm_Man* own = OwnMan();
  const uint16_t map = own ? own->MapNo : 0;
  if (map / 100 != 96 && map / 100 != 97) return AddNote("在总坛内才能布置", 0);
  if (qm_MsgSender) qm_MsgSender->SendHqRequest(4, map, "");
}
