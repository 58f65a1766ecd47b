// The server's results of gathering work and of composing or practising an
// advanced skill: the item gained, and the skill entry's new points and
// experience.
#include <string>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/crafting/crafting_module.h"
#include "features/skills/pelk_highlevelskill.h"
#include "gamedata/item_table.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The longest line of an item gained.
constexpr size_t kGainedLineLimit = 69;

// "得到 " and the item's name, cut to the line's limit.
void NoteItemGained(uint16_t id) {
  // An id without a record leaves the name empty, so the line shows just its opening words.
  const std::string name =
      gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string();
  AddNote(CutAtCharacter("得到 " + name, kGainedLineLimit), 0);
}

// The own advanced skill of exactly that group and kind (0-based), -1 none.
int ResultSkillEntry(uint8_t group, uint8_t kind) {
  // Giving -1 without a role is what lets the callers go on to MarkSkillChanged after testing the
  // index alone.
  if (!qm_Role1) return -1;
  const auto& skills = qm_Role1->FAdvancedSkills;
  for (size_t i = 0; i < skills.size(); ++i)
    if (skills[i].Group == group && skills[i].Kind == kind) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Needs a role and a valid index, neither of which is checked here. RecentSkill is stored counting
// from 1, so entry 0 becomes 1.
void TPelk_HighLevelSkill::MarkSkillChanged(int entry, uint8_t points, uint32_t experience) {
  AdvancedSkillRec& skill = qm_Role1->FAdvancedSkills[static_cast<size_t>(entry)];
  skill.Exp = experience;
  skill.Points = points;
  RecentSkill = static_cast<uint8_t>(entry + 1);
  RecentTime = qm_NowTime;
}

// A count of 0 means the work yielded nothing, and the note then depends on WorkKind. The skill is
// updated either way, as an empty attempt can still carry new points or experience.
void TPelk_HighLevelSkill::OnWorkResult(uint16_t item, uint8_t count, uint8_t group, uint8_t kind, uint8_t points,
                                        uint32_t experience) {
  if (count > 0) {
    NoteItemGained(item);
    if (qm_Role1) qm_Role1->ChangeItemCount(item, count, 0);
  } else if (WorkKind == 1) {
    AddNote("好硬的木头,手都长水泡了...", 0);
  } else if (WorkKind == 2) {
    AddNote("鱼都不吃饵,等到快睡着...", 0);
  } else if (WorkKind == 3) {
    AddNote("好难挖,手都长水泡了...", 0);
  }
  const int entry = ResultSkillEntry(group, kind);
  if (entry >= 0) MarkSkillChanged(entry, points, experience);
}

void TPelk_HighLevelSkill::OnComposedItems(uint16_t item, uint16_t word, uint8_t count) {
  if (count > 0) {
    NoteItemGained(item);
    if (qm_Role1) qm_Role1->ChangeItemCount(item, count, word);
  }
}

// A count above 0 simply stores the new values. With 0 it is either a failed composing or, when a
// practice craft is pending, that practice's result, whose gains are noted.
void TPelk_HighLevelSkill::OnComposeSkill(uint8_t count, uint8_t group, uint8_t kind, uint8_t points,
                                          uint32_t experience) {
  if (count > 0) {
    const int entry = ResultSkillEntry(group, kind);
    if (entry >= 0) MarkSkillChanged(entry, points, experience);
    return;
  }
  if (!CraftingModule::Get().PracticeCraftPending()) {
    AddNote("合成失败", 0);
    return;
  }
  if (points >= 100) {
    AddNote("技能等级已是最高级，无需再练习", 0);
    CraftingModule::Get().EndPracticeCraft();
    return;
  }
  // 255 stands in for not found when there is no role, so the range test below covers both cases.
  const uint8_t at = qm_Role1 ? qm_Role1->FindAdvancedSkill(group, kind) : 255;
  if (at >= Tqm_Role::kAdvancedSkillCount) return;
  AdvancedSkillRec& skill = qm_Role1->FAdvancedSkills[at];
  const bool risen = skill.Points < points;
  if (risen) AddNote("等级上升" + std::to_string(points - skill.Points), 0);
  // From 40 points and 900 experience to 41 and 20, only the level note appears: 20 is not above
  // 900, and the rise suppresses the plain practice note.
  if (experience > skill.Exp) AddNote("经验值上升" + std::to_string(experience - skill.Exp), 0);
  else if (!risen) AddNote("练习技能", 0);
  // Stored after the notes, which need the old values for their differences.
  skill.Exp = experience;
  skill.Points = points;
  CraftingModule::Get().EndPracticeCraft();
}
