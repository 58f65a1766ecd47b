// The choice lists the advanced skills open in the shared window: the
// resources a prospecting tool may look for, and the crafted pieces a
// restoring tool may take apart; and the bag counters of the book binding.
#include <algorithm>
#include <string>

#include "features/crafting/crafting_module.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_module.h"
#include "gamedata/compos_table.h"
#include "gamedata/item_table.h"
#include "protocol/requests/skillobj.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// Builds two choice lists in the one shared text window and turns the picked row into a request to
// the server. The prospecting list offers as many resources as the skill's grade allows, and its
// handler works the resource out again from the tool ids kept in the command panel. The restoring
// list is collected from the bag into RestoreList first, and a pick is looked up there by row. The
// id tables at the middle serve both ends of prospecting, so the list and the request must agree
// on a series' base.
constexpr int kProspectResources = 30;

// "请选择欲探勘的资源": resource `row` of the pending tool's series.
void ProspectResourceSelect(TDrel_Form& f, int32_t row) {
  if (!f.HasRow(row) || !qm_CommandForm || !qm_MsgSender) return;
  const Tqm_CommandForm& c = *qm_CommandForm;
  const uint16_t base = TPelk_HighLevelSkill::ProspectBaseOfTool(c.UseItemId);
  // A tool that belongs to no resource series is answered with an all-zero request instead of
  // silence.
  if (base == 0) return SendProspectResource(*qm_MsgSender, 0, 0, 0, 0);
  // Rows count from 1 here, matching the list, which is filled with base + 1 upwards: row 4 of
  // series 59033 asks for 59037.
  SendProspectResource(*qm_MsgSender, c.UseItemId, c.UseItemWord, c.UseItemByte, static_cast<uint16_t>(base + row));
}

// "请选择要还原的物品": the restore list's entry `row`.
void RestoreItemSelect(TDrel_Form&, int32_t row) {
  // The pick yields nothing when the row has no entry, and then no request goes out.
  const std::optional<TPelk_HighLevelSkill::RestoreEntry> e = SkillsModule::Get().PickRestoreRow(row);
  if (!e) return;
  if (qm_MsgSender) SendRestoreItem(*qm_MsgSender, e->ItemId, e->Word, e->ItemByte, e->RecipeIndex);
}

std::string ChoicesItemName(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string();
}

// The shared window as the two choice lists set it up.
TDrel_Form& ChoicesWindow(const char* title) {
  // The window is shared with the talk module, so it is closed before the look and the handler of
  // a new list are set.
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.Close();
  form.SetBounds(280, 140, 295, 326);
  form.SetBackPicture("cwugon2");
  form.SetTitle(title);
  form.SetTextColor(0x001F);
  return form;
}

}  // namespace

// Groups 1 to 3 lie 33 ids apart, so kind 1 with group 2 gives 59300 + 33 = 59333. Any other group
// or kind gives 0, meaning no series; fish ignore the group.
uint16_t TPelk_HighLevelSkill::ProspectResourceBase(uint8_t kind, uint8_t group) {
  const auto series = [group](uint16_t first) -> uint16_t {
    return group >= 1 && group <= 3 ? static_cast<uint16_t>(first + 33 * (group - 1)) : 0;
  };
  switch (kind) {
    case 6: return series(59000);   // stones
    case 1: return series(59300);   // woods
    case 9: return series(59600);   // seeds
    case 10: return 59500;          // fish (one series)
    default: return 0;
  }
}

// Must give the same bases as ProspectResourceBase, because the list is filled from that one and
// the request is built from this one. A tool is placed by its distance from the start of its
// block: 45262 is 6 past 45256, hence 59333.
uint16_t TPelk_HighLevelSkill::ProspectBaseOfTool(uint16_t toolId) {
  int offset = -1;
  // The starts run from high to low so that the first match is the nearest one below the tool;
  // ascending order would measure every tool from 45201.
  for (int start : {45308, 45256, 45201})
    if (toolId >= start) {
      offset = toolId - start;
      break;
    }
  switch (offset) {
    case 0: return 59000;
    case 1: return 59033;
    case 2: return 59066;
    case 5: return 59300;
    case 6: return 59333;
    case 7: return 59366;
    case 9: return 59500;
    case 20: return 59600;
    case 21: return 59633;
    case 22: return 59666;
    default: return 0;
  }
}

void TPelk_HighLevelSkill::ChooseProspectResource(uint8_t kind, uint8_t group) {
  // The grade doubles as the number of rows, capped at 30; grade 0 covers both a missing skill and
  // one without points.
  const int grade = std::min(SkillGrade(group, kind), kProspectResources);
  if (grade == 0) return AddNote("此进阶技能等级不足 无法探勘", 0);
  TDrel_Form& form = ChoicesWindow("请选择欲探勘的资源");
  form.SetTitleColor(0x0575);
  form.SetBigTitle(true);
  form.SetTitleTop(22);
  TDrel_Form* window = &form;
  form.SetOnSelect([window](int32_t row) { ProspectResourceSelect(*window, row); });
  const uint16_t base = ProspectResourceBase(kind, group);
  if (base != 0)
    for (int r = 1; r <= grade; ++r) form.AddLine(ChoicesItemName(static_cast<uint16_t>(base + r)));
  form.ShowMode(TDrel_Form::kChoiceList);
  form.SetRowHeight(20);
}

void TPelk_HighLevelSkill::ChooseRestoreItem(uint16_t toolId, uint16_t toolWord, uint8_t toolByte) {
  const TMib_ComPos& recipes = CraftingModule::Get().RecipeTable();
  // Emptied before any check, so entries of an earlier tool cannot be picked when this one finds
  // nothing.
  RestoreList.clear();
  if (qm_CommandForm) {
    qm_CommandForm->UseItemId = toolId;
    qm_CommandForm->UseItemWord = toolWord;
    qm_CommandForm->UseItemByte = toolByte;
  }
  uint8_t series = 0;
  if (toolId == 45227 || toolId == 45282 || toolId == 45334) series = 1;
  else if (toolId == 45228 || toolId == 45283 || toolId == 45335) series = 2;
  else if (toolId == 45229 || toolId == 45284 || toolId == 45336) series = 3;
  const Tqm_Role* role = qm_Role1;
  if (series != 0 && role) {
    // The last three digits of an item id carry the series and the rest its class: 11512 is class
    // 11, number 512, and so fits series 1.
    const int low = 400 + 100 * series + 1, high = low + 29;  // 501..530, 601..630, 701..730
    // Weapons with smithing (kind 7), garments with weaving (kind 3).
    const auto scan = [&](int container, uint8_t skillKind, auto classFits) {
      const int used = std::min(role->UsedOf(container), static_cast<int>(Tqm_Role::kContainerSlots));
      for (int slot = 0; slot < used; ++slot) {
        const RoleItemRec& s = role->Slot(container, slot);
        const int number = s.ItemId % 1000;
        if (s.ItemId == 0 || !classFits(s.ItemId / 1000) || number < low || number > high) continue;
        const uint16_t recipe = recipes.IndexOfProduct(s.ItemId);
        if (recipe == 0) continue;  // nothing made it: nothing to restore it by
        const uint16_t need = recipes.Record(recipe).NeedSkillLevel;
        for (const AdvancedSkillRec& skill : role->FAdvancedSkills) {
          if (skill.Kind != skillKind || skill.Group != series || skill.Points < need) continue;
          // Leaves this scan once the list holds kMaxRestoreIndex + 1 entries, which keeps the
          // highest index at kMaxRestoreIndex.
          if (RestoreList.size() > static_cast<size_t>(kMaxRestoreIndex)) return;
          RestoreList.push_back({s.ItemId, s.Word, s.ItemByte, recipe, ChoicesItemName(s.ItemId)});
        }
      }
    };
    scan(1, 7, [](int c) { return (c >= 11 && c <= 15) || c == 18; });
    scan(2, 3, [](int c) { return c == 20 || c == 22 || c == 25 || c == 26 || c == 27; });
  }
  if (RestoreList.empty()) return AddNote("根据你的等级目前无适合物品可还原", 0);
  TDrel_Form& form = ChoicesWindow("请选择要还原的物品");
  form.SetTitleColor(0x0841);
  form.SetTitleTop(42);
  TDrel_Form* window = &form;
  form.SetOnSelect([window](int32_t row) { RestoreItemSelect(*window, row); });
  for (const RestoreEntry& e : RestoreList) {
    if (e.ItemId == 0) break;
    form.AddLine(e.Name);
  }
  form.ShowMode(TDrel_Form::kChoiceList);
  form.SetRowHeight(20);
}

