// The checks the item-use paths share: the common use conditions of an
// item, the gate of the kind-30 items, why the own character is busy, and
// the battle states that refuse items. Refusals are message-log lines.
#pragma once
#include <cstdint>

// The own role meets the item's use conditions (food, required skill,
// attribute and sex); only the food rule writes a line.
bool CanUseItem(uint16_t itemId);
// The kind-30 rule of the item; false (with its line where it has one) when
// the item may not be used now or its id has no rule.
bool CanUseItemNow(uint16_t itemId, uint16_t word, uint8_t itemByte);
// Mode 1: 1 riding, 2 in a carriage, 3 aboard a ship, 4 another scene than
// the map; mode 2: 1 a child follows, 2 a horse, 3 a pet out, 4 a mercenary
// out, 5 escorting goods, 6 in a group. 0 when free (and for other modes).
uint8_t GetBusyReason(int mode);
// The ice talisman (58179) is for school 36 with skill 3607 or 3616 at 50.
bool MayUseIceTalisman();
// Rule 0..4 of the battle state; true (with its line) when it refuses.
bool ItemUseBlockedByBattle(int rule);
