#include "features/skills/pelk_radar.h"

TPelk_Radar* PelkRadar = nullptr;

TPelk_Radar::TPelk_Radar() { Visible = true; }

void TPelk_Radar::Aim(uint8_t direction) { Direction = direction >= 1 && direction <= 8 ? direction : 0; }
