// Crafting the selected recipe repeatedly: the count the carried materials
// suffice for, one question, then one request per repetition; the end of
// the work cursor's timed state calls the next repetition while the mode is
// on, and any failed check ends it.
#include <algorithm>
#include <string>

#include "features/crafting/crafting_state.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_listboxes.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/group.h"
#include "protocol/requests/trade.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

void AutoNote(const char* text) { AddNote(text, 0); }

// Sends the first repetition at once; RunAutoCraftRepeat handles the later ones and needs AutoMode
// set. The address check after the step keeps the mode and the modal state from being written to a
// window the crafting state no longer holds.
void AutoStart(TMib_ComChooseForm2& form) {
  form.AutoCraftStep();
  // The step may have closed nothing; the window stays and turns modal.
  if (CraftingState::Of(CraftingModule::Get()).ComChooseForm2.get() != &form) return;
  form.AutoMode = 1;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, &form);
}

}  // namespace

// Sends nothing itself: it checks the selected product, works out how many crafts the materials
// allow and asks the player. The reply goes to AutoCraftAnswer, and AutoCraftStep tests spirit,
// load, materials and skills again before it sends.
void TMib_ComChooseForm2::AutoCraftClick() {
  const auto product = static_cast<uint16_t>(SelectedId);
  if (craft_rules::InGarmentUpgrades(product) || craft_rules::InWeaponUpgrades(product) ||
      craft_rules::InStarUpgrades(product))
    return AutoNote("此装备无法自动合成");
  if (CraftHooks.EndOwnWork) CraftHooks.EndOwnWork();
  if (product == 0) return;
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  if (!craft_rules::HasEnoughSpirit()) return AutoNote("(神不足)脑中一片混乱...");
  if (const Tqm_Man* own = OwnMan(); own && craft_rules::IsMerchantFigure(own->GetFigure()))
    return AutoNote("商人,不能使用此指令");
  const TMib_ComPos& table = EnsureComPosTable();
  const ComPosRecipe* found = table.RecipeOfProduct(product);
  if (!found) return;
  Recipe = *found;
  RecordNo = table.IndexOfProduct(product);
  const bool pouchAllowed = role->CountItem(craft_rules::kPouchPass) > 0;

  // n is the smallest whole number of crafts over the materials. With 7 carried of one that needs
  // 2 and 9 of one that needs 4, the quotients are 3 and 2, so n ends as 2. A scan list skips
  // this, and its question names no count.
  int64_t n = 0;
  if (!ScanMode) {
    bool first = true;
    for (const ComPosRecipe::Material& m : Recipe.Materials) {
      // A zero count ends the material list, and stopping here also keeps the division below from
      // dividing by zero.
      if (m.Count == 0) break;
      int64_t available = role->CountItem(m.ItemId);
      const int32_t pouch = craft_rules::PouchCount(m.ItemId);
      // PouchCount gives -1 when the pouch lacks the item, so only a positive count is added;
      // adding -1 would lower the bag's count by one.
      if (pouchAllowed && craft_rules::PouchRecord(RecordNo) && pouch > 0) available += pouch;
      const int64_t times = available / static_cast<int64_t>(m.Count);
      if (times == 0) return AutoNote("原料不够");
      // The first quotient replaces the starting 0, because std::min against that 0 would keep n
      // at 0.
      n = first ? times : std::min(n, times);
      first = false;
    }
  }
  for (const auto& [code, level] : {std::pair<int32_t, uint16_t>{Recipe.SeriesCode, Recipe.NeedSkillLevel},
                                    std::pair<int32_t, uint16_t>{Recipe.SecondCode, Recipe.SecondLevel}}) {
    if (level == 0) break;
    const craft_rules::SkillCheck check = craft_rules::CheckSkill(code, level);
    if (check == craft_rules::SkillCheck::MartialShort) AutoMode = 0;
    if (check != craft_rules::SkillCheck::Pass) return AutoNote("技能不足");
  }
  if (craft_rules::IsLoadCheckedProduct(product) && role->GetMaxLoad() <= role->GetLoad())
    return AutoNote("负重超载,无法合成");

  craft_rules::PracticeFlag = craft_rules::IsPracticeProduct(product) ? 1 : 0;
  // ItemIndex counts within the page, so row 3 of page 2 is entry 2 * 14 + 3 = 31 of the whole
  // list.
  const int32_t row = Page * kPageSize + RecipeList->ItemIndex;
  const std::string name =
      row >= 0 && row < RowCount() ? RecipeList->Items[static_cast<size_t>(row)] : std::string();
  std::string question;
  if (ScanMode) question = "你是否要系统自动帮你逐一合成？";
  else if (craft_rules::PracticeFlag)
    question = "目前身上有" + std::to_string(n) + "份原料可以练习「" + name + "」，你是否要自动逐一练习？";
  else
    question = "目前身上有" + std::to_string(n) + "份原料可以合成「" + name + "」，你是否要系统自动帮你逐一合成？";
  // The answer comes through a callback, so the lambda captures no window pointer and looks the
  // window up again; a reply after the window has gone does nothing.
  AskOkCancel(0, question, [](uint8_t yes, int32_t) {
    if (CraftingState::Of(CraftingModule::Get()).ComChooseForm2) CraftingState::Of(CraftingModule::Get()).ComChooseForm2->AutoCraftAnswer(yes != 0);
  });
}

void TMib_ComChooseForm2::AutoCraftAnswer(bool yes) {
  if (!yes) return;
  if (craft_rules::IsStarRecipe(Recipe) && qm_Role1 && qm_Role1->CompareItemCount(craft_rules::kGhostTalisman, 0, 1) &&
      !craft_rules::PracticeFlag) {
    AskOkCancel(0, "你身上有鬼首明符要使用它吗?", [](uint8_t answer, int32_t) {
      if (CraftingState::Of(CraftingModule::Get()).ComChooseForm2) CraftingState::Of(CraftingModule::Get()).ComChooseForm2->AutoTalismanAnswer(answer != 0);
    });
    return;
  }
  AutoStart(*this);
}

// Either answer starts the run; only yes sets UseTalisman, which AutoCraftStep reads.
void TMib_ComChooseForm2::AutoTalismanAnswer(bool yes) {
  if (yes) UseTalisman = 1;
  AutoStart(*this);
}

// Works from the role's present state, since spirit, load and materials can differ from what
// AutoCraftClick saw, and then sends one craft.
void TMib_ComChooseForm2::AutoCraftStep() {
  const auto stop = [this](const char* text) {
    if (text) AutoNote(text);
    AutoMode = 0;
  };
  if (CraftHooks.EndOwnWork) CraftHooks.EndOwnWork();
  const auto product = static_cast<uint16_t>(SelectedId);
  if (product == 0) return;
  Tqm_Role* role = qm_Role1;
  if (!role) return stop(nullptr);
  if (CraftHooks.SpecialItemEntries && CraftHooks.SpecialItemEntries() >= 20) return stop("「超过数量上限」");
  uint8_t kind = 0, group = 0;
  int32_t entry = -1;
  if (craft_rules::PracticeSkillOf(product, kind, group)) {
    const bool full = role->GetAdvancedSkillPoints(group, kind) >= 100;
    const uint8_t found = role->FindAdvancedSkill(group, kind);
    // 255 means the skill was not found; as -1 it keeps the work kind at the end of the step from
    // being set.
    entry = found == 255 ? -1 : found;
    role->WorkKind = 0;
    if (full) return stop("技能等级已是最高级，无需再练习");
    craft_rules::PracticeFlag = 1;
  } else {
    craft_rules::PracticeFlag = 0;
  }
  if (!craft_rules::HasEnoughSpirit()) return stop("(神不足)脑中一片混乱...");
  if (craft_rules::IsLoadCheckedProduct(product) && role->GetMaxLoad() <= role->GetLoad())
    return stop("负重超载,无法合成");
  const TMib_ComPos& table = EnsureComPosTable();
  const ComPosRecipe* found = table.RecipeOfProduct(product);
  if (!found) return stop(nullptr);
  Recipe = *found;
  RecordNo = table.IndexOfProduct(product);
  if (!PassesRankCheck(Recipe)) return stop(nullptr);
  if (!ScanMode) {
    bool shortOf = false;
    for (const ComPosRecipe::Material& m : Recipe.Materials) {
      if (m.Count == 0) break;
      if (!role->CompareItemCount(m.ItemId, 0, m.Count)) shortOf = true;
    }
    // A shortage in the bag is forgiven only when the pass is carried, the record allows the pouch
    // and the pouch covers the recipe; all three are needed.
    if (shortOf && !(role->CountItem(craft_rules::kPouchPass) > 0 && craft_rules::PouchRecord(RecordNo) &&
                     craft_rules::PouchCovers(Recipe)))
      return stop("原料不够");
  }
  for (const auto& [code, level] : {std::pair<int32_t, uint16_t>{Recipe.SeriesCode, Recipe.NeedSkillLevel},
                                    std::pair<int32_t, uint16_t>{Recipe.SecondCode, Recipe.SecondLevel}}) {
    if (level == 0) break;
    const craft_rules::SkillCheck check = craft_rules::CheckSkill(code, level);
    if (check == craft_rules::SkillCheck::MartialShort) return stop(nullptr);
    if (check == craft_rules::SkillCheck::AttributeShort) return stop("技能不足");
  }
  if (qm_MsgSender) {
    if (product >= 49000 && product <= 49499) {
      SendHqRequest(*qm_MsgSender, 3, RecordNo, "");
    } else {
      // The talisman request goes out ahead of the compose request, and the bag is checked at each
      // step because the last talisman may be gone by then.
      if (UseTalisman && role->CompareItemCount(craft_rules::kGhostTalisman, 0, 1))
        SendUseGhostTalisman(*qm_MsgSender);
      SendCompose(*qm_MsgSender, RecordNo, 0, 0, 0);
    }
  }
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(2, 48, CursorFile);
  // Skill entry 3 gives work kind 103; a practice skill the role does not have yet leaves the 0
  // set above.
  if (craft_rules::PracticeFlag && entry >= 0) role->WorkKind = static_cast<uint8_t>(100 + entry);
}

void RunAutoCraftRepeat() {
  TMib_ComChooseForm2* form = CraftingState::Of(CraftingModule::Get()).ComChooseForm2.get();
  if (!form || !form->AutoMode) return;
  form->AutoCraftStep();
}
