// Boards, lists and small notices of the server.
#include <string>

#include "base/qm_fieldreader.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The line of a failed escort or delivery, by the goods taken away.
const char* EscortFailureLine(uint16_t id) {
  if (IdIn(id, 47001, 47036) || IdIn(id, 47091, 47114) || id == 47163) return "代送镖局包裹失败！";
  if (IdIn(id, 47037, 47072) || IdIn(id, 47085, 47090) || IdIn(id, 47115, 47138) || IdIn(id, 47147, 47161))
    return "保镖失败！";
  if (IdIn(id, 47073, 47084) || IdIn(id, 47139, 47146) || id == 47162) return "代送驿站信件失败！";
  if (IdIn(id, 51019, 51054) || IdIn(id, 51204, 51209) || IdIn(id, 51283, 51320) || id == 51501)
    return "保护雇主失败！";
  // Other goods have no failure line, and the caller then removes them without a note.
  return nullptr;
}

}  // namespace

// Works through 6-byte records until the message ends. Each is applied before the next is read, so
// a cut-off last record leaves the earlier removals in place.
void Tqm_StageCtrl::OnEscortFailed(const std::string& p) {
  FieldReader r(p, "items taken away (0x6B)");
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("item id");
    const uint16_t word = r.NextU16("second word");
    const uint8_t itemByte = r.NextU8("item byte");
    const uint8_t count = r.NextU8("count");
    if (qm_Role1)
      for (int i = 0; i < count; ++i) qm_Role1->RemoveTakenItem(id, word, itemByte);
    // The note belongs to the record, not the copy: id 47163 with count 3 removes three items but
    // shows one line.
    if (const char* line = EscortFailureLine(id)) AddNote(line, 2);
  }
}
