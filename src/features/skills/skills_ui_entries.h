// What the skills feature adds to the shared windows (ui/registries.h): the
// command panel's inner-power and practice commands, the practice window
// the panel waits for, the skill bonus state, the work status of the
// advanced skills, the fire spots (a quick-use entry dropped on one is
// roasted; nothing else is placed on one).
#pragma once

void RegisterSkillsUiEntries();
