// Manuals, skill books and single items that end in the role's use
// request after their own checks: the martial-skill manuals with their
// requirement checks, the books with violet oil, the book conversions,
// the special-art manual, the special-skill and secret manuals, the school
// manuals and the items with a scene, battle, state or attribute rule.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/items/item_rules.h"
#include "features/items/items_state.h"
#include "features/items/itemuse.h"
#include "features/items/qm_itemform.h"
#include "features/items/qm_itemuserules.h"
#include "features/items/zor_rcvunit.h"
#include "features/sea/sea_module.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "platform/clock.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

using ItemUse::Click;
using ItemUse::Refuse;

constexpr uint16_t kVioletOil = 28408;

bool ManualIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

// The martial skill a manual or skill book teaches (0 without a record).
uint16_t ManualSkill(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).U16(174) : 0;
}

std::string ManualSkillName(uint16_t skill) { return RoleHooks.SkillName ? RoleHooks.SkillName(skill) : std::string(); }

// The use request of the slot of container 3 with mode 3 or 7.
void ManualUse(Click& c, uint8_t mode, int32_t extra = 0) {
  // A negative slot sends nothing and leaves Used unset. Otherwise Used tells the special-use tail
  // of ByKind that this press has already sent its request.
  if (!qm_Role1 || c.Slot < 0) return;
  qm_Role1->UseItem(mode, c.Slot, extra);
  c.Used = true;
}

// The requirement check of a manual family (it writes its own refusal).
enum class ManualCheck { Practice0, Practice1, ManualC, Practice2 };

struct ManualRow {
  ManualCheck Check;
  uint8_t Mode;
};

// The row is filled only on true. The ranges stop short of the oil books between them: 33619 is a
// ManualC row, while 33620..33622 belong to OilBook.
bool ManualRowOf(uint16_t id, ManualRow& row) {
  if (ManualIdIn(id, 56001, 56999)) row = {ManualCheck::Practice0, 3};
  else if (ManualIdIn(id, 57001, 57499)) row = {ManualCheck::Practice1, 3};
  else if (ManualIdIn(id, 33618, 33619) || ManualIdIn(id, 33782, 33784) || ManualIdIn(id, 57501, 57523))
    row = {ManualCheck::ManualC, 7};
  else if (ManualIdIn(id, 33553, 33557) || ManualIdIn(id, 33624, 33635) || id == 33742 ||
           ManualIdIn(id, 33788, 33813) || ManualIdIn(id, 57701, 57900))
    row = {ManualCheck::Practice2, 7};
  else return false;
  return true;
}

// The game clock of the current day lies in 20:00:00 .. 22:00:00 (the
// clock moves by whole seconds; rounding takes the fraction's error away).
bool ManualEventHours() {
  const double now = ItemRuleHooks.GameDateTime ? ItemRuleHooks.GameDateTime() : platform::NowAsDateTime();
  // The whole part of the date counts days and the fraction is the time of day: .875 times 86400
  // is 75600, which is 21:00. The limits are 72000 and 79200, both included.
  const long long seconds = std::llround((now - std::floor(now)) * 86400.0);
  return seconds >= 20 * 3600 && seconds <= 22 * 3600;
}

void MartialManual(Click& c, const ManualRow& row) {
  const uint16_t skill = ManualSkill(c.Id);
  Tqm_Role& role = *qm_Role1;
  // The first test refuses when the skill does not reach level 1, the second when it has reached
  // the upper limit, so the requirement check runs only for skills between the two.
  if (!HasMartialSkill(role, skill, 1, 2)) return ItemUse::RefuseAndClose(c, ManualSkillName(skill) + "等级不足");
  if (HasMartialSkill(role, skill, 200, 2))
    return ItemUse::RefuseAndClose(c, ManualSkillName(skill) + "等级超过200级");
  // Only the manuals 57001..57499 carry this check, so only they are barred during the event
  // hours.
  if (row.Check == ManualCheck::Practice1 && ManualEventHours()) return ItemUse::RefuseAndClose(c, "活动期间无法使用");
  bool passes = false;
  switch (row.Check) {
    case ManualCheck::Practice0:
      passes = Tqm_ItemForm::CheckPractice(0);
      break;
    case ManualCheck::Practice1:
      passes = Tqm_ItemForm::CheckPractice(1);
      break;
    case ManualCheck::ManualC:
      passes = Tqm_ItemForm::CheckManualC(skill);
      break;
    case ManualCheck::Practice2:
      passes = Tqm_ItemForm::CheckPractice(2);
      break;
  }
  if (passes) {
    ManualUse(c, row.Mode);
    ItemUse::KeepPending(c);
  }
  ItemUse::Close(c);
}

bool OilBook(uint16_t id) {
  return ManualIdIn(id, 33550, 33552) || ManualIdIn(id, 33620, 33622) || ManualIdIn(id, 33727, 33728) ||
         ManualIdIn(id, 33785, 33787) || ManualIdIn(id, 57901, 57950);
}

// The first slot of container 3 that holds the id, -1 none.
int32_t ManualBagSlot3(uint16_t id) {
  const Tqm_Role& role = *qm_Role1;
  // The used count is cut to the size of a container so that the scan cannot run past its slots.
  const int used = std::min(role.UsedOf(3), static_cast<int>(Tqm_Role::kContainerSlots));
  for (int slot = 0; slot < used; ++slot)
    if (role.Slot(3, slot).ItemId == id) return slot;
  return -1;
}

// With oil in the bag and out of a battle the book is not used here; the question is asked and
// VioletOilAnswer sends the request. In a battle the click just closes, and without oil the book
// is checked and used at once with no extra item.
void VioletOilBook(Click& c) {
  Tqm_Role& role = *qm_Role1;
  // Clears a yes given for an earlier book, so that it does not count for this one.
  if (qm_OKCancelForm) qm_OKCancelForm->OilAccepted = 0;
  if (role.CompareItemCount(kVioletOil, 0, 1) && !ItemUse::InBattle()) {
    if (qm_OKCancelForm) {
      // The answer receives neither the click nor the book's slot, so the dialog keeps the id,
      // word and byte for VioletOilAnswer.
      qm_OKCancelForm->OilItemId = c.Id;
      qm_OKCancelForm->OilItemWord = c.Word;
      qm_OKCancelForm->OilItemByte = c.Byte;
    }
    ItemUse::Ask(0, "你身上有紫罗兰精油要使用它吗?",
                 [](uint8_t yes, int32_t) { ItemUse::VioletOilAnswer(yes == 1); });
    return ItemUse::ByKind(c);
  }
  if (ItemUse::InBattle()) return ItemUse::Close(c);
  if (Tqm_ItemForm::CheckManualB(ManualSkill(c.Id))) {
    ManualUse(c, 7);
    ItemUse::KeepPending(c);
  }
  ItemUse::Close(c);
}

void BookConversion(Click& c) {
  const bool big = c.Id == 63553;
  // 63553 needs eight of item 58182, 63575 needs four of item 63524.
  if (!qm_Role1->CompareItemCount(big ? 58182 : 63524, 0, big ? 8 : 4))
    return Refuse(big ? "记忆天书(满)不足！" : "中记忆天书(满)不足！");
  // The question passes 0 as its tag, so the slot of the pressed book is kept in the command form
  // instead.
  if (qm_CommandForm) qm_CommandForm->UseSlot = c.Slot;
  ItemUse::Ask(0,
               big ? "确定将八本记忆天书(满)与一本武学全书(空)转换为一本武学全书(满)？"
                   : "确定将四本中记忆天书(满)与一本武学秘本(空)转换为一本武学秘本(满)？",
               [](uint8_t yes, int32_t tag) {
                 if (ItemsState::Of(ItemsModule::Get()).ItemForm) ItemsState::Of(ItemsModule::Get()).ItemForm->ConvertBooksAnswer(yes == 1, tag);
               });
  ItemUse::Close(c);
}

int32_t ManualOnlineCounter() { return ItemRuleHooks.OnlineTime ? ItemRuleHooks.OnlineTime() : 0; }

// The conditions are tested in a fixed order and the first that fails gives the only refusal
// shown. Comparison mode 1 holds when the attribute falls short of the number, which is why a true
// result refuses.
void SpecialArtManual(Click& c) {
  Tqm_Role& role = *qm_Role1;
  const auto refuse = [&c](const char* text) { ItemUse::RefuseAndClose(c, text); };
  if (HasMartialSkill(role, 3004, 0, 2)) return refuse("你已经学会这门武功了");
  if (role.CompareAttribute(31, 1, 30)) return refuse("胆识不足");
  if (role.CompareAttribute(32, 1, 40)) return refuse("悟性不足");
  if (role.CompareAttribute(35, 1, 50)) return refuse("机敏不足");
  if (role.CompareAttribute(68, 1, 46000)) return refuse("江湖历练不足");
  if (role.FSecondSkills[5].Level < 100) return refuse("基本内功不足");
  const int32_t online = ItemRuleHooks.OnlineTime ? ItemRuleHooks.OnlineTime() : 0;
  // Without the hook the counter is 0 and the manual is refused; exactly 192000 is still too
  // little.
  if (online <= 192000) return refuse("上线时数不足");
  // The self-castrated mark is the server's attribute 37.
  if (role.FGelded == 0) {
    ItemUse::Ask(0, "修练此武功必须先自宫，确定要修练吗？", [](uint8_t yes, int32_t) {
      if (yes == 1 && qm_CommandForm) qm_CommandForm->RunCommand(3011);
    });
    return;
  }
  ManualUse(c, 3);
}

// The skill a special-skill book teaches, as decimal text.
const char* SpecialBookSkill(uint16_t id) {
  // The caller turns the text into a number with std::stoi, which throws when there is no number
  // to read, so an entry must be plain digits that fit 16 bits. Null means the id is no such book.
  switch (id) {
    case 57981: return "4247";
    case 58662: return "4021";
    case 58663: return "3827";
    case 58664: return "4019";
    case 58665: return "4018";
    case 58666: return "4010";
    case 58667: return "4020";
    case 58451: return "3809";
    case 58452: return "3879";
    default: return nullptr;
  }
}

bool SecretManual(uint16_t id) {
  return ManualIdIn(id, 33612, 33615) || ManualIdIn(id, 33704, 33709) || ManualIdIn(id, 33818, 33819) ||
         ManualIdIn(id, 33852, 33853) || ManualIdIn(id, 33856, 33860) || ManualIdIn(id, 57967, 57980) ||
         ManualIdIn(id, 58668, 58678);
}

// The entry of NamedArtNames a secret manual names, -1 none.
int SecretManualNameEntry(uint16_t id) {
  // The two long ranges share names: 58668..58678 give 0..10 and 57967..57977 give 1..11, so 58670
  // and 57968 both name entry 2. For -1 the caller leaves the name in its question empty.
  if (ManualIdIn(id, 58668, 58678)) return id - 58668;
  if (ManualIdIn(id, 57967, 57977)) return id - 57966;
  if (id == 57978) return 11;
  if (id == 57979 || id == 57980) return 12;
  if (id == 33612 || id == 33613) return 13;
  if (id == 33614 || id == 33615) return 14;
  if (id == 33706 || id == 33707) return 15;
  if (id == 33708 || id == 33709) return 16;
  if (id == 33818 || id == 33819) return 17;
  if (id == 33852) return 18;
  if (id == 33853 || id == 33856) return 19;
  if (id == 33857 || id == 33858) return 20;
  if (id == 33859 || id == 33860) return 21;
  return -1;
}

// The question is the whole use: its answer sends the request for the slot.
void SecretManualBody(Click& c) {
  if (ItemUse::InBattle()) return Refuse("战斗中不能使用此物品");
  if (qm_Role1->SkillsInUse() >= Tqm_Role::kSkillCount) return Refuse("身上武功已满,不能习得");
  const int entry = SecretManualNameEntry(c.Id);
  const std::string name = entry >= 0 ? std::string(gamedata::NamedArtNames[static_cast<size_t>(entry)]) : std::string();
  // Here 0 means the conditions are not met; a higher value is the level the question promises.
  const uint16_t level = ItemUnit::ItemUsableByRules(c.Id);
  if (level < 1) return Refuse("条件不足,无法阅读");
  ItemUse::Ask(c.Slot, "「使用秘笈,将可获得" + name + "武功" + std::to_string(level) + "级，确定要使用吗？」",
               [](uint8_t yes, int32_t slot) {
                 if (yes == 1 && qm_Role1) qm_Role1->UseItem(3, slot, 0);
               });
}

bool SchoolManual(uint16_t id) {
  return ManualIdIn(id, 58184, 58194) || id == 64806 || id == 64807 || id == 33542 || id == 33617 || id == 33781;
}

// The items used after their own checks; false for another id.
bool CheckedItem(Click& c) {
  // True means the click is dealt with, and a refusal counts as that too; otherwise ManualFamily
  // would go on to ByKind with an item that was just refused. The comma expressions run the action
  // first and then return true.
  const uint16_t id = c.Id;
  Tqm_Role& role = *qm_Role1;
  const auto useAndClose = [&c] {
    ManualUse(c, 3);
    ItemUse::Close(c);
  };
  if (id == 48040 || id == 48042 || id == 48043 || id == 58589 || id == 63561 || id == 63562) return useAndClose(), true;
  if (ManualIdIn(id, 63040, 63043)) {
    if (ItemUse::InBattle()) return Refuse("战斗中不能使用此物品"), true;
    return useAndClose(), true;
  }
  if (id == 48034 || id == 48037 || id == 58636 || id == 63064) {
    if (ItemRuleHooks.JadeEffect && ItemRuleHooks.JadeEffect())
      return Refuse(id == 63064 ? "精致玄玉效用仍在" : "七彩玄玉效用仍在"), true;
    // Refuse serves here to show the start text; the click still goes on to its use on the next
    // line.
    Refuse(id == 48034 ? "使用七彩玄玉" : id == 48037 ? "使用小七彩玄玉" : id == 58636 ? "使用玄玉" : "使用精致玄玉");
    return useAndClose(), true;
  }
  if (id == 37130 || id == 58422 || id == 58643) {
    if (qm_MapCtrl) {
      qm_MapCtrl->AddFireworks(MenuMouseX(), MenuMouseY(), 2, 2);
      qm_MapCtrl->FireStep = 70;
      qm_MapCtrl->FireActive = 1;
    }
    return useAndClose(), true;
  }
  if (id == 58593) {
    if (role.ItemInUse == 1) return Refuse("已经在使用中..."), true;
    if (!ItemUse::MerchantFigure()) return Refuse("非商人不能用..."), true;
    return useAndClose(), true;
  }
  if (id == 58212) {
    // The captain is the role whose character id equals the ship id; anyone else is turned away
    // before the battle and ghost-ship checks.
    if (role.FShipId != role.FCharacterId) return ItemUse::RefuseAndClose(c, "你不是船长，无法使用"), true;
    if (ItemUse::InBattle()) return ItemUse::RefuseAndClose(c, "战斗中不能使用"), true;
    if (SeaModule::Get().SailingGhostShip())
      return ItemUse::RefuseAndClose(c, "幽灵船不能修复"), true;
    return useAndClose(), true;
  }
  if (ItemUse::IsPointStore(id)) {
    ItemUse::AskPointStore(c);
    return ItemUse::Close(c), true;
  }
  if (id == 48020) {
    // In a battle 48020 goes through ByKind; out of one it is used at once by the role's request.
    if (ItemUse::InBattle()) {
      if (ItemUseBlockedByBattle(1)) return true;
      return ItemUse::ByKind(c), true;
    }
    return useAndClose(), true;
  }
  if (id == 48017) {
    if (ItemUse::InBattle()) {
      if (ItemUseBlockedByBattle(2)) return true;
      return ItemUse::ByKind(c), true;
    }
    ItemUseBlockedByBattle(0);
    return true;
  }
  if (id == 28011 || id == 28202) {
    if (ItemUseBlockedByBattle(1)) return true;
    return ItemUse::ByKind(c), true;
  }
  if (id == 28171) {
    if (ItemUseBlockedByBattle(0) || ItemUseBlockedByBattle(1)) return true;
    return ItemUse::ByKind(c), true;
  }
  if (id == 28203) {
    const uint16_t map = ItemUse::OwnMap();
    // Both map limits are included. Only the place is checked here; the pill's timer rule is on
    // the ByKind side.
    if (map >= 13000 && map <= 13185) return ItemUse::ByKind(c), true;
    return Refuse("此场景不能使用「练功丹」"), true;
  }
  return false;
}

}  // namespace

namespace ItemUse {

void VioletOilAnswer(bool yes) {
  Tqm_OKCancelForm* dialog = qm_OKCancelForm;
  if (!dialog || !qm_Role1 || !ItemsState::Of(ItemsModule::Get()).ItemForm) return;
  const auto id = static_cast<uint16_t>(dialog->OilItemId);
  // The slot is searched anew by id because the bag can change while the question is open; of
  // several equal books the first is used.
  const int32_t slot = ManualBagSlot3(id);
  // The book left the bag meanwhile: nothing to use.
  if (slot < 0) return;
  // The mark is set before CheckManualB runs and taken back if the check fails, so that no yes
  // stays behind for a book that was not used.
  if (yes) dialog->OilAccepted = 1;
  if (!ItemsState::Of(ItemsModule::Get()).ItemForm->CheckManualB(ManualSkill(id))) {
    dialog->OilAccepted = 0;
    return;
  }
  // A no still uses the book, with 0 in place of the oil's id 28408.
  qm_Role1->UseItem(7, slot, yes ? kVioletOil : 0);
  if (qm_CommandForm) {
    qm_CommandForm->UseItemId = id;
    qm_CommandForm->UseItemWord = static_cast<uint16_t>(dialog->OilItemWord);
    qm_CommandForm->UseItemByte = static_cast<uint8_t>(dialog->OilItemByte);
  }
}

// A group that claims the id ends the handling; what no group claims goes to ByKind. The ids
// 58652..58678 are split between three groups: up to 58661 the special items, 58662..58667 the
// skill books, from 58668 the secret manuals.
void ManualFamily(Click& c) {
  const uint16_t id = c.Id;
  // The row starts without values, so it may be read only after ManualRowOf has returned true.
  ManualRow row;
  if (ManualRowOf(id, row)) return MartialManual(c, row);
  if (OilBook(id)) return VioletOilBook(c);
  if (id == 63553 || id == 63575) return BookConversion(c);
  if (id == 58005) return SpecialArtManual(c);
  if (ManualIdIn(id, 58652, 58661) || id == 58998) {
    const std::string refusal = ZOR_RcvUnit::SpecialItemRefusal(*qm_Role1, id, InBattle());
    if (!refusal.empty()) return Refuse(refusal);
    if (qm_Role1->SkillsInUse() >= Tqm_Role::kSkillCount) return Refuse("可以学习的特殊武功已经满了");
    ManualUse(c, 3);
    return Close(c);
  }
  if (const char* skill = SpecialBookSkill(id)) {
    if (InBattle()) return Refuse("战斗中不能使用此物品");
    ZOR_RcvUnit::RuleState state;
    // A negative counter is raised to 0 first; cast directly, -1 would become 4294967295 and pass
    // for a huge count.
    state.ClockCounter = static_cast<uint32_t>(std::max(0, ManualOnlineCounter()));
    if (qm_ControlForm) state.SkillSlotLimit = qm_ControlForm->MaxSkills;
    std::string refusal = ZOR_RcvUnit::SkillBookRefusal(*qm_Role1, state, static_cast<uint16_t>(std::stoi(skill)));
    // A list with every entry used takes no art, whatever the panel's limit.
    if (refusal.empty()) refusal = ZOR_RcvUnit::SkillSlotsRefusal(*qm_Role1);
    if (!refusal.empty()) return Refuse(refusal);
    ManualUse(c, 3);
    return Close(c);
  }
  if (SecretManual(id)) return SecretManualBody(c);
  if (SchoolManual(id)) {
    // The handling lies in CheckSchoolManual; no request is sent from here, and the click closes
    // whatever it decides.
    Tqm_ItemForm::CheckSchoolManual(id);
    return Close(c);
  }
  if (CheckedItem(c)) return;
  ByKind(c);
}

}  // namespace ItemUse
