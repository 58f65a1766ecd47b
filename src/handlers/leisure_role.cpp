// The stage controller's handlers of the leisure family (code 184) that
// change the own role, the characters on the map or the scene's talk.
#include <string>

#include "scene/qm_scenectrl.h"
#include "base/qm_fieldreader.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_role.h"

// Sub-code 10: the server asks the question over the answers the map events
// collected.
void Tqm_StageCtrl::OnShowTalkPage(const std::string&) {
  if (qm_SceneCtrl) qm_SceneCtrl->ShowEventQuestion();
}

// Sub-codes 17..19: records of (u16 item id, u16 second word, u8 item byte)
// to the end. 17 fills the belt pouch (the first seven records), 18 settles
// the items put into it, 19 the items taken out of it.
void Tqm_StageCtrl::OnBeltSlots(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "belt pouch (184)");
  int entry = 0;
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("item id");
    const uint16_t word = r.NextU16("second word");
    const uint8_t itemByte = r.NextU8("item byte");
    if (!qm_Role1) continue;
    if (sub == 17) {
      if (entry < 7) qm_Role1->SetBeltEntry(entry++, id, word, 0, itemByte);
    } else if (sub == 18) {
      qm_Role1->ConfirmBeltPut(id, word, itemByte);
    } else {
      qm_Role1->ConfirmBeltTake(id, word, itemByte);
    }
  }
}
