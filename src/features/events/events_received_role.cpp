// Code 169: values of the own role (refilled, strengthening, marks), players'
// event texts, the time left and the third equipment slot taken off on the
// server's word.
#include <cmath>
#include <string>

#include "base/qm_duration.h"
#include "base/qm_fieldreader.h"
#include "features/events/events_received.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The own role refilled: essence, qi, spirit and inner force (attributes
// 22, 24, 26, 27) become their maximums (21, 23, 25, 28), and every status
// word but the eighteenth is cleared.
void RefillOwnRole(Tqm_Role& role) {
  role.FEssence = role.FMaxEssence;
  role.FQi = role.FMaxQi;
  role.FSpirit = role.FMaxSpirit;
  role.FForce = role.FMaxForce;
  for (size_t i = 0; i < role.FStatus.size(); ++i)
    if (i != 17) role.FStatus[i] = 0;
}

}  // namespace

// Sub-code 10: no fields; the own role's values are refilled.
void OnRoleValuesRefilled(const std::string&) {
  if (qm_Role1) RefillOwnRole(*qm_Role1);
}

// Sub-code 120: no fields; equipment slot 3 is taken off (with the role's
// own refusals).
void OnSlot3TakenOff(const std::string&) {
  if (qm_Role1) qm_Role1->Unequip(3);
}

// Sub-code 150: i32 A, u8 B, i32 C.
void OnStrengthening(const std::string& rest) {
  const FieldReader r(rest, "strengthening (169/150)");
  const int32_t a = r.I32(0, "value A");
  const uint8_t b = r.U8(4, "value B");
  const int32_t c = r.I32(5, "value C");
  if (qm_Role1) qm_Role1->StrengthenValues = {a, b, c};
}

// Sub-code 192: u16.
void OnOwnRoleWord192(const std::string& rest) {
  const uint16_t value = FieldReader(rest, "role word (169/192)").U16(0, "value");
  if (qm_Role1) qm_Role1->RoleEventWord = value;
}

// Sub-code 193: 20-byte records {i32 player id, short text of 15} to the
// end; players the table does not hold are skipped.
void OnPlayerTexts(const std::string& rest) {
  FieldReader r(rest, "player texts (169/193)");
  while (r.Remaining() > 0) {
    const int32_t id = r.NextI32("player id");
    const std::string text = r.NextShort(15, nullptr, "player text");
    Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
    if (!player) continue;
    player->PlayerEventText = text;
    qm_PlayerManager->LastPlayerEventText = text;
  }
}

// Sub-code 204: u16, the value of the role's first mark.
void OnOwnMarkValue(const std::string& rest) {
  const uint16_t value = FieldReader(rest, "role mark (169/204)").U16(0, "value");
  if (qm_Role1) qm_Role1->RoleMarks[0].Value = value;
}

// Sub-code 206: i32 T; the time left is T x 5.1 seconds, rounded to the
// nearest second (halves to the even one).
void OnRemainingValidTime(const std::string& rest) {
  const int64_t t = FieldReader(rest, "remaining time (169/206)").I32(0, "time");
  const int64_t tenths = t * 51;
  int64_t seconds = tenths / 10;
  const int64_t part = std::llabs(tenths % 10);
  if (part > 5 || (part == 5 && seconds % 2 != 0)) seconds += tenths < 0 ? -1 : 1;
  AddNote("剩余有效时间 " + RemainingTimeText(seconds), 0);
}

// Sub-code 214: u8 N, then N entries {u8 entry 1..5, u32 value up to
// 65535, text of a u16 length}: the role's marks.
void OnOwnRoleMarks(const std::string& rest) {
  FieldReader r(rest, "role marks (169/214)");
  const uint8_t n = r.NextU8("count");
  for (int i = 0; i < n; ++i) {
    const size_t at = r.Position();
    const uint8_t entry = r.NextU8("entry");
    const uint32_t value = r.NextU32("value");
    const uint16_t length = r.NextU16("text length");
    const std::string text(r.NextBytes(length, "text"));
    if (entry < 1 || entry > 5) r.BadValue(at, entry, "entry");
    if (value > 65535) r.BadValue(at + 1, value, "value");
    if (qm_Role1) qm_Role1->RoleMarks[entry] = {text, static_cast<uint16_t>(value)};
  }
}
