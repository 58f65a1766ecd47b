// The right press on an inventory slot: on pages 1 and 2 it puts the item
// on, on pages 3 and 4 it uses the item through the gates, the early rules
// and the dispatch on the item id. The common tails and the state the rules
// read live here too.
#include <initializer_list>
#include <string>

#include "base/qm_filelog.h"
#include "battle/qo_fight.h"
#include "features/items/item_rules.h"
#include "features/items/itemuse.h"
#include "features/items/itemuse_ids.h"
#include "features/items/qm_itemform.h"
#include "features/items/qm_itemuserules.h"
#include "features/lists/lists_module.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

bool EntryIdAmong(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

bool EntryIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

// Two blocks of eight numbers each; the callers pass either the face or the figure.
bool MerchantNumberOf(uint8_t n) { return (n >= 11 && n <= 18) || (n >= 138 && n <= 145); }

// The connection's server flag (set by code 169 sub-code 195).
bool ServerFlagSet() { return Commute && Commute->Jailed != 0; }

bool OnAlternateServer() { return Commute && Commute->AlternateServer == 1; }

bool SpecialSceneMap(uint16_t map) {
  // 15934 is left out between the two ranges, so items can be used there while 15933 and 15935
  // refuse.
  return EntryIdAmong(map, {1741, 1742, 1743, 6457}) || EntryIdIn(map, 15904, 15933) || EntryIdIn(map, 15935, 15949);
}

// The equipment path of pages 1 and 2.
void PutOn(const ItemUse::Click& c) {
  const uint16_t id = c.Id;
  // With the server flag set, these pieces are ignored without a note.
  if (ServerFlagSet() &&
      (id == 11176 || EntryIdIn(id, 11180, 11184) || id == 12177 || EntryIdIn(id, 12181, 12185) || id == 13101 ||
       EntryIdIn(id, 13105, 13109) || id == 14091 || EntryIdIn(id, 14095, 14099) || id == 15115 ||
       EntryIdIn(id, 15119, 15123) || EntryIdIn(id, 15901, 15906) || id == 18116 || EntryIdIn(id, 18120, 18124) ||
       EntryIdAmong(id, {20085, 22093, 25082, 27173, 58591, 58592})))
    return;
  const uint16_t map = ItemUse::SceneMap();
  // On these two maps the list is exhaustive: any other piece is refused, whatever its record
  // says.
  if ((map == 1744 || map == 1755) &&
      !EntryIdAmong(id, {11128, 12122, 13062, 14050, 15073, 18057, 20047, 22055, 23032, 24026, 25045, 26062, 27123}))
    return ItemUse::Refuse("特殊场景,请装备统一装备");
  if (EntryIdIn(map, 1706, 1721) && IsRestrictedEquipment(id)) return ItemUse::Refuse("特殊场景,不得装备此装备");
  Tqm_Role& role = *qm_Role1;
  // Before a uniform piece goes on, the pieces that are not uniform come off. Positions count from
  // 1 and Equip from 0, so position 1 reads Equip[0].
  if (OnAlternateServer() && !ServerFlagSet() && ItemUnit::IsUniformEquipment(id))
    for (int position = 1; position <= Tqm_Role::kEquipSlots; ++position)
      if (!ItemUnit::IsUniformEquipment(role.Equip[static_cast<size_t>(position - 1)].ItemId)) role.Unequip(position);
  if (gamedata::ItemIndexOfId(id) == 0) return;
  // Byte 162 of the record is the equipment position; 0 means the item cannot be worn, and the
  // click does nothing.
  const uint8_t position = gamedata::ItemRecordOfId(id).U8(162);
  if (position == 0) return;
  role.EquipItem(position, c.Page, c.Slot);
}

}  // namespace

void Tqm_ItemImage::RightMouseDown(TShiftState shift, int32_t x, int32_t y) { UseItem(shift, x, y); }

// The slot is read into a Click, which carries it through the gates, rules and tails. Checks that
// hold for all pages come first, then the page decides between wearing and using.
void Tqm_ItemImage::UseItem(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::RightMouseDown(shift, x, y);
  // The list window forgets the bag slot of the item that opened it.
  NpcTalkModule::Get().ForChoiceWindow([](TDrel_Form& list) { list.SetListSlot(0); });
  const uint16_t map = ItemUse::SceneMap();
  if (SpecialSceneMap(map)) return ItemUse::Refuse("特殊场景不能使用此指令");
  if (EntryIdAmong(map, {1300, 2800, 3300, 8100}) && qm_Role1 && qm_Role1->QuizEntered == 1)
    return ItemUse::Refuse("「智力大挑战活动尚未结束」");
  Hovering = 0;
  auto* form = dynamic_cast<Tqm_ItemForm*>(Parent);
  // The gates and early rules use the role without testing it again, so a missing role has to stop
  // here.
  if (!form || !qm_Role1) return;
  const SlotItem item = GetSlotItem();
  ItemUse::Click c;
  c.Form = form;
  c.Page = form->Page();
  c.Slot = form->SlotIndex(Value);
  c.Id = item.Id;
  c.Word = item.Word;
  c.Byte = item.Byte;
  // The top bit is a separate mark and is dropped, so a stored 0x84 is seen as state 4.
  c.State = item.State & 0x7F;
  // A use from the bag started from no quick-use bar entry.
  if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;
  if (c.Id == 28408) return;
  // During a battle, one busy effect among the four blocks page 1 altogether, before any item is
  // put on. Page 2 is not held back.
  if (c.Page == 1 && QoFight)
    for (int k = 1; k <= 4; ++k)
      if (QoFight->EffectBusy[k] == 1) return ItemUse::Refuse("属性武器效果尚未结束,无法卸下此装备");
  if (c.Page == 1 || c.Page == 2) return PutOn(c);
  if (c.Page == 3 || c.Page == 4) ItemUse::UseFromBag(c);
}

namespace ItemUse {

// ---- the tails -----------------------------------------------------------------------------

void UseOnly(Click& c) {
  // With no role or a negative slot nothing is sent and Used stays as it was, so Used tells
  // whether a use was really made.
  if (!qm_Role1 || c.Slot < 0) return;
  qm_Role1->UseItem(3, c.Slot, 0);
  c.Used = true;
}

// The bag is hidden even when UseOnly found nothing to use.
void UseAndClose(Click& c) {
  UseOnly(c);
  Close(c);
}

// Same guards as UseOnly, but the item is taken from container 4.
void UseFrom4(Click& c) {
  if (!qm_Role1 || c.Slot < 0) return;
  qm_Role1->UseItem(4, c.Slot, 0);
  c.Used = true;
}

void Close(const Click& c) {
  if (qm_MenuHandler && c.Form) qm_MenuHandler->AddHideForm(c.Form);
}

void Refuse(const std::string& text) { AddNote(text, 0); }

void RefuseAndClose(const Click& c, const std::string& text) {
  Refuse(text);
  Close(c);
}

void Ask(int32_t tag, const std::string& text, Tqm_DialogForm::IntCallback answer) {
  AskOkCancel(tag, text, std::move(answer));
}

void List(int32_t kind, const std::string& text) { ListsModule::Get().ShowChoiceList(0, kind, text); }

// Id, word and byte are kept together, since pieces with the same id can differ in the other two.
// Without a command form nothing is kept.
void KeepPending(const Click& c) {
  if (!qm_CommandForm) return;
  qm_CommandForm->UseItemId = c.Id;
  qm_CommandForm->UseItemWord = c.Word;
  qm_CommandForm->UseItemByte = c.Byte;
}

// ---- the state ----------------------------------------------------------------------------

bool InBattle() { return QoFight != nullptr; }
// Outside battle the result is -1, so a comparison with mode 25 fails without a separate battle
// test.
int BattleMode() { return QoFight ? QoFight->BattleMode : -1; }
// 0 when there is no scene; OwnMap likewise gives 0 without an own figure, so map rules simply do
// not match.
uint16_t SceneMap() { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }
uint16_t OwnMap() {
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}
// Judged by the face, while MerchantFigure judges by the figure; a role can satisfy one and not
// the other.
bool Merchant() {
  const Tqm_Man* own = OwnMan();
  return own && MerchantNumberOf(own->GetFace());
}
bool MerchantFigure() {
  const Tqm_Man* own = OwnMan();
  return own && MerchantNumberOf(own->GetFigure());
}
bool InGroup() { return qm_GroupManager && qm_GroupManager->OwnGroup() != nullptr; }
// Keeps the top bit and replaces the rest: 0x80 becomes 0x91. The click then sees 0x11, which the
// gates turn away.
void MarkInUse(uint8_t& state) { state = static_cast<uint8_t>((state & 0x80) | 0x11); }
// Here 0x80 becomes 0x84, seen as state 4, which the gates still let through.
void MarkBusy(uint8_t& state) { state = static_cast<uint8_t>((state & 0x80) | 4); }
// Containers count from 1 and slots from 0. The pointer leads into the role's own bag, so writing
// through it changes the slot; callers must expect null for a place out of range.
uint8_t* SlotState(int container, int32_t slot) {
  if (!qm_Role1 || container < 1 || container > 4 || slot < 0 || slot >= Tqm_Role::kContainerSlots) return nullptr;
  return &qm_Role1->Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(slot)].State;
}

// ---- gates and dispatch ---------------------------------------------------------------------

bool PassesUseGates(const Click& c) {
  const uint16_t id = c.Id;
  // States other than 0 and 4 end the click silently, before any gate that shows a note.
  if (c.State != 0 && c.State != 4) return false;
  if (!CanUseItem(id)) return Refuse("使用条件不符"), false;
  if (OwnMap() == 1802) return Refuse("狱中不能使用任何物品"), false;
  if (ServerFlagSet() && (EntryIdIn(id, 37122, 37124) || id == 37162 || id == 37163)) return false;
  // The ranges cover whole item families, so a merchant is stopped here before the early rules or
  // the dispatch see the item.
  if (Merchant() && (EntryIdIn(id, 28285, 28310) || EntryIdIn(id, 33788, 33813) || EntryIdIn(id, 35001, 35054) ||
                     EntryIdIn(id, 37162, 37163) || EntryIdIn(id, 37185, 37191) || id == 40787 ||
                     EntryIdIn(id, 44001, 44400) || EntryIdIn(id, 45001, 45360) || EntryIdIn(id, 56001, 57999)))
    return Refuse("商人,不能使用此指令"), false;
  if (QoFight && QoFight->PuppetItemId != 0) return Refuse("绝学泥偶效用仍在,不得使用此指令"), false;
  // The word is read as signed: 65535 counts as -1 and does not block, while 31 does.
  if (static_cast<int16_t>(qm_Role1->FStatus[9]) > 30) return Refuse("昏迷状态下无法使用"), false;
  if (BattleMode() == 25 && EntryIdAmong(id, {48016, 63026, 63027})) return Refuse("战斗中不能使用此物品"), false;
  return true;
}

void UseFromBag(Click& c) {
  // The order is binding: the early rules assume the gates have passed, and the dispatch gets only
  // clicks that no early rule ended.
  if (!PassesUseGates(c)) return;
  if (EarlyRules(c)) return;
  Dispatch(c);
}

void Dispatch(Click& c) {
  // The id alone picks the family, and one family handler finishes the click. The family Nothing
  // does nothing and leaves the bag open.
  const UseFamily family = UseFamilyOf(c.Id);
  switch (family) {
    case UseFamily::ByKind: return ByKind(c);
    case UseFamily::BattleWeapon: return BattleWeaponFamily(c);
    case UseFamily::WorkStart: return WorkStartFamily(c);
    case UseFamily::LifeTool: return LifeToolFamily(c);
    case UseFamily::MapTarget: return MapTargetFamily(c);
    case UseFamily::OwnRequest: return OwnRequestFamily(c);
    case UseFamily::Manual: return ManualFamily(c);
    case UseFamily::Window: return WindowFamily(c);
    case UseFamily::Pill: return PillFamily(c);
    case UseFamily::ChoiceWindow: return ChoiceWindowFamily(c);
    case UseFamily::Service: return ServiceFamily(c);
    case UseFamily::Nothing: return;
  }
}

}  // namespace ItemUse
