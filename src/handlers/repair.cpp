// Code 189: an item repair between two players. The server relays each
// step to both sides; they fill the shared repair window, and every end of
// the repair (a cancel, a refusal, a lost partner) clears the two repair
// flags and closes the window.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/estate_names.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "features/skills/skills_module.h"

namespace {

struct RepairItem {
  uint16_t id, word;
  uint8_t itemByte;
};

RepairItem ReadRepairItem(const FieldReader& r, size_t at) {
  return {r.U16(at, "item id"), r.U16(at + 2, "item word"), r.U8(at + 4, "item byte")};
}

bool RepairRequester() {
  return SkillsModule::Get().HighLevelSkill && SkillsModule::Get().HighLevelSkill->RepairRequester != 0;
}

// The repair ends: both flags clear, the window closes.
void EndRepair() {
  if (SkillsModule::Get().HighLevelSkill) SkillsModule::Get().HighLevelSkill->ClearRepairFlags();
  CloseHighLevelSkillRepair();
}

// The other side cancelled.
void RepairCancelled() {
  AddNote("对方已取消要修复", 0);
  EndRepair();
}

void PlaceRepairItem(TDrel_Grid* grid, const RepairItem& item) {
  TPelk_HighLevelSkillRepair::PlaceItem(grid, item.id, item.word, item.itemByte);
}

void TakeRepairItem(TDrel_Grid* grid, const RepairItem& item) {
  TPelk_HighLevelSkillRepair::TakeItem(grid, item.id, item.word, item.itemByte);
}

}  // namespace

// 189/11: a repair is asked for (requester id, a second value not used).
void OnRepairRequest(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "repair request (189/11)");
  const int32_t requester = r.NonNegativeI32(0, "requester id");
  r.NonNegativeI32(4, "second value");
  if (requester != OwnManOrRoleId()) AddNote(EstatePlayerName(requester) + "要修复你的物品", 0);
  EnsureManagedForm(SkillsModule::Get().HighLevelSkillRepair).ShowModal(RepairRequester());
}

// 189/12: the item to repair (id, word, byte, ok); ok other than 1 cancels.
// The item's crafting recipe is copied from the recipe table (none: zero).
void OnRepairItemOffered(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "repair item (189/12)");
  const RepairItem item = ReadRepairItem(r, 0);
  if (r.U8(5, "ok") != 1) return RepairCancelled();
  if (!SkillsModule::Get().HighLevelSkillRepair) return;
  PlaceRepairItem(SkillsModule::Get().HighLevelSkillRepair->ItemGrid, item);
  const uint16_t recipe = TPelk_HighLevelSkillRepair::RecipeNumberOf(item.id);
  SkillsModule::Get().HighLevelSkillRepair->RepairRecipe =
      recipe != 0 ? EnsureComPosTable().Record(recipe) : ComPosRecipe{};
}

// 189/13: a needed repair item is placed; ok other than 1 cancels.
void OnRepairNeedItem(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "repair need item (189/13)");
  const RepairItem item = ReadRepairItem(r, 0);
  if (r.U8(5, "ok") != 1) return RepairCancelled();
  if (SkillsModule::Get().HighLevelSkillRepair)
    PlaceRepairItem(SkillsModule::Get().HighLevelSkillRepair->NeedGrid, item);
}

// 189/14: a needed repair item is taken back.
void OnRepairNeedItemRemoved(HandlerContext&, const std::string& rest) {
  const RepairItem item = ReadRepairItem(FieldReader(rest, "repair need item removed (189/14)"), 0);
  if (SkillsModule::Get().HighLevelSkillRepair)
    TakeRepairItem(SkillsModule::Get().HighLevelSkillRepair->NeedGrid, item);
}

// 189/15: a given item is placed (operation 1) or taken back (2); ok other
// than 1 cancels.
void OnRepairGivenItem(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "repair given item (189/15)");
  const uint8_t operation = r.U8(0, "operation");
  const RepairItem item = ReadRepairItem(r, 1);
  if (r.U8(6, "ok") != 1) return RepairCancelled();
  if (!SkillsModule::Get().HighLevelSkillRepair) return;
  if (operation == 1) PlaceRepairItem(SkillsModule::Get().HighLevelSkillRepair->GivenGrid, item);
  if (operation == 2) TakeRepairItem(SkillsModule::Get().HighLevelSkillRepair->GivenGrid, item);
}

// 189/16: the fee offered.
void OnRepairFee(HandlerContext&, const std::string& rest) {
  const int32_t fee = FieldReader(rest, "repair fee (189/16)").NonNegativeI32(0, "fee");
  if (SkillsModule::Get().HighLevelSkillRepair && SkillsModule::Get().HighLevelSkillRepair->FeeBox)
    SkillsModule::Get().HighLevelSkillRepair->FeeBox->SetText(std::to_string(fee));
}

// 189/17: the repair's state for a player (1 agreed, 2 refused or
// cancelled, 3 the partner is gone).
void OnRepairState(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "repair state (189/17)");
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t state = r.U8(4, "state");
  const bool requester = RepairRequester();
  const bool own = id == OwnManOrRoleId();
  switch (state) {
    case 1:
      if (requester) {
        AddNote("对方已同意要你修复", 0);
      } else {
        AddNote("对方已同意要修复", 0);
        if (SkillsModule::Get().HighLevelSkill) SkillsModule::Get().HighLevelSkill->ClearRepairFlags();
      }
      break;
    case 2:
      if (!requester) return RepairCancelled();
      if (!own) AddNote("对方已拒绝要你修复", 0);
      EndRepair();
      break;
    case 3:
      if (!own) AddNote("对方断线 停止修复", 0);
      EndRepair();
      break;
    default: break;
  }
}
