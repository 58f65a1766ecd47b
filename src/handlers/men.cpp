// The stage controller's handlers of the characters in view: walks,
// placements, leaving, bodyguards, marks and flag bytes. Every handler reads
// its payload with the checked reader: a short payload ends it with an error
// line, and the records it handled before stay.
#include "base/qm_fieldreader.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// The man in view with that id, or null.
Tqm_Man* ManInView(uint32_t id) { return ManManager ? ManManager->FindMan(id) : nullptr; }

// The player's own id: the own man's, else the own role's; -1 outside the game.
int64_t OwnId() {
  if (const Tqm_Man* own = OwnMan()) return own->Id;
  if (qm_Role1) return qm_Role1->FCharacterId;
  return -1;
}

}  // namespace

void Tqm_StageCtrl::OnMenWalk(const std::string& p) {
  FieldReader r(p, "men walk (0x06)");
  while (r.Remaining() > 0) {
    const auto id = static_cast<uint32_t>(r.NextI32("man id"));
    const uint16_t x = r.NextU16("x");
    const uint16_t y = r.NextU16("y");
    const uint16_t tx = r.NextU16("target x");
    const uint16_t ty = r.NextU16("target y");
    Tqm_Man* man = ManInView(id);
    if (!man || man == OwnMan()) continue;
    man->WalkFromTo(x, y, tx, ty);
  }
}

void Tqm_StageCtrl::OnManPlaced(const std::string& p) {
  const FieldReader r(p, "man placed (0x07)");
  const auto id = static_cast<uint32_t>(r.U32(0, "man id"));
  const uint16_t x = r.U16(4, "x");
  const uint16_t y = r.U16(6, "y");
  const uint8_t dir = r.U8(8, "direction");
  if (Tqm_Man* man = ManInView(id)) man->PlaceAt(x, y, dir);
  if (static_cast<int64_t>(id) == OwnId()) {
    if (ManManager) ManManager->WalkState = -1;
    if (qm_MapCtrl) qm_MapCtrl->CenterOn(x, y);
  }
}

void Tqm_StageCtrl::OnManLeaves(const std::string& p) {
  const FieldReader r(p, "man leaves (0x62)");
  const auto id = static_cast<uint32_t>(r.U32(0, "man id"));
  if (ManInView(id)) ManManager->RemoveMan(id);
}

void Tqm_StageCtrl::OnBodyguard(const std::string& p) {
  const FieldReader r(p, "bodyguard (0x86)");
  const auto id = static_cast<uint32_t>(r.U32(0, "man id"));
  const uint16_t kind = r.U16(4, "kind");
  Tqm_Man* man = ManInView(id);
  if (!man) return;
  if (kind != 0) man->SetBodyguard(kind);
  else man->ClearBodyguard();
}

void Tqm_StageCtrl::OnManMark(const std::string& p) {
  const FieldReader r(p, "man mark (0x87)");
  const auto id = static_cast<uint32_t>(r.U32(0, "man id"));
  const uint8_t level = r.U8(4, "level");
  Tqm_Man* man = ManInView(id);
  if (!man) return;
  if (level != 0) man->SetMarkLevel(level);
  else man->ClearMarkLevel();
}

void Tqm_StageCtrl::OnManFlags(const std::string& p) {
  const FieldReader r(p, "man flags (0xA7)");
  const auto id = static_cast<uint32_t>(r.U32(0, "man id"));
  const uint8_t selector = r.U8(4, "selector");
  const uint8_t value = r.U8(5, "value");
  Tqm_Man* man = ManInView(id);
  if (!man) return;
  if (selector == 1) man->StatusFlags1 = value;
  else if (selector == 2) man->StatusFlags2 = value;
}
