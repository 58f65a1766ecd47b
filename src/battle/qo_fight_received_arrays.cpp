// Formations and battle arrays as the server reports them: fighters
// joining, completing or leaving a formation (0xE2), arrays placed or
// removed (0xEC, with the room check of the own array) and the arrays a
// fighter knows (0xEE).
#include <algorithm>
#include <cstdint>

#include "battle/qo_batary.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_received.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace Qo_Received {

namespace {

// The first side-1 slot of the own camp bearing the id (present or not);
// -1 for none, and for any side-2 id.
int32_t FormationSlotOfId(TQo_Fight& f, int32_t id) {
  if (id >= kNpcIdBase) return -1;
  const int32_t last = std::min<int32_t>(f.SideCapacity, TQo_Fight::kSideSlots);
  const uint8_t camp = f.Players[0].Camp;
  for (int32_t i = 0; i < last; ++i)
    if (f.Players[i].CharId == id && f.Players[i].Camp == camp) return i;
  return -1;
}

}  // namespace

void Formations(TQo_Fight& f, const BattlePayload& p) {
  // Records of 7 bytes: id, kind, member count, extra byte. A last record
  // cut short is still read: its id reads 0 where it is missing, and a
  // fighter found for it ends the message at the first missing byte.
  for (size_t at = 0; at < p.Size(); at += 7) {
    const int32_t id = p.Long(at, "fighter id");
    const int32_t slot = FormationSlotOfId(f, id);
    if (slot < 0) continue;
    Human& h = f.Players[slot];
    const uint8_t kind = p.Byte(at + 4, "kind");
    if (kind == 0) {
      if (id == f.Players[0].CharId) AddNote("取消布阵", 0);
      Qo_BatAryUnit::LeaveFormation(f, slot);
      h.FormationComplete = h.FormationMembers = h.FormationExtra = 0;
    } else if (kind <= 4 && h.FormationId == 0) {
      h.FormationId = (kind + 4126) * 100 + 1;
      if (h.FormationComplete == 0) Qo_BatAryUnit::JoinFormation(f, slot, kind);
    }
    const uint8_t members = p.Byte(at + 5, "member count");
    if (members == 9) {
      h.FormationComplete = 1;
      if (slot == 0) AddNote("阵型成立", 0);
    } else {
      h.FormationComplete = 0;
    }
    h.FormationMembers = members;
    h.FormationExtra = p.Byte(at + 6, "extra byte");
  }
}

void ArrayPlacements(TQo_Fight& f, const BattlePayload& p) {
  for (size_t at = 0; at + 8 <= p.Size(); at += 8) {
    int32_t slot = -1;
    Human* h = f.FindPlayerById(p.Long(at, "fighter id"), &slot);
    if (!h) continue;
    h->PlacedArray = p.Long(at + 4, "array id");
    if (h->PlacedArray == 0) {
      Qo_BatAryUnit::ClearArrayPlacement(f, slot);
      continue;
    }
    f.BuildMoveRangeMap(h->Row, h->Col, h->Camp, h->MoveRange, 0);
    f.NoRoomForArray = 0;
    f.ArrayCheckFlag = 0;
    Qo_DiffUnit::MarkReach(f, 4, slot);
    if (slot != 0) continue;
    Qo_DiffUnit::CheckArrayRoom(f);
    if (f.NoRoomForArray) {
      AddNote("空间不足,布阵失败", 0);
      h->PlacedArray = 0;
      SendBattleCommand(0xEC, 0, 0);
    } else {
      AddNote("布阵成功", 0);
    }
  }
  f.PlayersMoved = 1;
}

void ArraysKnown(TQo_Fight& f, const BattlePayload& p) {
  for (size_t at = 0; at + 14 <= p.Size(); at += 14) {
    int32_t slot = -1;
    Human* h = f.FindPlayerById(p.Long(at, "fighter id"), &slot);
    if (!h) continue;
    h->ArrayCodes[0] = 0;
    h->ArrayCodes[2] = p.Word(at + 4, "array code 1");
    h->ArrayCodes[3] = p.Word(at + 6, "array code 2");
    h->ArrayCodes[4] = p.Word(at + 8, "array code 3");
    h->ArrayCodes[11] = p.Word(at + 10, "array code 4");
    if (h->ArrayCodes[11] == 3800) h->ArrayCodes[11] = 2307;
    h->LearntArray = p.Word(at + 12, "learnt array") * 100 + 1;
    // The own fighter's arrays are the role's: the array check refreshes
    // the own fighter from them every time it runs.
    if (slot == 0 && qm_Role1) {
      qm_Role1->ArrayArtWords = {h->ArrayCodes[2], h->ArrayCodes[3], h->ArrayCodes[4]};
      qm_Role1->FourthArrayArtWord = p.Word(at + 10, "array code 4");
      qm_Role1->LearntArrayNumber = p.Word(at + 12, "learnt array");
    }
    if (slot == 0 && h->PlacedArray != 0 && h->PlacedArray != h->LearntArray) {
      h->PlacedArray = 0;
      SendBattleCommand(0xEC, 0, 0);
    }
  }
  f.PlayersMoved = 1;
}

}  // namespace Qo_Received
