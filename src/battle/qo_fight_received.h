// The cases of the received battle messages, shared by the battle message
// processor (qo_battlemsg.cpp) and its message families
// (qo_fight_received*.cpp). Each case reads its payload field by field and
// changes the battle object; it draws nothing and only raises the battle
// object's change flags, which the per-frame work consumes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/qm_fieldreader.h"

class TQo_Fight;

// A received battle payload, read with the checked field reader at 0-based
// offsets. A single byte must be there: a missing one raises TFieldError,
// which ends the message where it stands. The 16- and 32-bit fields of
// these messages read 0 where the payload ends before them (the layouts
// send shorter payloads for optional tails).
class BattlePayload {
 public:
  explicit BattlePayload(const std::string& bytes) : r_(bytes, "payload") {}
  size_t Size() const { return r_.Size(); }
  std::string_view Bytes() const { return r_.Bytes(); }
  uint8_t Byte(size_t offset, const char* field) const { return r_.U8(offset, field); }
  uint16_t Word(size_t offset, const char* field) const {
    return offset <= r_.Size() && r_.Size() - offset >= 2 ? r_.U16(offset, field) : uint16_t{0};
  }
  int32_t Long(size_t offset, const char* field) const {
    return offset <= r_.Size() && r_.Size() - offset >= 4 ? r_.I32(offset, field) : 0;
  }

 private:
  FieldReader r_;
};

namespace Qo_Received {

// Fighter ids: below this a side-1 (player) fighter, from it a side-2 one.
inline constexpr int32_t kNpcIdBase = 100000000;
// The side-2 slot and kind of an id of 100000000 or more.
inline int32_t NpcSlotOfId(int32_t id) { return (id % kNpcIdBase) / 100000; }
inline int32_t NpcKindOfId(int32_t id) { return id % 100000; }
// The own character's id (0 without one).
int32_t OwnCharId();
// The 20-character fighter name.
std::string FighterName(const std::string& name);

// ---- entries (qo_fight_received_entry.cpp) ----
void PlayersJoin(TQo_Fight& f, const BattlePayload& p);  // 0xDB
void Roster(TQo_Fight& f, const BattlePayload& p);       // 0xDC
void CampJoin(TQo_Fight& f, const BattlePayload& p);     // 0xDD
void NpcEntry(TQo_Fight& f, const BattlePayload& p);     // 0xE9
void MercenaryEntry(TQo_Fight& f, const BattlePayload& p);    // 0xEA
void BehaviourMode(TQo_Fight& f, const BattlePayload& p);     // 0xF7
void MercenaryUpdates(TQo_Fight& f, const BattlePayload& p);  // 0xF8

// ---- formations and arrays (qo_fight_received_arrays.cpp) ----
void Formations(TQo_Fight& f, const BattlePayload& p);       // 0xE2
void ArrayPlacements(TQo_Fight& f, const BattlePayload& p);  // 0xEC
void ArraysKnown(TQo_Fight& f, const BattlePayload& p);      // 0xEE

// ---- field objects, areas and the computer fighters' control (qo_fight_received_objects.cpp) ----
void NpcControl(TQo_Fight& f, const BattlePayload& p);         // 0xEB
void HeadquartersField(TQo_Fight& f, const BattlePayload& p);  // 0xF0
void ObjectLives(TQo_Fight& f, const BattlePayload& p);        // 0xF2
void ObjectMarks(TQo_Fight& f, const BattlePayload& p);        // 0xF3
void AreaLives(TQo_Fight& f, const BattlePayload& p);          // 0xFA
void AreaDamage(TQo_Fight& f, const BattlePayload& p);         // 0xFB

// ---- moves, turns, actions and life (qo_fight_received_turns.cpp) ----
void OwnTurn(TQo_Fight& f);                              // 0xC6
void Marks(TQo_Fight& f, const BattlePayload& p);        // 0xD2
void Walk(TQo_Fight& f, const BattlePayload& p, bool side2);  // 0xD3, 0xD4
void TurnWaits(TQo_Fight& f, const BattlePayload& p);    // 0xD5
void Camps(TQo_Fight& f, const BattlePayload& p);        // 0xD6
void Action(TQo_Fight& f, const BattlePayload& p);       // 0xD7
void Life(TQo_Fight& f, const BattlePayload& p);         // 0xD8
void Values(TQo_Fight& f, const BattlePayload& p);       // 0xD9

// ---- field updates, relocation, effects, items, replies (qo_fight_received_field.cpp) ----
void CommandByte(TQo_Fight& f, const BattlePayload& p);  // 0xDE
void GaugeFull(TQo_Fight& f);                            // 0xDF
void Scores(TQo_Fight& f, const BattlePayload& p);       // 0xE0
void StatusWords(TQo_Fight& f, const BattlePayload& p);  // 0xE1
void PlaceOnCell(TQo_Fight& f, const BattlePayload& p);  // 0xE3
void ItemsLaid(TQo_Fight& f, const BattlePayload& p);    // 0xE4
void JointAttack(TQo_Fight& f, const BattlePayload& p);  // 0xE5
void Leave(TQo_Fight& f, const BattlePayload& p);        // 0xE6
void Directions(TQo_Fight& f, const BattlePayload& p);   // 0xE7
void ItemTaken(TQo_Fight& f, const BattlePayload& p);    // 0xE8
void Effects(TQo_Fight& f, const BattlePayload& p);      // 0xEF
void LinkNumber(TQo_Fight& f, const BattlePayload& p);   // 0xF1
void Countdown(TQo_Fight& f, const BattlePayload& p);    // 0xF4
void TallyHolder(TQo_Fight& f, const BattlePayload& p);  // 0xF5
void Refusal(TQo_Fight& f, const BattlePayload& p);      // 0xF6
void EscapeResult(TQo_Fight& f, const BattlePayload& p); // 0xF9

}  // namespace Qo_Received
