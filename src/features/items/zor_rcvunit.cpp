/*
 * Answers whether a special item, a skill book or a school skill may be used, with a refusal text
 * or an empty string. The refusal checks read the role, RuleState and fight they are given and
 * change nothing; they share the lookups HasMartialAtLeast, Proficiency and UsedSkillEntries.
 * AdvanceFighterMarks does change the fight, and ReplaceGun and ReplaceKite go through
 * ReplaceWornItem to change the global role and the own figure. A static initialiser at the end
 * installs SpecialSkillRefusal as the battle screen's check.
 */
#include "features/items/zor_rcvunit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "battle/battle_skill_hooks.h"
#include "battle/qo_fight.h"
#include "features/items/item_rules.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace ZOR_RcvUnit {

namespace {

constexpr const char* kRefusedSpecial = "『条件不合，无法使用』！";
constexpr const char* kBookRefused = "条件不足";
constexpr const char* kSkillsFull = "身上武功已满,不能习得";

// Base attribute 30..37 of the role.
int32_t BaseAttr(const Tqm_Role& role, int code) {
  switch (code) {
    case 30: return role.FArmStrength;
    case 31: return role.FCourage;
    case 32: return role.FComprehension;
    case 33: return role.FFortune;
    case 34: return role.FComposure;
    case 35: return role.FAlertness;
    case 36: return role.FConstitution;
    case 37: return role.FGelded;
    default: return 0;
  }
}

// The level of basic art entry 0..14 (the arts 8001..8015).
uint16_t Proficiency(const Tqm_Role& role, size_t entry) {
  return entry < role.FSecondSkills.size() ? role.FSecondSkills[entry].Level : 0;
}

// One attribute requirement: code, and the bound (atMost: value <= bound).
struct AttrNeed {
  int Code;
  int32_t Bound;
  bool AtMost;
};

// One row decides one item. FirstTestPasses reads all of it but Attrs and Substitute, and the
// Substitute item can stand in for Attrs alone. Item 58652 asks FCombatExp 50000000, FWorldExp
// 48000, three skills at 100, 60 and 60, and no 4023; then attribute 32 at most 20, 33 at least 45
// and 36 at least 50, or else item 28206.
struct SpecialItemRule {
  uint16_t Item;
  uint32_t A43, A68;
  bool NotGelded;                       // attribute 37 must not be 1
  std::initializer_list<std::pair<uint16_t, uint16_t>> Has;  // all of them (skill, level)
  bool HasAny;                          // one of Has is enough
  uint16_t Lacks;
  uint16_t Substitute;
  std::initializer_list<AttrNeed> Attrs;
};

const SpecialItemRule kSpecialItems[] = {
    {58652, 50000000, 48000, true, {{3805, 100}, {3931, 60}, {3504, 60}}, false, 4023, 28206,
     {{32, 20, true}, {33, 45, false}, {36, 50, false}}},
    {58653, 48000000, 45000, true, {}, false, 4024, 28207, {{32, 70, false}, {33, 50, false}, {36, 48, false}}},
    {58654, 44000000, 35000, true, {}, false, 4025, 28208, {{32, 65, false}, {36, 50, false}}},
    {58655, 44000000, 43000, true, {{3809, 100}}, false, 4026, 28209, {{31, 35, false}, {36, 50, false}}},
    {58656, 45000000, 40000, true, {}, false, 4027, 28210, {{32, 60, false}, {33, 50, false}}},
    {58657, 45000000, 36000, true, {{2708, 150}}, false, 4028, 28211,
     {{30, 45, false}, {33, 40, false}, {34, 40, false}}},
    {58658, 38000000, 33000, false, {}, false, 4029, 28212, {{31, 30, false}, {33, 40, false}, {35, 40, false}}},
    {58659, 45000000, 38000, false, {}, false, 4030, 28213, {{31, 28, false}, {34, 40, false}}},
    {58660, 40000000, 34000, true, {}, false, 4031, 28214, {{30, 45, false}, {32, 60, false}, {36, 45, false}}},
    {58661, 43000000, 36000, false, {{3803, 60}, {3843, 70}}, true, 4032, 28215,
     {{31, 28, false}, {32, 50, false}, {36, 45, false}}},
};

const SpecialItemRule* SpecialItemRuleOf(uint16_t item) {
  for (const SpecialItemRule& r : kSpecialItems)
    if (r.Item == item) return &r;
  return nullptr;
}

bool FirstTestPasses(const Tqm_Role& role, const SpecialItemRule& r) {
  if (role.FCombatExp < r.A43 || role.FWorldExp < r.A68) return false;
  if (r.NotGelded && role.FGelded == 1) return false;
  bool any = false, all = true;
  for (const auto& [skill, level] : r.Has) {
    const bool has = HasMartialAtLeast(role, skill, level);
    any = any || has;
    all = all && has;
  }
  // An empty Has asks for nothing, so the size is tested first; any would stay false without
  // entries. Item 58661 sets HasAny: 3803 at 60 or 3843 at 70 is enough.
  if (r.Has.size() != 0 && !(r.HasAny ? any : all)) return false;
  // With 0 as the bound, holding the skill at whatever level fails the test.
  return !HasMartialAtLeast(role, r.Lacks, 0);
}

bool AttributesPass(const Tqm_Role& role, const SpecialItemRule& r) {
  for (const AttrNeed& n : r.Attrs) {
    const int32_t v = BaseAttr(role, n.Code);
    if (n.AtMost ? v > n.Bound : v < n.Bound) return false;
  }
  return true;
}

int32_t UsedSkillEntries(const Tqm_Role& role) {
  int32_t used = 0;
  for (const RoleSkillRec& s : role.FSkills)
    if (s.SkillId != 0) ++used;
  return used;
}

// The costs of the high levels (index 1..20; entry 0 unused).
constexpr int32_t kHighCost[21] = {0, 75, 100, 125, 150, 0, 0, 0, 0, 0, 0, 8, 10, 13, 15, 0, 0, 0, 0, 0, 0};
constexpr int32_t kHighAura[21] = {0,    11000, 10000, 5000, 2500, 0, 0, 0, 0, 0, 0,
                                   1100, 1000,  500,   250,  0,    0, 0, 0, 0, 0};

}  // namespace

// Passing n = 0 asks only whether the skill is held. Unused entries have id 0, so asking for skill
// 0 finds nothing.
bool HasMartialAtLeast(const Tqm_Role& role, uint16_t skill, uint16_t n) {
  for (const RoleSkillRec& s : role.FSkills)
    if (s.SkillId == skill && s.SkillId != 0 && s.Level >= n) return true;
  return false;
}

std::string SpecialItemRefusal(const Tqm_Role& role, uint16_t item, bool inBattle) {
  if (inBattle) return "战斗中不能使用此物品";
  // This path skips both the rule table and the proficiency test: 58998 needs only the experience
  // and the absence of 3801.
  if (item == 58998 && role.FCombatExp >= 100000000 && !HasMartialAtLeast(role, 3801, 0)) return {};
  // Item 58998 never passes the first test; the others pass it by their rule.
  const SpecialItemRule* r = item == 58998 ? nullptr : SpecialItemRuleOf(item);
  if (!r || !FirstTestPasses(role, *r) || Proficiency(role, 5) < 130) return kRefusedSpecial;
  if (AttributesPass(role, *r)) return {};
  // Reached only after the first test, so the substitute never makes up for missing experience or
  // skills.
  if (role.CompareItemCount(r->Substitute, 0, 1)) return {};
  return kRefusedSpecial;
}

// The first failing test gives the text. With SkillSlotLimit 16 the list is full at 16 used
// entries; the signed cast lets a limit of 0 compare as -1, so even an empty list then counts as
// full.
std::string SkillBookRefusal(const Tqm_Role& role, const RuleState& state, uint16_t skill) {
  // A full list is the answer also when the skill is among its entries.
  if (UsedSkillEntries(role) > static_cast<int32_t>(state.SkillSlotLimit) - 1) return kSkillsFull;
  for (const RoleSkillRec& s : role.FSkills)
    if (s.SkillId != 0 && s.SkillId == skill) return "身上已有此套武学";
  if (skill == 3809 || skill == 3879) {
    if (role.FCombatExp < 40000000 || state.ClockCounter < 192000 || role.FFortune < 30) return kBookRefused;
    // Below proficiency 100 of entry 2 the book is taken at once.
    if (Proficiency(role, 2) < 100) return {};
    // Asked only with entry 2 at 100 or more, because the lower case has already returned.
    if (role.FGelded == 1) return kBookRefused;
    if (skill == 3879 && !HasMartialAtLeast(role, 3809, 100)) return kBookRefused;
  } else {
    if (role.FCombatExp < 40000000 || role.FWorldExp < 30000 || state.ClockCounter < 192000 ||
        Proficiency(role, 5) < 130 || Proficiency(role, 13) < 130)
      return kBookRefused;
    struct Need {
      uint16_t Skill;
      size_t Entry;
    };
    static constexpr Need kNeeds[] = {{4019, 0}, {4020, 4}, {4021, 11}, {4247, 1}, {3827, 3}, {4010, 11}, {4018, 2}};
    for (const Need& n : kNeeds)
      if (n.Skill == skill && Proficiency(role, n.Entry) < 130) return kBookRefused;
  }
  if (role.FGelded == 1) return kBookRefused;
  return {};
}

// Compares with the whole size of FSkills, not with the SkillSlotLimit that SkillBookRefusal
// applies.
std::string SkillSlotsRefusal(const Tqm_Role& role) {
  return UsedSkillEntries(role) >= static_cast<int32_t>(role.FSkills.size()) ? kSkillsFull : "";
}

// 5506 and 5511..5520 belong to no group and get the defaults, like skills outside the range.
SpecialSkillParamsRec SpecialSkillParams(uint16_t skill) {
  switch (skill) {
    case 5500: case 5501: case 5502: case 5507: case 5509: case 5510: case 5522: case 5523: case 5524:
    case 5525: case 5526: case 5528: case 5529: case 5530: case 5531: case 5532:
      return {150, 200, 1, 2000, 80, 'A'};
    case 5503: case 5504: case 5521: case 5527: return {150, 225, 1, 1000, 40, 'B'};
    case 5505: return {150, 250, 1, 500, 20, 'C'};
    case 5508: return {150, 175, 1, 3000, 80, 'D'};
    default: return {};
  }
}

// Below the high levels the price grows with each level above MinLevel. A group A skill at level
// 200 costs 200 + 50 * 1 = 250 force and needs 2000 + 50 * 80 = 6000 aura. With FStatus[23] above
// 0 the force becomes 250 + 12 = 262, as the 5 percent is cut to a whole number. Discount 1
// compares a tenth of each, 26 and 600.
std::string SpecialSkillRefusal(const Tqm_Role& role, const RuleState& state, const TQo_Fight* fight,
                                uint16_t skill, int32_t level) {
  if (!fight) return {};
  const int64_t force = static_cast<uint32_t>(fight->Players[0].InternalPower);
  const int64_t aura = static_cast<uint32_t>(role.FShaQi);
  const bool raised = static_cast<int16_t>(role.FStatus[23]) > 0;
  const auto plus5 = [raised](int64_t cost) { return raised ? cost + cost * 5 / 100 : cost; };
  // Levels 1..150 count as 150, the MinLevel of all four groups; 0 and below stay as they are and
  // fail the level test.
  if (level >= 1 && level <= 150) level = 150;
  const SpecialSkillParamsRec p = SpecialSkillParams(skill);
  std::string text;
  if (level >= 251 && role.ThirdTransformMark != 0) {
    if (p.Group == 0) return {};
    // Groups D, A, B and C take entries 1..4, and a discount moves ten entries on. Group B reads
    // entry 3 (125 force, 5000 aura), or entry 13 (13 and 500) with the discount.
    const int k = p.Group == 'A' ? 2 : p.Group == 'B' ? 3 : p.Group == 'C' ? 4 : 1;
    const int index = state.Discount != 0 ? k + 10 : k;
    if (plus5(kHighCost[index]) > force) text = "内力不足";
    // Tested last, so the aura text replaces the force text when both fall short.
    if (aura < kHighAura[index]) text = "煞气不足";
    return text;
  }
  if (level < p.MinLevel) return "等级不符";
  const int64_t cost = plus5(int64_t{level - p.MinLevel} * p.CostStep + p.Cost);
  const int64_t need = int64_t{level - p.MinLevel} * p.AuraStep + p.Aura;
  if (state.Discount != 1) {
    if (cost > force) text = "内力不足";
    if (aura < need) text = "煞气不足";
  } else {
    if (cost / 10 > force) text = "内力不足";
    if (need / 10 > aura) text = "煞气不足";
  }
  return text;
}

// The first entry with the id decides, even if a later one repeats it. Bytes 81, 80, 10 and 200
// weigh 12 + 6 + 6 + 12 = 36, as 80 itself still counts 6.
int32_t MadeSkillWeight(int32_t id, const std::vector<gamedata::MadeSkillRec>& list, int32_t count) {
  const size_t n = count <= 0 ? 0 : std::min(list.size(), static_cast<size_t>(count));
  for (size_t i = 0; i < n; ++i) {
    if (list[i].Id != id) continue;
    int32_t w = 0;
    for (uint8_t b : list[i].Pictures) w += b > 80 ? 12 : 6;
    return w;
  }
  return 0;
}

void AdvanceFighterMarks(TQo_Fight* fight) {
  if (!fight) return;
  switch (fight->BattleMode) {
    case 6: case 18: return AddNote("武林大会,无法使用", 0);
    case 10: return AddNote("门派比武,无法使用", 0);
    case 32: return AddNote("模拟比武,无法使用", 0);
    default: break;
  }
  // The cap keeps the loop within the first side's slots when PlayerCount is larger.
  const size_t slots = std::min<size_t>(fight->PlayerCount, TQo_Fight::kSideSlots);
  for (size_t i = 0; i < slots; ++i) {
    Human& h = fight->Players[i];
    if (h.Present && h.Status[Human::Paralysed] == 1) h.Status[Human::Paralysed] = 2;
  }
}

namespace {

// The broken item of an equipment slot goes; the new one (id not 0) takes
// its place, on the role and on the own character's figure.
void ReplaceWornItem(size_t slot, uint16_t oldId, uint16_t oldWord, uint8_t oldByte, uint16_t newId,
                     uint16_t newWord, uint8_t newByte, const char* brokenNote) {
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  role->Equip[slot].State = 18;
  role->TakeOffUsedItem(oldId, oldWord, oldByte);
  role->RemoveItem(oldId, oldWord, oldByte, 0);
  Tqm_Man* own = OwnMan();
  if (own) own->Worn[slot] = {};
  if (newId == 0) return AddNote(brokenNote, 0);
  role->Equip[slot] = {newId, newWord, newByte, 0};
  if (own) own->Worn[slot] = {newId, newWord, newByte};
}

constexpr size_t kGunSlot = 5, kKiteSlot = 2;

}  // namespace

void ReplaceGun(const RoleEquipRec& old, const RoleEquipRec& now) {
  ReplaceWornItem(kGunSlot, old.ItemId, old.Word, old.ItemByte, now.ItemId, now.Word, now.ItemByte, "火枪已损坏");
}

void ReplaceKite(const RoleEquipRec& now) {
  // Without a role a default record is passed on, and ReplaceWornItem returns before it uses it.
  const RoleEquipRec old = qm_Role1 ? qm_Role1->Equip[kKiteSlot] : RoleEquipRec{};
  ReplaceWornItem(kKiteSlot, old.ItemId, old.Word, old.ItemByte, now.ItemId, now.Word, now.ItemByte, "风筝已损坏");
}

}  // namespace ZOR_RcvUnit

namespace {

// The battle screen's check of a school skill; a working jade effect is the
// discount (the stage's two bytes are only ever 1 or 0).
bool SetSchoolSkillHook() {
  // The jade effect is read at each call, so the discount follows its current state.
  // SpecialSkillRefusal uses no other RuleState field, so the rest keep their defaults.
  BattleSkillHooks.SchoolSkillRefusal = [](const Tqm_Role& role, const TQo_Fight* fight, uint16_t skill,
                                           int32_t level) {
    ZOR_RcvUnit::RuleState state;
    state.Discount = ItemRuleHooks.JadeEffect && ItemRuleHooks.JadeEffect() ? 1 : 0;
    return ZOR_RcvUnit::SpecialSkillRefusal(role, state, fight, skill, level);
  };
  return true;
}

// Set before main runs: the battle screen asks from its first battle on.
[[maybe_unused]] const bool kSchoolSkillHookSet = SetSchoolSkillHook();

}  // namespace
