// The special equipment: the three rows of 30 item ids (the rest of each row
// empty) whose wearers get the special overlays and that may not be given away.
#pragma once
#include <cstdint>

// True for a non-zero id of the special equipment.
bool IsSpecialEquipment(uint16_t id);
