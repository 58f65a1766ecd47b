/*
 * Decides for the own role, qm_Role1, whether an item may be used at this moment. CanUseItem tests
 * the conditions held in the item's data record, CanUseItemNow the rules bound to fixed item ids,
 * and the remaining functions test mounts, companions, battles and skills. CanUseItemNow is more
 * than a query: for some ids it starts a scroll, raises a hammer flag, runs a command or asks for
 * a name. Call it once per actual use, not to grey out a button. Many refusals write their reason
 * through RoleNote.
 */
#include "features/items/qm_itemuserules.h"
#include "features/lists/lists_module.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/items/item_rules.h"
#include "features/skills/skills_module.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "world/drel_childmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

bool ItemAmong(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

// Both ends belong to a range: {28319, 28321} matches 28319, 28320 and 28321.
bool InAnyItemRange(uint16_t id, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges) {
  for (const auto& r : ranges)
    if (id >= r.first && id <= r.second) return true;
  return false;
}

// The contents of the two gift packs whose room is tested before they open.
struct PackContent {
  uint16_t id;
  int32_t count;
};
constexpr PackContent kPack28315[] = {{58182, 10}, {40270, 3}, {28201, 5}, {58595, 1}};
constexpr PackContent kPack28316[] = {{58182, 10}, {40270, 3}, {63555, 2}, {28199, 1}};

// The room a pack needs: its contents' weight times count and their count.
struct PackLoad {
  int64_t weight = 0, count = 0;
};
template <size_t N>
PackLoad SumPackLoad(const PackContent (&contents)[N]) {
  PackLoad sum;
  for (const PackContent& c : contents) {
    // An id without an item record adds no weight, but its count still takes room. Pack 28315
    // needs 10 + 3 + 5 + 1 = 19 places, pack 28316 needs 16.
    const int64_t weight = gamedata::ItemIndexOfId(c.id) != 0 ? gamedata::ItemRecordOfId(c.id).Weight() : 0;
    sum.weight += weight * c.count;
    sum.count += c.count;
  }
  if (sum.weight < 0) sum.weight = 0;
  if (sum.count < 0) sum.count = 0;
  return sum;
}

template <size_t N>
bool PackFits(const Tqm_Role& role, const PackContent (&contents)[N]) {
  const PackLoad need = SumPackLoad(contents);
  // Landing exactly on a limit still fits: with 19 places needed, 281 carried items pass and 282
  // are refused. The sums are 64-bit, so a large load cannot wrap round and pass.
  if (static_cast<int64_t>(role.GetMaxLoad()) < static_cast<int64_t>(role.GetLoad()) + need.weight ||
      static_cast<int64_t>(role.CountCarriedItems(false)) + need.count > 300) {
    RoleNote("空间或负重不足");
    return false;
  }
  return true;
}

// The two scrolls run one at a time each: timed entry 13 the weapon scroll,
// 14 the armour scroll.
bool StartScroll(size_t entry, uint16_t id, uint16_t word, uint8_t itemByte) {
  // The entry number selects both the timed effect and the refusal text, so the two must keep the
  // same numbering.
  if (!SkillsModule::Get().StartScrollEffect(entry, id, word, itemByte, qm_NowTime)) {
    RoleNote(std::string(gamedata::ItemEffectTexts[entry]));
    return false;
  }
  return true;
}

}  // namespace

bool CanUseItem(uint16_t itemId) {
  const Tqm_Role* role = qm_Role1;
  if (!role) return false;
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(itemId);
  // A meal may fill the role up to exactly 100: satiety 70 takes an amount of 30, but 31 is
  // refused.
  if (rec.EffectCode(0) == 40 && rec.EffectCode(1) == 52 &&
      static_cast<int64_t>(static_cast<int32_t>(rec.EffectAmount(1))) + role->FSatiety > 100) {
    RoleNote("饱食度太高，无法食用");
    return false;
  }
  uint16_t skill = rec.U16(158), level = rec.U16(160);
  // Skill 3616 at level 60 can stand in for a required 3607. The swap is made only when the role
  // lacks 3607 at 60, and it replaces the level from the record too.
  if (skill == 3607 && !HasMartialSkill(*role, 3607, 60, 2) && HasMartialSkill(*role, 3616, 60, 2)) {
    skill = 3616;
    level = 60;
  }
  if (skill != 0)
    for (int i = 0; i < role->SkillsInUse(); ++i) {
      const RoleSkillRec& s = role->FSkills[static_cast<size_t>(i)];
      if (s.SkillId == skill && s.Level < level) return false;
    }
  const uint32_t code = rec.U32(166);
  const uint16_t need = rec.U16(170);
  if (code == 170) {
    if (need > role->FLiteracyLevel) return false;
  } else if (code == 172) {
    if (need > role->FTradeLevel) return false;
  } else if (code != 0) {
    // Outside the two special codes, the last digit selects what is compared (1 level, 2
    // experience) and the two digits before it the second skill. Code 31 therefore compares the
    // level of second skill 3.
    const uint32_t unit = code % 10, basic = (code / 10) % 100;
    // The index comes from item data and can reach 99, so it is checked before the array is read.
    if (basic < Tqm_Role::kSecondSkillCount) {
      const RoleSecondSkillRec& b = role->FSecondSkills[basic];
      if (unit == 1 && need > b.Level) return false;
      if (unit == 2 && need > b.Exp) return false;
    }
  }
  // Sex 0 in the record admits both.
  const uint8_t sex = rec.U8(165);
  return sex == 0 || sex == role->FSex;
}

bool CanUseItemNow(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  const Tqm_Role* role = qm_Role1;
  if (!role) return false;
  const uint16_t id = itemId;
  if (ItemAmong(id, {28314, 28317, 37216, 37278, 37282, 37285, 37286, 37288, 37294, 37295, 37420, 37762, 40953, 48011,
                58213, 58424, 58583, 58584, 58996, 58997, 63560}) ||
      InAnyItemRange(id, {{28319, 28321}, {33558, 33607}, {37206, 37209}, {37218, 37224}, {37227, 37253},
                          {37258, 37267}, {37290, 37292}, {40937, 40941}, {40975, 40978}, {58133, 58135},
                          {58496, 58501}, {58504, 58506}}))
    return true;
  if (id == 37217 || id == 37296 || id == 37301 || id == 37302) {
    // A load equal to the maximum passes, while 300 carried items refuse: 299 is the highest count
    // that leaves a place free.
    if (role->GetLoad() > role->GetMaxLoad() || role->CountCarriedItems(false) >= 300) {
      RoleNote("空间或负重不足");
      return false;
    }
    return true;
  }
  if (id == 37307) {
    if (!RoleInBattle()) return true;
    RoleNote("战斗中不能使用此物品");
    return false;
  }
  if (id == 37321) {
    if (role->FMoney <= 5800000) return true;
    RoleNote("身上金钱空间不足。不可使用");
    return false;
  }
  if (id == 33777 || id == 37731 || id == 37729 || id == 37730) {
    // Items 37729 and 37730 need sex 2, the other two sex 1; all four also need a role whose
    // school is 0.
    const uint8_t sex = id == 37729 || id == 37730 ? 2 : 1;
    if (role->GetOwnSchool() == 0 && role->FSex == sex) return true;
    RoleNote("使用条件不符");
    return false;
  }
  if (id == 37589) {
    if (role->GetOwnOrgId() != 0) return true;
    RoleNote("你未加入组织");
    return false;
  }
  if (id == 64819) {
    if (role->GetOwnOrgId() != 0) return true;
    RoleNote("没有组织不能使用");
    return false;
  }
  if (id == 28315 || id == 28316) {
    // Both packs stop above 20000000 experience, and 28316 also needs at least 5000000; the bounds
    // themselves pass. Room is tested last, so an experience refusal is the one reported.
    const uint64_t exp = GetOwnCombatExp();
    if (exp > 20000000) {
      RoleNote("已超过使用之实战上限");
      return false;
    }
    if (id == 28316 && exp < 5000000) {
      RoleNote("未达使用之实战上限");
      return false;
    }
    return id == 28315 ? PackFits(*role, kPack28315) : PackFits(*role, kPack28316);
  }
  if (id == 37299 || id == 37306) {
    // The reference lets one path serve both hammers. The flag is raised here, before the caller
    // acts on the answer, so a second call is refused until the flag is back at 0.
    uint8_t& on = id == 37299 ? qm_Role1->FateHammerOn : qm_Role1->GoldHammerOn;
    if (on != 0) {
      RoleNote(id == 37299 ? "天命锤效果仍在" : "黄金锤效果仍在");
      return false;
    }
    ++on;
    return true;
  }
  if (id == 37339 || id == 37340) return StartScroll(id == 37339 ? 13 : 14, id, word, itemByte);
  if (id == 37466) {
    // The command is the whole effect of this item; the answer is false whether or not the hook is
    // set.
    if (qm_ControlForm && qm_ControlForm->Hooks.RunCommand) qm_ControlForm->Hooks.RunCommand(8019);
    return false;
  }
  if (id >= 48044 && id <= 48103) {
    // Without the hook the online time counts as 0, which refuses every item of this range.
    const int32_t online = ItemRuleHooks.OnlineTime ? ItemRuleHooks.OnlineTime() : 0;
    if (online < 480000) return false;
    // Groups 1..7 (items 48044..48078, five ids a group) are used up to
    // their caps; groups 8..12 never.
    static constexpr uint16_t kBoostCaps[7] = {800, 800, 650, 650, 450, 500, 250};
    // Item 48062 gives 18 / 5 + 1 = group 4, whose cap is 650. Groups above 7 must leave before
    // the arrays are indexed, as both have seven entries. The counter is only read here.
    const int group = (id - 48044) / 5 + 1;
    if (group > 7) return false;
    const std::array<uint16_t, 7>& used = qm_Role1->BoostCounts;
    if (used[static_cast<size_t>(group - 1)] >= kBoostCaps[group - 1]) {
      RoleNote("该效果已达上限");
      return false;
    }
    return true;
  }
  // The rename item asks for the new name; the request uses it up.
  if (id == kRenameItem) ListsModule::Get().AskRename();
  return false;
}

// The first match wins, so a character who is riding and also has a ship gets 1. A missing object
// skips its tests and counts as free.
uint8_t GetBusyReason(int mode) {
  const Tqm_Man* own = OwnMan();
  const Tqm_Role* role = qm_Role1;
  if (mode == 1) {
    if (own && own->Riding) return 1;
    if (role && role->FCarriageId != 0) return 2;
    if (role && role->FShipId != 0) return 3;
    if (qm_SceneCtrl && qm_SceneCtrl->SceneKind != 0 && qm_SceneCtrl->SceneKind != 1) return 4;
    return 0;
  }
  if (mode == 2) {
    // The own child walks with the own character.
    if (own && own->HasChild && ChildManager && ChildManager->OwnChild) return 1;
    if (own && own->Horse) return 2;
    if (role && role->FPetIndex != 0) return 3;
    if (role && role->FMercenaryIndex != 0) return 4;
    if (role && role->IsEscorting()) return 5;
    if (own && own->Group != 0) return 6;
  }
  return 0;
}

// A negative battle kind means no battle. Rules 1 and 4 refuse particular kinds and so pass
// outside battle.
bool ItemUseBlockedByBattle(int rule) {
  const int kind = RoleBattleKind();
  const bool inBattle = kind >= 0;
  switch (rule) {
    case 0:
      if (inBattle) return false;
      RoleNote("非战斗中,无法使用");
      return true;
    case 1:
      if (kind == 6) RoleNote("武林大会,无法使用");
      else if (kind == 10) RoleNote("门派比武,无法使用");
      else if (kind == 32) RoleNote("模拟比武,无法使用");
      else return false;
      return true;
    case 2:
      if (!inBattle || kind == 5) return false;
      RoleNote("非总坛战,无法使用");
      return true;
    // The same test as rule 0, but the refusal is silent.
    case 3: return !inBattle;
    case 4:
      if (kind != 6) return false;
      RoleNote("武林大会,无法使用");
      return true;
    default: return false;
  }
}


bool MayUseIceTalisman() {
  const Tqm_Role* role = qm_Role1;
  return role && role->GetOwnSchool() == 36 &&
         (HasMartialSkill(*role, 3607, 50, 2) || HasMartialSkill(*role, 3616, 50, 2));
}
