// Which secret manuals the own role may read, and at which level.
//
// Attribute manuals try tier 1 (level 200), tier 2 (180, manual 58668
// only) and tier 3 (150) in that order; online-time manuals need 4,500
// hours online; manual 33852 needs the largest experience and the third
// transformation. The prerequisite walk over the 50 martial-skill slots
// notes what it found in flags, so that the answer does not depend on the
// order of the slots.
#include <initializer_list>

#include "features/items/item_rules.h"
#include "world/qm_role.h"

// Filled in from outside this code. While a hook is unset, the online time counts as 0 and nothing
// is waived, so every manual that needs online time is refused.
TItemRuleHooks ItemRuleHooks;

namespace {

// The attributes a tier bounds, in this order.
enum ManualAttr { kStr, kCou, kIns, kFor, kCom, kAgi, kCon, kManualAttrCount };

// The lower bound of each attribute (0: not asked).
struct ManualTier {
  uint8_t Bound[kManualAttrCount];
};

// One attribute manual: the item, the skill it teaches, the needs shared by its tiers and the
// attribute bounds of each tier. BasicSkill counts from 1. The defaulted members at the end let
// most rows stop after Tier3.
struct ManualRule {
  uint16_t ItemId;
  uint16_t SkillId;
  uint8_t BasicSkill;
  uint32_t CombatExp;
  uint32_t WorldExp;
  ManualTier Tier1;
  ManualTier Tier3;
  bool HasTier2 = false;
  ManualTier Tier2{};
  bool InsightAtMost = false;    // the Insight bound is an upper bound
  bool NeedsCastrated = false;
  uint16_t Tier1BasicLevel = 130;
};

constexpr uint32_t kMillion = 1000000;

// The seven bounds follow the order of ManualAttr. Manual 33613, for example, asks at tier 1 for
// strength 60, fortune 55 and constitution 55, and at tier 3 for 50, 50 and 45. Reordering the
// enum without the rows would silently shift every bound.
const ManualRule kManualRules[] = {
    {33613, 5524, 12, 0, 60000, {{60, 0, 0, 55, 0, 0, 55}}, {{50, 0, 0, 50, 0, 0, 45}}},
    {33615, 5525, 12, 0, 60000, {{60, 0, 50, 35, 0, 0, 40}}, {{50, 0, 40, 30, 0, 0, 40}}},
    {33705, 5526, 3, 0, 45000, {{60, 0, 0, 50, 0, 45, 0}}, {{55, 0, 0, 40, 0, 40, 0}}},
    {33707, 5527, 12, 0, 60000, {{60, 0, 50, 0, 40, 0, 50}}, {{55, 0, 45, 0, 30, 0, 45}}},
    {33709, 5528, 4, 0, 60000, {{55, 30, 0, 35, 0, 60, 0}}, {{45, 20, 0, 30, 0, 45, 0}}},
    {33819, 5529, 12, 0, 60000, {{55, 0, 30, 35, 0, 60, 0}}, {{45, 0, 20, 30, 0, 50, 0}}},
    {33856, 5530, 12, 50 * kMillion, 50000, {{60, 0, 0, 50, 0, 0, 55}}, {{50, 0, 0, 40, 0, 0, 45}}},
    {33858, 5531, 12, 50 * kMillion, 50000, {{0, 0, 60, 50, 35, 55, 0}}, {{0, 0, 55, 45, 30, 50, 0}}},
    {33860, 5532, 12, 50 * kMillion, 50000, {{60, 0, 0, 50, 0, 0, 40}}, {{50, 0, 0, 40, 0, 0, 35}}},
    {57978, 5522, 2, 0, 50000, {{60, 0, 55, 0, 35, 0, 50}}, {{55, 0, 45, 0, 30, 0, 50}}},
    {57980, 5523, 12, 0, 60000, {{60, 0, 0, 50, 0, 0, 40}}, {{50, 0, 0, 40, 0, 0, 35}}},
    {58668, 5508, 12, 80 * kMillion, 100000, {{40, 30, 0, 60, 0, 45, 30}}, {{40, 30, 0, 50, 0, 45, 30}}, true,
     {{40, 33, 0, 60, 0, 45, 33}}},
    {58669, 5500, 12, 50 * kMillion, 50000, {{60, 0, 25, 50, 0, 0, 55}}, {{50, 0, 28, 40, 0, 0, 45}}, false, {}, true},
    {58670, 5501, 3, 0, 50000, {{0, 35, 65, 45, 35, 0, 0}}, {{0, 30, 60, 40, 30, 0, 0}}},
    {58671, 5502, 7, 0, 50000, {{0, 0, 60, 55, 35, 50, 0}}, {{0, 0, 55, 45, 30, 50, 0}}},
    {58672, 5510, 5, 45 * kMillion, 50000, {{0, 28, 60, 40, 0, 50, 0}}, {{0, 28, 50, 30, 0, 45, 0}}},
    {58673, 5507, 1, 45 * kMillion, 50000, {{60, 0, 50, 35, 0, 40, 0}}, {{50, 0, 40, 30, 0, 40, 0}}},
    {58674, 5509, 4, 45 * kMillion, 50000, {{55, 25, 0, 0, 35, 55, 0}}, {{45, 20, 0, 0, 30, 40, 0}}},
    {58675, 5504, 12, 0, 48000, {{60, 0, 0, 40, 0, 0, 50}}, {{50, 0, 0, 40, 0, 0, 45}}, false, {}, false, false, 125},
    {58676, 5503, 3, 0, 48000, {{0, 30, 40, 0, 0, 50, 0}}, {{0, 25, 30, 0, 0, 45, 0}}, false, {}, false, true},
    {58677, 5521, 5, 45 * kMillion, 50000, {{55, 25, 50, 35, 0, 45, 0}}, {{45, 25, 50, 35, 0, 45, 0}}},
    {58678, 5505, 3, 0, 45000, {{60, 0, 0, 50, 0, 45, 0}}, {{55, 0, 0, 40, 0, 40, 0}}},
};

// Together with the range 57967 to 57977 these are the manuals judged by online time. None of them
// has a row in kManualRules; 57979 stands here while its neighbours 57978 and 57980 are attribute
// manuals.
constexpr uint16_t kOnlineTimeManuals[] = {33612, 33614, 33704, 33706, 33708, 33818, 33853,
                                           33857, 33859, 57979};
// Online time is counted 48 to the hour, so 4,500 hours are 216,000 counts.
constexpr int32_t kManualOnlineCounts = 4500 * 48;
// Indexed by tier minus 1: tier 1 gives 200, tier 2 gives 180, tier 3 gives 150.
constexpr uint16_t kManualLevels[] = {200, 180, 150};

int32_t ManualOnlineTime() { return ItemRuleHooks.OnlineTime ? ItemRuleHooks.OnlineTime() : 0; }

// Maps an index of ManualAttr to the role's field. An unknown index returns false and leaves `out`
// untouched, so the caller starts it at 0.
bool ManualAttrValue(const Tqm_Role& r, int attr, uint8_t& out) {
  switch (attr) {
    case kStr: out = r.FArmStrength; return true;
    case kCou: out = r.FCourage; return true;
    case kIns: out = r.FComprehension; return true;
    case kFor: out = r.FFortune; return true;
    case kCom: out = r.FComposure; return true;
    case kAgi: out = r.FAlertness; return true;
    case kCon: out = r.FConstitution; return true;
    default: return false;
  }
}

// Every need must hold: attributes, the FGelded mark where asked, both experiences, the basic
// skill, online time and, except at tier 2, the prerequisite skills. The first failure ends the
// test, and the caller then tries the next tier.
bool ManualTierHolds(const Tqm_Role& r, const ManualRule& rule, const ManualTier& t, int tier) {
  for (int a = 0; a < kManualAttrCount; ++a) {
    const uint8_t bound = t.Bound[a];
    if (bound == 0) continue;
    uint8_t value = 0;
    ManualAttrValue(r, a, value);
    // The conditional applies to the whole `&&` test. Only manual 58669 turns the Insight bound
    // round: its 25 at tier 1 accepts 25 and refuses 26, while tier 3 accepts up to 28. Its other
    // bounds stay lower bounds.
    if (a == kIns && rule.InsightAtMost ? value > bound : value < bound) return false;
  }
  if (rule.NeedsCastrated && r.FGelded != 1) return false;
  // The bounds read the role's own u32 field, without the stage
  // controller's overflow count.
  if (r.FCombatExp < rule.CombatExp) return false;
  if (r.FWorldExp < rule.WorldExp) return false;
  // Only manual 58675 changes the tier 1 need, to 125; its tier 3 still asks for 130, as do all
  // other rows at every tier.
  const uint16_t basicNeed = tier == 1 ? rule.Tier1BasicLevel : 130;
  // BasicSkill counts from 1 and the array from 0, so skill 12 is read at index 11. A row with 0
  // would index outside the array.
  if (r.FSecondSkills[static_cast<size_t>(rule.BasicSkill - 1)].Level < basicNeed) return false;
  // The waiver replaces only the 216,000 counts; every other need still applies.
  const bool waived = ItemRuleHooks.OnlineTimeWaived && ItemRuleHooks.OnlineTimeWaived();
  if (ManualOnlineTime() < kManualOnlineCounts && !waived) return false;
  // Tier 2 must skip this call, because ManualPrerequisiteMet answers false for any tier but 1 and
  // 3.
  if (tier != 2 && !ItemUnit::ManualPrerequisiteMet(rule.SkillId, static_cast<uint8_t>(tier))) return false;
  return true;
}

// ---- prerequisites ------------------------------------------------------------------
struct SkillGroup {
  // Ids does not own its numbers; they live only as long as the expression that wrote them. Build
  // groups inside the call to AnySkillOf, as below, and do not store them.
  uint16_t Level;
  std::initializer_list<uint16_t> Ids;
};

// Some slot holds one of the ids at the group's level or above.
bool AnySkillOf(const Tqm_Role& r, std::initializer_list<SkillGroup> groups) {
  for (const RoleSkillRec& s : r.FSkills) {
    // An empty slot has id 0 and can never satisfy a group.
    if (s.SkillId == 0) continue;
    for (const SkillGroup& g : groups)
      for (uint16_t id : g.Ids)
        if (s.SkillId == id && s.Level >= g.Level) return true;
  }
  return false;
}

// The test against 0 keeps an empty slot from matching even if 0 is asked for.
bool SlotHas(const RoleSkillRec& s, uint16_t id, uint16_t level) { return s.SkillId == id && s.SkillId != 0 && s.Level >= level; }

// The own school is `school` and its school skill is at level 100 or more.
bool InSchool(const Tqm_Role& r, uint16_t school) { return r.GetOwnSchool() == school && r.FRankByte >= 100; }

// Two conditions, which different slots may fulfil: skill 3810 at 150, and one skill of the three
// groups at its own level.
bool Prereq5503Tier3(const Tqm_Role& r) {
  bool base = false;
  for (const RoleSkillRec& s : r.FSkills)
    if (SlotHas(s, 3810, 150)) base = true;
  return base && AnySkillOf(r, {{170, {1523, 2311}},
                                {180, {1521, 2309, 3869, 3874}},
                                {200, {1526, 1527, 1914, 2314, 2518}}});
}

// Collects five facts in one pass over the slots and combines them afterwards. A slot holding 3883
// at 200 sets both a200 and a100.
bool Prereq5507(const Tqm_Role& r, uint8_t tier) {
  bool a200 = false, b200 = false, alt = false, a100 = false, b100 = false;
  for (const RoleSkillRec& s : r.FSkills) {
    if (SlotHas(s, 3883, 200)) a200 = true;
    if (SlotHas(s, 3887, 200)) b200 = true;
    if (SlotHas(s, 3205, 180) || SlotHas(s, 3210, 200) || SlotHas(s, 3207, 170)) alt = true;
    if (SlotHas(s, 3883, 100)) a100 = true;
    if (SlotHas(s, 3887, 100)) b100 = true;
  }
  // Tier 1 accepts either the pair 3883 and 3887 at 200 or one alternative skill. Tier 3 lowers
  // the pair to 100 but wants an alternative as well: the pair at 120 with 3205 at 180 passes, the
  // pair alone does not.
  return tier == 1 ? (a200 && b200) || alt : a100 && b100 && alt;
}

// Needs 2621 at 80 together with one of three other skills; the two may stand in any order, and
// the walk stops once both are found.
bool Prereq5510School26Tier3(const Tqm_Role& r) {
  bool base = false, other = false;
  for (const RoleSkillRec& s : r.FSkills) {
    if (SlotHas(s, 2621, 80)) base = true;
    if (SlotHas(s, 2623, 170) || SlotHas(s, 2620, 180) || SlotHas(s, 2627, 200)) other = true;
    if (base && other) return true;
  }
  return false;
}

}  // namespace

namespace ItemUnit {

// Answers for the school, school rank and martial skills only; attributes and experience are left
// to ManualTierHolds. Tier 2, an unknown skill id and a missing role all give false.
bool ManualPrerequisiteMet(uint16_t skillId, uint8_t tier) {
  if (!qm_Role1 || (tier != 1 && tier != 3)) return false;
  const Tqm_Role& r = *qm_Role1;
  const uint16_t school = r.GetOwnSchool();
  const bool t1 = tier == 1;
  switch (skillId) {
    case 5500: return InSchool(r, 26) && AnySkillOf(r, {{180, {2618}}, {200, {2626}}});
    case 5501:
      // Only schools 15 and 19 have to show a rank of 100 and a skill; the role of any other
      // school passes at once.
      if (school != 15 && school != 19) return true;
      if (r.FRankByte < 100) return false;
      return t1 ? AnySkillOf(r, {{180, {3869}}, {200, {1526}}})
                : AnySkillOf(r, {{170, {1523}}, {180, {1521, 1909, 3869}}, {200, {1526, 1527, 1914}}});
    case 5502: return AnySkillOf(r, {{180, {2708, 2724}}, {200, {2725, 2726}}});
    case 5503: return t1 ? AnySkillOf(r, {{200, {3810}}}) : Prereq5503Tier3(r);
    case 5504:
      // Tests the school alone; unlike InSchool, it does not ask for rank 100.
      if (school != 25) return false;
      return t1 ? AnySkillOf(r, {{180, {3898}}, {200, {2517}}})
                : AnySkillOf(r, {{170, {2514}}, {180, {3898}}, {200, {2517}}});
    case 5505:
      return AnySkillOf(r, {{170, {1424, 1523, 2311}},
                            {180, {1420, 1421, 1521, 2126, 2309, 2724, 3869, 3874}},
                            {200, {1422, 1423, 1526, 1527, 1914, 2128, 2314, 2518, 2726, 4018}}});
    case 5507: return Prereq5507(r, tier);
    case 5508:
      return AnySkillOf(r, {{170, {1050, 1125, 1214, 2514, 3613}},
                            {180, {1040, 1107, 1209, 1210, 2605, 2618, 3607, 3800, 3898}},
                            {200, {1054, 1129, 1217, 1218, 2315, 2517, 2626, 2628, 3313, 3616}}});
    case 5509: return InSchool(r, 10) && AnySkillOf(r, {{200, {1019}}});
    case 5510:
      // The accepted skills depend on the school: 21 and 36 share one list for both tiers, 26 has
      // its own test for each tier, and all others are refused.
      if (InSchool(r, 21) || InSchool(r, 36))
        return AnySkillOf(r, {{180, {2125, 2126, 3607}}, {200, {2128, 2129, 3616, 4020}}});
      if (InSchool(r, 26)) return t1 ? AnySkillOf(r, {{80, {2621}}}) : Prereq5510School26Tier3(r);
      return false;
    case 5521:
      // The rank of 100 is asked of school 33 only; other schools need just skill 3305 at 200.
      if (school == 33 && r.FRankByte < 100) return false;
      return AnySkillOf(r, {{200, {3305}}});
    case 5522: return InSchool(r, 23) && AnySkillOf(r, {{180, {2309, 3800}}, {200, {2314, 2315, 4247}}});
    case 5523: return InSchool(r, 22) && AnySkillOf(r, {{180, {2224, 2234}}, {200, {2235, 2236}}});
    case 5524: return InSchool(r, 10) && AnySkillOf(r, {{170, {1050}}, {180, {1040}}, {200, {1054}}});
    case 5525:
      if (InSchool(r, 32)) return AnySkillOf(r, {{170, {3207, 3314}}, {180, {3205}}, {200, {3210, 4019}}});
      if (InSchool(r, 33)) return AnySkillOf(r, {{170, {3314}}, {180, {3308}}, {200, {3313, 4019}}});
      return false;
    case 5526: return InSchool(r, 14) && AnySkillOf(r, {{180, {1420, 1421}}, {200, {1422, 1423}}});
    case 5527: return InSchool(r, 11) && AnySkillOf(r, {{170, {1125}}, {180, {1107}}, {200, {1129}}});
    case 5528: return InSchool(r, 12) && AnySkillOf(r, {{180, {1209, 1210}}, {200, {1217, 1218, 3827}}});
    case 5529:
      return InSchool(r, 13) && AnySkillOf(r, {{170, {1334}}, {180, {1331, 1332, 1333}}, {200, {1337, 1338, 1339}}});
    case 5530: return InSchool(r, 36) && AnySkillOf(r, {{180, {3607, 3613}}, {200, {3616}}});
    case 5531: return InSchool(r, 21) && AnySkillOf(r, {{180, {2125, 2126, 2130}}, {200, {2128, 2129}}});
    case 5532:
      return AnySkillOf(r, {{180, {1040, 1050, 1107, 1125, 1209, 1214, 1331, 1332, 1333, 1334, 1421, 2125, 2130,
                                   2224, 2225, 2234, 2514, 2618, 2708, 2727, 3308, 3314, 3607, 3613, 3800, 3898}},
                            {200, {1054, 1129, 1217, 1337, 1338, 1339, 1423, 2129, 2235, 2236, 2315, 2517, 2626,
                                   2725, 3313, 3616}}});
    default: return false;
  }
}

// Returns the level at which the manual may be read, or 0 when it may not. Attribute manuals are
// looked up first, then online-time manuals, then 33852; an id of none of these kinds also gives
// 0.
uint16_t ItemUsableByRules(uint16_t itemId) {
  if (!qm_Role1) return 0;
  const Tqm_Role& r = *qm_Role1;
  for (const ManualRule& rule : kManualRules) {
    if (rule.ItemId != itemId) continue;
    // The best tier wins, so the order matters. A role with strength 40, courage 33, fortune 60,
    // alertness 45 and constitution 33, but no prerequisite skill, fails tier 1 of 58668 and gets
    // 180 from tier 2, provided the other needs hold.
    if (ManualTierHolds(r, rule, rule.Tier1, 1)) return kManualLevels[0];
    if (rule.HasTier2 && ManualTierHolds(r, rule, rule.Tier2, 2)) return kManualLevels[1];
    if (ManualTierHolds(r, rule, rule.Tier3, 3)) return kManualLevels[2];
    // A manual with a row is settled by that row and never reaches the online-time rules below.
    return 0;
  }
  bool onlineManual = itemId >= 57967 && itemId <= 57977;
  for (uint16_t id : kOnlineTimeManuals) onlineManual = onlineManual || id == itemId;
  if (onlineManual) {
    // 57974 is the one online-time manual that also asks for the FGelded mark.
    if (itemId == 57974 && r.FGelded != 1) return 0;
    // There are no lower tiers here: 216,000 counts give 200 and 215,999 give 0.
    return ManualOnlineTime() >= kManualOnlineCounts ? 200 : 0;
  }
  // The comparison is unsigned, and the answer on success is 1, not one of the tier levels.
  if (itemId == 33852) return r.FCombatExp >= 2000000000u && r.ThirdTransformMark != 0 ? 1 : 0;
  return 0;
}

}  // namespace ItemUnit
