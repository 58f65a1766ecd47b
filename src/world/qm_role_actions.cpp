// The player's actions on a carried item: use it, drop it, put it on and
// take it off. Each checks what it can, marks the slot at once and sends one
// request; the server's answers settle the marks (the settling routines of
// the equipment are here too).
#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "gamedata/item_table.h"
#include "graphics/kits/pya_util.h"
#include "protocol/requests/item.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/role_item_lock.h"

namespace {

// Byte offset within an item's data record. The value found there is the 1-based equipment slot
// the item is worn in.
constexpr size_t kActEquipSlotField = 162;
constexpr size_t kActTradeClassField = 176;

// The result is compared directly with slot numbers 1..kEquipSlots, so a record value outside that
// range matches no slot.
uint8_t ActEquipSlotOf(uint16_t id) { return gamedata::ItemRecordOfId(id).U8(kActEquipSlotField); }
uint8_t ActTradeClassOf(uint16_t id) { return gamedata::ItemRecordOfId(id).U8(kActTradeClassField); }

// An unset hook counts as false, so the condition it reports is treated as not in force.
bool ActHook(const std::function<bool()>& hook) { return hook && hook(); }

// The equipment sets whose attribute-weapon effects bind them in a battle.
bool IsGemSetItem(uint16_t id) {
  // Asked only when something is taken off. EquipItem blocks every item of container 1 while the
  // effect lasts and does not need these ranges.
  return IdIn(id, 11180, 11184) || IdIn(id, 12181, 12185) || IdIn(id, 13105, 13109) || IdIn(id, 14095, 14099) ||
         IdIn(id, 15119, 15123) || IdIn(id, 15901, 15906) || IdIn(id, 18120, 18124);
}

bool IsGun(uint16_t id) { return IdIn(id, 14901, 14908); }

void ClearShownItem(int slot) {
  if (Tqm_Man* man = OwnMan()) man->ClearWornItem(slot);
}

// Without the hook the class is 0. In mode 9 EquipItem then refuses every weapon with an id of
// 1000 or more, and Unequip refuses to empty slot 6.
int CreatedArtWeaponClass() { return RoleHooks.CreatedArtWeaponClass ? RoleHooks.CreatedArtWeaponClass() : 0; }

void RebuildBattleCommands() {
  if (RoleInBattle() && RoleHooks.RebuildBattleCommands) RoleHooks.RebuildBattleCommands();
}

}  // namespace

bool IsUniformEquipment(uint16_t id) {
  static constexpr uint16_t kUniform[] = {11128, 12122, 13062, 14050, 15073, 18057, 20047,
                                          22055, 23032, 24026, 25045, 26062, 27123};
  return std::find(std::begin(kUniform), std::end(kUniform), id) != std::end(kUniform);
}

// Shared by both directions of an equipment change in mode 10: EquipItem reaches it through
// IsSchoolUniformRestricted, Unequip asks it directly.
bool SchoolHasUniformDuty(uint16_t school) {
  return school == 10 || school == 15 || school == 19 || school == 23 || school == 32 || school == 36;
}

// The item's own slot decides here, not the uniform list: for these schools everything except a
// slot 6 item is restricted. Without a role nothing is.
bool IsSchoolUniformRestricted(uint16_t id) {
  return qm_Role1 && SchoolHasUniformDuty(qm_Role1->GetOwnSchool()) && ActEquipSlotOf(id) != 6;
}

// The mode picks both the container and the mark. Modes 1 and 4 mark the slot 17, modes 5 and 8
// mark it 255, and modes 3 and 7 leave its state alone. Any other mode ends the call without a
// request.
void Tqm_Role::UseItem(uint8_t mode, int slot, int32_t extra) {
  // The word is read as signed: 31 refuses the use and 30 lets it through, while words from 32768
  // up turn negative and do not refuse.
  if (static_cast<int16_t>(FStatus[9]) >= 31) {
    RoleNote("昏迷中......");
    return;
  }
  int container = 0;
  switch (mode) {
    case 1: case 5: container = 1; break;
    case 3: case 7: container = 3; break;
    case 4: case 8: container = 4; break;
    default: return;
  }
  if (slot < 0 || slot >= UsedOf(container)) return;
  RoleItemRec& s = Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(slot)];
  if (s.ItemId == 0) return;
  // The low seven bits of State hold the mark and bit 0x80 is kept apart from it. A slot at 0x80
  // becomes 0x91, which still reads as 17 under the 0x7F mask.
  if (mode == 1 || mode == 4) s.State = static_cast<uint8_t>((s.State & 0x80) | 17);
  if (mode == 5 || mode == 8) s.State = 255;
  if (qm_MsgSender) SendUseItem(*qm_MsgSender, s.ItemId, s.Word, s.ItemByte, 1, mode == 7 ? extra : 0);
}

// The mark, the item on the ground and the request come last, after every check, so a refused drop
// leaves the slot's state as it was.
void Tqm_Role::DropItem(int container, int slot) {
  if (ActHook(RoleItemLocked)) return;
  if (ActHook(RoleHooks.InMatch)) {
    RoleNote("比赛中无法丢弃物品");
    return;
  }
  if (container < 1 || container > 4 || slot < 0 || slot >= UsedOf(container)) return;
  RoleItemRec& s = Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(slot)];
  // Only marks 0 and 4 may be dropped. Any other mark, such as 17 from UseItem or 19 from an
  // earlier drop, ends the call without a note.
  const uint8_t state = s.State & 0x7F;
  if (s.ItemId == 0 || (state != 0 && state != 4)) return;
  const uint16_t id = s.ItemId, word = s.Word;
  const uint8_t itemByte = s.ItemByte;
  if (container == 3 && id == 40943) {
    if (HasBeltItems()) {
      RoleNote("请先卸下霹雳腰包上的东西");
      return;
    }
    if (RoleHooks.InventoryToSmallLayout) RoleHooks.InventoryToSmallLayout();
  }
  const uint8_t tradeClass = ActTradeClassOf(id);
  if (tradeClass == 4 || tradeClass == 5 || tradeClass == 8 || tradeClass == 9 || tradeClass == 12) {
    RoleNote("此物品无法丢弃");
    return;
  }
  if (ItemAlreadyActivated(id, word, itemByte)) return;
  s.State = static_cast<uint8_t>((s.State & 0x80) | 19);
  uint16_t x = 0, y = 0;
  GetDropPosition(x, y);
  // The item appears on the ground before the server answers, at the same x and y that the request
  // carries.
  if (GdItemManager) GdItemManager->AddOwned(id, word, x, y, itemByte, -1, 0);
  if (qm_MsgSender) SendDropItem(*qm_MsgSender, id, word, itemByte, x, y);
}

// Checks run first, then the requests go out, then the bag slot and the equipment slot trade
// contents locally. The new item stays at state 18 until ConfirmEquip or TakeOffUsedItem settles
// it.
void Tqm_Role::EquipItem(int equipSlot, int container, int slot) {
  if (ActHook(RoleItemLocked)) return;
  // A time of 0 means no attempt so far. The stamp is set before the other checks, so a try they
  // refuse also starts the 500 wait. After a stamp at 1000, a call at 1400 is ignored without a
  // new stamp and one at 1500 passes.
  if (FEquipThrottleTime != 0 && qm_NowTime - FEquipThrottleTime < 500) return;
  FEquipThrottleTime = qm_NowTime;
  if (container < 1 || container > 2 || slot < 0 || slot >= UsedOf(container)) return;
  if (equipSlot < 1 || equipSlot > kEquipSlots) return;
  RoleItemRec& s = Bags[container - 1u][static_cast<size_t>(slot)];
  if (s.ItemId == 0) return;
  const bool inBattle = RoleInBattle();
  const int mode = RoleBattleKind();
  // A gun without bullets (bits 2..7 of the word's low byte) is not worn.
  if (IsGun(s.ItemId) && ((s.Word & 0xFF) >> 2) == 0) {
    // A low byte of 3 gives 3 >> 2 = 0 and is refused; 4 gives 1 and passes.
    RoleNote("这把枪尚未装填子弹 无法装备");
    return;
  }
  if (container == 1 && inBattle && ActHook(RoleHooks.AttributeWeaponActive)) {
    RoleNote("属性武器效果尚未结束,无法卸下此装备");
    return;
  }
  if (inBattle && ActHook(RoleHooks.ClayFigureActive)) {
    RoleNote("绝学泥偶效用仍在,不得使用此指令");
    return;
  }
  if ((s.State & 0x7F) != 0) return;
  // The weapon's class is its id without the last three digits: 14905 / 1000 = 14.
  if (equipSlot == 6 && mode == 9 && s.ItemId / 1000 != CreatedArtWeaponClass()) {
    RoleNote("自创武功时只能换同性质武器");
    return;
  }
  const uint16_t map = RoleHooks.MapNumber ? RoleHooks.MapNumber() : 0;
  if ((mode == 6 || mode == 18 || map == 64 || map == 1744) && IsConferenceBannedItem(s.ItemId)) {
    RoleNote("武林大会中无法使用此装备");
    return;
  }
  if (mode == 10 && (IsConferenceBannedItem(s.ItemId) || IsSchoolUniformRestricted(s.ItemId))) {
    RoleNote("门派竞技中无法使用此装备");
    return;
  }
  if (ActEquipSlotOf(s.ItemId) != equipSlot) return;
  if (!MeetsEquipRequirements(s.ItemId)) {
    RoleNote("条件不足，无法装备");
    return;
  }
  RoleEquipRec& e = Equip[static_cast<size_t>(equipSlot - 1)];
  if (e.ItemId != 0) {
    // State 18 is a change still waiting for the server, so the slot takes no second exchange
    // before that.
    if (e.State == 18) return;
    // An occupied slot costs two requests: the worn item is taken off first, then the new one is
    // put on.
    if (qm_MsgSender) SendUnequip(*qm_MsgSender, static_cast<uint8_t>(equipSlot));
  }
  if (qm_MsgSender) SendEquip(*qm_MsgSender, static_cast<uint8_t>(equipSlot), s.ItemId, s.Word, s.ItemByte);
  // e is a reference into Equip, so the worn item must be copied before the next line overwrites
  // it.
  const RoleEquipRec old = e;
  e = RoleEquipRec{s.ItemId, s.Word, s.ItemByte, 18};
  // With nothing worn before, the bag slot becomes empty and both counts drop by one. In a swap
  // the old item fills the same slot, so the counts stay, and mark 2 waits for ConfirmTakeOff.
  if (old.ItemId == 0) {
    s = RoleItemRec{};
    --ItemCounts[container - 1u];
    --ItemTotal;
  } else {
    s.ItemId = old.ItemId;
    s.Word = old.Word;
    s.ItemByte = old.ItemByte;
    s.Known = 1;
    s.State = static_cast<uint8_t>((s.State & 0x80) | 2);
  }
  if (equipSlot == 6) RebuildBattleCommands();
}

// The item goes into the bag with mark 2 at once, and ConfirmTakeOff later brings it to rest. An
// item still at state 18 cannot be taken off.
void Tqm_Role::Unequip(int slot) {
  if (slot < 1 || slot > kEquipSlots) return;
  RoleEquipRec& e = Equip[static_cast<size_t>(slot - 1)];
  const bool inBattle = RoleInBattle();
  const int mode = RoleBattleKind();
  if (IsGemSetItem(e.ItemId) && inBattle && ActHook(RoleHooks.AttributeWeaponActive)) {
    RoleNote("属性武器效果尚未结束,无法卸下此装备");
    return;
  }
  if (inBattle && ActHook(RoleHooks.ClayFigureActive)) {
    RoleNote("绝学泥偶效用仍在,不得使用此指令");
    return;
  }
  if (e.ItemId == 0 || e.State == 18) return;
  if (mode == 10 && SchoolHasUniformDuty(GetOwnSchool()) && slot != 6) {
    RoleNote("门派竞技中无法卸下此装备");
    return;
  }
  // In mode 9 the weapon may come off only when the class is 18.
  if (slot == 6 && mode == 9 && CreatedArtWeaponClass() != 18) {
    RoleNote("自创武功时不能卸下武器");
    return;
  }
  // The slot is emptied before the item goes into the bag: a bag that cannot
  // take it would lose the item until the role record comes again.
  if (!CanAddItem(e.ItemId)) {
    RoleNote("包袱已满，无法卸下此装备");
    return;
  }
  if (qm_MsgSender) SendUnequip(*qm_MsgSender, static_cast<uint8_t>(slot));
  // The copy keeps the item's values for AddItem, because the slot is emptied first. An ItemId of
  // 0 is what marks it empty.
  const RoleEquipRec was = e;
  e.ItemId = 0;
  AddItem(was.ItemId, was.Word, was.ItemByte, 2);
  ClearShownItem(slot);
  if (slot == 6) RebuildBattleCommands();
}

void Tqm_Role::ConfirmEquip(int equipSlot, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  if (equipSlot < 1 || equipSlot > kEquipSlots) return;
  RoleEquipRec& e = Equip[static_cast<size_t>(equipSlot - 1)];
  // The server's list confirms the item put on: the equipment bonuses count it.
  if (e.ItemId == itemId && e.Word == word && e.ItemByte == itemByte) {
    // Leaving state 18 is what allows Unequip and UnequipForServer to act on this slot again.
    e.State = 0;
    if (RoleHooks.EquipmentChanged) RoleHooks.EquipmentChanged(0);
  }
  if (e.ItemId != 0 && IsUnstartedTimedItem(e.ItemId, e.Word, e.ItemByte)) {
    e.State = 0;
    // The server's word and byte replace the local ones, so later comparisons by id, word and
    // byte, as in UnequipForServer, find this item.
    e.Word = word;
    e.ItemByte = itemByte;
  }
}

void Tqm_Role::PlaceUniformEquipment(uint16_t itemId, uint16_t word, uint8_t itemByte, int equipSlot) {
  if (equipSlot < 1 || equipSlot > kEquipSlots) return;
  Equip[static_cast<size_t>(equipSlot - 1)] = RoleEquipRec{itemId, word, itemByte, 0};
  RemoveItem(itemId, word, itemByte, 0);
}

// Undoes a pending EquipItem: the first slot at state 18 that matches in id, word and byte is
// emptied and its item returns to the bag at rest. Settled equipment is not touched.
void Tqm_Role::TakeOffUsedItem(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  for (RoleEquipRec& e : Equip) {
    if (e.State != 18 || e.ItemId != itemId || e.Word != word || e.ItemByte != itemByte) continue;
    e = RoleEquipRec{};
    AddItem(itemId, word, itemByte, 0);
    return;
  }
}

// Here code is the equipment slot taken off. The first item of containers 1 and 2 that carries
// mark 2 and belongs to that slot comes to rest.
void Tqm_Role::ConfirmTakeOff(int code) {
  const auto settle = [&] {
    for (int c = 1; c <= 2; ++c)
      for (int i = 0; i < UsedOf(c); ++i) {
        RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
        if (s.ItemId == 0 || (s.State & 0x7F) != 2 || ActEquipSlotOf(s.ItemId) != code) continue;
        s.State &= 0x80;
        // This leaves only the lambda, ending both loops at the first match; the hook below is
        // called whether or not one was found.
        return;
      }
  };
  settle();
  // The take-off confirmed, the equipment bonuses are summed again.
  if (RoleHooks.EquipmentChanged) RoleHooks.EquipmentChanged(1);
}

// Codes below 10 confirm the player's own request, while the higher ones listed change the
// equipment on the server's word and send nothing back. An unlisted code does nothing.
void Tqm_Role::ServerTakeOff(int code) {
  // Equipment slot 1..9 back into the bag at rest, and emptied.
  const auto back = [this](int slot) {
    RoleEquipRec& e = Equip[static_cast<size_t>(slot - 1)];
    if (e.ItemId != 0) AddItem(e.ItemId, e.Word, e.ItemByte, 0);
    e = RoleEquipRec{};
  };
  // Every uniform item of container 1..2 goes (bar entries with it).
  const auto dropUniforms = [this](int c) {
    for (int i = 0; i < UsedOf(c); ++i) {
      RoleItemRec& s = Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
      if (s.ItemId == 0 || !IsUniformEquipment(s.ItemId)) continue;
      // The bar entry has to go before ItemId is cleared, because it is looked up by the item's
      // values.
      if ((s.State & 0x7F) == 20) DropFromShortcutBar(s.ItemId, s.Word, s.ItemByte, i);
      s.ItemId = 0;
      --ItemCounts[static_cast<size_t>(c - 1)];
      --ItemTotal;
    }
  };
  if (code < 10) {
    ConfirmTakeOff(code);
  } else if (code == 10) {
    for (int slot = 1; slot <= kEquipSlots; ++slot)
      if (slot != 5 && slot != 6) back(slot);
    if (Tqm_Man* man = OwnMan()) man->ClearWornItems();
  } else if (code == 11) {
    dropUniforms(2);
    dropUniforms(1);
    for (RoleEquipRec& e : Equip)
      if (IsUniformEquipment(e.ItemId)) e = RoleEquipRec{};
  } else if (code == 12) {
    // Equip counts from 0, so index 5 is slot 6.
    if (IsUniformEquipment(Equip[5].ItemId)) {
      back(6);
      ClearShownItem(6);
    }
    dropUniforms(1);
  } else if (code == 13) {
    back(6);
    ClearShownItem(6);
  } else if (code >= 21 && code <= 29) {
    // Codes 21..29 stand for slots 1..9, so 26 empties slot 6. Only slots 1, 3 and 6 also clear
    // the shown item.
    back(code - 20);
    if (code == 21 || code == 23 || code == 26) ClearShownItem(code - 20);
  }
}

// Unlike Unequip, it puts nothing into the bag. It returns true once the slot is emptied, and
// false when the item is not worn there or still waits at state 18.
bool Tqm_Role::UnequipForServer(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  const int slot = ActEquipSlotOf(itemId);
  if (slot < 1 || slot > kEquipSlots) return false;
  RoleEquipRec& e = Equip[static_cast<size_t>(slot - 1)];
  if (e.ItemId != itemId || e.Word != word || e.ItemByte != itemByte || e.State == 18 || itemId == 0) return false;
  if (qm_MsgSender) SendUnequip(*qm_MsgSender, static_cast<uint8_t>(slot));
  e.ItemId = 0;
  return true;
}

// Tries a bag copy at rest, then one with mark 20, then one with mark 2. The first success ends
// the search, and only when all three fail is the worn item looked at.
void Tqm_Role::RemoveTakenItem(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  if (RemoveItem(itemId, word, itemByte, 0) || RemoveItem(itemId, word, itemByte, 20) ||
      RemoveItem(itemId, word, itemByte, 2))
    return;
  UnequipForServer(itemId, word, itemByte);
}
