// Crafting the selected recipe once: the checks in their order, then the
// crafting request, the headquarters request, the ghost talisman question or
// the list of carried pieces to upgrade.
#include <string>

#include "base/qm_frameclock.h"
#include "features/crafting/crafting_state.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/group.h"
#include "protocol/requests/trade.h"
#include "ui/drel_form.h"
#include "ui/item_info_popup.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace {

void CraftNote(const char* text) { AddNote(text, 0); }

// The list window's pending item is dropped once a request went out.
void CraftClearPendingItem() {
  NpcTalkModule::Get().ClearChoicePendingValue();
}

// Does nothing without a message sender, and the caller isn't told. A plain craft leaves id, word
// and itemByte at zero; EquipmentChosen fills them with the chosen piece.
void CraftSend(uint16_t recordNo, uint16_t id = 0, uint16_t word = 0, uint8_t itemByte = 0) {
  if (qm_MsgSender) SendCompose(*qm_MsgSender, recordNo, id, word, itemByte);
}

}  // namespace

// A lower number is a higher rank, so the own rank must be at most OrgRank. With OrgRank 3, rank 2
// passes and rank 4 fails. Without a known rank (-1) the check passes from OrgRank 5 upward, and 0
// asks for nothing.
bool TMib_ComChooseForm2::PassesRankCheck(const ComPosRecipe& recipe) {
  const int32_t r = recipe.OrgRank;
  if (r == 0) return true;
  int32_t own = -1;
  const Tqm_Man* man = OwnMan();
  if (qm_OrgManager && qm_Role1 && man && qm_Role1->GetOwnOrgId() != 0)
    own = qm_OrgManager->GetOwnRank(qm_Role1->GetOwnOrgId(), static_cast<uint32_t>(man->Id));
  if ((own < 0 && r < 5) || (own >= 0 && own > r)) {
    CraftNote("组织位阶不够");
    return false;
  }
  return true;
}

// Runs the refusals first, then stores Recipe and RecordNo, then takes exactly one of the sending
// or asking branches. The branches rely on all earlier checks having passed.
void TMib_ComChooseForm2::CraftClick() {
  if (CraftHooks.EndOwnWork) CraftHooks.EndOwnWork();
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  const auto product = static_cast<uint16_t>(SelectedId);
  if (product == 0) return;
  // LastCraftTime is set by FinishCraft, so the pause of 1500 clock units counts from the last
  // finished craft. A click inside it is dropped without a note.
  if (static_cast<uint32_t>(qm_NowTime - CraftingState::Of(CraftingModule::Get()).LastCraftTime) < 1500) return;
  if (const Tqm_Man* own = OwnMan(); own && craft_rules::IsMerchantFigure(own->GetFigure()))
    return CraftNote("商人,不能使用此指令");
  if (CraftHooks.SpecialItemEntries && CraftHooks.SpecialItemEntries() >= 20) return CraftNote("「超过数量上限」");
  uint8_t kind = 0, group = 0;
  if (craft_rules::PracticeSkillOf(product, kind, group) && role->GetAdvancedSkillPoints(group, kind) >= 100)
    return CraftNote("技能等级已是最高级，无需再练习");
  if (product >= 49058 && product <= 49063) {
    // The slot number runs 1..6 and the needed level 0..5: product 49060 asks for slot 3 and a
    // level of at least 2. A hook that isn't set skips its check.
    const int32_t k = product - 49057;
    if (CraftHooks.BeastSlotsFull && CraftHooks.BeastSlotsFull(k)) return CraftNote("「超过数量上限」");
    if (CraftHooks.BeastLevel && CraftHooks.BeastLevel() < product - 49058) return CraftNote("蛟龙圣兽等级不足");
  }
  // This check may use up spirit items, so it comes after the refusals that cost nothing.
  if (!craft_rules::HasEnoughSpirit()) return CraftNote("(神不足)脑中一片混乱...");

  const TMib_ComPos& table = EnsureComPosTable();
  const ComPosRecipe* found = table.RecipeOfProduct(product);
  if (!found) return;  // no recipe makes it: nothing to ask the server
  // The found record belongs to the table, which FinishCraft frees. RecordNo stays in the form
  // because EquipmentChosen and TalismanAnswer send it later.
  Recipe = *found;
  RecordNo = table.IndexOfProduct(product);
  if (!PassesRankCheck(Recipe)) return;

  // ScanMode is set for the headquarters lists (openers 41037 and 99); their materials aren't
  // checked here.
  if (!ScanMode) {
    bool shortOf = false;
    for (const ComPosRecipe::Material& m : Recipe.Materials) {
      if (m.Count == 0) break;
      // The division is 0 when less than one full portion is carried: 7 of 10 gives 0 and refuses,
      // 10 of 10 gives 1. With the poison bowl open, the comparison below decides instead.
      if (role->CountItem(m.ItemId) / static_cast<int64_t>(m.Count) == 0 && OpenItem != craft_rules::kPoisonBowl)
        return CraftNote("原料不够");
      if (!role->CompareItemCount(m.ItemId, 0, m.Count)) {
        shortOf = true;
        break;
      }
    }
    if (shortOf) {
      // All three must hold: the pass is carried, the record number is one the pouch serves, and
      // the chest alone covers each material.
      const bool pouch = role->CountItem(craft_rules::kPouchPass) > 0 && craft_rules::PouchRecord(RecordNo) &&
                         craft_rules::PouchCovers(Recipe);
      if (!pouch) {
        AutoMode = 0;
        return CraftNote("原料不够");
      }
    }
  }
  for (const auto& [code, level] : {std::pair<int32_t, uint16_t>{Recipe.SeriesCode, Recipe.NeedSkillLevel},
                                    std::pair<int32_t, uint16_t>{Recipe.SecondCode, Recipe.SecondLevel}}) {
    // A first level of 0 ends the loop, so the second requirement isn't looked at either.
    if (level == 0) break;
    if (craft_rules::CheckSkill(code, level) != craft_rules::SkillCheck::Pass) return CraftNote("技能不足");
  }
  if (craft_rules::IsLoadCheckedProduct(product) && role->GetMaxLoad() <= role->GetLoad())
    return CraftNote("负重超载,无法合成");

  // The upgrades of a carried piece choose the piece first.
  if (craft_rules::InGarmentUpgrades(product)) {
    if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
    // The piece to upgrade has the id just below the product: 20534 is made from 20533.
    CollectGarmentPieces(static_cast<uint16_t>(product - 1));
    return ShowEquipmentList();
  }
  if (craft_rules::InWeaponUpgrades(product)) {
    if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
    const int r = product % 1000;
    const bool firstTen = (r >= 201 && r <= 210) || (r >= 301 && r <= 310) || (r >= 401 && r <= 410);
    // The first ten of each hundred start from another series, the rest from the piece ten ids
    // lower: 11205 looks for 11525, 11215 for 11205.
    CollectWeaponPieces(static_cast<uint16_t>(firstTen ? product + 320 : product - 10));
    return ShowEquipmentList();
  }
  if (product >= 49000 && product <= 49499) {
    if (qm_MsgSender) SendHqRequest(*qm_MsgSender, 3, RecordNo, "");
    FinishCraft();
    return CraftClearPendingItem();
  }
  // Must be set before the star branch, which reads it to skip the talisman question for practice
  // products.
  craft_rules::PracticeFlag = craft_rules::IsPracticeProduct(product) ? 1 : 0;
  if (craft_rules::IsStarRecipe(Recipe)) {
    if (craft_rules::InStarUpgrades(product)) {
      if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
      const int r = product % 1000;
      const bool firstTen = (r >= 551 && r <= 560) || (r >= 651 && r <= 660) || (r >= 751 && r <= 760);
      // The same scheme with another offset: 11555 looks for 11295, 11565 for 11555.
      CollectWeaponPieces(static_cast<uint16_t>(firstTen ? product - 260 : product - 10));
      return ShowEquipmentList();
    }
    if (role->CountItem(craft_rules::kGhostTalisman) > 0 && !craft_rules::PracticeFlag && Recipe.NoTalisman == 0) {
      AskOkCancel(0, "你身上有鬼首明符要使用它吗?", [](uint8_t yes, int32_t) {
        // The answer comes later, when the window may be gone, so the form is looked up again
        // instead of being captured.
        if (CraftingState::Of(CraftingModule::Get()).ComChooseForm2) CraftingState::Of(CraftingModule::Get()).ComChooseForm2->TalismanAnswer(yes != 0);
      });
      return CraftClearPendingItem();
    }
    // Sent without the question: the window stays for the next one.
    CraftSend(RecordNo);
    return CraftClearPendingItem();
  }
  CraftSend(RecordNo);
  FinishCraft();
  CraftClearPendingItem();
}

// Closes a finished craft: frees the table, starts the click pause and hands the window to the
// menu handler.
void TMib_ComChooseForm2::FinishCraft() {
  DeleteComPosTable();
  CraftingState::Of(CraftingModule::Get()).LastCraftTime = qm_NowTime;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddOwnedForm(this);
  }
  // release() gives up the pointer without destroying the form, whose own method is still running.
  // From here on the list and talisman callbacks find no form and do nothing.
  if (CraftingState::Of(CraftingModule::Get()).ComChooseForm2.get() == this) CraftingState::Of(CraftingModule::Get()).ComChooseForm2.release();
  if (qm_Role1 && qm_Cursor) qm_Role1->RefreshShortcut(qm_Cursor->ShortcutSlot);
}

// Either answer crafts; a yes sends the talisman request ahead of the craft request.
void TMib_ComChooseForm2::TalismanAnswer(bool yes) {
  if (yes && qm_MsgSender) SendUseGhostTalisman(*qm_MsgSender);
  CraftSend(RecordNo);
  FinishCraft();
}

namespace {

// The container number counts from 1, the Bags index from 0. Each matching slot becomes its own
// entry, so equal pieces are listed separately with their own word and byte. Without a role the
// list ends up empty.
void CraftCollectPieces(TMib_ComChooseForm2& form, int container, uint16_t itemId) {
  form.EquipmentChoices.clear();
  if (!qm_Role1) return;
  const Tqm_Role& role = *qm_Role1;
  const int used = role.UsedOf(container);
  for (int i = 0; i < used; ++i) {
    const RoleItemRec& e = role.Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(i)];
    if (e.ItemId != itemId) continue;
    form.EquipmentChoices.push_back({e.ItemId, e.Word, e.ItemByte, gamedata::ItemRecordOfId(e.ItemId).Name()});
  }
}

}  // namespace

void TMib_ComChooseForm2::CollectGarmentPieces(uint16_t itemId) { CraftCollectPieces(*this, 2, itemId); }

void TMib_ComChooseForm2::CollectWeaponPieces(uint16_t itemId) { CraftCollectPieces(*this, 1, itemId); }

// Lines are added in the order of EquipmentChoices, and both callbacks turn a row number back into
// an index of it. The vector must therefore stay unchanged while the list is shown.
void TMib_ComChooseForm2::ShowEquipmentList() {
  TDrel_Form& list = NpcTalkModule::Get().TextWindow();
  list.Close();
  list.SetBounds(280, 120, 238, 210);
  list.SetBackPicture("add005");
  list.SetTitle("选择装备", 0x0841);
  list.SetTitleTop(25);
  list.SetTextColor(0x001F);
  list.SetOnSelect([](int32_t row) {
    if (CraftingState::Of(CraftingModule::Get()).ComChooseForm2) CraftingState::Of(CraftingModule::Get()).ComChooseForm2->EquipmentChosen(row);
  });
  list.SetOnHover([](int32_t index) { RecipeRowHover(index); });
  for (const EquipmentChoice& e : EquipmentChoices) list.AddLine(e.Name);
  list.ShowMode(2);
}

void TMib_ComChooseForm2::EquipmentChosen(int32_t row) {
  // Selected rows count from 1, so row 1 is entry 0; row 0 and rows past the end are ignored.
  if (row < 1 || row > static_cast<int32_t>(EquipmentChoices.size())) return;
  const EquipmentChoice& e = EquipmentChoices[static_cast<size_t>(row - 1)];
  if (!qm_MsgSender) return;
  if (craft_rules::InStarUpgrades(static_cast<uint16_t>(SelectedId)))
    SendPieceUpgrade(*qm_MsgSender, e.ItemId, e.Word, e.Byte);
  else
    CraftSend(RecordNo, e.ItemId, e.Word, e.Byte);
}

// Hover rows count from 0, unlike the selected rows EquipmentChosen gets.
void RecipeRowHover(int32_t index) {
  TMib_ComChooseForm2* form = CraftingState::Of(CraftingModule::Get()).ComChooseForm2.get();
  if (!form || index < 0 || index >= static_cast<int32_t>(form->EquipmentChoices.size())) return;
  // The popup already describes this row, so it isn't built again.
  if (item_info_popup::Shown() && NpcTalkModule::Get().ChoiceHoverRowIs(index))
    return;
  const TMib_ComChooseForm2::EquipmentChoice& e = form->EquipmentChoices[static_cast<size_t>(index)];
  item_info_popup::Show(e.ItemId, e.Word, e.Byte, 25, 25, -1);
}
