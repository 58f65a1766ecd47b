// The advanced practice: its map and the martial skills practised there.
#pragma once
#include <cstdint>

bool IsAdvancedPracticeMap(uint16_t map);
bool IsAdvancedPracticeSkill(uint16_t skillId);
