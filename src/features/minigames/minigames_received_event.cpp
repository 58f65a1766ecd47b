// The mini games' received codes of the map events: code 169, sub-code 180,
// an event's mini game starts.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/minigames/minigames_module.h"
#include "features/minigames/minigames_received.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"

// 180: u16 three parameters, kept by the control panel. The event's game is
// 61..64 by (p2 + p3) mod 4; it reports its outcome with these values when
// it ends.
void OnEventMiniGame(const std::string& rest) {
  FieldReader r(rest, "event mini game (169/180)");
  const uint16_t p1 = r.U16(0, "parameter 1");
  const uint16_t p2 = r.U16(2, "parameter 2");
  const uint16_t p3 = r.U16(4, "parameter 3");
  if (qm_ControlForm) qm_ControlForm->MiniGameParams = {p1, p2, p3};
  if (!qm_SceneCtrl) return;
  MiniGamesModule::Get().ClearGameResult();
  qm_SceneCtrl->StartMiniGame(61 + (p2 + p3) % 4);
}
