#include "features/skills/pelk_highlevelskill.h"
