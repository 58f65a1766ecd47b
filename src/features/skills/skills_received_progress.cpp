// The skills' received code of a skill's progress: code 0x80, the own
// role's level and experience of one skill.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/skills/skills_received.h"
#include "world/qm_role.h"

void OnSkillProgress(const std::string& p) {
  const FieldReader r(p, "skill progress (0x80)");
  const uint16_t skill = r.U16(0, "skill");
  const uint16_t level = r.U16(2, "level");
  const int32_t exp = r.I32(4, "experience");
  if (qm_Role1) qm_Role1->SetSkill(skill, level, exp);
}
