// The early per-item rules of the inventory's use: ten groups in a fixed
// order, run after the gates and before the dispatch on the item id. A rule
// ends the click (a tail), refuses it, or lets the next rule run; one id
// can meet several rules in turn.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "assistant/effect_manager.h"
#include "features/items/item_rules.h"
#include "features/items/items_module.h"
#include "features/items/items_state.h"
#include "features/items/itemuse.h"
#include "features/items/itemuse_ids.h"
#include "features/items/qm_itemform.h"
#include "features/lists/lists_module.h"
#include "features/lottery/lottery_module.h"
#include "features/npctalk/npctalk_module.h"
#include "features/pets/pets_module.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/effect_table.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/home.h"
#include "protocol/requests/itemuse.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

using ItemUse::Click;
using ItemUse::Refuse;

bool EarlyIdAmong(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

bool EarlyIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

// The rule wants one piece in hand; the chest and box items below ask this before their key is
// used.
bool Carries(uint16_t id) { return qm_Role1->CompareItemCount(id, 0, 1); }

// The accumulated online time reaches n hours (48 counts an hour).
bool HasOnlineTime(int32_t hours) {
  // Without the hook the time counts as not reached, so every item asking for it is refused. 1500
  // hours need 72000 counts.
  return ItemRuleHooks.OnlineTime && ItemRuleHooks.OnlineTime() >= hours * 48;
}

// The maximum load takes the current load plus the margin.
bool LoadAllows(uint32_t margin) { return qm_Role1->GetMaxLoad() >= qm_Role1->GetLoad() + margin; }

// Null when no hook is set; CustodyOccupied reads that as an empty place, as it does a record
// whose Beast is 0.
const TCustodyRec* Custody(int n) { return ItemRuleHooks.Custody ? ItemRuleHooks.Custody(n) : nullptr; }
bool CustodyOccupied(int n) {
  const TCustodyRec* r = Custody(n);
  return r && r->Beast != 0;
}

// A rule's verdict: the click ended, or the next rule runs.
constexpr bool kEnded = true;
constexpr bool kNext = false;

// Shows the refusal and yields the ending verdict in one expression, so a rule can return it
// directly. The bag stays open; rules that should also hide it call RefuseAndClose.
bool Ended(const char* refusal) {
  Refuse(refusal);
  return kEnded;
}

// The weapon list of item 37300: the weapons of container 1 in slot order,
// at most as many as the window keeps items for its rows.
void WeaponList() {
  // This is the talk module's shared text window, so it is closed and given its bounds, handlers
  // and rows afresh before it is shown.
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.Close();
  form.SetBounds(302, 228, 254, 300);
  form.SetBackPicture("add007");
  form.SetTitle(gamedata::ItemIndexOfId(37300) != 0 ? gamedata::ItemRecordOfId(37300).Name() : std::string());
  TDrel_Form* window = &form;
  form.SetOnSelect([window](int32_t row) { GroupItemChosen(*window, row); });
  form.SetOnHover([](int32_t row) {
    NpcTalkModule::Get().ArmChoiceRowItemInfo(row);
  });
  form.ClearRowItems();
  const Tqm_Role& role = *qm_Role1;
  // The count is capped at the container's size, so a larger value cannot lead the loop past the
  // last slot.
  const int used = std::min(role.UsedOf(1), static_cast<int>(Tqm_Role::kContainerSlots));
  size_t rows = 0;
  // The row counter advances for listed weapons, not for slots: weapons in slots 0 and 3 become
  // rows 0 and 1. The second limit keeps the row index inside the window's item storage.
  for (int slot = 0; slot < used && rows < TDrel_Form::kRowItemCount; ++slot) {
    const RoleItemRec& s = role.Slot(1, slot);
    if (s.ItemId == 0 || gamedata::ItemIdGroupA(s.ItemId) != 2) continue;
    // An id without a record still gets a line, with an empty name, so that lines and row items
    // keep the same numbering.
    form.AddLine(gamedata::ItemIndexOfId(s.ItemId) != 0 ? gamedata::ItemRecordOfId(s.ItemId).Name() : std::string());
    form.SetRowItem(rows++, {s.ItemId, s.Word, s.ItemByte});
  }
  form.SetTitleColor(0x0575);
  form.SetTextColor(0x001F);
  form.SetBigTitle(true);
  form.SetItemHoverOn(true);
  form.ShowMode(TDrel_Form::kChoiceList);
  form.SetRowHeight(20);
  form.SetTextTop(18);
}

// Mostly refusals that must come first, because several of these ids are used by later groups:
// 58523, for instance, is used at once in Group8 and relies on the group check made here.
bool Group1(Click& c) {
  const uint16_t id = c.Id;
  const Tqm_Man* own = OwnMan();
  // Ends the click without a note. Outside battle, or with this status at 0, the same ids go on to
  // the later rules.
  if (EarlyIdAmong(id, {28046, 28094, 28095, 28143, 28172, 58084, 58085}) && ItemUse::InBattle() &&
      qm_Role1->FStatus[10] != 0)
    return kEnded;
  if ((EarlyIdIn(id, 28285, 28310) || EarlyIdIn(id, 40788, 40797) || id == 63026 || id == 63027) &&
      ItemUse::InBattle())
    return Ended("战斗中不能使用此物品");
  // The tail returns nothing, so the comma expression supplies the verdict after the item has been
  // used. The same form recurs in the groups below.
  if (EarlyIdAmong(id, {28409, 28410, 28421})) return ItemUse::UseAndClose(c), kEnded;
  if (id == 33719 || id == 63589) {
    // School 0 means none. Item 33719 is accepted for schools 1 to 100 and item 63589 from 100
    // upwards; the merchant test comes before both.
    const uint16_t sect = qm_Role1->GetOwnSchool();
    if (ItemUse::Merchant()) return Ended("商人,不能使用此指令");
    if (sect == 0) return Ended("你没有门派 无法使用此指令");
    if (id == 33719 && sect > 100) return Ended("您是玩家门派,不可使用此物品");
    if (id == 63589 && sect < 100) return Ended("您是NPC终身门派,不可使用此物品");
    // The question below is asked with tag 0 and so does not carry the slot; it is left on the
    // command form instead.
    if (qm_CommandForm) qm_CommandForm->UseSlot = c.Slot;
    Tqm_ItemForm* form = c.Form;
    ItemUse::Ask(0, "确定使用毕业令吗？", [form](uint8_t yes, int32_t value) {
      // The answer comes later, when the item window may have been replaced. The kept pointer is
      // therefore compared with the module's current window before it is used, and a stale one
      // drops the answer.
      if (form && ItemsState::Of(ItemsModule::Get()).ItemForm.get() == form) form->ConvertBooksAnswer(yes != 0, value);
    });
    ItemUse::Close(c);
    return kEnded;
  }
  // A group leader may go on with these two items. The pair on the next line is refused to leaders
  // as well.
  if ((id == 48013 || id == 48014) && own && own->Group != 0 && !own->GroupLeader) return Ended("队员无法使用此物品");
  if ((id == 58521 || id == 58523) && own && own->Group != 0) return Ended("组队状态下不可使用此物品");
  return kNext;
}

// Handles one item, which works on map 2807 and ends silently elsewhere. The item is not used
// here: the click hides the bag and turns the cursor into a target picker.
bool Group2(Click& c) {
  if (c.Id != 33780) return kNext;
  if (ItemUse::SceneMap() != 2807) return kEnded;
  ItemUse::Close(c);
  // The old key is cleared before picking starts, so a target from an earlier round is not carried
  // over.
  if (qm_CommandForm) qm_CommandForm->SparringKey = 0;
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(105);
    qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
      if (qm_CommandForm) qm_CommandForm->PickSparringTarget();
    });
  }
  return kEnded;
}

// Takes the items whose record has 6 in byte 467; their effect id is the 32-bit value at 468. Past
// that test every path ends the click, so such an item reaches neither the later groups nor the
// dispatch.
bool Group3(Click& c) {
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(c.Id);
  if (gamedata::ItemIndexOfId(c.Id) == 0 || rec.U8(467) != 6) return kNext;
  if (rec.ItemId() == 63024 && ItemUse::MerchantFigure()) return Ended("此角色无法使用...");
  const auto effectId = static_cast<int32_t>(rec.U32(468));
  if (effectId == 0) return Ended("效果添加失败");
  // A missing effect table is treated like an unknown effect, and both give the same refusal.
  const gamedata::EffectRecord* effect = gamedata::EffectTB ? gamedata::EffectTB->FindById(effectId) : nullptr;
  if (!effect) return Ended("效果添加失败");
  if (EffectProbe) EffectProbe->Assign(effectId, 0, 0, 0, 0, 0, 0, 0, effect);
  // Failed conditions end the click with no note from this rule. Without an effect manager the
  // check is skipped.
  if (EffectManager && !EffectManager->CheckConditions(effect)) return kEnded;
  const int32_t kind = effect->Kind();
  if (kind == 13 || kind == 14 || kind == 15) {
    // An effect of the same kind already running: asked before it is
    // replaced, except for the effect 90 and the item 28419.
    const TEffectOperator* running = EffectManager ? EffectManager->FindByKind(kind) : nullptr;
    // With nothing of this kind running there is nothing to replace, so the item is used unasked
    // and the bag stays open.
    if (!running) {
      ItemUse::UseOnly(c);
      return kEnded;
    }
    const gamedata::EffectRecord* runningRecord = running->GetEffectRecord();
    // The question names the effect that is running, not the one the item brings, with a general
    // word when its record is missing.
    const std::string name = runningRecord ? runningRecord->Name() : std::string("效果");
    if ((runningRecord && runningRecord->Id() == 90) || c.Id == 28419) return ItemUse::UseAndClose(c), kEnded;
    Tqm_ItemForm* form = c.Form;
    const std::string text = c.Id == 28425 ? name + "现在使用覆盖原有时间" : name + " 使用中" + "确定要使用吗?";
    // The slot goes out as the question's tag, and the answer takes its value as the slot to use.
    ItemUse::Ask(c.Slot, text, [form](uint8_t yes, int32_t slot) {
      if (form && ItemsState::Of(ItemsModule::Get()).ItemForm.get() == form) form->UseSlotAnswer(yes != 0, slot);
    });
    return kEnded;
  }
  if (kind == 12) {
    // The practice window, holding the item its request will carry.
    SkillsModule::Get().OpenPracticeForItem(c.Id);
    ItemUse::Close(c);
    return kEnded;
  }
  ItemUse::UseAndClose(c);
  return kEnded;
}

// The answer is a member pointer, so the different chest questions share one check that the item
// window is still the current one. The tag reaches the answer as its value.
void ChestQuestion(Click& c, int32_t tag, const char* text, void (Tqm_ItemForm::*answer)(bool, int32_t)) {
  Tqm_ItemForm* form = c.Form;
  ItemUse::Ask(tag, text, [form, answer](uint8_t yes, int32_t value) {
    if (form && ItemsState::Of(ItemsModule::Get()).ItemForm.get() == form) (form->*answer)(yes != 0, value);
  });
}

bool Group4(Click& c) {
  const uint16_t id = c.Id;
  Tqm_Role& role = *qm_Role1;
  if (EarlyIdAmong(id, {28280, 28281, 28310, 37138, 37139, 37157, 37167, 37168, 37173, 37183, 37184, 37201, 37202,
                        37214}) ||
      EarlyIdIn(id, 28289, 28298) || EarlyIdIn(id, 28306, 28308) || EarlyIdIn(id, 37142, 37145) ||
      EarlyIdIn(id, 37149, 37151) || EarlyIdIn(id, 37193, 37196))
    return ItemUse::UseAndClose(c), kEnded;
  if (id == 28283) {
    // The limit is inclusive: 99999999 still allows the use, 100000000 does not. The next rule
    // treats its own value the same way.
    if (role.FFame >= 100000000) return Ended("名声已达100000000!");
    return ItemUse::UseAndClose(c), kEnded;
  }
  if (id == 28284) {
    if (role.FWorldExp >= 100000000) return Ended("江湖历练已达100000000!");
    return ItemUse::UseAndClose(c), kEnded;
  }
  if (EarlyIdIn(id, 28299, 28305)) {
    // The seven ids map to consecutive list kinds, 28299 to 37 and 28305 to 43. The text carries
    // the item id here, whereas the lists of 37136 and 37137 carry the slot.
    ItemUse::List(37 + (id - 28299), std::to_string(id));
    return ItemUse::Close(c), kEnded;
  }
  if (id == 28319 || id == 28356 || EarlyIdIn(id, 31195, 31218)) {
    // In online time counts these are 120000, 96000 and 72000.
    const int32_t hours = id == 28319 ? 2500 : id == 28356 ? 2000 : 1500;
    if (!HasOnlineTime(hours)) return Ended("累计在线时间不足！");
    return ItemUse::UseAndClose(c), kEnded;
  }
  if (id == 37136 || id == 37137) {
    ItemUse::List(id == 37136 ? 27 : 28, std::to_string(c.Slot));
    return ItemUse::Close(c), kEnded;
  }
  if (EarlyIdIn(id, 37152, 37155)) {
    if (role.GetOwnOrgId() == 0) {
      ItemUse::RefuseAndClose(c, "你不属于任何组织,无法使用此功能");
      return kEnded;
    }
    return ItemUse::UseAndClose(c), kEnded;
  }
  if (id == 37158 || id == 37257) {
    // The key alone opens nothing; the chest 37156 must be carried too. Tags 0 and 1 tell the
    // shared answer which of the two keys was clicked. The bag is hidden whether the question or
    // the refusal was shown.
    if (Carries(37156))
      ChestQuestion(c, id == 37158 ? 0 : 1, id == 37158 ? "确定使用「经典秘钥」开启宝箱吗？" : "确定使用「经典金钥」开启宝箱吗？",
                    &Tqm_ItemForm::ClassicChestAnswer);
    else
      Refuse("需有「经典秘宝」才能开启");
    return ItemUse::Close(c), kEnded;
  }
  if (id == 37254) {
    // Unlike the chests around it, this box is opened without a question.
    if (Carries(37255)) ItemUse::UseOnly(c);
    else Refuse("需有「武学宝盒」才能开启");
    return ItemUse::Close(c), kEnded;
  }
  if (id == 37198 || id == 37199 || id == 37333) {
    if (Carries(37197)) {
      if (id == 37333) ChestQuestion(c, 0, "确定使用「黄金钥匙」开启宝箱吗？", &Tqm_ItemForm::GoldenKeyAnswer);
      else
        ChestQuestion(c, 0, id == 37198 ? "确定使用「究极金钥」开启宝箱吗？" : "确定使用「究极银钥」开启宝箱吗？",
                      &Tqm_ItemForm::UltimateChestAnswer);
    } else {
      Refuse("需有「究极宝盒」才能开启");
    }
    return ItemUse::Close(c), kEnded;
  }
  if (id == 37162) {
    // One free place is enough; the refusal needs both occupied. The item is used first and the
    // call request is sent after it.
    if (CustodyOccupied(1) && CustodyOccupied(2)) {
      ItemUse::RefuseAndClose(c, "守护神数量已达上限");
      return kEnded;
    }
    ItemUse::UseOnly(c);
    if (qm_MsgSender) SendGuardianCall(*qm_MsgSender);
    return ItemUse::Close(c), kEnded;
  }
  // With both places empty this rule does not apply, and the item goes on to the later groups and
  // the dispatch.
  if (id == 37163 && (CustodyOccupied(1) || CustodyOccupied(2))) {
    ItemUse::List(36, std::string());
    return ItemUse::Close(c), kEnded;
  }
  if (EarlyIdIn(id, 37186, 37191)) {
    if (ItemUse::InBattle()) return Ended("战斗中不能使用此物品");
    for (uint8_t n = 1; n <= 2; ++n) {
      const DeitySlotRec& d = ListsModule::Get().DeitySlot(n);
      // A slot of kind 0 is skipped before the comparison, so it cannot match by accident. The
      // first slot whose kind equals the item's offset from the base id decides; if neither
      // matches, the later rules run.
      if (d.Kind == 0 || d.Kind != id - kDeityFlower) continue;
      if (d.Entrusted != 0.0) {
        ItemUse::RefuseAndClose(c, "守护神寄祀中...");
        return kEnded;
      }
      PetsModule::Get().OpenGodAngel(n);
      return ItemUse::Close(c), kEnded;
    }
    return kNext;
  }
  if (id == kDeityDevotionItem || id == kDeityLevelItem) {
    if (id == kDeityDevotionItem) ShowDeityDevotionList();
    else ShowDeityLevelList();
    return ItemUse::Close(c), kEnded;
  }
  if (id == 37368) {
    SkillsModule::Get().OpenLogoutStudy();
    return ItemUse::Close(c), kEnded;
  }
  if (id == 37509) {
    // The key is recorded on the role before the list opens, so it is already in place when a row
    // is chosen.
    role.KeyInUse = 37509;
    ItemUse::List(44, std::string());
    // The box window opened in special-box mode uses this box when it ends.
    LotteryModule::Get().KeepSpecialBoxItem(c.Slot);
    return ItemUse::Close(c), kEnded;
  }
  return kNext;
}

bool Group5(Click& c) {
  const uint16_t id = c.Id;
  Tqm_Role& role = *qm_Role1;
  // At 50 skills or more the click ends silently; below that the item goes on.
  if (id == 28263 && qm_ControlForm && qm_ControlForm->MaxSkills >= 50) return kEnded;
  if (id == 28274 || id == 63066) return ItemUse::UseAndClose(c), kEnded;
  if (id == 63067) {
    if (ItemUse::InGroup()) return Ended("组队状况下,不能使用此指令");
    return ItemUse::UseAndClose(c), kEnded;
  }
  // Used here when 41004 is also carried; otherwise it is left to the later rules.
  if (id == 37169 && Carries(41004)) return ItemUse::UseAndClose(c), kEnded;
  if (EarlyIdIn(id, 37174, 37176) || id == 63062 || id == 37182) {
    // The margin is 61 for 37182 and 10 for the others. With a maximum of 100, a load of 90 passes
    // the margin of 10 and 91 is refused.
    if (!LoadAllows(id == 37182 ? 61 : 10)) return Ended("空间或负重不足");
    return ItemUse::UseAndClose(c), kEnded;
  }
  if (id == 37300) {
    if (ItemUse::InBattle()) return kEnded;
    WeaponList();
    return kEnded;
  }
  if (id == 44069) {
    // Equip counts from 0, so this is equipment position 6. The item acts on the weapon worn there
    // and is taken from container 4, not from container 3 as in the usual tails.
    const uint16_t hand = role.Equip[5].ItemId;
    if (hand >= 15901 && hand <= 15906) {
      ItemUse::UseFrom4(c);
      return ItemUse::Close(c), kEnded;
    }
    return Ended("需装备养成武器");
  }
  if (id == 63063) {
    // The mark is set before the request goes out, so it is already there when the reply arrives.
    if (qm_CommandForm) qm_CommandForm->HouseItemUsed = 1;
    if (qm_MsgSender) SendOwnPlotsRequest(*qm_MsgSender);
    return ItemUse::Close(c), kEnded;
  }
  if (id == 63065) {
    if (role.ItemInUse == 1 || role.Equip[7].ItemId == 23062) return Ended("已经在使用中...");
    if (!ItemUse::Merchant()) return Ended("非商人不能用...");
    return ItemUse::UseAndClose(c), kEnded;
  }
  // These two rules only refuse. When neither applies, 63537 is used in Group8 and 63534 goes on.
  if (id == 63534 || id == 63537) {
    const Tqm_Man* own = OwnMan();
    if (ItemUse::InBattle()) return Ended("战斗中不能使用此物品");
    if (own && own->Group != 0) return Ended("组队状态下不可使用此物品");
  }
  return kNext;
}

// Both checks refuse on a zero mark and otherwise leave the item to the later rules.
bool Group6(Click& c) {
  if (EarlyIdIn(c.Id, 31701, 31705) && qm_Role1->ThirdTransformMark == 0) return Ended("使用条件不符");
  if (EarlyIdIn(c.Id, 31706, 31708) && qm_Role1->MeridianMark == 0) return Ended("使用条件不符");
  return kNext;
}

// The holy beast's wound maximum, kept by the control panel from the
// battle options' values (0: no beast).
int32_t BeastWoundMax() { return qm_ControlForm ? qm_ControlForm->OptionValues[1] : 0; }

// The feed items: the item kept as the command panel's pending item, then
// the number to feed, at most 250 and at most the free pieces carried.
void AskFeedQuantity(const Click& c) {
  Tqm_CommandForm& panel = *qm_CommandForm;
  panel.UseItemId = c.Id;
  panel.UseItemWord = c.Word;
  panel.UseItemByte = c.Byte;
  const int32_t most = std::min(qm_Role1->CountItemVariant(c.Id, c.Word, c.Byte), 250);
  std::string name = gamedata::ItemIndexOfId(c.Id) != 0 ? gamedata::ItemRecordOfId(c.Id).Name() : std::string();
  size_t cut = 0;
  // Cuts the name to at most 72 bytes without splitting a character: a byte of 128 or more starts
  // a two-byte one. After 71 single bytes, a two-byte character would reach 73, so the cut stays
  // at 71.
  while (cut < name.size()) {
    const size_t step = static_cast<uint8_t>(name[cut]) >= 128 ? 2 : 1;
    if (cut + step > 72) break;
    cut += step;
  }
  // A lone lead byte at the end can carry the cut one past the name's length; the minimum keeps
  // the resize from adding a byte.
  name.resize(std::min(cut, name.size()));
  AskText("请输入『" + name + "』的喂养数量" + " 1.." + std::to_string(most), 0,
          [](bool ok, int32_t value) { FeedQuantityAnswer(ok, value); });
}

bool Group7(Click& c) {
  const uint16_t id = c.Id;
  if (id == 29017 && BeastWoundMax() <= 0) return kEnded;
  if (EarlyIdIn(id, 40788, 40797)) {
    if (BeastWoundMax() == 0 || ItemUse::InBattle() || !qm_CommandForm) return kEnded;
    AskFeedQuantity(c);
    return kEnded;
  }
  // The beast's two battle options in the shared confirm window.
  if (id == 63026 || id == 63027) SkillsModule::Get().OpenBattleOptionsConfirm();
  return kNext;
}

bool Group8(Click& c) {
  const uint16_t id = c.Id;
  if (EarlyIdIn(id, 37170, 37172) || id == 63593 || id == 63594) {
    // The margin is 5 for the two high ids and 60 for 37170 to 37172.
    if (!LoadAllows(id >= 63593 ? 5 : 60)) return Ended("空间或负重不足");
    return ItemUse::UseAndClose(c), kEnded;
  }
  if (id == 41004) {
    // Without the hook nothing opens, but the bag is still hidden.
    if (ItemsHooks.OpenContestMap) ItemsHooks.OpenContestMap();
    return ItemUse::Close(c), kEnded;
  }
  if (id == 58521) {
    if (ItemUse::InBattle()) return Ended("战斗中不能使用此物品");
    // The slot travels as the list's text, so the choice can find the item again. Grouped players
    // were already refused in Group1.
    ItemUse::List(2, std::to_string(c.Slot));
    return ItemUse::Close(c), kEnded;
  }
  if (EarlyIdAmong(id, {58523, 63025, 63056, 63532, 63535, 63537, 63551, 63552, 63578, 63586, 63592, 63598}))
    return ItemUse::UseAndClose(c), kEnded;
  return kNext;
}

// Refuses place-limited items and uses none. It reads the map of the own figure, while Group2
// reads the scene's.
bool Group9(Click& c) {
  if (!ItemUse::PlaceLimitedItem(c.Id)) return kNext;
  const uint16_t map = ItemUse::OwnMap();
  if (map == 1744 || map == 1755) return Ended("特殊场景,不能使用此物品");
  if (ItemUse::InBattle() && ItemUnit::IsSpecialBattle()) return Ended("特殊战役不能使用此物品");
  return kNext;
}

// The own ship is under way (it must lie still for the tools of the sea).
bool ShipUnderWay() { return SeaModule::Get().OwnShipMoving(); }

bool Group10(Click& c) {
  const uint16_t id = c.Id;
  if (EarlyIdAmong(id, {45001, 45002, 45018, 45033, 45037, 45211, 45405, 45425}) && ShipUnderWay())
    return Ended("船必须停泊");
  // The check shows its own refusal, so the click just ends here.
  if (!ItemUse::AdvancedToolAllowed(id)) return kEnded;
  return kNext;
}

}  // namespace

namespace ItemUse {

bool AdvancedToolAllowed(uint16_t id) {
  // 45307 lies between the two ranges and is not gated, while 45306 and 45308 are. Ids outside all
  // three ranges pass at once.
  const bool advanced = EarlyIdIn(id, 45201, 45306) || EarlyIdIn(id, 45308, 45358);
  const bool thirdTier = EarlyIdIn(id, 45401, 45440);
  if (!advanced && !thirdTier) return true;
  if (InGroup()) return Refuse("组队中 不能工作"), false;
  // Each tier asks its own skill check. The group refusal comes first, so a grouped player sees
  // that note even when the skill is missing too.
  const bool skill = advanced ? TPelk_HighLevelSkill::CanUseAdvancedTool(id) : TPelk_HighLevelSkill::CanUseWorkTool(id);
  if (!skill) return Refuse("无此进阶技能 无法使用此工具"), false;
  return true;
}

bool EarlyRules(Click& c) {
  // The chain stops at the first group that ends the click. The order matters: Group1's battle
  // refusal of 40788 to 40797 must come before Group7 asks for their feed quantity.
  return Group1(c) || Group2(c) || Group3(c) || Group4(c) || Group5(c) || Group6(c) || Group7(c) || Group8(c) ||
         Group9(c) || Group10(c);
}

}  // namespace ItemUse
