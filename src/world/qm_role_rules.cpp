// The own role's rules: skills and schools, the medicine chest, the
// recovery tick, followers' slots, where items may be used and the school
// equipment of a scene.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/sea.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/role_item_lock.h"
#include "world/special_equipment.h"

namespace {

// The layers above, through the role's hooks.

struct IdRange {
  // Both ends belong to the range, so a single number is written twice, as {9151, 9151}.
  uint16_t lo, hi;
};

// Scans the whole table in turn, so the ranges need no particular order. The wide parameter lets
// both map numbers and item ids be passed without narrowing.
template <size_t N>
bool InRanges(uint32_t v, const IdRange (&ranges)[N]) {
  for (const IdRange& r : ranges)
    if (v >= r.lo && v <= r.hi) return true;
  return false;
}

// Without the hook the map reads as 0, which is in none of the map tables below: the no-item check
// then passes, and the town check refuses.
uint16_t CurrentMap() { return RoleHooks.MapNumber ? RoleHooks.MapNumber() : 0; }

// School numbers as they come out of skill id / 100, so 2514 belongs to 25. The list is matched
// against that quotient, not against skill ids.
constexpr uint16_t kSchoolList[] = {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36};
// These ids give 38 when divided by 100, and 38 is not in kSchoolList, so the school test alone
// would let them through.
constexpr uint16_t kSpecialFive[] = {3831, 3832, 3833, 3839, 3868};

bool IsListedSchool(int school) {
  return std::find(std::begin(kSchoolList), std::end(kSchoolList), school) != std::end(kSchoolList);
}
bool IsSpecialFive(uint16_t id) {
  return std::find(std::begin(kSpecialFive), std::end(kSpecialFive), id) != std::end(kSpecialFive);
}

}  // namespace

// ---- the martial-skill list -------------------------------------------------------------

void Tqm_Role::LoadSkillList(std::string_view list) {
  // Cleared before reading, so a list shorter than the previous one leaves no old entries behind
  // it.
  FSkills.fill(RoleSkillRec{});
  FSkillCount = 0;
  const FieldReader r(list, "skill list (0xAA)");
  size_t stored = 0;
  // An entry takes 8 bytes: id, level, experience. A last piece shorter than that is ignored, and
  // so is everything after kSkillCount entries; a 20-byte list therefore stores two skills.
  for (size_t at = 0; at + 8 <= list.size() && stored < kSkillCount; at += 8, ++stored) {
    RoleSkillRec& s = FSkills[stored];
    s.SkillId = r.U16(at, "skill id");
    s.Level = r.U16(at + 2, "level");
    // The count is what the list holds: never an entry that was not stored.
    // A negative experience ends the list there, the entries before it kept.
    const int32_t exp = r.I32(at + 4, "experience");
    if (exp < 0) {
      // The id and level are already in the slot at this point, so it is wiped and the count set
      // before the bad value is reported. The list is then consistent however the call is left.
      s = RoleSkillRec{};
      FSkillCount = static_cast<uint8_t>(stored);
      r.BadValue(at + 4, exp, "experience");
    }
    s.Exp = static_cast<uint32_t>(exp);
  }
  FSkillCount = static_cast<uint8_t>(stored);
}

// Sets a skill's level and experience, adding the skill when the list lacks it. Level 0 together
// with experience 0 means removal; either of them alone at 0 is stored as it is.
void Tqm_Role::SetSkill(uint16_t skillId, uint16_t level, int64_t exp) {
  if (level == 0 && exp == 0) {
    ForgetSkill(skillId);
    return;
  }
  // Only the low 32 bits of the experience are kept.
  const auto proficiency = static_cast<uint32_t>(exp);
  bool found = false;
  // There is no break: if an id is in the list twice, both entries get the new values.
  for (int i = 0; i < SkillsInUse(); ++i) {
    RoleSkillRec& s = FSkills[static_cast<size_t>(i)];
    if (s.SkillId != skillId) continue;
    found = true;
    s.Level = level;
    s.Exp = proficiency;
  }
  // With all kSkillCount entries in use a new skill is dropped without a message. Otherwise it
  // goes right behind the used entries, which is why the list must have no gaps among them.
  if (found || SkillsInUse() >= kSkillCount) return;
  RoleSkillRec& s = FSkills[static_cast<size_t>(SkillsInUse())];
  s = RoleSkillRec{};
  s.SkillId = skillId;
  s.Level = level;
  s.Exp = proficiency;
  FSkillCount = static_cast<uint8_t>(SkillsInUse() + 1);
}

// Removes the first entry with this id and closes the gap, then clears whatever depended on the
// skill. Only the entries in use are searched, so a caller that wants the whole array covered must
// raise the count first, as ScaleSkillLevels does.
void Tqm_Role::ForgetSkill(uint16_t skillId) {
  const int used = SkillsInUse();
  for (int i = 0; i < used; ++i) {
    if (FSkills[static_cast<size_t>(i)].SkillId != skillId) continue;
    for (int k = i; k + 1 < used; ++k) FSkills[static_cast<size_t>(k)] = FSkills[static_cast<size_t>(k + 1)];
    FSkills[static_cast<size_t>(used - 1)] = RoleSkillRec{};
    FSkillCount = static_cast<uint8_t>(used - 1);
    break;
  }
  // The chosen skills are held by id, not by list index, so the shift above does not disturb them.
  // They are cleared even when the list had no such entry.
  for (uint16_t& place : FSpecialSkills)
    if (place == skillId) place = 0;
  // Losing a skill may leave a worn item's requirements unmet, so each slot is checked again once
  // the list is in its new state.
  for (int slot = 1; slot <= kEquipSlots; ++slot) {
    const uint16_t id = Equip[static_cast<size_t>(slot - 1)].ItemId;
    if (id != 0 && !MeetsEquipRequirements(id)) Unequip(slot);
  }
}

// Updates a skill that is already listed and does nothing for an unknown one. Unlike SetSkill it
// never adds or removes, even at level 0, and it stops at the first match. The test for id 0 keeps
// it from writing into a free entry.
void Tqm_Role::SetSkillProgress(uint16_t skillId, uint16_t level, uint32_t exp) {
  for (RoleSkillRec& s : FSkills)
    if (s.SkillId == skillId && skillId != 0) {
      s.Level = level;
      s.Exp = exp;
      return;
    }
}

// Stores one attribute by its event code. Four separate code blocks are first moved down so that
// they fill 110 to 129 without a gap, behind 100 to 109; the rest of the method knows only the
// moved numbers. Code 157, for example, becomes 124.
void Tqm_Role::SetAttributeByEvent(uint16_t code, int64_t value) {
  if (code >= 120 && code <= 125) code = static_cast<uint16_t>(code - 10);
  else if (code >= 130 && code <= 133) code = static_cast<uint16_t>(code - 14);
  else if (code >= 144 && code <= 145) code = static_cast<uint16_t>(code - 24);
  else if (code >= 155 && code <= 162) code = static_cast<uint16_t>(code - 33);
  const auto bad = [&] {
    // The code is captured by reference, so the message names the moved number, not the one the
    // event carried.
    throw TRoleRecordError("event attribute " + std::to_string(code) + ": value " + std::to_string(value) +
                           " is out of range");
  };
  const auto word = [&](uint16_t& field) {
    if (value < 0 || value > 65535) bad();
    field = static_cast<uint16_t>(value);
  };
  if (code == 53) return word(FLoadBonus);
  if (code >= 85 && code <= 99) return word(FSpecialSkills[code - 85u]);
  // Two codes for each secondary skill, the even one for the level and the odd one for the
  // experience. Code 124 gives index 12 and the level; code 119 gives index 9 and the experience.
  if (code >= 100 && code <= 129) {
    RoleSecondSkillRec& s = FSecondSkills[(code - 100u) / 2];
    if ((code - 100) % 2 == 0) return word(s.Level);
    if (value < 0 || value > 0xFFFFFFFFLL) bad();
    s.Exp = static_cast<uint32_t>(value);
    return;
  }
  // The same pairing for the work skills, with narrower limits: the level must fit a byte, and the
  // experience is signed here. Code 193 is the experience of index 1.
  if (code >= 190 && code <= 211) {
    RoleWorkSkillRec& s = FWorkSkills[(code - 190u) / 2];
    if ((code - 190) % 2 == 0) {
      if (value < 0 || value > 255) bad();
      s.Level = static_cast<uint8_t>(value);
    } else {
      if (value < INT32_MIN || value > INT32_MAX) bad();
      s.Exp = static_cast<int32_t>(value);
    }
    return;
  }
  StoreAttribute(code, value);
}

// ---- skill queries and school rules -------------------------------------------------------

bool IsSchoolBoundSkill(uint16_t id) {
  static constexpr uint16_t kBound[] = {1050, 1051, 1125, 1127, 1128, 1214, 1215, 1216, 1314, 1315, 1325,
                                        1334, 1335, 1336, 1424, 1425, 1426, 1503, 1523, 1524, 1525, 1912,
                                        1913, 1915, 2130, 2131, 2132, 2225, 2226, 2227, 2311, 2312, 2313,
                                        2514, 2515, 2516, 2623, 2624, 2625, 2728, 3207, 3208, 3209, 3311,
                                        3312, 3314, 3613, 3614, 3615, 5529, 5530, 5531, 5532};
  return (id >= 5500 && id <= 5532) || std::find(std::begin(kBound), std::end(kBound), id) != std::end(kBound);
}

// The modes do not share one meaning. Mode 1 is true when the skill is missing or too low, while
// modes 2 and 3 are true when it is present and high enough; an unknown mode is false.
bool HasMartialSkill(const Tqm_Role& role, uint16_t skillId, uint16_t level, int mode) {
  const RoleSkillRec* first = nullptr;
  for (const RoleSkillRec& s : role.FSkills)
    if (s.SkillId == skillId) {
      first = &s;
      break;
    }
  switch (mode) {
    // Only the first entry with the id counts here, whereas modes 2 and 3 accept any entry that
    // fits.
    case 1: return first == nullptr || first->Level < level;
    case 2:
      return std::any_of(role.FSkills.begin(), role.FSkills.end(),
                         [&](const RoleSkillRec& s) { return s.SkillId == skillId && s.Level >= level; });
    case 3:
      // Mode 3 also sets an upper limit: an entry above level 200 does not count.
      return std::any_of(role.FSkills.begin(), role.FSkills.end(), [&](const RoleSkillRec& s) {
        return s.SkillId == skillId && s.Level >= level && s.Level <= 200;
      });
    default: return false;
  }
}

uint8_t Tqm_Role::CountSkillsAtLevel(uint8_t level) const {
  return static_cast<uint8_t>(std::count_if(FSkills.begin(), FSkills.end(), [&](const RoleSkillRec& s) {
    return s.SkillId >= 10000 && s.Level >= level;
  }));
}

bool Tqm_Role::HasSkill(uint16_t skillId) const {
  return std::any_of(FSkills.begin(), FSkills.end(), [&](const RoleSkillRec& s) { return s.SkillId == skillId; });
}

uint8_t Tqm_Role::CountAdvancedSkills() const {
  return static_cast<uint8_t>(
      std::count_if(FAdvancedSkills.begin(), FAdvancedSkills.end(), [](const AdvancedSkillRec& a) { return a.Kind != 0; }));
}

// Clears the first record that matches both numbers. The repacking below runs even when nothing
// matched, so the used records are at the front after every call.
void Tqm_Role::RemoveAdvancedSkill(uint8_t group, uint8_t kind) {
  for (AdvancedSkillRec& a : FAdvancedSkills)
    if (a.Group == group && a.Kind == kind) {
      a = AdvancedSkillRec{};
      RoleNote("删除成功", 0);
      break;
    }
  // The used records move to the front in their old order; a free record
  // is one whose group and kind are both 0.
  std::stable_partition(FAdvancedSkills.begin(), FAdvancedSkills.end(),
                        [](const AdvancedSkillRec& a) { return a.Group != 0 || a.Kind != 0; });
}

// Group 0 stands for any group, and then records without points are passed over. With a given
// group the first match is returned even at 0 points, so 0 may mean either no record or an empty
// one.
uint16_t Tqm_Role::GetAdvancedSkillPoints(uint8_t group, uint8_t kind) const {
  for (const AdvancedSkillRec& a : FAdvancedSkills) {
    if (group == 0 ? (a.Kind == kind && a.Points != 0) : (a.Group == group && a.Kind == kind)) return a.Points;
  }
  return 0;
}

// Returns a 0-based index, or 255 when nothing matches. With group 0 it does not look at the
// points, so it can pick another record than GetAdvancedSkillPoints: if a kind has 0 points in the
// first record and 7 in the second, this finds the first and that returns 7.
uint8_t Tqm_Role::FindAdvancedSkill(uint8_t group, uint8_t kind) const {
  for (size_t i = 0; i < FAdvancedSkills.size(); ++i) {
    const AdvancedSkillRec& a = FAdvancedSkills[i];
    if (a.Kind == kind && (group == 0 || a.Group == group)) return static_cast<uint8_t>(i);
  }
  return 255;
}

// Compares skill id / 100 with the own school. How strict the result is depends on the school:
// some refuse every foreign skill, some only certain ones, and the remaining schools refuse none.
// Id 0, an empty choice, is never foreign.
bool Tqm_Role::IsSkillUsableBySchool(uint16_t skillId) const {
  const int s = GetOwnSchool();
  // In a battle of kind 10 these three schools may use any skill, so this must come before the
  // school rules.
  if (RoleBattleKind() == 10 && (s == 10 || s == 11 || s == 23)) return true;
  const int skillSchool = skillId / 100;
  const bool foreign = skillId != 0 && skillSchool != s;
  if (s == 10 || s == 11 || s == 19) return !foreign;
  if (s == 23) return !(foreign && skillId != 3800);
  // These four refuse a foreign skill only if it is one of the five or belongs to a listed school.
  // For school 12, 2514 is refused (25 is listed), while 2728 is allowed (27 is not).
  if (s == 12 || s == 15 || s == 26 || s == 32)
    return !(foreign && (IsSpecialFive(skillId) || IsListedSchool(skillSchool)));
  return true;
}

// Asks the server to empty the places that hold foreign skills. FSpecialSkills is only read here,
// so the places keep their ids when this returns. Schools other than 19, 12, 15, 26 and 32 send
// nothing.
void Tqm_Role::DeselectForeignSkills() {
  const int s = GetOwnSchool();
  if (!qm_MsgSender) return;
  if (s == 19) {
    for (size_t i = 0; i < FSpecialSkills.size(); ++i) {
      const uint16_t id = FSpecialSkills[i];
      if (id != 0 && id / 100 != s) SendSelectWugon(*qm_MsgSender, static_cast<uint8_t>(i), 0);
    }
    return;
  }
  if (s != 12 && s != 15 && s != 26 && s != 32) return;
  for (size_t i = 0; i < FSpecialSkills.size(); ++i) {
    const uint16_t id = FSpecialSkills[i];
    if (id == 0 || id / 100 == s) continue;
    // One of the five ends the pass after its own request; later places are not looked at in this
    // call.
    if (IsSpecialFive(id)) {
      SendSelectWugon(*qm_MsgSender, static_cast<uint8_t>(i), 0);
      return;
    }
    if (IsListedSchool(id / 100)) SendSelectWugon(*qm_MsgSender, static_cast<uint8_t>(i), 0);
  }
}

// Moves the used entries to the front in their old order. Writing into the array being read works
// because the write index never passes the read index. FSkillCount is left to the caller.
void Tqm_Role::PackSkills() {
  size_t to = 0;
  for (const RoleSkillRec& s : FSkills)
    if (s.SkillId != 0) FSkills[to++] = s;
  for (; to < FSkills.size(); ++to) FSkills[to] = RoleSkillRec{};
}

// Multiplies all levels by numerator / denominator, rounding down, and resets the experience. At
// 1/2, level 45 becomes 22 and level 1 becomes 0. A martial skill that reaches 0, or is bound to a
// school, is forgotten, while a secondary skill stays at level 0.
void Tqm_Role::ScaleSkillLevels(uint8_t numerator, uint8_t denominator) {
  if (denominator == 0) return;  // no scale to apply
  for (RoleSecondSkillRec& s : FSecondSkills) {
    s.Level = static_cast<uint16_t>(uint32_t{s.Level} * numerator / denominator);
    s.Exp = 0;
  }
  size_t i = 0;
  while (i < FSkills.size()) {
    RoleSkillRec& s = FSkills[i];
    if (s.SkillId == 0) {
      ++i;
      continue;
    }
    const uint32_t level = uint32_t{s.Level} * numerator / denominator;
    if (IsSchoolBoundSkill(s.SkillId) || level == 0) {
      // Removing moves the later entries forward: look at this index again.
      const uint16_t id = s.SkillId;
      // ForgetSkill searches only the entries in use, while this loop walks the whole array. The
      // count is raised for the call so that the entry is certain to be found; otherwise the same
      // index would be tried forever. The old value goes back afterwards, and the true count is
      // taken after the loop.
      const uint8_t before = FSkillCount;
      FSkillCount = static_cast<uint8_t>(kSkillCount);
      ForgetSkill(id);
      FSkillCount = before;
      continue;
    }
    s.Level = static_cast<uint16_t>(level);
    s.Exp = 0;
    ++i;
  }
  CompactSkills();
  FSkillCount = static_cast<uint8_t>(
      std::count_if(FSkills.begin(), FSkills.end(), [](const RoleSkillRec& s) { return s.SkillId != 0; }));
  // ForgetSkill checks the equipment only when a skill goes. Levels that were merely lowered can
  // also break a requirement, so all slots are checked once more.
  for (int slot = 1; slot <= kEquipSlots; ++slot) {
    const uint16_t id = Equip[static_cast<size_t>(slot - 1)].ItemId;
    if (id != 0 && !MeetsEquipRequirements(id)) Unequip(slot);
  }
}

// Tells SortBag whether two entries change places. An empty first entry, or one in state 17,
// always gives way, whatever the second is. That makes it no strict ordering, since two empty
// entries each yield to the other, so it must not be handed to std::sort.
bool SortBagShouldSwap(uint16_t firstId, uint16_t secondId, uint8_t firstState) {
  if (firstState != 17 && firstId != 0) return secondId != 0 && secondId < firstId;
  return true;
}

// Sorts containers 1 to 4 separately by exchange, lower ids first. Only the used part of each is
// compared, and whole records are swapped, so an item keeps its word and state.
void Tqm_Role::SortBag() {
  for (int c = 1; c <= 4; ++c) {
    auto& bag = Bags[c - 1u];
    const int m = UsedOf(c);
    for (int i = 0; i < m; ++i)
      for (int j = i + 1; j < m; ++j) {
        RoleItemRec& a = bag[static_cast<size_t>(i)];
        RoleItemRec& b = bag[static_cast<size_t>(j)];
        if (SortBagShouldSwap(a.ItemId, b.ItemId, a.State)) std::swap(a, b);
      }
  }
}

bool Tqm_Role::WearsEquipSet(int set) const {
  static constexpr uint16_t kSets[2][7] = {{20056, 22065, 23042, 24039, 25054, 26069, 27133},
                                           {20083, 22092, 23044, 24041, 25081, 26096, 27170}};
  if (set != 1 && set != 2) return false;
  const auto& ids = kSets[set - 1];
  const auto worn = std::count_if(Equip.begin(), Equip.end(), [&](const RoleEquipRec& e) {
    return std::find(std::begin(ids), std::end(ids), e.ItemId) != std::end(ids);
  });
  return worn >= 7;
}

uint32_t Tqm_Role::GetWorkSkillTotal() const {
  uint32_t total = 0;
  for (const RoleWorkSkillRec& w : FWorkSkills) total += w.Level;
  return total;
}

// ---- medicine chest ----------------------------------------------------------------------

int Tqm_Role::ChestIndexOf(uint16_t itemId) const {
  // The test for id 0 keeps a free entry from being reported as a match.
  for (int i = 0; i < kChestEntries; ++i)
    if (FChest[static_cast<size_t>(i)].ItemId == itemId && itemId != 0) return i;
  return -1;
}

// Adds to the existing entry or takes the first free one. The count stops at 65535 instead of
// wrapping, and a new item is dropped silently when no entry is free.
void Tqm_Role::ChestAdd(uint16_t itemId, uint16_t count) {
  if (itemId == 0) return;
  if (const int i = ChestIndexOf(itemId); i >= 0) {
    RoleChestRec& e = FChest[static_cast<size_t>(i)];
    e.Count = static_cast<uint16_t>(std::min<uint32_t>(uint32_t{e.Count} + count, 65535));
    return;
  }
  for (RoleChestRec& e : FChest)
    if (e.ItemId == 0) {
      e = RoleChestRec{itemId, count};
      return;
    }
}

// Returns the 0-based entry that was used, or -1 if the item is not there. Taking as many as there
// are, or more, frees the entry: with 5 held, taking 5 and taking 9 end alike, and the shortage is
// not reported.
int Tqm_Role::ChestTake(uint16_t itemId, uint16_t count) {
  const int i = ChestIndexOf(itemId);
  if (i < 0) return -1;
  RoleChestRec& e = FChest[static_cast<size_t>(i)];
  if (int32_t{e.Count} - count < 1) e = RoleChestRec{};
  else e.Count = static_cast<uint16_t>(e.Count - count);
  return i;
}

// An absent item gives -1, not 0, so a caller that adds counts up must test for it.
int32_t Tqm_Role::ChestCount(uint16_t itemId) const {
  const int i = ChestIndexOf(itemId);
  return i < 0 ? -1 : FChest[static_cast<size_t>(i)].Count;
}

bool Tqm_Role::ChestIsEmpty() const {
  return std::all_of(FChest.begin(), FChest.end(), [](const RoleChestRec& e) { return e.ItemId == 0; });
}

// ---- periodic recovery --------------------------------------------------------------------

namespace {

// round-half-even of a non-negative value.
int64_t NearestEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// The bonus grows in whole steps of ten ranks because the inner division is an integer one:
// FRankByte 25 gives 1.02, and 9 gives none.
double BonusFactor(const Tqm_Role& role, int bonusSchool) {
  if (role.GetOwnSchool() == bonusSchool && role.FRankByte >= 10) return 1.0 + (role.FRankByte / 10) / 100.0;
  return 1.0;
}

// Raises a value by about 30% of its maximum, or half that when m is 2, without passing the
// maximum. For a maximum of 1000 and a factor of 1 the step is 3000 / 10 = 300, or 150 with m = 2.
// A maximum of 3 gives 9 / 10 = 0, so it does not recover here.
template <class T>
void Recover(T& current, int64_t maximum, double f, int m) {
  if (maximum <= current) return;
  const int64_t step = NearestEven(static_cast<double>(maximum) * 3 * f) / (m * 10);
  current = static_cast<T>(current + std::min<int64_t>(maximum - current, step));
}

}  // namespace

// One recovery step: food and water are used up, the pools refill if nothing forbids it, then the
// statuses act on FQi. The order matters, since the statuses work on the value after recovery, and
// status 9 must be read before it is lowered near the end.
void Tqm_Role::RecoverTick() {
  if (FWaterFlag) FWater = 100;
  // Decided before this tick's food and water are taken, so a role on its last 4 points still
  // recovers once more.
  bool allowed = FSatiety > 0 && FWater > 0;
  const Tqm_Man* own = OwnMan();
  // Roles with a combat experience of 100 or less do not use up food or water, and neither does
  // one whose figure has HungerPause set.
  if (FCombatExp > 100 && !(own && own->HungerPause != 0)) {
    // The advanced skills' bread and water keep their value.
    const bool satietyKept = RoleHooks.SatietyKept && RoleHooks.SatietyKept();
    const bool waterKept = RoleHooks.WaterKept && RoleHooks.WaterKept();
    if (!satietyKept) FSatiety = static_cast<uint8_t>(std::max(FSatiety - 4, 0));
    if (!waterKept) FWater = static_cast<uint8_t>(std::max(FWater - 4, 0));
  }
  if (FWaterFlag) FWater = 100;
  if (FFoodWaterFlag) {
    FWater = 100;
    FSatiety = 100;
  }
  // The status words are stored unsigned but used as signed 16-bit numbers, so 65486 counts as
  // -50.
  const auto status = [this](int i) { return static_cast<int16_t>(FStatus[static_cast<size_t>(i)]); };
  for (int i : {2, 3, 5, 8, 9})
    if (status(i) != 0) allowed = false;
  for (int i = 11; i <= 27; ++i)
    if (status(i) != 0) allowed = false;
  // Status 7 does not stop recovery, it halves it. The force below is not affected by it.
  const int m = status(7) != 0 ? 2 : 1;
  if (allowed) {
    Recover(FEssence, FMaxEssence, BonusFactor(*this, 26), m);
    Recover(FQi, FMaxQi, BonusFactor(*this, 12), m);
    Recover(FSpirit, FMaxSpirit, BonusFactor(*this, 26), m);
  }
  // Force differs from the other pools: status 4 stops it alone, and the step is at least 1, so
  // even a very small maximum fills up.
  if (status(4) == 0 && status(9) == 0 && FMaxForce > FForce && allowed) {
    const int64_t step = std::max<int64_t>(1, NearestEven(FMaxForce * 3.0 * BonusFactor(*this, 23)) / 10);
    FForce = static_cast<int32_t>(FForce + std::min<int64_t>(int64_t{FMaxForce} - FForce, step));
  }
  int64_t qi = FQi;
  const auto drain = [&qi](int64_t amount) { qi = std::max<int64_t>(qi - amount, 0); };
  if (status(2) != 0) drain(FMaxQi / 10);
  // Status 5 is added with its sign, so it can heal or harm. The result never goes below 0.
  if (status(5) != 0) qi = std::max<int64_t>(qi + status(5), 0);
  // Statuses 13 and 14 are left out because they act together further down; 17 and 19 only prevent
  // recovery and cost nothing here.
  for (int i = 11; i <= 27; ++i)
    if (i != 13 && i != 14 && i != 17 && i != 19 && status(i) != 0) drain(status(i));
  if (status(8) != 0) drain(FMaxQi / 10);
  // Status 9 wears off by 20 each tick and ends at 0: 45, 25, 5, 0.
  FStatus[9] = status(9) >= 20 ? static_cast<uint16_t>(status(9) - 20) : 0;
  if (status(14) != 0) {
    // Status 14 times the negated status 13, softened by the secondary skill at index 8 and by the
    // constitution, and at least 1. With 6 and -50, level 30 and constitution 24, the divisor is 3
    // + 1 + 3 = 7 and the loss 300 / 7 = 42. The added 1 also keeps the divisor from being 0.
    const int64_t divisor = FSecondSkills[8].Level / 10 + 1 + FConstitution / 8;
    drain(std::max<int64_t>(1, int64_t{status(14)} * -int64_t{status(13)} / divisor));
  }
  FQi = static_cast<int32_t>(std::min<int64_t>(qi, INT32_MAX));
  // Status 9 may just have run out, and the figure's flag bits are derived from the status words.
  if (own) SyncStatusToOwnMan();
}

// Lets five commands through in a window and refuses the rest. The window opens with the first
// command that comes more than 1000 after the previous start, and that command counts as the
// first. Refused commands neither count nor prolong the window.
bool Tqm_Role::ThrottleCommand() {
  if (qm_NowTime - FThrottleStart > 1000) {
    FThrottleStart = qm_NowTime;
    FThrottleCount = 1;
    return true;
  }
  if (FThrottleCount >= 5) return false;
  ++FThrottleCount;
  return true;
}

// False also when the role has no horse. The exact thousands from 1000 to 9000 are banned by the
// first test, the other maps by the table.
bool Tqm_Role::HorseAllowedOnMap(uint16_t map) const {
  const Tqm_Man* own = OwnMan();
  if (!own || !own->Horse) return false;
  if (map % 1000 == 0 && map >= 1000 && map <= 9000) return false;
  static constexpr IdRange kBanned[] = {{9151, 9151}, {9350, 9352}, {9801, 9825}, {9851, 9854}};
  return !InRanges(map, kBanned);
}

// The cap is 80 up to a maximum essence of 600, 300 up to 1200 and 600 beyond; a maximum of 0 also
// falls in the last case. The value must be below the cap: 80 is already refused where the cap is
// 80.
bool Tqm_Role::UnderSelfStudyCapOf(uint16_t maxEssence, int64_t value) {
  const int cap = maxEssence >= 1 && maxEssence <= 600 ? 80 : maxEssence >= 601 && maxEssence <= 1200 ? 300 : 600;
  return value < cap;
}

// ---- followers -----------------------------------------------------------------------------

int32_t Tqm_Role::PetPictureOfKind(uint32_t kind) {
  static constexpr int32_t kPictures[] = {20504, 20502, 20500, 20501, 20503, 20505, 20506, 20511, 20507, 20508,
                                          20509, 20510, 20512, 20513, 20514, 20515, 20516, 20517, 20518};
  if (kind < 52001 || kind > 52019) return -1;
  // The table is indexed by kind, not sorted by picture: 52003 gives its third entry, 20500. A new
  // kind needs both a table entry and a wider range check above.
  return kPictures[kind - 52001];
}

// Slots are numbered from 1, and later ones move down to close the gap. In the last slot only
// State is cleared, so the other fields mean nothing until State has been tested.
void Tqm_Role::RemoveMercenary(int n) {
  if (n < 1 || n > kMercenaryCount) return;
  for (int k = n; k < kMercenaryCount; ++k) FMercenaries[k - 1u] = FMercenaries[static_cast<size_t>(k)];
  FMercenaries[kMercenaryCount - 1].State = 0;
}

// Slot 0 stands for the current pet, FPetIndex. If that is not a valid slot either, nothing
// happens.
void Tqm_Role::RemovePet(int n) {
  if (n == 0) n = FPetIndex;
  if (n < 1 || n > kPetCount) return;
  for (int k = n; k < kPetCount; ++k) FPets[k - 1u] = FPets[static_cast<size_t>(k)];
  // The freed slot keeps nothing of the pet that moved down.
  FPets[kPetCount - 1] = RolePetRec{};
}

bool Tqm_Role::MercenarySlotsFull() const {
  return std::all_of(FMercenaries.begin(), FMercenaries.end(), [](const RoleMercenaryRec& m) { return m.State != 0; });
}
bool Tqm_Role::PetSlotsFull() const {
  return std::all_of(FPets.begin(), FPets.end(), [](const RolePetRec& p) { return p.State != 0; });
}
bool Tqm_Role::HasPetWithPlayer() const { return CountPetsWithPlayer() > 0; }
// Counts State 1 only, while PetSlotsFull takes any state but 0 as occupied, so a pet can fill a
// slot without being counted here.
int Tqm_Role::CountPetsWithPlayer() const {
  return static_cast<int>(std::count_if(FPets.begin(), FPets.end(), [](const RolePetRec& p) { return p.State == 1; }));
}
uint16_t Tqm_Role::CountDisciples() const {
  return static_cast<uint16_t>(std::count_if(FDisciples.begin(), FDisciples.end(), [](uint32_t id) { return id != 0; }));
}
uint16_t Tqm_Role::CountSelfMadeArts(uint16_t minimum) const {
  return static_cast<uint16_t>(std::count_if(FSkills.begin(), FSkills.end(), [minimum](const RoleSkillRec& s) {
    return s.SkillId >= 10000 && s.Level >= minimum;
  }));
}
bool Tqm_Role::HasHighSkillCode() const {
  return std::any_of(FSkills.begin(), FSkills.end(), [](const RoleSkillRec& s) { return s.SkillId >= 10000; });
}

void Tqm_Role::SetPetEmotionFromMood(int slot, uint8_t mood) {
  if (slot < 1 || slot > kPetCount || mood > 100) return;
  // The steps are 0 to 24, 25 to 49, 50 to 75 and 76 to 100. A mood above 100 was refused above
  // and leaves the old emotion in place.
  FPets[slot - 1u].Emotion = mood <= 24 ? 3 : mood <= 49 ? 4 : mood <= 75 ? 0 : 2;
}

void Tqm_Role::SetPetSick(int slot, uint8_t value) {
  if (slot < 1 || slot > kPetCount || value > 1) return;
  FPets[slot - 1u].Sick = value;
}

// Several kinds share a profession, and kinds without one give 0, for which
// GetPetProfessionSkillName returns an empty string.
uint32_t Tqm_Role::GetPetProfessionSkill() const {
  switch (GetPetKind()) {
    case 52001: return 50057;
    case 52002: case 52007: return 50056;
    case 52003: return 50061;
    case 52004: case 52011: return 50054;
    case 52005: case 52013: return 50055;
    case 52006: return 50058;
    case 52012: return 50051;
    case 52014: return 50060;
    case 52015: return 50052;
    case 52017: return 50059;
    case 52018: case 52019: return 50053;
    default: return 0;
  }
}

std::string Tqm_Role::GetPetProfessionSkillName(uint32_t code) {
  static constexpr const char* kNames[] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                           "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
  if (code < 50051 || code > 50061) return {};
  return kNames[code - 50051];
}

// Level n starts at 150 * (n - 1)^2 experience: 1 to 149 is level 1, 150 is level 2, 600 is level
// 3. The result is capped at 255 to fit the byte.
uint8_t Tqm_Role::GetPetProfessionLevel(uint32_t exp) {
  if (exp == 0) return 0;
  const double level = std::trunc(std::sqrt(exp / 150.0)) + 1;
  return static_cast<uint8_t>(std::min(level, 255.0));
}

// Every fifth level has a threshold of 5 * k * (k + 1) / 2, that is 5, 15, 30 and so on up to
// 1050; between two thresholds a level costs k points. For 10 experience, k is 2 and the result 5
// + (10 - 5) / 2 = 7. Below 1050 the loop always returns, since its last threshold is 1050.
uint8_t Tqm_Role::GetPetLifeSkillLevel(uint32_t exp) {
  if (exp >= 1050) return 100;
  uint32_t previous = 0;
  for (uint32_t k = 1; k <= 20; ++k) {
    const uint32_t t = 5 * k * (k + 1) / 2;
    if (exp == t) return static_cast<uint8_t>(5 * k);
    if (t > exp) return static_cast<uint8_t>(5 * (k - 1) + (exp - previous) / k);
    previous = t;
  }
  return 100;
}

// The sum is divided as an integer before the backpack's 20 is added: strength 50 and stamina 45
// give 15, or 35 with a backpack. Without a current pet the load is 0.
uint16_t Tqm_Role::GetPetMaxLoad(bool backpack) const {
  if (FPetIndex < 1 || FPetIndex > kPetCount) return 0;
  const RolePetRec& p = FPets[FPetIndex - 1u];
  return static_cast<uint16_t>((p.Strength + p.Stamina) / 6 + (backpack ? 20 : 0));
}

// With no current pet, or with an unknown attribute or operator, the answer is false for every
// comparison, "not equal" included. A false result therefore does not prove the opposite
// condition.
bool Tqm_Role::ComparePetAttribute(int attribute, int op, int64_t value) const {
  if (FPetIndex < 1 || FPetIndex > kPetCount) return false;
  const RolePetRec& p = FPets[FPetIndex - 1u];
  int64_t v = 0;
  switch (attribute) {
    case 1: v = p.Tameness; break;
    // The growth is compared as a signed number, so a value with its top bit set counts as
    // negative.
    case 2: v = static_cast<int32_t>(p.Growth); break;
    case 3: v = p.Satiety; break;
    case 4: v = p.Fatigue; break;
    case 5: v = p.Learning; break;
    case 6: v = p.Strength; break;
    case 7: v = p.Stamina; break;
    case 8: v = p.Speed; break;
    case 9: v = p.Sick; break;
    case 10: v = p.GrowthPoints; break;
    case 11: v = p.Mood; break;
    default: return false;
  }
  switch (op) {
    case 1: return v >= value;
    case 2: return v < value;
    case 3: return v == value;
    case 4: return v != value;
    default: return false;
  }
}

// ---- where items may be used ----------------------------------------------------------------

namespace {

constexpr IdRange kNoItemMaps[] = {
    {2, 2},         {65, 65},       {67, 69},       {74, 74},       {87, 87},       {96, 98},
    {101, 108},     {111, 112},     {117, 119},     {121, 121},     {123, 130},     {141, 162},
    {1206, 1206},   {1253, 1273},   {1326, 1326},   {1332, 1332},   {1344, 1346},   {1348, 1350},
    {1362, 1367},   {1405, 1408},   {1504, 1504},   {1512, 1512},   {1618, 1636},   {1802, 1802},
    {1909, 1910},   {1921, 1925},   {2106, 2107},   {2110, 2111},   {2206, 2206},   {2220, 2221},
    {2223, 2244},   {2260, 2263},   {2403, 2403},   {2410, 2410},   {2417, 2446},   {2450, 2450},
    {2455, 2466},   {2481, 2493},   {2505, 2505},   {2508, 2508},   {2510, 2510},   {2701, 2701},
    {2836, 2838},   {2848, 2850},   {2871, 2874},   {2877, 2877},   {2886, 2886},   {3102, 3102},
    {3207, 3214},   {3324, 3324},   {3329, 3332},   {3347, 3356},   {3406, 3409},   {3504, 3505},
    {3708, 3708},   {3812, 3812},   {4103, 4103},   {4110, 4110},   {4115, 4116},   {4203, 4204},
    {4301, 4301},   {4306, 4306},   {4309, 4309},   {4385, 4385},   {4388, 4388},   {4392, 4395},
    {4406, 4409},   {4505, 4505},   {4771, 4772},   {4801, 4801},   {4805, 4829},   {4912, 4912},
    {5102, 5102},   {5104, 5105},   {5202, 5206},   {5211, 5216},   {5305, 5306},   {5401, 5405},
    {6117, 6120},   {6305, 6310},   {6401, 6401},   {6452, 6452},   {6458, 6459},   {7110, 7110},
    {7113, 7116},   {7120, 7120},   {8144, 8166},   {8169, 8175},   {8194, 8203},   {9116, 9121},
    {9140, 9141},   {9855, 9856},   {10100, 10103}, {10110, 10111}, {10200, 10201}, {10203, 10230},
    {10300, 10326}, {10330, 10332}, {10400, 10404}, {10500, 10501}, {10508, 10514}, {10644, 10648},
    {11000, 11020}, {11200, 11399}, {12000, 12200}, {15935, 15949}};

constexpr IdRange kTownMaps[] = {{1000, 1000},   {1300, 1306}, {2000, 2000}, {2800, 2803}, {3000, 3000},
                                 {3300, 3305},   {4000, 4000}, {5000, 5000}, {6000, 6000}, {6460, 6462},
                                 {7000, 7000},   {8000, 8000}, {8100, 8106}, {9000, 9000}, {9151, 9151},
                                 {9350, 9352},   {10701, 10704}, {17108, 17108}};

// Carrying any of these counts as escorting in ItemUseAllowedHere, even when IsEscorting says no.
constexpr IdRange kEscortGoods[] = {{47001, 47163}, {51019, 51054}, {51204, 51209}, {51283, 51320}};

// Shared by the restricted and the conference check below, so an id added here affects both. The
// list is not sorted and needs a linear search.
constexpr uint16_t kSpecialEquipment[] = {
    12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137,
    12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135,
    12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
    14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847};

// Writes the line and returns false, so a check can refuse and explain itself in a single return.
bool Refuse(const char* line) {
  RoleNote(line, 0);
  return false;
}

}  // namespace

bool IsSpecialEquipment(uint16_t id) {
  return id != 0 && std::find(std::begin(kSpecialEquipment), std::end(kSpecialEquipment), id) !=
                        std::end(kSpecialEquipment);
}

bool IsRestrictedEquipment(uint16_t id) {
  static constexpr IdRange kRanges[] = {
      {11023, 11023}, {11068, 11077}, {11111, 11120}, {12057, 12066}, {12102, 12111}, {13017, 13017},
      {13024, 13033}, {13049, 13058}, {14019, 14028}, {14040, 14049}, {15020, 15029}, {15053, 15062},
      {18013, 18022}, {18038, 18047}, {20028, 20029}, {20044, 20045}, {20048, 20048}, {20827, 20827},
      {22028, 22029}, {22051, 22052}, {22056, 22056}, {23020, 23020}, {23033, 23033}, {24027, 24028},
      {25026, 25027}, {25041, 25042}, {25046, 25046}, {26033, 26034}, {26059, 26060}, {26827, 26827},
      {27078, 27079}, {27113, 27114}, {27124, 27125}};
  return IsSpecialEquipment(id) || InRanges(id, kRanges);
}

bool IsConferenceBannedItem(uint16_t id) {
  static constexpr uint16_t kFixed[] = {11023, 11176, 12176, 12177, 13017, 13101, 14091, 14909, 14910,
                                        14911, 15115, 18070, 18071, 18112, 18113, 18114, 18115, 18116,
                                        20048, 20085, 20827, 22056, 22093, 23020, 23033, 24027, 24028,
                                        25046, 25082, 26827, 27124, 27125, 27173, 58404, 58405, 58406};
  // The school items of the game-rule records.
  static constexpr IdRange kSchoolItems[] = {{24060, 24070}, {24108, 24129}};
  return IsSpecialEquipment(id) || InRanges(id, kSchoolItems) ||
         (id != 0 && std::find(std::begin(kFixed), std::end(kFixed), id) != std::end(kFixed));
}

// The first check that fails decides which line the player sees, so their order is visible. The
// bags are searched last.
bool Tqm_Role::ItemUseAllowedHere() const {
  if (InRanges(CurrentMap(), kNoItemMaps)) return Refuse("此场景无法使用此物品");
  if (RoleCommandBlocked && RoleCommandBlocked(4)) return false;  // the scene wrote its line
  if (IsEscorting()) return Refuse("运镖时无法使用此物品");
  if (FCarriageId > 0) return Refuse("坐马车时无法使用此物品");
  // Read as signed, so an id with its top bit set does not count as being aboard.
  if (static_cast<int32_t>(FShipId) > 0) return Refuse("坐船时无法使用此物品");
  const Tqm_Man* own = OwnMan();
  const bool grouped = own && own->Group != 0;
  if (grouped && !own->GroupLeader) return Refuse("队员无法使用此物品");
  // Battle and horse are tested only for a role without a group; a group leader passes both.
  // Without an own figure the role counts as ungrouped, so the battle test still applies.
  if (!grouped) {
    if (RoleInBattle()) return Refuse("战斗中无法使用此物品");
    if (own && own->Horse) return Refuse("带马时无法使用此物品");
  }
  for (int c = 1; c <= kContainerCount; ++c)
    for (int i = 0; i < UsedOf(c); ++i)
      if (InRanges(Bags[c - 1u][static_cast<size_t>(i)].ItemId, kEscortGoods)) return Refuse("运镖时无法使用此物品");
  return true;
}

// The stricter place check: the map must be in the town list. The battle rule is the reverse of
// ItemUseAllowedHere, for here it stops a group leader and not a lone role.
bool Tqm_Role::ItemUseAllowedInTown() const {
  if (!InRanges(CurrentMap(), kTownMaps)) return Refuse("此场景无法使用此物品");
  if (FCarriageId > 0) return Refuse("坐马车时无法使用此物品");
  if (static_cast<int32_t>(FShipId) > 0) return Refuse("坐船时无法使用此物品");
  const Tqm_Man* own = OwnMan();
  if (!own || own->Group == 0) return true;  // alone, a battle does not refuse
  if (!own->GroupLeader) return Refuse("队员无法使用此物品");
  if (RoleInBattle()) return Refuse("战斗中无法使用此物品");
  return true;
}

// ---- school equipment by scene ------------------------------------------------------------

namespace {

constexpr uint16_t kUniformItems[] = {11128, 12122, 13062, 14050, 15073, 18057};

struct SchoolSeat {
  uint16_t school, map;
};
// Each school with the one map in 1706 to 1721 where its set is asked for. Schools missing from
// this table get no set by that path.
constexpr SchoolSeat kUniformSchools[] = {{10, 1710}, {15, 1713}, {19, 1714}, {23, 1715}, {32, 1718}, {36, 1720}};

const SchoolSeat* UniformSchool(uint16_t school) {
  for (const SchoolSeat& s : kUniformSchools)
    if (s.school == school) return &s;
  return nullptr;
}

void RequestUniform(uint8_t subCode, uint16_t school) {
  if (qm_MsgSender) SendContestRequest(*qm_MsgSender, subCode, PackWord(school));
}

}  // namespace

// Called for the current scene: takes off equipment the conference maps ban, then asks for a
// school's uniform set or sends the request for a role that comes back with one. The sets are only
// requested here; no bag is changed by those requests.
void Tqm_Role::ApplySceneEquipmentRules() {
  const uint16_t map = CurrentMap();
  const uint16_t school = GetOwnSchool();
  bool uniformCarried = false;
  // Only container 1 is searched, so a uniform that is worn or lies in another container does not
  // count as carried.
  for (int i = 0; i < UsedOf(1); ++i) {
    const uint16_t id = Bags[0][static_cast<size_t>(i)].ItemId;
    if (std::find(std::begin(kUniformItems), std::end(kUniformItems), id) != std::end(kUniformItems))
      uniformCarried = true;
  }
  const auto askForSet = [&] {
    // The warning does not hold back the request. A role that already carries a uniform item gets
    // at most the warning.
    if (CountCarriedItems(false) > 385) RoleNote("身上物品太多，门派装备可能放不下", 0);
    if (!uniformCarried) RequestUniform(9, school);
  };

  if (map == 64 || map == 1744) {
    bool tookOff = false;
    for (int slot = 1; slot <= kEquipSlots; ++slot) {
      const RoleEquipRec& e = Equip[static_cast<size_t>(slot - 1)];
      // An item in state 18 stays on even if it is banned.
      if (e.ItemId == 0 || !IsConferenceBannedItem(e.ItemId) || e.State == 18) continue;
      Unequip(slot);
      tookOff = true;
    }
    if (tookOff) RoleNote("进入武林大会会场，卸下总坛装备", 0);
  }
  // Schools above 100 have their own two maps, 1744 and 2000. On other maps they reach the table
  // lookup below, which has no entry for them and ends the method.
  if (school > 100) {
    if (map == 1744) {
      if (FactionManager && FactionManager->Founded.School > 100 && FactionManager->Founded.UniformFlag == 1)
        askForSet();
      return;
    }
    if (map == 2000) {
      if (uniformCarried) RequestUniform(10, school);
      return;
    }
  }
  const SchoolSeat* seat = UniformSchool(school);
  if (!seat) return;
  // On these maps only the own school's seat counts. A faction entry with UniformFlag 0 prevents
  // the request, while a missing manager or entry does not.
  if (map >= 1706 && map <= 1721) {
    if (seat->map != map) return;
    if (FactionManager)
      if (const Tqm_FactionManager::Entry* e = FactionManager->Find(school); e && e->UniformFlag == 0) return;
    askForSet();
  }
  // None of these lies in 1706 to 1721, so one call never both asks for a set and sends sub-code
  // 10.
  static constexpr uint16_t kReturnMaps[] = {2100, 2201, 2401, 3100, 4000, 5100, 5101};
  if (std::find(std::begin(kReturnMaps), std::end(kReturnMaps), map) != std::end(kReturnMaps) && uniformCarried)
    RequestUniform(10, school);
}
