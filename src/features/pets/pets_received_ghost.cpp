// The little ghost's received codes: its values and name (code 183
// sub-codes 50 and 51). Its window is made when it does not exist, whatever
// follows.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/pets/b_devilform.h"
#include "features/pets/pets_received.h"

void OnLittleGhost(uint8_t sub, const std::string& rest) {
  TB_DevilForm& window = OpenDevilForm();
  if (sub == 51) {
    window.SetGhostName(rest);
    return;
  }
  // Sub-code 50: byte 1 names the value, which starts at byte 2.
  FieldReader r(rest, "little ghost");
  switch (r.U8(0, "value kind")) {
    case 1: window.SetGhostAge(r.U16(1, "age")); break;
    case 2: window.SetGhostHP(r.U32(1, "hit points")); break;
    case 3: window.SetGhostHunger(r.U8(1, "hunger")); break;
    case 4: window.SetGhostSkill(r.U8(1, "special skill")); break;
    case 5: window.SetGhostExp(r.U32(1, "experience")); break;
    case 6: window.SetGhostMaxHP(r.U32(1, "maximum hit points")); break;
    default: break;
  }
}
