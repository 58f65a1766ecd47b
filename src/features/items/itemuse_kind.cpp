// The handling by item kind: hidden weapons, consumables, books, the kind-30
// battle and event items, work tools, the summoning item and the card
// items; then the special-use tail that every item reaching this path runs.
#include <initializer_list>
#include <string>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/items/item_rules.h"
#include "features/items/items_module.h"
#include "features/items/itemuse.h"
#include "features/items/itemuse_ids.h"
#include "features/items/qm_itemuserules.h"
#include "features/lists/lists_module.h"
#include "features/lottery/lottery_module.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/pet.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"
#include "world/qm_role_levels.h"

namespace {

using ItemUse::Click;
using ItemUse::Refuse;

bool KindIdAmong(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

bool KindIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

// Battle mode 12 on the group sparring fields 9601..9603.
bool KindGroupSparring() {
  return QoFight && QoFight->BattleMode == 12 && QoFight->BattleMap >= 9601 && QoFight->BattleMap <= 9603;
}

void StartFireworksShow() {
  if (!qm_MapCtrl) return;
  qm_MapCtrl->FireStep = 70;
  qm_MapCtrl->FireActive = 1;
}

using KindTimedPill = ItemUse::TimedPillRule;
using ItemUse::TimedPillOf;

bool KindPillRunning(const KindTimedPill& p) {
  return qm_Role1->FTimers[static_cast<size_t>(p.Timer)].EffectRunning();
}

// The attribute items 28324..28330: attribute code and the name's entry.
struct KindAttributeItem {
  uint16_t Code;
  uint8_t NameEntry;
};
// The index is the id minus 28324, so the rows must stay in id order, which is not code order:
// 28326 gives row 2 with code 35. NameEntry is the code minus 14 in each row.
constexpr KindAttributeItem kKindAttributeItems[7] = {{32, 18}, {33, 19}, {35, 21}, {34, 20},
                                                      {31, 17}, {30, 16}, {36, 22}};

// The list of what an exchange item turns into; the row chosen sends the
// exchange.
void ExchangeList(const Click& c) {
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  // The form is the text window of the NPC talk, borrowed for this list, so it is closed before
  // its bounds, picture and title are set.
  form.Close();
  form.SetBounds(250, 80, 263, 312);
  form.SetBackPicture("lote02");
  form.SetTitle("请选择兑换物品");
  form.SetBigTitle(true);
  form.SetTextColor(0x0841);
  ListsModule::Get().ShowItemExchangeList(form, c.Id);
  form.SetRowHeight(21);
}

// The special-use tail: items whose special-use mode is 1.
void SpecialUseTail(Click& c) {
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(c.Id);
  // The byte at 467 is the mode and the number at 468 selects the action. Values 3 and 4 open
  // their window even when the item was used before; any other value ends in a single use request.
  if (rec.U8(467) != 1) return;
  const auto value = static_cast<int32_t>(rec.U32(468));
  if (value == 3) return LotteryModule::Get().OpenSlotMachine(c.Id);
  if (value == 4) return ExchangeList(c);
  // One press sends one use request: an item its kind branch used already
  // is not used a second time here.
  if (!c.Used) ItemUse::UseOnly(c);
}

// False when the click ended. The safe area is the own fighter's row 90
// and beyond.
bool HiddenWeapon(Click& c) {
  if (!ItemUse::InBattle()) return true;
  // Row 89 still allows the weapon, row 90 does not, and the zone counts only in mode 5 and in
  // group sparring. The comma writes the refusal first and then returns false, a form used
  // throughout this file.
  if ((ItemUse::BattleMode() == 5 || KindGroupSparring()) && QoFight->Players[0].Row >= 90)
    return Refuse("安全区内无法使用暗器"), false;
  // These ids give no battle command here, but they do reach the tail.
  if (KindIdAmong(c.Id, {16013, 16016, 16017, 16020, 16050, 16051})) return true;
  QoFight->CommandFromPanel(c.Id, c.Word, c.Byte);
  ItemUse::Close(c);
  return true;
}

// False when the click ended. The kind-30 rule's use sends the request and
// the steps after it still run: item 58424 is used and also starts the
// fireworks show at once.
bool Kind30(Click& c) {
  if (CanUseItemNow(c.Id, c.Word, c.Byte)) ItemUse::UseOnly(c);
  if (ItemUse::InBattle() && (KindIdIn(c.Id, 58027, 58031) || c.Id == 58179)) {
    // A failed lead value check or a command panel already opened ends the click without a note.
    if (!QoFight->IsLeadValueAtLeast43() || QoFight->CurCommand.PanelOpened == 1) return false;
    if (c.Id == 58179 && !MayUseIceTalisman()) return Refuse("资格不符,无法使用"), false;
    if (ItemUse::BattleMode() == 5 && ItemUnit::InBattleSafeZone())
      return Refuse(c.Id == 58179 ? "安全区内无法使用冰魄符" : "安全区内无法使用蛊雷"), false;
    QoFight->CommandFromPanel(c.Id, c.Word, c.Byte);
    ItemUse::Close(c);
  }
  if (c.Id == 58424) {
    if (qm_MapCtrl) qm_MapCtrl->AddFireworks(MenuMouseX(), MenuMouseY(), 2, 2);
    StartFireworksShow();
    ItemUse::Close(c);
  }
  return true;
}

// False when the click ended.
bool WorkToolKind(Click& c) {
  if (!KindIdIn(c.Id, 16121, 16125)) return true;
  Tqm_Role& role = *qm_Role1;
  // The level is checked before the item work or the tool's state is touched, so a refusal leaves
  // both as they were.
  if (ThirdTierLevel(role, 8) == 0) return Refuse("技能等级不足.."), false;
  // The item work stands at 3 while BeginWork runs and goes to 1 after the click is closed.
  SkillsModule::Get().SetItemWork(3);
  if (uint8_t* state = ItemUse::SlotState(4, c.Slot)) ItemUse::MarkInUse(*state);
  role.BeginWork(c.Id, c.Word, c.Byte);
  ItemUse::Close(c);
  SkillsModule::Get().SetItemWork(1);
  return true;
}

void SummonItem(Click& c) {
  const int mode = ItemUse::BattleMode();
  // ByKind is not told about an early end here, so the special-use tail runs for kind 35 whether
  // or not the summoning took place.
  if (c.Id != 45030 || !ItemUse::InBattle() || KindIdAmong(static_cast<uint16_t>(mode), {6, 9, 18, 32})) return;
  QoFight->ResetCommandMarks();
  ItemUse::Close(c);
  AddNote("小鬼己经被召唤", 0);
  if (qm_MsgSender) SendPetCommand(*qm_MsgSender, 44, std::string_view(), 0, 0);
}

// The battle use of kinds 18, 19, 20 and 32; false when the click ended.
bool ConsumableInBattle(Click& c, uint8_t kind) {
  const uint16_t id = c.Id;
  Tqm_Role& role = *qm_Role1;
  if (kind >= 18 && kind <= 20 && KindGroupSparring()) return Refuse("团体切磋模式不可使用"), false;
  if (KindIdAmong(id, {28165, 28176, 28201, 28275, 28351, 28352, 28353, 48025, 63555}) || KindIdIn(id, 28185, 28196))
    return ItemUse::RefuseAndClose(c, "战斗中不能使用此物品"), false;
  // In battle a running pill is refused, but its timer is not started here; the start is in
  // ConsumableOutOfBattle. The two pills below have their battle-use marks set to 0 instead.
  if (const KindTimedPill* pill = TimedPillOf(id)) {
    if (KindPillRunning(*pill)) return Refuse(pill->Running), false;
    if (id == 28203) role.TrainingPillBattleUse = 0;
    if (id == 28204) role.PowerPillBattleUse = 0;
  }
  if (id == 28252 && role.FQi < 10000) return Refuse("你的血量太低了, 先治疗一下吧!"), false;
  // Doubling the current value instead of halving the maximum keeps odd maxima exact: of 9001,
  // 4500 is refused and 4501 passes. The 64-bit cast keeps the doubling from overflowing.
  if (id == 28253 && static_cast<int64_t>(role.FForce) * 2 < role.FMaxForce)
    return Refuse("你的内力太少了, 先补充一下吧!"), false;
  if (id == 28252 || id == 28253) {
    const int mode = ItemUse::BattleMode();
    if (mode == 6 || mode == 18) return Refuse("武林大会,无法食用此丹药"), false;
    if (mode == 10) return Refuse("门派比武,无法食用此丹药"), false;
    if (mode == 32) return Refuse("模拟比武,无法食用此丹药"), false;
    if (KindIdAmong(static_cast<uint16_t>(mode), {11, 13, 14, 15, 19})) return Refuse("名门之战,无法食用此丹药"), false;
  }
  QoFight->CommandFromPanel(c.Id, c.Word, c.Byte);
  // The slot is emptied on this side at once, after the battle command has been given the id, word
  // and byte.
  role.ClearSlot(c.Page, c.Slot);
  ItemUse::Close(c);
  return true;
}

// The consumables out of a battle (and kinds 21..24, 27, 33); false when
// the click ended.
bool ConsumableOutOfBattle(Click& c) {
  // A refusal returns before the use request at the end, so a refused item is not used. It does
  // not undo anything either, so a block must finish its own checks before it changes the role or
  // the panel.
  const uint16_t id = c.Id;
  Tqm_Role& role = *qm_Role1;
  if (id == 31142) {
    // Satiety and water full, and kept full by the recovery tick.
    role.FFoodWaterFlag = 1;
    role.FSatiety = 100;
    role.FWater = 100;
  }
  if (id == 28252 || id == 28253 || id == 28331) return Refuse("此物品只能在战斗中使用..."), false;
  if (id == 28165 || id == 28201 || id == 63555) {
    Tqm_CommandForm* panel = qm_CommandForm;
    if (panel && panel->QuickResetActive) return Refuse("药效尚未消除 无法使用此物品"), false;
    if (role.FLearnPoints < 1000) return Refuse("学点不够 至少要1000点"), false;
    if (panel) {
      panel->QuickResetTimer = WexTime();
      panel->QuickResetActive = 1;
      panel->PendingItemId = id;
    }
    AddNote("你现在是快速消点状态 快去消点吧!", 0);
    // 63555 gets ten times the period of the other two ids.
    if (panel) panel->QuickResetPeriod = id == 63555 ? 2500 : 250;
  }
  if (id == 28176 || id == 48025 || KindIdIn(id, 28185, 28196) || id == 28275) {
    if (SkillsModule::Get().IsProficiencyBoosted())
      return Refuse("药效尚未消除 无法使用此物品"), false;
    if (qm_CommandForm) qm_CommandForm->QuickResetTimer = WexTime();
    // 28176 must be tested before the comparison with 28195, which it would also pass. The results
    // are 1 for 28176, 2 for 48025, 3 for 28185..28195 and 4 for 28196 and 28275.
    SkillsModule::Get().BoostProficiency(id == 28176 ? 1 : id == 48025 ? 2 : (id <= 28195) ? 3 : 4);
    AddNote("你现在是熟练度加倍加成状态!", 0);
  }
  if (id == 31128) {
    AddNote(std::string(gamedata::FoodEffectTexts[0]), 0);
    SkillsModule::Get().SetBreadEffect(true);
  }
  if (id == 31129) {
    AddNote(std::string(gamedata::FoodEffectTexts[1]), 0);
    SkillsModule::Get().SetWaterEffect(true);
  }
  if (id == 58258) StartFireworksShow();
  if (const KindTimedPill* pill = TimedPillOf(id)) {
    if (KindPillRunning(*pill)) return Refuse(pill->Running), false;
    role.FTimers[static_cast<size_t>(pill->Timer)].StartEffect(pill->Seconds);
    AddNote(pill->Started, 0);
  }
  if (id == 28322 || id == 28323) {
    // The same number selects the timed effect and its entry in both text tables.
    const size_t entry = id == 28322 ? 15 : 16;
    if (SkillsModule::Get().IsTimedEffectRunning(static_cast<int>(entry))) {
      AddNote(std::string(gamedata::ItemEffectTexts[entry]), 0);
      return false;
    }
    SkillsModule::Get().StartTimedEffect(static_cast<int>(entry), c.Id, c.Word, c.Byte, qm_NowTime);
    AddNote(std::string(gamedata::ItemEffectStartTexts[entry]), 0);
  }
  if (KindIdIn(id, 28324, 28330)) {
    const KindAttributeItem& a = kKindAttributeItems[id - 28324];
    // At the limit the item is kept: 28327 looks up code 34 and the name at entry 20, and if the
    // comparison with 100 holds, the note replaces the use.
    if (role.CompareAttribute(a.Code, 0, 100)) {
      AddNote(std::string(gamedata::BasicSkillNames[a.NameEntry]) + "已达上限", 0);
      return false;
    }
  }
  if (id == 28343 && role.FPkValue == 0) return Refuse("使用条件不符"), false;
  // The request comes last, once the checks above have had their chance to stop it.
  ItemUse::UseOnly(c);
  return true;
}

// False when the click ended.
bool Consumable(Click& c, uint8_t kind) {
  // Kinds 18, 19, 20 and 32 take the battle path in a battle. Kinds 21 to 24, 27 and 33 have no
  // such path and get the out-of-battle rules even while fighting.
  if (ItemUse::InBattle() && (kind == 18 || kind == 19 || kind == 20 || kind == 32))
    return ConsumableInBattle(c, kind);
  if (kind == 38) {
    const int mode = ItemUse::BattleMode();
    // Out of a battle and in modes 6, 9, 18 and 32 nothing is used here, but the true result still
    // sends the item to the tail.
    if (ItemUse::InBattle() && !KindIdAmong(static_cast<uint16_t>(mode), {6, 9, 18, 32})) {
      ItemUse::UseOnly(c);
      QoFight->ResetCommandMarks();
      ItemUse::Close(c);
      // Close must leave the click's id intact, as it is read once more here.
      QoFight->NoteSummonItem(c.Id);
    }
    return true;
  }
  return ConsumableOutOfBattle(c);
}

}  // namespace

namespace ItemUse {

void ByKind(Click& c) {
  // Index 0 means the id has no record. The test of qm_Role1 covers the branches below, which use
  // the role without asking again.
  if (gamedata::ItemIndexOfId(c.Id) == 0 || !qm_Role1) return;
  const uint8_t kind = gamedata::ItemRecordOfId(c.Id).Kind();
  bool toTail = true;
  if (kind == 6) {
    toTail = HiddenWeapon(c);
  } else if (kind == 25) {
    // A book is read only when more than 5000 has passed on the qm_NowTime clock since TimedStart;
    // sooner, the press is dropped without a note, though the tail still runs.
    if (qm_Cursor && qm_NowTime - qm_Cursor->TimedStart > 5000) qm_Role1->ReadBook(c.Id, c.Word, c.Byte);
  } else if (kind == 30) {
    toTail = Kind30(c);
  } else if (kind == 34) {
    toTail = WorkToolKind(c);
  } else if (kind == 35) {
    SummonItem(c);
  } else if (kind == 44) {
    // This returns past the tail, while the other items of kind 44 go on to it.
    if (KindIdIn(c.Id, 54001, 54106)) return Refuse("Q宝专用物品，请在Q宝页面使用");
    if (ItemsHooks.OpenCardSystem) ItemsHooks.OpenCardSystem();
  } else if ((kind >= 18 && kind <= 24) || kind == 27 || kind == 32 || kind == 33 || kind == 38) {
    toTail = Consumable(c, kind);
  }
  if (toTail) SpecialUseTail(c);
}

}  // namespace ItemUse
