#include "features/skills/skills_module.h"

SkillsModule& SkillsModule::Get() {
  static SkillsModule module;
  return module;
}
