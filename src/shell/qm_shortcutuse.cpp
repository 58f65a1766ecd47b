#include "shell/qm_shortcutuse.h"

#include <initializer_list>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/items/items_module.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

bool UseIdAmong(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

bool UseIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

bool MerchantNumber(uint8_t n) { return (n >= 11 && n <= 18) || (n >= 138 && n <= 145); }

// Battle kind 12 on the group sparring fields.
bool GroupSparring() { return QoFight && QoFight->BattleMode == 12 && QoFight->BattleMap >= 9601 && QoFight->BattleMap <= 9603; }

}  // namespace

Tqm_ShortcutUse::Tqm_ShortcutUse(int index) : Index(index) {
  if (!qm_Role1 || !ShortcutIndexValid(index)) return;
  const ShortcutEntry& e = qm_Role1->Shortcuts[static_cast<size_t>(index)];
  Id = e.ItemId;
  Word = e.Word;
  Byte = e.ItemByte;
}

// ---- the state the rules read ----------------------------------------------------------

bool Tqm_ShortcutUse::InBattle() { return QoFight != nullptr; }
int Tqm_ShortcutUse::BattleKind() { return QoFight ? QoFight->BattleMode : -1; }
uint16_t Tqm_ShortcutUse::SceneMap() { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }
uint16_t Tqm_ShortcutUse::OwnMap() {
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}
bool Tqm_ShortcutUse::MerchantFace() {
  const Tqm_Man* own = OwnMan();
  return own && MerchantNumber(own->GetFace());
}
bool Tqm_ShortcutUse::MerchantFigure() {
  const Tqm_Man* own = OwnMan();
  return own && MerchantNumber(own->GetFigure());
}
void Tqm_ShortcutUse::Note(const std::string& text) { AddNote(text, 0); }
bool Tqm_ShortcutUse::BattleCommandReady() {
  return QoFight && QoFight->IsLeadValueAtLeast43() && QoFight->CurCommand.Visible != 0;
}

// ---- the procedures ------------------------------------------------------------------------

bool Tqm_ShortcutUse::Find(int& container, int& slot) const {
  return qm_Role1 && qm_Role1->FindShortcutItem(Id, Word, Byte, container, slot);
}

void Tqm_ShortcutUse::EmptyEntry() {
  if (!qm_Role1 || !ShortcutIndexValid(Index)) return;
  ShortcutEntry& e = qm_Role1->Shortcuts[static_cast<size_t>(Index)];
  e.ItemId = 0;
  e.Word = 0;
  e.ItemByte = 0;
  e.Used = 0;
}

void Tqm_ShortcutUse::WipeEntry() {
  if (qm_Role1) qm_Role1->ClearShortcutEntry(Index);
}

void Tqm_ShortcutUse::UseFromBar() {
  int c = 0, s = 0;
  if (!Find(c, s)) return EmptyEntry();
  qm_Role1->ClearShortcut(Index);
  qm_Role1->UseItem(static_cast<uint8_t>(c), s, 0);
}

void Tqm_ShortcutUse::UseFromBarNoBattle() {
  if (Id == 63585 && InBattle()) return Note("战斗中不能使用此物品");
  UseFromBar();
}

void Tqm_ShortcutUse::ReleaseFromBar() {
  int c = 0, s = 0;
  if (Find(c, s)) qm_Role1->ClearShortcut(Index);
}

void Tqm_ShortcutUse::ReleaseOrWipe() {
  int c = 0, s = 0;
  if (Find(c, s)) qm_Role1->ClearShortcut(Index);
  else WipeEntry();
}

void Tqm_ShortcutUse::ReleaseOrEmpty() {
  int c = 0, s = 0;
  if (Find(c, s)) qm_Role1->ClearShortcut(Index);
  else EmptyEntry();
}

void Tqm_ShortcutUse::UseOrWipe() {
  int c = 0, s = 0;
  if (!Find(c, s)) return WipeEntry();
  qm_Role1->ClearShortcut(Index);
  qm_Role1->UseItem(static_cast<uint8_t>(c), s, 0);
}

void Tqm_ShortcutUse::UseFound3() {
  int c = 0, s = 0;
  if (!Find(c, s)) return WipeEntry();
  qm_Role1->ClearShortcut(Index);
  qm_Role1->UseItem(3, s, 0);
}

void Tqm_ShortcutUse::ArmPick() {
  if (qm_Cursor) qm_Cursor->ShortcutSlot = static_cast<int8_t>(Index);
}

ItemsModule::BarItem Tqm_ShortcutUse::BagUse() const {
  ItemsModule::BarItem c;
  c.Id = Id;
  c.Word = Word;
  c.Byte = Byte;
  int container = 0, slot = 0;
  if (Find(container, slot)) {
    c.Page = container;
    c.Slot = slot;
  } else {
    c.Slot = -1;
  }
  return c;
}

ItemsModule::BagPathResult Tqm_ShortcutUse::RunBagPath(ItemsModule::BagPath path) {
  const ItemsModule::BagPathResult done = ItemsModule::Get().RunBagPath(path, BagUse());
  if (done.Used && qm_Role1) qm_Role1->ClearShortcut(Index);
  return done;
}

void Tqm_ShortcutUse::NoBattleThenKind() {
  if (InBattle()) return Note("战斗中不能使用此物品");
  UseByKind();
}

// ---- the frame -------------------------------------------------------------------------------

void Tqm_ShortcutUse::Run() {
  if (!qm_Role1 || !ShortcutIndexValid(Index)) return;
  if (!PassesCommonRules()) return;
  if (RunGateItem() || RunEffectItem() || RunToolItem() || RunEventItem()) return;
  UseByKind();
}

bool Tqm_ShortcutUse::PassesCommonRules() {
  Tqm_Role& role = *qm_Role1;
  if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 3) return false;
  // The battle's item lock: the item command has opened the inventory, and
  // until the next command runs the bar does nothing.
  if (QoFight && QoFight->CurCommand.PanelOpened == 1) return false;
  if (QoFight && QoFight->PuppetItemId != 0) return Note("绝学泥偶效用仍在,不得使用此指令"), false;
  const Tqm_ControlHooks* hooks = qm_ControlForm ? &qm_ControlForm->Hooks : nullptr;
  if (hooks && hooks->SharkRaceShown && hooks->SharkRaceShown()) return false;
  const uint16_t scene = SceneMap();
  if (UseIdAmong(scene, {1300, 2800, 3300, 8100}) && role.QuizEntered == 1)
    return Note("「智力大挑战活动尚未结束」"), false;
  if (UseIdAmong(scene, {1741, 1742, 1743, 6457})) return Note("特殊场景不能使用此指令"), false;
  if (Id == 0) return false;
  if (!ItemsModule::Get().CanUseItem(Id)) return Note("使用条件不符"), false;
  if (OwnMap() == 1802) return Note("狱中不能使用任何物品"), false;
  if (MerchantFace() && (UseIdIn(Id, 44001, 44400) || UseIdIn(Id, 45001, 45360) || UseIdIn(Id, 56001, 57999) ||
                         UseIdIn(Id, 35001, 35054) || UseIdIn(Id, 28285, 28310) ||
                         UseIdAmong(Id, {40787, 58494, 58495, 63554, 63576})))
    return Note("商人,不能使用此指令"), false;
  if (UseIdIn(Id, 56001, 56999) || UseIdIn(Id, 57001, 57499) || UseIdIn(Id, 57701, 57860) ||
      UseIdIn(Id, 33553, 33557) || UseIdIn(Id, 33624, 33635))
    return false;
  if (static_cast<int16_t>(role.FStatus[9]) > 30) return Note("昏迷状态下无法使用"), false;
  if (hooks && hooks->ServerModeFlag && hooks->ServerModeFlag(1) && (UseIdIn(Id, 37122, 37124) || Id == 37162 || Id == 37163))
    return false;
  if (UseIdAmong(Id, {28046, 28094, 28095, 28143, 28172, 58084, 58085}) && InBattle() && role.FStatus[10] != 0)
    return false;
  const Tqm_Man* own = OwnMan();
  if ((Id == 48013 || Id == 48014) && own && own->Group != 0 && !own->GroupLeader)
    return Note("队员无法使用此物品"), false;
  if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;
  if (ItemsModule::Get().IsPlaceLimitedItem(Id)) {
    if (OwnMap() == 1744 || OwnMap() == 1755) return Note("特殊场景,不能使用此物品"), false;
    if (InBattle() && ItemsModule::Get().IsSpecialBattle()) return Note("特殊战役不能使用此物品"), false;
  }
  if (UseIdIn(Id, 58518, 58520) || Id == 58522) return false;
  if (!ItemsModule::Get().AdvancedToolAllowed(Id)) return false;
  if ((UseIdIn(Id, 31701, 31705) && role.ThirdTransformMark == 0) || (UseIdIn(Id, 31706, 31708) && role.MeridianMark == 0))
    return Note("使用条件不符"), false;
  if (UseIdIn(Id, 56001, 57999)) return false;
  return true;
}

// ---- the gates in front of the procedures ------------------------------------------------------

bool Tqm_ShortcutUse::RunGateItem() {
  Tqm_Role& role = *qm_Role1;
  const uint16_t id = Id;
  if (UseIdAmong(id, {28062, 28269, 28273, 28388, 31082, 33035, 35053, 40295, 40332, 40781, 48008, 58241, 58242, 58637,
                      63010, 63538, 63585}) ||
      UseIdIn(id, 58596, 58602))
    return UseFromBarNoBattle(), true;
  if (UseIdAmong(id, {28276, 28277, 37113, 37132, 37133, 37134, 37135, 44087, 48040, 48042, 48043, 58589, 63561, 63562}) ||
      UseIdIn(id, 37117, 37121))
    return UseFromBar(), true;
  if (id == 40825 || id == 40826) {
    const Tqm_Man* own = OwnMan();
    if (!own || !own->Horse) return Note("无马匹跟随"), true;
    return UseFromBar(), true;
  }
  if (UseIdAmong(id, {23045, 23046, 31132, 31134, 40331, 40333, 40515, 40840, 48024, 48028, 48030, 48031, 48032, 48034,
                      48037, 48041, 58414, 58536, 58537, 58538, 58636, 63064, 63553, 63575}) ||
      UseIdIn(id, 28206, 28215))
    return true;
  if (id == 28166 || UseIdIn(id, 28178, 28184)) return NoBattleThenKind(), true;
  if (id == 28169) {
    if (role.FStatus[12] == 0) return Note("尚未处于护身符效用中"), true;
    return UseByKind(), true;
  }
  if (id == 28172) {
    if (static_cast<int16_t>(role.FStatus[9]) > 30) return Note("昏迷中......"), true;
    if (!InBattle())
      for (int i = 0; i < Tqm_Role::kStatusCount; ++i)
        if (i != 17) role.FStatus[static_cast<size_t>(i)] = 0;
    return UseByKind(), true;
  }
  if (id == 28011) {
    if (!ItemsModule::Get().ItemUseBlockedByBattle(1)) UseByKind();
    return true;
  }
  if (id == 28171) {
    if (!ItemsModule::Get().ItemUseBlockedByBattle(0) && !ItemsModule::Get().ItemUseBlockedByBattle(1)) UseByKind();
    return true;
  }
  if (id == 48017) {
    if (!ItemsModule::Get().ItemUseBlockedByBattle(InBattle() ? 2 : 0)) UseByKind();
    return true;
  }
  if (id == 48020) {
    if (!InBattle()) return UseFound3(), true;
    if (!ItemsModule::Get().ItemUseBlockedByBattle(1)) UseByKind();
    return true;
  }
  if (UseIdAmong(id, {28055, 28056, 28267, 28268, 28331})) {
    if (id == 28268 && BattleKind() == 32) return Note("模拟比武,无法使用"), true;
    if (BattleKind() == 10) return Note("门派竞技中无法使用此道具"), true;
    return UseByKind(), true;
  }
  if (id == 28270 || id == 28271 || id == 28272) {
    if (!InBattle()) return Note("非战斗中,无法使用"), true;
    if (id == 28272 && UseIdAmong(static_cast<uint16_t>(BattleKind()), {6, 10, 32})) return true;
    return UseByKind(), true;
  }
  if (UseIdAmong(id, {48010, 48011, 48012, 48015, 48016, 48018, 48019, 48021, 48023, 48025, 48029, 48033, 48038, 48039}))
    return UseByKind(), true;
  return false;
}

// ---- the use by kind ------------------------------------------------------------------------------

void Tqm_ShortcutUse::UseByKind() {
  const uint8_t kind = gamedata::ItemRecordOfId(Id).Kind();
  if (kind == 6) return UseThrownWeapon();
  if ((kind >= 18 && kind <= 24) || kind == 27 || kind == 32 || kind == 33 || kind == 38) return UseConsumable(kind);
  if (kind == 25) {
    if (qm_Cursor && qm_NowTime - qm_Cursor->TimedStart > 5000) qm_Role1->ReadBook(Id, Word, Byte);
    return DirectUse();
  }
  if (kind == 30) return UseKind30();
  DirectUse();
}

void Tqm_ShortcutUse::DirectUse() {
  if (gamedata::ItemRecordOfId(Id).U8(467) == 1) UseFound3();
}

void Tqm_ShortcutUse::UseKind30() {
  if (ItemsModule::Get().CanUseItemNow(Id, Word, Byte)) UseFound3();
  Kind30Items();
  DirectUse();
}

void Tqm_ShortcutUse::UseThrownWeapon() {
  const int bk = BattleKind();
  if (InBattle() && (bk == 5 || bk == 11 || bk == 13 || bk == 15 || GroupSparring()) && QoFight->Players[0].Row >= 90)
    return Note("安全区内无法使用暗器");
  if (!InBattle() || !BattleCommandReady() || UseIdAmong(Id, {16013, 16016, 16017, 16020, 16050, 16051})) return;
  int c = 0, s = 0;
  if (!Find(c, s)) return WipeEntry();
  qm_Role1->ClearShortcut(Index);
  QoFight->CommandFromPanel(Id, Word, Byte);
}

void Tqm_ShortcutUse::UseConsumable(uint8_t kind) {
  const int bk = BattleKind();
  if (kind >= 18 && kind <= 21 && GroupSparring()) return Note("团体切磋模式不可使用");
  if (InBattle() && (kind == 18 || kind == 19 || kind == 20 || kind == 32)) {
    if (UseIdAmong(Id, {28165, 28176, 28201, 28275, 28351, 28352, 28353, 48025, 63555}) || UseIdIn(Id, 28185, 28196))
      return Note("战斗中不能使用此物品");
    if (!ConsumableRulesInBattle()) return;
    const uint16_t scene = SceneMap();
    const bool watching = QoFight->ViewMode == 6;
    if ((UseIdIn(scene, 1741, 1743) || scene == 1750 || scene == 1751) && !watching) {
      if (BattleCommandReady()) {
        QoFight->CommandFromPanel(Id, Word, Byte);
        ItemsModule::Get().RemoveShortcutEntry(Id);
      }
      return;
    }
    if (watching || !BattleCommandReady()) return;
    int c = 0, s = 0;
    if (!Find(c, s)) return WipeEntry();
    qm_Role1->ClearShortcut(Index);
    QoFight->CommandFromPanel(Id, Word, Byte);
    qm_Role1->ClearSlot(c, s);
    return;
  }
  if (kind == 38) {
    if (!InBattle() || QoFight->ViewMode == 6 || bk == 6 || bk == 9 || bk == 18 || bk == 32 || !BattleCommandReady())
      return;
    int c = 0, s = 0;
    if (!Find(c, s)) return WipeEntry();
    qm_Role1->ClearShortcut(Index);
    qm_Role1->UseItem(static_cast<uint8_t>(c), s, 0);
    QoFight->NoteSummonItem(Id);
    return;
  }
  if (!ConsumableRulesOutOfBattle()) return;
  UseOrWipe();
}
