// The work tools, seeds, fishing rods, compose tools and crafting tools of
// the inventory's use, and the life-skill tools by tool kind (field,
// prospecting, recipe, category, target and restore tools). The busy marks
// change the low seven bits of a slot's state and keep bit 7.
#include <initializer_list>
#include <string>

#include "features/crafting/crafting_module.h"
#include "features/items/itemuse.h"
#include "features/items/itemuse_ids.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/skill.h"
#include "ui/qm_commandform.h"
#include "world/qm_role.h"
#include "world/qm_role_levels.h"

namespace {

using ItemUse::Click;
using ItemUse::Refuse;
using ItemUse::ToolFamily;

bool ToolUseIdAmong(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

void KeepCraftTool(const Click& c) {
  Tqm_Role& role = *qm_Role1;
  role.FComposeItem = c.Id;
  role.FComposeWord = c.Word;
  role.FComposeByte = c.Byte;
}

// The recipe window (made on first use), refilled for `recipe` and brought
// to the front; window 1 is the equipment category window of `recipe` (the
// garment needle 45020 shows the list of 45006).
void OpenCraftWindow(int window, uint16_t recipe) {
  if (window == 1) return CraftingModule::Get().OpenCraftCategoryWindow(recipe);
  CraftingModule::Get().OpenRecipeChoice(recipe);
}

void BusyForWork(const Click& c) {
  if (uint8_t* state = ItemUse::SlotState(3, c.Slot)) ItemUse::MarkBusy(*state);
}

// A work tool, rod or seed enters work mode: the next map click chooses
// where to work.
void StartWorkWith(const Click& c) {
  BusyForWork(c);
  qm_Role1->BeginWork(c.Id, c.Word, c.Byte);
  ItemUse::Close(c);
}

// The crafting tools that open a choice window at once; the slot is free
// afterwards (its whole state byte 0, bit 7 included).
void CraftingTool(const Click& c, int window, uint16_t recipe, bool sendTool) {
  BusyForWork(c);
  KeepCraftTool(c);
  OpenCraftWindow(window, recipe);
  ItemUse::Close(c);
  if (sendTool && qm_MsgSender) SendUseTool(*qm_MsgSender, c.Id, c.Word, c.Byte);
  if (uint8_t* state = ItemUse::SlotState(3, c.Slot)) *state = 0;
}

const char* FieldToolCursor(uint16_t id) {
  if (id == 45204 || id == 45259 || id == 45311) return "cursor\\cur08_03.ani";
  if (id == 45211 || id == 45266 || id == 45318) return "cursor\\cur14_03.ani";
  return "cursor\\cur01_03.ani";
}

}  // namespace

namespace ItemUse {

void ArmToolPick(const Click& c) {
  KeepPending(c);
  if (qm_Cursor) qm_Cursor->ChangeCursor(6);
  if ((c.Id == 45416 || c.Id == 45436) && qm_CommandForm) qm_CommandForm->SpecialPickTool = 1;
  if (qm_Cursor)
    qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
      SkillsModule::Get().PickToolTarget();
    });
}

void WorkStartFamily(Click& c) {
  const uint16_t id = c.Id;
  Tqm_Role& role = *qm_Role1;
  switch (ToolFamilyOf(id)) {
    case ToolFamily::Seed: {
      // Three ranges of 30 seeds for the groups 1..3 of the planting skill
      // (kind 9); a seed needs the grade of its place in its range.
      const uint8_t group = id <= 59630 ? 1 : id <= 59663 ? 2 : 3;
      const int grade = id - (group == 1 ? 59600 : group == 2 ? 59633 : 59666);
      if (InGroup()) return Refuse("组队中 不能工作");
      if (!TPelk_HighLevelSkill::GetSkillGrade(grade, 9, group)) return Refuse("此进阶技能等级不足 无法种植");
      SkillsModule::Get().SetItemWork(2);
      c.Started = true;
      // A seed no longer in the bag plants nothing.
      if (c.Slot < 0) return;
      if (uint8_t* state = SlotState(4, c.Slot)) MarkInUse(*state);
      role.BeginWork(id, c.Word, c.Byte);
      Close(c);
      return;
    }
    case ToolFamily::Work: {
      const uint16_t map = OwnMap();
      if (map == 9122 && !ToolUseIdAmong(id, {45403, 45423, 45007, 45021, 45034, 45038})) return;
      if (map == 9123 && !ToolUseIdAmong(id, {45401, 45421, 45010, 45023, 45035, 45039})) return;
      return StartWorkWith(c);
    }
    case ToolFamily::Fishing: {
      const uint8_t level = id == 45002 ? FishingLevel(role) : ThirdTierLevel(role, 9);
      if (level < (id == 45002 ? 31 : 1)) return Refuse("捕鱼技能等级不足");
      return StartWorkWith(c);
    }
    case ToolFamily::Compose:
      BusyForWork(c);
      if (qm_MsgSender) SendUseTool(*qm_MsgSender, id, c.Word, c.Byte);
      role.BeginCompose(id, c.Word, c.Byte);
      return Close(c);
    case ToolFamily::Choose2: return CraftingTool(c, 2, id, true);
    default: break;
  }
  if (id == 40145 || id == 45017) return CraftingTool(c, 2, id, false);
  if (id == 45031) {
    if (BasicPoisonLevel(role) < 60) return Refuse("基毒等级未达六十级，不能使用蛊毒钵");
    return CraftingTool(c, 2, 45031, false);
  }
  if (id == 58098) {
    const uint16_t school = role.GetOwnSchool();
    if (!(school == 19 || school == 0 || school >= 100)) {
      Refuse("必须是第19门派的弟子才能使用");
      Close(c);
      if (uint8_t* state = SlotState(3, c.Slot)) *state = 0;
      return;
    }
    return CraftingTool(c, 2, 58098, false);
  }
  if (id == 45006 || id == 45020) return CraftingTool(c, 1, 45006, true);
}

void LifeToolFamily(Click& c) {
  const uint16_t id = c.Id;
  Tqm_Role& role = *qm_Role1;
  switch (ToolFamilyOf(id)) {
    case ToolFamily::CursorTool:
      role.FWorkToolId = id;
      role.FWorkToolWord = c.Word;
      role.FWorkToolByte = c.Byte;
      Tqm_Cursor::LoadNumbered(63, FieldToolCursor(id));
      if (qm_Cursor) {
        qm_Cursor->ChangeCursor(63);
        qm_Cursor->PickMode = 1;
      }
      return Close(c);
    case ToolFamily::Prospect: {
      if (role.FCarriageId != 0) return Refuse("在渡轮上无法探勘");
      ItemUse::KeepPending(c);
      // The table's first value is the skill's kind (1 woods, 6 stones, 9
      // seeds, 10 fish), the second its series.
      uint8_t skillKind = 0, series = 0;
      if (ProspectSkillOf(id, skillKind, series)) SkillsModule::Get().ChooseProspectResource(skillKind, series);
      return Close(c);
    }
    case ToolFamily::AdvancedChoose: return CraftingTool(c, 2, id, true);
    case ToolFamily::Choose1: return CraftingTool(c, 1, id, true);
    case ToolFamily::PickTool:
      ArmToolPick(c);
      Close(c);
      return ByKind(c);
    case ToolFamily::Restore:
      SkillsModule::Get().ChooseRestoreItem(id, c.Word, c.Byte);
      Close(c);
      return ByKind(c);
    default: return;
  }
}

}  // namespace ItemUse
