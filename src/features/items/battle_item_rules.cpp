// The weapon attribute texts of the item description and the checks that
// battle items pass: the battle technique items' refusals, the special
// battles, the safe rows of the battle maps 9606..9613 and the battle
// weather.
#include "battle/qo_fight.h"
#include "features/items/item_rules.h"
#include "world/qm_role.h"

namespace {

// Also the answer for a missing record and for the kinds that WeaponAttrText does not cover: 0,
// 5..10 and above 17.
constexpr const char* kNoWeaponAttr = "尚未设定武器属性";
// The order is bound to the kinds: 1..4 use the first four names, 11 the fifth and 12..17 the last
// six.
constexpr const char* kWeaponAttrNames[11] = {"视", "隐", "召", "唤", "爆", "回", "吸", "补", "攻", "防", "反"};

constexpr uint16_t kFirstBattleItem = 58603;
constexpr uint16_t kLastBattleItem = 58635;

int BattleItemIndex(uint16_t itemId) {
  // The index counts from 1, so that 0 can mean "not a battle item": 58603 gives 1 and 58635 gives
  // 33.
  return itemId >= kFirstBattleItem && itemId <= kLastBattleItem ? itemId - (kFirstBattleItem - 1) : 0;
}

std::string WeaponAttrTextOf(const WeaponRecord* record, uint8_t which) {
  return record ? ItemUnit::WeaponAttrText(*record, which) : std::string(kNoWeaponAttr);
}

uint16_t OwnMapNumber() { return RoleHooks.MapNumber ? RoleHooks.MapNumber() : 0; }

}  // namespace

namespace ItemUnit {

std::string WeaponAttrText(const WeaponRecord& record, uint8_t which) {
  const uint8_t kind = which == 1 ? record.Kind1 : record.Kind2;
  const uint8_t value = which == 1 ? record.Value1 : record.Value2;
  const std::string number = std::to_string(value);
  if ((kind >= 1 && kind <= 4) || (kind >= 12 && kind <= 17)) {
    // Kinds 12..17 close up to the names 6..11: kind 12 gives 6, the entry at index 5.
    const int name = kind <= 4 ? kind : kind - 6;
    return std::string("属性:") + kWeaponAttrNames[name - 1] + " +" + number;
  }
  if (kind == 11) {
    const std::string skill = RoleHooks.SkillName ? RoleHooks.SkillName(record.SkillId) : std::string();
    return std::string("属性:") + kWeaponAttrNames[4] + " (" + skill + ") +" + number;
  }
  return kNoWeaponAttr;
}

void WeaponAttrSlotText(uint8_t slot, uint8_t which, std::string& text) {
  // The flag passed to the hook tells a slot (true) from an item index (false). Without the hook
  // the text is that of an unset attribute.
  text = WeaponAttrTextOf(ItemRuleHooks.WeaponAttr ? ItemRuleHooks.WeaponAttr(true, slot) : nullptr, which);
}

void WeaponAttrItemText(uint8_t index, uint8_t which, std::string& text) {
  text = WeaponAttrTextOf(ItemRuleHooks.WeaponAttr ? ItemRuleHooks.WeaponAttr(false, index) : nullptr, which);
}

int32_t BattleItemCost(uint16_t itemId) {
  const int k = BattleItemIndex(itemId);
  // The cost repeats in steps of three items: 58603 costs 250, 58604 300, 58605 350 and 58606
  // again 250.
  return k == 0 ? 0 : 250 + 50 * ((k - 1) % 3);
}

int32_t BattleItemAuraNeed(uint16_t itemId) {
  const int k = BattleItemIndex(itemId);
  return k == 0 ? 0 : 10000 + 5000 * ((k - 1) % 3);
}

void BattleItemRefusal(uint16_t itemId, std::string& text) {
  text.clear();
  int32_t cost = BattleItemCost(itemId);
  // Only the power cost drops to a tenth, 350 to 35; the aura need below stays whole.
  if (ItemRuleHooks.JadeEffect && ItemRuleHooks.JadeEffect()) cost /= 10;
  // An empty text means no refusal, and that is also the answer outside a fight. Otherwise the
  // first failing check gives the text.
  if (!QoFight) return;
  const TQo_Fight& fight = *QoFight;
  const int32_t innerPower = fight.Players[0].InternalPower;
  const int32_t aura = qm_Role1 ? qm_Role1->FShaQi : 0;
  if (fight.BattleMode == 10) text = "门派比武,无法使用";
  else if (innerPower < cost) text = "内力不足";
  else if (aura < BattleItemAuraNeed(itemId)) text = "煞气不足";
  else if (!fight.SchoolItemUsable(itemId)) text = "手上武器不符";
}

bool IsSpecialBattle() {
  if (!QoFight) return false;
  const uint8_t mode = QoFight->BattleMode;
  const int32_t map = QoFight->BattleMap;
  const uint16_t ownMap = OwnMapNumber();
  const uint16_t school = qm_Role1 ? qm_Role1->GetOwnSchool() : 0;
  // Mode 14 is decided by the own map here and by the battle map further down; either is enough.
  if (mode == 14 && (ownMap == 4302 || ownMap == 4600 || ownMap == 4802)) return true;
  if (mode == 10 && school > 100) return true;
  if (mode != 14) return false;
  if (map >= 127500 && map <= 127510) return true;
  for (int32_t special : {380200, 380300, 380900, 645500, 645600, 819100})
    if (map == special) return true;
  return false;
}

bool InBattleSafeZone() {
  if (!QoFight) return false;
  static constexpr uint8_t kSafeRows[8] = {149, 153, 151, 152, 147, 147, 151, 152};
  const uint16_t map = OwnMapNumber();
  if (map < 9606 || map > 9613) return false;
  // The entries belong to maps 9606..9613 in order: on 9606 the zone starts at row 149, that row
  // included.
  return QoFight->Players[0].Row >= kSafeRows[map - 9606];
}

uint8_t BattleWeatherLevel(uint8_t battleKind, int32_t battleFieldId) {
  return battleKind == 3 && battleFieldId >= 5625 && battleFieldId <= 5640 ? 3 : 0;
}

}  // namespace ItemUnit
