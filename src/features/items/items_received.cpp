// The items' received codes: code 169, sub-code 210, the result of a stone
// strengthening in the inlay window; code 190: the gun loaded or unloaded
// (9, 10), the marks of the battle's first-side fighters moved on (18) and
// the own gun or kite replaced after it broke (22, 23).
#include <string>

#include "features/items/items_received.h"
#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/items/items_state.h"
#include "features/items/pelk_gunbulletloaded.h"
#include "features/items/pya_inlay.h"
#include "features/items/zor_rcvunit.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

void OnInlayStrengthenResult(const std::string& rest) {
  const FieldReader r(rest, "inlay strengthening result (169/210)");
  const uint8_t result = r.U8(0, "result");
  const uint8_t level = r.U8(1, "level");
  if (ItemsState::Of(ItemsModule::Get()).PyaInlay) ItemsState::Of(ItemsModule::Get()).PyaInlay->OnStrengthenResult(result, level);
}

// 9 and 10: the gun worked on was loaded (the bullet leaves the bag) or
// unloaded (the bullet comes back) and is now the item sent. Its word
// holds the bullets in the gun (low byte div 4) and the bullets loaded so
// far (high byte div 4).
void OnGunLoading(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, sub == 9 ? "gun loaded (190/9)" : "gun unloaded (190/10)");
  const uint16_t item = r.U16(0, "item id");
  const uint16_t word = r.U16(2, "item word");
  const uint8_t itemByte = r.U8(4, "item byte");
  const int remaining = (word & 0xFF) / 4;
  const int loaded = (word >> 8) / 4;
  AddNote(std::string(sub == 9 ? "装弹成功" : "取弹成功") + " 目前剩余弹发" + std::to_string(remaining) +
              " 已装过弹发" + std::to_string(loaded),
          0);
  Tqm_Role* role = qm_Role1;
  if (role) {
    if (sub == 9) role->RemoveItemCount(TPelk_GunBulletLoaded::kBullet, 0, 200, 0, 1);
    else role->AddItem(TPelk_GunBulletLoaded::kBullet, 0, 200, 0);
  }
  RPelk_GunInfo* gun = TPelk_GunBulletLoaded::Gun();
  if (!gun) return;
  if (role) role->RemoveItemCount(gun->Key1, gun->Key2, gun->Key3, 0, 1);
  gun->Key1 = item;
  gun->Key2 = word;
  gun->Key3 = itemByte;
  if (role) role->AddItem(item, word, itemByte, 0);
  gun->Loaded = static_cast<uint8_t>(remaining);
  // More loaded than the gun takes leaves no room, never a wrapped count.
  gun->Free = static_cast<uint8_t>(gun->Capacity > loaded ? gun->Capacity - loaded : 0);
}

// 18: the marks of the battle's first-side fighters move on.
void OnItemUseCancelled(const std::string&) { ZOR_RcvUnit::AdvanceFighterMarks(QoFight); }

// 22: the own gun broke, only in battle: old id, word, byte, then the new one's.
void OnGunBroken(const std::string& rest) {
  if (!QoFight) return;
  FieldReader r(rest, "gun replaced (190/22)");
  RoleEquipRec old, now;
  old.ItemId = r.NextU16("old id");
  old.Word = r.NextU16("old word");
  old.ItemByte = r.NextU8("old byte");
  now.ItemId = r.NextU16("new id");
  now.Word = r.NextU16("new word");
  now.ItemByte = r.NextU8("new byte");
  ZOR_RcvUnit::ReplaceGun(old, now);
}

// 23: the own kite broke: the new one's id, word, byte, or the one byte 0 for
// no new kite.
void OnKiteBroken(const std::string& rest) {
  FieldReader r(rest, "kite replaced (190/23)");
  RoleEquipRec now;
  if (!(rest.size() == 1 && rest[0] == 0)) {
    now.ItemId = r.NextU16("new id");
    now.Word = r.NextU16("new word");
    now.ItemByte = r.NextU8("new byte");
  }
  ZOR_RcvUnit::ReplaceKite(now);
}

// Code 185 sub-code 45: the poison guard of a kind (0 common poison, k the
// item poison of level k) begins (phase 1) or ends (2).
void OnPoisonResistance(const std::string& rest) {
  const FieldReader r(rest, "poison resistance (185/45)");
  const uint8_t kind = r.U8(0, "kind");  // 0 common poison, k: item poison of level k
  const uint8_t phase = r.U8(1, "phase");  // 1 begins, 2 ends
  ItemsModule::Get().PoisonGuardChanged(kind, phase);
}
