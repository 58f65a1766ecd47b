// Code 189: the own role's advanced skills and life-skill levels, their
// practice, restoring items, the hired servant and the crafting run's steps.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/widgets/qm_cursor.h"
#include "handlers/estate_names.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"
#include "features/skills/skills_module.h"

namespace {

// The own essence below which advanced practice stops.
constexpr uint16_t kPracticeEssenceFloor = 40;

// The money a servant's crafting step needs, by grade (1..4) and servant
// kind (1, 2); 0 where there is no threshold.
uint32_t ServantCraftThreshold(uint8_t grade, uint8_t servantKind) {
  static constexpr uint32_t kThresholds[4][2] = {{220, 340}, {220, 370}, {320, 420}, {320, 470}};
  if (grade < 1 || grade > 4 || servantKind < 1 || servantKind > 2) return 0;
  return kThresholds[grade - 1][servantKind - 1];
}

// Ends the crafting run: the window's work-start time (when it is open), the
// plain cursor.
void StopCraftRun() {
  if (SkillsModule::Get().GoldStoveForm) {
    SkillsModule::Get().GoldStoveForm->StopRun();
    return;
  }
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(0);
    qm_Cursor->SetCustomActive(false);
  }
}

}  // namespace

// 189/4: advanced-skill records of 8 bytes (group, kind, points,
// experience) to the end, from the first record on; at most 16.
void OnAdvancedSkillRecords(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "advanced skills (189/4)");
  for (size_t i = 0; r.Remaining() > 0; ++i) {
    if (i >= Tqm_Role::kAdvancedSkillCount) r.BadValue(r.Position(), static_cast<int64_t>(i + 1), "record count");
    AdvancedSkillRec record;
    record.Group = r.NextU8("group");
    record.Kind = r.NextU8("kind");
    record.Points = r.NextU16("points");
    record.Exp = r.NextU32("experience");
    if (!qm_Role1) continue;
    AdvancedSkillRec& a = qm_Role1->FAdvancedSkills[i];
    a.Group = record.Group;
    a.Kind = record.Kind;
    a.Points = record.Points;
    a.Exp = record.Exp;
  }
}

// 189/6 and 189/19: a gathering step's and a compose or practice step's
// result, told and stored by the advanced-skill object.
// 189/6: item id, count, group, kind, points, experience.
void OnLifeSkillWorkResult(HandlerContext&, const std::string& rest) {
  if (!SkillsModule::Get().HighLevelSkill) return;
  const FieldReader r(rest, "work result (189/6)");
  const uint16_t item = r.U16(0, "item id");
  const uint8_t count = r.U8(2, "count");
  const uint8_t group = r.U8(3, "group");
  const uint8_t kind = r.U8(4, "kind");
  const uint8_t points = r.U8(5, "points");
  const uint32_t experience = r.U32(6, "experience");
  SkillsModule::Get().HighLevelSkill->OnWorkResult(item, count, group, kind, points, experience);
}

// 189/19: item id, item word, count, then group, kind, points, experience;
// a result of fewer than six bytes ends with the items.
void OnSkillPracticeResult(HandlerContext&, const std::string& rest) {
  if (!SkillsModule::Get().HighLevelSkill) return;
  FieldReader r(rest, "compose result (189/19)");
  const uint16_t item = r.NextU16("item id");
  const uint16_t word = r.NextU16("item word");
  const uint8_t count = r.NextU8("count");
  SkillsModule::Get().HighLevelSkill->OnComposedItems(item, word, count);
  if (rest.size() < 6) return;
  const uint8_t group = r.NextU8("group");
  const uint8_t kind = r.NextU8("kind");
  const uint8_t points = r.NextU8("points");
  const uint32_t experience = r.NextU32("experience");
  SkillsModule::Get().HighLevelSkill->OnComposeSkill(count, group, kind, points, experience);
}

// 189/7: an advanced skill (group, kind) was deleted.
void OnAdvancedSkillDeleted(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "advanced skill deleted (189/7)");
  const uint8_t group = r.U8(0, "group");
  const uint8_t kind = r.U8(1, "kind");
  if (qm_Role1) qm_Role1->RemoveAdvancedSkill(group, kind);
}

// 189/8: practice progress: group, kind, points, experience, essence.
void OnAdvancedSkillPractice(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "advanced practice (189/8)");
  const uint8_t group = r.U8(0, "group");
  const uint8_t kind = r.U8(1, "kind");
  const uint8_t points = r.U8(2, "points");
  const uint32_t exp = r.U32(3, "experience");
  const uint16_t essence = r.U16(7, "essence");
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  for (AdvancedSkillRec& a : role.FAdvancedSkills)
    if (a.Kind == kind && a.Group == group) {
      a.Exp = exp;
      a.Points = points;
      break;
    }
  role.SetAttribute(22, essence);
  if (role.FEssence < kPracticeEssenceFloor) {
    if (SkillsModule::Get().HighLevelSkill) SkillsModule::Get().HighLevelSkill->PracticeAt = 0;
    AddNote("精不足 无法修炼", 0);
  }
  if (qm_Cursor && qm_Cursor->CurrentCursor != 0) AddNote("进阶技能 修练中...", 0);
}

// 189/10: the restore result (1 success), then the items given back (5-byte
// records). Either way the selected item leaves the bag.
void OnRestoreResult(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "restore result (189/10)");
  const uint8_t result = r.NextU8("result");
  AddNote(result == 1 ? "还原成功" : "还原失败", 0);
  if (SkillsModule::Get().HighLevelSkill) {
    const TPelk_HighLevelSkill& skill = *SkillsModule::Get().HighLevelSkill;
    const int32_t index = skill.RestoreChoice;
    if (index < 0 || index > TPelk_HighLevelSkill::kMaxRestoreIndex)
      throw TFieldError("restore result (189/10): restore index " + std::to_string(index) + " out of range");
    const TPelk_HighLevelSkill::RestoreEntry entry =
        static_cast<size_t>(index) < skill.RestoreList.size() ? skill.RestoreList[static_cast<size_t>(index)]
                                                              : TPelk_HighLevelSkill::RestoreEntry{};
    if (qm_Role1 && entry.ItemId != 0 && !qm_Role1->RemoveItem(entry.ItemId, entry.Word, entry.ItemByte, 0))
      qm_Role1->RemoveItem(entry.ItemId, entry.Word, entry.ItemByte, 20);
  }
  while (r.Remaining() > 0) {
    const uint16_t item = r.NextU16("item id");
    const uint16_t word = r.NextU16("item word");
    const uint8_t itemByte = r.NextU8("item byte");
    if (qm_Role1) qm_Role1->AddItem(item, word, itemByte, 0);
  }
}

// 189/34: the hired servant: kind, level (a word that must fit a byte),
// value (not negative).
void OnServantState(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "servant (189/34)");
  const uint8_t kind = r.U8(0, "servant kind");
  if (qm_Role1) qm_Role1->ServantKind = kind;
  const uint16_t level = r.U16(1, "servant level");
  if (level > 255) r.BadValue(1, level, "servant level");
  if (qm_Role1) qm_Role1->ServantLevel = static_cast<uint8_t>(level);
  const int32_t value = r.NonNegativeI32(3, "servant value");
  if (qm_Role1) qm_Role1->ServantValue = value;
}

// 189/35: the crafting step starts again now.
void RestartCraftTimer(HandlerContext&, const std::string&) {
  if (SkillsModule::Get().GoldStoveForm) SkillsModule::Get().GoldStoveForm->WorkStartTime = qm_NowTime;
}

// 189/36: a crafting step's product (id, word, byte, count). A servant's
// step stops the run when the money falls below the grade's threshold;
// the player's own steps count down the run.
void OnCraftResult(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "craft result (189/36)");
  const uint16_t item = r.U16(0, "product id");
  const uint16_t word = r.U16(2, "product word");
  const uint8_t itemByte = r.U8(4, "product byte");
  const uint8_t count = r.U8(5, "count");
  if (qm_Role1)
    for (int k = 0; k < count; ++k) qm_Role1->AddItem(item, word, itemByte, 0);
  TPelk_HighLevelSkill* skill = SkillsModule::Get().HighLevelSkill;
  if (skill && skill->ServantCrafting != 0) {
    const uint32_t threshold = ServantCraftThreshold(skill->CraftGrade, qm_Role1 ? qm_Role1->ServantKind : 0);
    if (threshold != 0 && qm_Role1 && qm_Role1->FMoney < threshold) {
      StopCraftRun();
      AddNote("雇用仆人状态下 金钱不足", 0);
      return;
    }
  } else if (skill) {
    --skill->CraftRunCount;
  }
  if (skill && skill->CraftRunCount == 0) StopCraftRun();
  else if (skill) StartRefiningPortion();
  AddNote(item != 0 ? "得到" + EstateItemName(item) : std::string("合成失败"), 0);
  if (SkillsModule::Get().GoldStoveForm) SkillsModule::Get().GoldStoveForm->ProductArrived = 1;
}

// 189/37: the eleven life-skill records (level, experience), all cleared
// first; a short message fills the records it holds whole.
void OnLifeSkillLevels(HandlerContext&, const std::string& rest) {
  if (qm_Role1) qm_Role1->FWorkSkills.fill(RoleWorkSkillRec{});
  FieldReader r(rest, "life-skill levels (189/37)");
  for (size_t i = 0; i < Tqm_Role::kWorkSkillCount; ++i) {
    RoleWorkSkillRec record;
    r.Skip(5, "life-skill record");
    const size_t at = r.Position() - 5;
    record.Level = r.U8(at, "level");
    record.Exp = r.I32(at + 1, "experience");
    if (qm_Role1) qm_Role1->FWorkSkills[i] = record;
  }
}
