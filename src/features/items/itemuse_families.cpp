// The battle, weapon and keepsake item families of the inventory's use:
// each family is a few checks in a fixed order, then a tail (a use, a list,
// a window) or the handling by item kind.
#include <initializer_list>
#include <string>

#include "battle/qo_fight.h"
#include "features/items/item_rules.h"
#include "features/items/itemuse.h"
#include "features/items/itemuse_ids.h"
#include "features/items/qm_itemform.h"
#include "features/items/weapon_records.h"
#include "features/pets/pets_module.h"
#include "features/services/services_module.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_comm.h"
#include "protocol/requests/skill.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

using ItemUse::Click;
using ItemUse::Refuse;

bool FamilyIdAmong(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

bool FamilyIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

const RoleEquipRec& HandEquipment() { return qm_Role1->Equip[5]; }

// One of the own cultivated weapons (records 1 and 2) is the weapon in hand.
bool SpecialWeaponInHand() { return OwnCultivatedWeaponHeld(HandEquipment().Word); }

// One of the own ancient weapons (records 1..20) holds both the item id and
// the data word of the piece in hand.
bool AncientGearInHand() { return OwnAttributeWeaponHeld(HandEquipment().ItemId, HandEquipment().Word); }

// Only the low seven bits of the state count, so 0x80 still passes as free while 0x81 does not. A
// slot without a state counts as not free, and the callers then end the click without a note.
bool SlotFree(const Click& c) {
  const uint8_t* state = ItemUse::SlotState(3, c.Slot);
  return state && (*state & 0x7F) == 0;
}

// The seven base attributes (codes 30..36) add up.
int64_t BaseAttributeSum() {
  int64_t sum = 0;
  for (uint16_t code = 30; code <= 36; ++code) {
    int64_t v = 0;
    // An attribute whose value cannot be read counts as zero instead of stopping the sum.
    if (qm_Role1->AttributeValue(code, v)) sum += v;
  }
  return sum;
}

void ButtonGridWindow(Click& c) {
  const Tqm_ItemForm* form = c.Form;
  // Without an item form the pages open as if no mode item were there. The window opens first, and
  // the query that follows goes out only when there is a sender.
  ServicesModule::Get().OpenInnerPillPages(form && form->HasModeItem);
  if (qm_MsgSender) SendInnerPillQuery(*qm_MsgSender);
  ItemUse::Close(c);
}

void FlowerWindow(Click& c) {
  // The callback refers to the caller's click, not to a copy, so it may run only while that Click
  // still exists.
  PetsModule::Get().OpenFlowerWindow(c.Id, [&c] { ItemUse::Close(c); });
}

void LanternWindow(Click& c) {
  PetsModule::Get().OpenLanternWindow(c.Id, [&c] { ItemUse::Close(c); });
}

void AppearanceWindow(Click& c) {
  ItemUse::Close(c);
  PetsModule::Get().OpenAppearanceWindow(1);
}

// The work start of the third-tier skill items: the tool of container 4 is
// in use until the role's item operations clear it.
void WorkStart(Click& c) {
  // A missing state skips just the mark; the work begins all the same, with the id, word and byte
  // read before the click is closed.
  if (uint8_t* state = ItemUse::SlotState(4, c.Slot)) ItemUse::MarkInUse(*state);
  qm_Role1->BeginWork(c.Id, c.Word, c.Byte);
  ItemUse::Close(c);
  SkillsModule::Get().SetItemWork(1);
}

}  // namespace

namespace ItemUse {

// The blocks are tried from top to bottom and the first match returns, so their order is part of
// the rules: 37113 is taken by the plain-use ranges and never meets the ancient-weapon check for
// 37111..37116 further down. A bare return ends the click without telling the player why.
void BattleWeaponFamily(Click& c) {
  const uint16_t id = c.Id;
  Tqm_Role& role = *qm_Role1;
  const int mode = BattleMode();
  if (FamilyIdAmong(id, {28055, 28056, 28267, 28268, 28331})) {
    if (id == 28268 && mode == 32) return Refuse("模拟比武,无法使用");
    if (mode == 10) return Refuse("门派竞技中无法使用此道具");
    return ByKind(c);
  }
  if (id == 28166 || FamilyIdIn(id, 28178, 28184)) {
    if (InBattle()) return Refuse("战斗中不能使用此物品");
    return ByKind(c);
  }
  if (id == 30004 || id == 28270 || id == 28271 || id == 28272) {
    if (!InBattle()) return Refuse("非战斗中,无法使用");
    // All four ids need a battle, but 28272 also ends without a note in modes 6, 10 and 32.
    if (id == 28272 && (mode == 6 || mode == 10 || mode == 32)) return;
    return ByKind(c);
  }
  if (id == 28169) {
    if (role.FStatus[12] == 0) return Refuse("尚未处于护身符效用中");
    return ByKind(c);
  }
  if (FamilyIdAmong(id, {28054, 28164, 28390})) {
    // ByKind still reads the click after this, so Close has to leave its id, word, byte and slot
    // in place.
    Close(c);
    return ByKind(c);
  }
  if (id == 28389) {
    for (int k = 0; k < 15; ++k)
      if (role.FSecondSkills[static_cast<size_t>(k)].Level > 0) return Refuse("已拥有基本武功，无法使用此物品");
    // The limit itself still passes: seven attributes of 20 give 140 and go on, a sum of 146 is
    // refused.
    if (BaseAttributeSum() > 145) return Refuse("初始属性错误，不能使用");
    Close(c);
    return ByKind(c);
  }
  if (id == 63534) {
    // Without an own figure the role counts as ungrouped here, while the horse check below refuses
    // in that case.
    const Tqm_Man* own = OwnMan();
    if (own && own->Group != 0) return Refuse("组队状态下不可使用此物品");
    List(17, std::string());
    return Close(c);
  }
  if (id == 40825 || id == 40826) {
    const Tqm_Man* own = OwnMan();
    if (!own || !own->Horse) return Refuse("无马匹跟随");
    return UseOnly(c);
  }
  if (FamilyIdIn(id, 37122, 37124)) {
    if (InBattle()) return Refuse("战斗中不能使用此物品");
    List(25, std::to_string(id));
    return Close(c);
  }
  if (FamilyIdAmong(id, {28062, 28269, 28273, 28388, 29018, 31082, 33035, 35053, 40295, 40332, 40781, 48008, 58241,
                         58242, 58637, 63010, 63031, 63032, 63033, 63034, 63035, 63044, 63531, 63536, 63538, 63585}) ||
      FamilyIdIn(id, 58596, 58602)) {
    if (id == 63585 && InBattle()) return Refuse("战斗中不能使用此物品");
    return UseOnly(c);
  }
  if (FamilyIdIn(id, 28276, 28279) || id == 37113 || FamilyIdIn(id, 37117, 37121) || FamilyIdIn(id, 37126, 37129) ||
      FamilyIdIn(id, 37132, 37135))
    return UseOnly(c);
  if (id == 44087) return UseFrom4(c);
  if (id == 58641) {
    if (!MerchantFigure()) return Refuse("此角色无法使用...");
    if (role.ItemInUse == 1) return Refuse("已经在使用中...");
    UseOnly(c);
    // The mark is set after the request and refuses the next press of 58641; the check of 58593
    // among the manuals reads the same mark.
    role.ItemInUse = 1;
    return;
  }
  if (FamilyIdIn(id, 58638, 58640) || FamilyIdAmong(id, {58642, 63023, 63522, 63533, 63583, 63584})) {
    if (MerchantFigure()) return Refuse("此角色无法使用...");
    return UseOnly(c);
  }
  if (FamilyIdIn(id, 37309, 37313)) {
    if (Commute && Commute->AlternateServer) return;
    return ButtonGridWindow(c);
  }
  if (FamilyIdIn(id, 44048, 44050)) {
    if (InBattle()) return;
    if (!SpecialWeaponInHand()) return Refuse("请先装备属性武器");
    return UseFrom4(c);
  }
  if (FamilyIdIn(id, 37111, 37116)) {
    if (InBattle()) return;
    if (!AncientGearInHand()) return Refuse("请先装备上古武器");
    if (id == 37114) {
      // The slot travels through Ask and comes back with the answer, so the callback keeps no
      // reference to the click. An answer of 0 uses nothing.
      return Ask(c.Slot, "确定使用还原娃娃?", [](uint8_t yes, int32_t slot) {
        if (yes && qm_Role1) qm_Role1->UseItem(3, slot, 0);
      });
    }
    if (id == 37116) return List(24, std::string());
    return UseOnly(c);
  }
  if (FamilyIdIn(id, 58603, 58635)) {
    if (!InBattle()) return Refuse("非战斗中,无法使用");
    if (QoFight->PuppetItemId != 0) return Refuse("绝学泥偶效用仍在");
    std::string refusal;
    ItemUnit::BattleItemRefusal(id, refusal);
    if (!refusal.empty()) return Refuse(refusal);
    UseOnly(c);
    // Keeping the id makes the next puppet be refused above until the field is 0 again.
    if (QoFight) QoFight->PuppetItemId = id;
    return;
  }
  if (FamilyIdIn(id, 40304, 40306) || FamilyIdIn(id, 58509, 58512)) {
    if (!SlotFree(c)) return;
    return FlowerWindow(c);
  }
  if (FamilyIdIn(id, 40497, 40499)) {
    if (!SlotFree(c)) return;
    return LanternWindow(c);
  }
  if (id == 40759) {
    if (role.CompareItemCount(40785, 0, 1)) return Refuse("请先卸下盟主令牌");
    if (!SlotFree(c)) return;
    return AppearanceWindow(c);
  }
  // The ids of the SkillWork tool family, such as 44201 or 55028, are told apart by ToolFamilyOf
  // and not by a list here, so the two tables in itemuse_ids.cpp have to agree on them.
  if (ToolFamilyOf(id) == ToolFamily::SkillWork) return WorkStart(c);
  ByKind(c);
}

}  // namespace ItemUse
