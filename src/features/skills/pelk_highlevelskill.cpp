#include "features/skills/pelk_highlevelskill.h"

TPelk_HighLevelSkill* HighLevelSkill = nullptr;
