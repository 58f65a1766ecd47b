// The stage controller's handlers of training and fights on the map: the
// battle mark over a character.
#include "base/qm_fieldreader.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_manmanager.h"

// Code 126: i32 character id. A character not in view is left alone.
void Tqm_StageCtrl::OnFightMark(const std::string& payload) {
  const FieldReader r(payload, "fight mark (0x7E)");
  const uint32_t id = r.U32(0, "character id");
  if (Tqm_Man* man = ManManager ? ManManager->FindMan(id) : nullptr) man->ShowBattleMark();
}
