// The grades of the advanced life skills: 1..30 from the skill's points;
// and the count of secret books the treasure-book binding needs.
#include <algorithm>

#include "features/skills/pelk_highlevelskill.h"
#include "world/qm_role.h"

namespace {

int GradeOfPoints(uint16_t points) {
  if (points == 0) return 0;
  if (points < 30) return points / 5 + 1;
  if (points <= 95) return 7 + (points - 30) / 3;
  if (points == 100) return 30;
  return 29;
}

}  // namespace

int TPelk_HighLevelSkill::SkillGrade(uint8_t group, uint8_t kind) {
  if (!qm_Role1) return 0;
  for (const AdvancedSkillRec& s : qm_Role1->FAdvancedSkills)
    if (s.Group == group && s.Kind == kind && s.Points != 0) return GradeOfPoints(s.Points);
  return 0;
}

bool TPelk_HighLevelSkill::HasTwentySecretBooks() {
  const Tqm_Role* role = qm_Role1;
  if (!role) return false;
  const int used = std::min(role->UsedOf(3), static_cast<int>(Tqm_Role::kContainerSlots));
  int books = 0;
  for (int slot = 0; slot < used; ++slot) {
    const uint16_t id = role->Slot(3, slot).ItemId;
    if (id >= 57001 && id <= 57499 && ++books >= 20) return true;
  }
  return false;
}
