// The grades of the advanced life skills: 1..30 from the skill's points.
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
