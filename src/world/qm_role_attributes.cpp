// The own role's attribute codes: single values set by the server (codes
// 123, 114 and 118), the records of codes 29 and 159, and the comparisons
// that map events, item rules and windows make with a number.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "base/qm_frameclock.h"
#include "gamedata/item_table.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/item.h"
#include "protocol/requests/skill.h"
#include "world/drel_childmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The limits are 64-bit so that a value can be compared with them before it is narrowed to its
// field.
constexpr int64_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kI32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kU32Max = std::numeric_limits<uint32_t>::max();

// Throwing abandons the update before the field is written; a value of 70000 for code 40 reads
// "attribute 40: value 70000 is out of range".
[[noreturn]] void BadAttribute(int code, int64_t value) {
  throw TRoleRecordError("attribute " + std::to_string(code) + ": value " + std::to_string(value) +
                         " is out of range");
}

// Raised before the table entry is touched, so a bad index neither reads nor writes beyond a skill
// or status array.
[[noreturn]] void BadIndex(int code, int index) {
  throw TRoleRecordError("attribute " + std::to_string(code) + ": index " + std::to_string(index) +
                         " is out of range");
}

// Stores value into field when it lies in lo..hi; otherwise an error of the
// message (the field keeps its old value).
template <class Field>
void Store(Field& field, int code, int64_t value, int64_t lo, int64_t hi) {
  // The check must precede the cast: 70000 cast to a 16-bit field would silently become 4464.
  if (value < lo || value > hi) BadAttribute(code, value);
  field = static_cast<Field>(value);
}

// The field's own type chooses the range, so a call names no limits. A type not listed here falls
// to the last branch and is held to 0..255, so a new field of another wider type needs its own
// branch.
template <class Field>
void StoreFull(Field& field, int code, int64_t value) {
  if constexpr (std::is_same_v<Field, int32_t>) Store(field, code, value, kI32Min, kI32Max);
  else if constexpr (std::is_same_v<Field, uint32_t>) Store(field, code, value, 0, kU32Max);
  else if constexpr (std::is_same_v<Field, int16_t>) Store(field, code, value, -32768, 32767);
  else if constexpr (std::is_same_v<Field, uint16_t>) Store(field, code, value, 0, 65535);
  else Store(field, code, value, 0, 255);
}


// The stored value is a and the number asked about is b. An unknown mode answers false whatever
// the values are.
bool CompareBy(int mode, int64_t a, int64_t b) {
  switch (mode) {
    case 0: return a >= b;
    case 1: return a < b;
    case 2: return a == b;
    case 3: return a != b;
    default: return false;
  }
}

// Bit 0x80 is masked off before the search, so a state of 0x94 (148) is found as 20.
bool InAnyState(uint8_t state, std::initializer_list<uint8_t> states) {
  return std::find(states.begin(), states.end(), state & 0x7F) != states.end();
}

// The memory books a change of the learning points uses up in a battle,
// first that the points fill: item and the points it stores.
struct LearnBookRule {
  uint16_t item;
  uint16_t points;
};
// The order is the priority. With 30000 points both of the first two books qualify, and 58264 is
// used if the bag holds it; 63523 is reached only when it does not.
constexpr LearnBookRule kLearnBooks[] = {{58264, 10000}, {63523, 25000}, {58181, 65200}, {48026, 65200}};

// A change of the learning points in a battle, with the automatic memory
// books on (settings flag 25) and more than 7 s after the last: the first
// book the points fill and the bag holds is used, its points taken.
void AutoStoreLearnPoints(Tqm_Role& role) {
  // Options counts from 0, so flag 25 sits at index 24.
  if (!qm_GameSet || qm_GameSet->Options[24] == 0 || !RoleInBattle()) return;
  // A gap of exactly 7000 still waits.
  if (MsSince(role.FLastAutoPillTime) <= 7000) return;
  for (const LearnBookRule& book : kLearnBooks) {
    if (role.FLearnPoints < book.points) continue;
    const int c = Tqm_Role::ContainerOfItem(book.item);
    if (c < 1 || c > 4) continue;
    for (int i = 0; i < role.UsedOf(c); ++i) {
      const RoleItemRec& s = role.Slot(c, i);
      if (s.ItemId != book.item) continue;
      if (qm_MsgSender) SendUseItem(*qm_MsgSender, s.ItemId, s.Word, s.ItemByte, 1, 0);
      // The points are taken at once, without waiting for the server, and the check above keeps
      // the difference from going below 0. 26000 points with book 63523 leave 1000.
      role.FLearnPoints = static_cast<uint16_t>(role.FLearnPoints - book.points);
      // The time moves only when a book is used, so a search that finds none does not start a new
      // wait.
      role.FLastAutoPillTime = qm_NowTime;
      return;
    }
  }
}

}  // namespace

// The value is stored first because the follow-ups read the new field. If it is out of range,
// StoreAttribute throws and neither the follow-ups nor the fight mark run.
void Tqm_Role::SetAttribute(uint16_t code, int64_t value) {
  StoreAttribute(code, value);
  if (code == 40) AutoStoreLearnPoints(*this);
  if (code == 22) {
    // Each pending skip swallows one essence change, so the changes that a batch of essence items
    // brings do not set off another batch.
    if (FEssenceSkip > 0)
      --FEssenceSkip;  // a change the last batch of essence items caused
    else if ((FActivityMode == 1 || FActivityMode == 2) && UnderSelfStudyCap(FEssence))
      AutoUseEssenceItems();  // a self-study drill runs short of essence
  }
  // The own figure keeps its own copy of this value, which has to follow the role's.
  if (code == 56)
    if (Tqm_Man* man = OwnMan()) man->PkValue = FPkValue;
  if (code == 27) ChildHelpsWithForce();
  // Runs for every code that stored without an error, even one that has no field.
  requesthooks::MarkFightRoleChanged();
}

// Called after each stored change of code 27. It does nothing outside a running fight or without
// an own child.
void Tqm_Role::ChildHelpsWithForce() {
  // In the battles that allow it, the own child uses its consumables once
  // the inner force has fallen to the threshold set for it.
  if (!requesthooks::FightRunning() || !ChildManager || !ChildManager->OwnChild) return;
  // Battle modes in which the child does not help.
  static constexpr uint8_t kNoChildHelp[] = {6, 10, 11, 13, 15, 18, 19, 32};
  if (std::find(std::begin(kNoChildHelp), std::end(kNoChildHelp), requesthooks::FightBattleMode()) != std::end(kNoChildHelp))
    return;
  const int64_t threshold = ChildManager->InnerThreshold;
  // The child feeds when the force is at or below the threshold: with a threshold of 500, a force
  // of 500 triggers it and 501 does not.
  if (threshold >= FForce) ChildManager->FeedParent(27, FForce, threshold);
}

// Each code leads to one field whose type sets the accepted range. AttributeValue reads the same
// codes back, so a new code belongs in both switches.
void Tqm_Role::StoreAttribute(uint16_t code, int64_t value) {
  // The error routines take an int code, so the copy is what every case passes on.
  const int c = code;
  switch (code) {
    case 21: StoreFull(FMaxEssence, c, value); break;
    case 22: StoreFull(FEssence, c, value); break;
    case 23: StoreFull(FMaxQi, c, value); break;
    case 24: StoreFull(FQi, c, value); break;
    case 25: StoreFull(FMaxSpirit, c, value); break;
    case 26: StoreFull(FSpirit, c, value); break;
    case 27: StoreFull(FForce, c, value); break;
    case 28: StoreFull(FMaxForce, c, value); break;
    case 30: StoreFull(FArmStrength, c, value); break;
    case 31: StoreFull(FCourage, c, value); break;
    case 32: StoreFull(FComprehension, c, value); break;
    case 33: StoreFull(FFortune, c, value); break;
    case 34: StoreFull(FComposure, c, value); break;
    case 35: StoreFull(FAlertness, c, value); break;
    case 36: StoreFull(FConstitution, c, value); break;
    case 37: StoreFull(FGelded, c, value); break;
    case 40: StoreFull(FLearnPoints, c, value); break;
    case 41: StoreFull(FAttr41, c, value); break;
    case 42: StoreFull(FAttr42, c, value); break;
    case 43: StoreFull(FCombatExp, c, value); break;
    case 44: StoreFull(FAttr44, c, value); break;
    case 45: StoreFull(FAttr45, c, value); break;
    case 46: StoreFull(FAttr46, c, value); break;
    case 47: StoreFull(FWeaponStrength, c, value); break;
    case 48: StoreFull(FArmourStrength, c, value); break;
    case 50: StoreFull(FLoad, c, value); break;
    case 51: StoreFull(FAttr51, c, value); break;
    case 52: StoreFull(FSatiety, c, value); break;
    case 54: StoreFull(FWater, c, value); break;
    case 55: StoreFull(FShaQi, c, value); break;
    case 56: StoreFull(FPkValue, c, value); break;
    case 57: StoreFull(FAttr57, c, value); break;
    case 58: StoreFull(FAttr58, c, value); break;
    case 60: StoreFull(FMoney, c, value); break;
    case 61: StoreFull(FFame, c, value); break;
    case 64: StoreFull(FSex, c, value); break;
    case 65: {
      // School, organisation and player word have setters instead of fields here. The local word
      // gives them the same range check, so 70000 throws before SetOwnSchool is reached.
      uint16_t word = 0;  // the own player record's
      StoreFull(word, c, value);
      SetOwnSchool(word);
      break;
    }
    case 66: StoreFull(FMaster, c, value); break;
    case 67: StoreFull(FSpouse, c, value); break;
    case 68: StoreFull(FWorldExp, c, value); break;
    case 69: StoreFull(FGoodEvil, c, value); break;
    case 70: {
      uint16_t word = 0;  // the own player record's
      StoreFull(word, c, value);
      SetOwnOrgId(word);
      break;
    }
    case 73: StoreFull(FRankByte, c, value); break;
    case 74: StoreFull(FAttr74, c, value); break;
    case 75: {
      uint16_t word = 0;  // the own player record's
      StoreFull(word, c, value);
      SetOwnPlayerWord(word);
      break;
    }
    case 80: StoreFull(FAttr80, c, value); break;
    case 81: StoreFull(FAttr81, c, value); break;
    case 82: StoreFull(FAttr82, c, value); break;
    case 83: StoreFull(FAttr83, c, value); break;
    case 84: StoreFull(FAttr84, c, value); break;
    case 170: StoreFull(FLiteracyLevel, c, value); break;
    case 171: StoreFull(FLiteracyExp, c, value); break;
    case 172: StoreFull(FTradeLevel, c, value); break;
    case 173: StoreFull(FTradeExp, c, value); break;
    case 175: StoreFull(FAttr175, c, value); break;
    // The upper limit is the table's size, not the type's, because AdjustSkill uses this count as
    // an index into FSkills.
    case 180: Store(FSkillCount, c, value, 0, kSkillCount); break;  // entries of the 50 there are
    case 230: StoreFull(FFace, c, value); break;
    case 231: StoreFull(FFigure, c, value); break;
    case 238: StoreFull(FAttr238, c, value); break;
    case 239: StoreFull(FAttr239, c, value); break;
    case 245: StoreFull(FAttr245, c, value); break;
    case 246: StoreFull(FAttr246, c, value); break;
    case 247: StoreFull(FAttr247, c, value); break;
    case 248: StoreFull(FAttr248, c, value); break;
    case 249: StoreFull(FAttr249, c, value); break;
    case 250: StoreFull(FAttr250, c, value); break;
    case 251: StoreFull(FAttr251, c, value); break;
    case 252: StoreFull(FAttr252, c, value); break;
    case 253: StoreFull(FAttr253, c, value); break;
    case 254: StoreFull(FAttr254, c, value); break;
    case 255: StoreFull(FAttr255, c, value); break;
    default: break;  // a code of no field stores nothing
  }
}

// Handles codes 62 and 85 only. Another code stores nothing but still marks the fight role as
// changed.
void Tqm_Role::SetIndexedAttribute(uint8_t code, uint8_t index, int64_t value) {
  if (code == 62) {
    // The index comes with the message and has to be checked before it selects an array entry.
    if (index >= kStatusCount) BadIndex(code, index);
    // The message carries the status word less 32768.
    int16_t v = 0;
    // Goes through a signed word first, so the range check is -32768..32767. A message value of
    // -32737 becomes -32737 + 32768 = 31, the level from which UseItem refuses when it stands at
    // index 9.
    StoreFull(v, code, value);
    FStatus[index] = static_cast<uint16_t>(v + 32768);
    // The own man takes its status from the role, so it is brought into line after each status
    // change.
    SyncStatusToOwnMan();
  } else if (code == 85) {
    if (index >= kSpecialSkillCount) BadIndex(code, index);
    StoreFull(FSpecialSkills[index], code, value);
  }
  requesthooks::MarkFightRoleChanged();
}

// One message sets one field of one table entry. The number after the last stored field (3 for
// codes 100 and 190, 5 for code 181) stores nothing and sends an answer to the server instead.
void Tqm_Role::SetListAttribute(uint8_t code, uint8_t index, int64_t value, uint8_t field) {
  switch (code) {
    case 100: {
      if (index >= kSecondSkillCount) BadIndex(code, index);
      RoleSecondSkillRec& s = FSecondSkills[index];
      if (field == 1) StoreFull(s.Level, code, value);
      else if (field == 2) StoreFull(s.Exp, code, value);
      else if (field == 3 && qm_MsgSender) SendSecondSkillAnswer(*qm_MsgSender);
      break;
    }
    case 181: {
      // The bound is the whole table, not the entries in use, so an entry beyond the current
      // FSkillCount can be written too.
      if (index >= kSkillCount) BadIndex(code, index);
      RoleSkillRec& s = FSkills[index];
      if (field == 1) StoreFull(s.Flag, code, value);
      else if (field == 2) StoreFull(s.Level, code, value);
      else if (field == 3) StoreFull(s.Exp, code, value);
      else if (field == 4) StoreFull(s.SkillId, code, value);
      else if (field == 5 && qm_MsgSender) SendSkillRecordAnswer(*qm_MsgSender);
      // Other field numbers, and an answer without a message sender, are passed over silently.
      break;
    }
    case 190: {
      if (index >= kWorkSkillCount) BadIndex(code, index);
      RoleWorkSkillRec& s = FWorkSkills[index];
      if (field == 1) StoreFull(s.Level, code, value);
      else if (field == 2) StoreFull(s.Exp, code, value);
      else if (field == 3 && qm_MsgSender) SendWorkSkillAnswer(*qm_MsgSender);
      break;
    }
    default: break;
  }
  requesthooks::MarkFightRoleChanged();
}

// ---- skills -----------------------------------------------------------------------------

void AddFloorZeroDword(uint32_t& field, int64_t delta) {
  // The sum is formed in 64 bits so that it can go negative or beyond the field and still be
  // corrected: 5 with a delta of -8 gives -3 and is stored as 0, and a sum above 4294967295 is
  // stored as that maximum.
  const int64_t sum = static_cast<int64_t>(field) + delta;
  field = sum < 0 ? 0 : static_cast<uint32_t>(std::min<int64_t>(sum, kU32Max));
}

void AddFloorZeroWord(uint16_t& field, int64_t delta) {
  const int64_t sum = static_cast<int64_t>(field) + delta;
  field = sum < 0 ? 0 : static_cast<uint16_t>(sum);
}

// Adds the deltas to the skill's entry, or appends the skill when it is not in the list yet.
void Tqm_Role::AdjustSkill(uint16_t skillId, int32_t levelDelta, int32_t expDelta) {
  bool found = false;
  for (int i = 0; i < SkillsInUse(); ++i) {
    RoleSkillRec& s = FSkills[static_cast<size_t>(i)];
    // The loop does not stop at a match, so a skill listed twice has both entries changed.
    if (s.SkillId != skillId) continue;
    found = true;
    AddFloorZeroWord(s.Level, levelDelta);
    AddFloorZeroDword(s.Exp, expDelta);
  }
  // With a full table an unknown skill is dropped without an error.
  if (found || FSkillCount >= kSkillCount) return;
  // FSkillCount is the index just past the last entry. The entry is cleared first, so the deltas
  // start from 0 and a negative one leaves 0.
  RoleSkillRec& s = FSkills[FSkillCount];
  s = RoleSkillRec{};
  s.SkillId = skillId;
  AddFloorZeroWord(s.Level, levelDelta);
  AddFloorZeroDword(s.Exp, expDelta);
  ++FSkillCount;
}

// Moves the used entries forward over the empty ones and keeps their order: ids 5, 0, 7 become 5,
// 7, 0. FSkillCount is not changed here.
void Tqm_Role::CompactSkills() {
  size_t next = 0;
  for (size_t i = 0; i < FSkills.size(); ++i) {
    if (FSkills[i].SkillId == 0) continue;
    // Until the first gap both indexes are equal, and the entry must then stay: copying it onto
    // itself and clearing it would erase the skill.
    if (i != next) {
      FSkills[next] = FSkills[i];
      FSkills[i] = RoleSkillRec{};
    }
    ++next;
  }
}

// ---- codes 29 and 159 ------------------------------------------------------------------

void Tqm_Role::LoadRecord29(std::string_view message) {
  // The item list, then the role record.
  if (message.size() < 2) throw TRoleRecordError("code 29 record too short: no item count");
  // The count is a 16-bit number with the low byte first: bytes 2 and 1 give 2 + 256 = 258 items.
  const size_t count = static_cast<uint8_t>(message[0]) | static_cast<uint8_t>(message[1]) << 8;
  // Each item takes 5 bytes. A message of 12 bytes has room for (12 - 2) / 5 = 2, so a count of 3
  // throws before any item is stored.
  if ((message.size() - 2) / 5 < count) throw TRoleRecordError("code 29 record too short: item list");
  for (size_t i = 0; i < count; ++i) {
    const std::string_view item = message.substr(2 + 5 * i, 5);
    // The cast keeps bytes from 128 up positive where char is signed; a negative value would fill
    // the high bits when two bytes are joined.
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(item[k]); };
    // Bytes 0 and 1 are the item id, 2 and 3 its word, both low byte first, and byte 4 is the item
    // byte.
    StoreListedItem(static_cast<uint16_t>(byte(0) | byte(1) << 8), static_cast<uint16_t>(byte(2) | byte(3) << 8),
                    byte(4));
  }
  // Equipment and the figure's shown items are emptied together before the role record is read, so
  // nothing worn earlier remains in either.
  Equip.fill(RoleEquipRec{});
  if (Tqm_Man* man = OwnMan())
    for (int k = 1; k <= kEquipSlots; ++k) man->SetWornItem(k, 0, 0, 0);
  // The role record starts right behind the list: with 2 items, at byte 12.
  ReadRecord(message.substr(2 + 5 * count), false);
  FinishRecord(false);
}

// Unlike code 29 this message has no item list, and the worn items are not emptied here. The own
// man's part is loaded before the role record.
void Tqm_Role::LoadRecord159(std::string_view message) {
  constexpr size_t kManRecord = 50;
  // Checked even when there is no own man, because the role record is cut out behind these 50
  // bytes in either case.
  if (message.size() < kManRecord) throw TRoleRecordError("code 159 record too short: the own man's record");
  // The first 50 bytes are the own man's record: names, map and position.
  if (Tqm_Man* man = OwnMan()) man->LoadFromMessage(message.substr(0, kManRecord));
  ReadRecord(message.substr(kManRecord), false);
  FinishRecord(true);
}

// ---- comparisons ----------------------------------------------------------------------

bool Tqm_Role::AttributeValue(uint16_t code, int64_t& out) const {
  // Fields stored as unsigned 32-bit numbers are compared as signed ones: a stored 4294967295
  // reads as -1.
  const auto asSigned = [](uint32_t v) { return static_cast<int64_t>(static_cast<int32_t>(v)); };
  // Codes 85..99 map straight to entries 0..14.
  if (code >= 85 && code <= 99) {
    out = FSpecialSkills[code - 85u];
    return true;
  }
  // Two codes share one entry, the even one for the level and the odd one for the experience: 103
  // is the experience of entry (103 - 100) / 2 = 1. Codes up to 129 reach entry 14.
  if (code >= 100 && code <= 129) {
    const RoleSecondSkillRec& s = FSecondSkills[(code - 100u) / 2];
    out = (code - 100) % 2 == 0 ? s.Level : asSigned(s.Exp);
    return true;
  }
  // The same pairing for entries 0..10: 195 gives entry 2 and its experience, which is taken as
  // stored, without the signed reading used above.
  if (code >= 190 && code <= 211) {
    const RoleWorkSkillRec& s = FWorkSkills[(code - 190u) / 2];
    out = (code - 190) % 2 == 0 ? int64_t{s.Level} : int64_t{s.Exp};
    return true;
  }
  // The codes that StoreAttribute accepts, and 53 besides.
  switch (code) {
    case 21: out = FMaxEssence; return true;
    case 22: out = FEssence; return true;
    case 23: out = FMaxQi; return true;
    case 24: out = FQi; return true;
    case 25: out = FMaxSpirit; return true;
    case 26: out = FSpirit; return true;
    case 27: out = FForce; return true;
    case 28: out = FMaxForce; return true;
    case 30: out = FArmStrength; return true;
    case 31: out = FCourage; return true;
    case 32: out = FComprehension; return true;
    case 33: out = FFortune; return true;
    case 34: out = FComposure; return true;
    case 35: out = FAlertness; return true;
    case 36: out = FConstitution; return true;
    case 37: out = FGelded; return true;
    case 40: out = FLearnPoints; return true;
    case 41: out = FAttr41; return true;
    case 42: out = FAttr42; return true;
    case 43: out = FCombatExp; return true;
    case 44: out = FAttr44; return true;
    case 45: out = FAttr45; return true;
    case 46: out = FAttr46; return true;
    case 47: out = FWeaponStrength; return true;
    case 48: out = FArmourStrength; return true;
    case 50: out = FLoad; return true;
    case 51: out = FAttr51; return true;
    case 52: out = FSatiety; return true;
    // Worked out on each call rather than stored, so no code sets it. GetMaxLoad may throw, and
    // the error then passes through a comparison to its caller.
    case 53: out = GetMaxLoad(); return true;
    case 54: out = FWater; return true;
    case 55: out = FShaQi; return true;
    case 56: out = FPkValue; return true;
    case 57: out = FAttr57; return true;
    case 58: out = FAttr58; return true;
    case 60: out = asSigned(FMoney); return true;
    case 61: out = asSigned(FFame); return true;
    case 64: out = FSex; return true;
    case 65: out = GetOwnSchool(); return true;
    case 66: out = FMaster; return true;
    case 67: out = FSpouse; return true;
    case 68: out = asSigned(FWorldExp); return true;
    case 69: out = FGoodEvil; return true;
    case 70: out = GetOwnOrgId(); return true;
    case 73: out = FRankByte; return true;
    case 74: out = FAttr74; return true;
    case 75: out = GetOwnPlayerWord(); return true;
    case 80: out = FAttr80; return true;
    case 81: out = FAttr81; return true;
    case 82: out = FAttr82; return true;
    case 83: out = FAttr83; return true;
    case 84: out = FAttr84; return true;
    case 170: out = FLiteracyLevel; return true;
    case 171: out = FLiteracyExp; return true;
    case 172: out = FTradeLevel; return true;
    case 173: out = FTradeExp; return true;
    case 175: out = FAttr175; return true;
    case 180: out = FSkillCount; return true;
    case 230: out = FFace; return true;
    case 231: out = FFigure; return true;
    case 238: out = FAttr238; return true;
    case 239: out = FAttr239; return true;
    case 245: out = FAttr245; return true;
    case 246: out = FAttr246; return true;
    case 247: out = asSigned(FAttr247); return true;
    case 248: out = asSigned(FAttr248); return true;
    case 249: out = asSigned(FAttr249); return true;
    case 250: out = FAttr250; return true;
    case 251: out = FAttr251; return true;
    case 252: out = asSigned(FAttr252); return true;
    case 253: out = asSigned(FAttr253); return true;
    case 254: out = asSigned(FAttr254); return true;
    case 255: out = asSigned(FAttr255); return true;
    // out is left as it was; the caller has to look at the result first.
    default: return false;
  }
}

// Callers use scattered codes for the second skills. The four ranges are moved to 110..115,
// 116..119, 120..121 and 122..129, which together fill 110..129. Code 157 becomes 124, the level
// of entry 12.
bool Tqm_Role::CompareAttribute(uint16_t code, int mode, int64_t value) const {
  if (code >= 120 && code <= 125) code = static_cast<uint16_t>(code - 10);
  else if (code >= 130 && code <= 133) code = static_cast<uint16_t>(code - 14);
  else if (code >= 144 && code <= 145) code = static_cast<uint16_t>(code - 24);
  else if (code >= 155 && code <= 162) code = static_cast<uint16_t>(code - 33);
  int64_t field = 0;
  if (!AttributeValue(code, field)) return false;  // a code of no field matches nothing
  return CompareBy(mode, field, value);
}

// Compares the level of the first entry with this id, and only within the entries in use.
bool Tqm_Role::CompareMartialLevel(uint16_t skillId, int mode, int64_t n) const {
  for (int i = 0; i < SkillsInUse(); ++i) {
    const RoleSkillRec& s = FSkills[static_cast<size_t>(i)];
    if (s.SkillId == skillId) return CompareBy(mode, s.Level, n);
  }
  // A skill the role does not have counts as below and unequal to any level, so modes 1 and 3 hold
  // and the others fail, even when n is 0.
  return mode == 1 || mode == 3;
}

// Counts copies in any condition.
bool Tqm_Role::CompareItemCount(uint16_t itemId, int mode, int64_t n) const {
  return CountItemCompare(itemId, mode, false, n);
}

// Counts the copies in the one container that the item's kind belongs to, adds the worn ones and
// compares the total with n.
bool Tqm_Role::CountItemCompare(uint16_t itemId, int mode, bool intactOnly, int64_t n) const {
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(itemId);
  // A container of 0 means the kind has no place in the bag; only worn copies can count then.
  const int c = ContainerOfKind(rec.Kind());
  const uint8_t maxCondition = rec.U8(173);
  int64_t count = 0;
  if (c != 0) {
    // The limit keeps the index within the container's array even if the used count is larger.
    const int used = std::min(UsedSlots[static_cast<size_t>(c - 1)], kContainerSlots);
    for (int i = 0; i < used; ++i) {
      const RoleItemRec& s = Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
      if (s.ItemId != itemId) continue;
      // Which marks still count as owned depends on the container: 0 and 20 everywhere, 2 also in
      // containers 1 and 2, and 4 also in container 3. A slot marked 17 or 19, being used or
      // dropped, is left out.
      const bool counts = c <= 2 ? InAnyState(s.State, {0, 20, 2})
                          : c == 3 ? InAnyState(s.State, {0, 20, 4})
                                   : InAnyState(s.State, {0, 20});
      if (counts && (!intactOnly || s.ItemByte == maxCondition)) ++count;
    }
  }
  // Worn copies count in any state. Empty equipment slots hold id 0, so without the second test a
  // question about id 0 would count them.
  for (const RoleEquipRec& e : Equip)
    if (e.ItemId == itemId && itemId != 0) ++count;
  return CompareBy(mode, count, n);
}

// Code 53 of AttributeValue. The sum runs in 64 bits and is narrowed only after the range check at
// the end.
uint16_t Tqm_Role::GetMaxLoad() const {
  // Strength 30 and constitution 20 give 150 + 60 = 210.
  int64_t load = int64_t{FArmStrength} * 5 + int64_t{FConstitution} * 3;
  // Each of three bonus items adds 100 once, through the first of its copies
  // at rest or locked by a window (16 and above).
  const uint16_t bonusItems[3] = {40331, 40515, 37387};
  bool added[3] = {false, false, false};
  // Index 2 is container 3, the only one searched for these items.
  const int used = std::min(UsedSlots[2], kContainerSlots);
  for (int i = 0; i < used && !(added[0] && added[1] && added[2]); ++i) {
    const RoleItemRec& s = Bags[2][static_cast<size_t>(i)];
    const uint8_t state = s.State & 0x7F;
    for (int k = 0; k < 3; ++k) {
      // A copy in one of the states 1..15 does not use up the bonus; a later copy of the same item
      // can still bring it.
      if (added[k] || s.ItemId != bonusItems[k] || (state != 0 && state < 16)) continue;
      added[k] = true;
      load += 100;
    }
  }
  // The whole division comes first, so the bonus rises in steps of 12 ranks: 13..24 give 2, and 25
  // gives 12 / 12 * 2 + 2 = 4.
  if (GetOwnSchool() == 15 && FRankByte >= 13) load += (FRankByte - 13) / 12 * 2 + 2;
  // Only a pet index within 1..kPetCount adds load: 20 for kind 52008 and 10 for any other.
  if (FPetIndex >= 1 && FPetIndex <= kPetCount) load += GetPetKind() == 52008 ? 20 : 10;
  load += FLoadBonus;
  // Throws instead of letting the cast below wrap, which would turn 65536 into a maximum load of
  // 0.
  if (load > 65535) throw std::overflow_error("maximum load above 65535");
  return static_cast<uint16_t>(load);
}
