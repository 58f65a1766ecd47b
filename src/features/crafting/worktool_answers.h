// The answers of the multi-tool's two lists: the occupation (the list its
// use opens in the shared choice window), then the tool of that occupation,
// which starts work, a compose pick or a crafting window.
#pragma once
#include <cstdint>

// Row 1..11 of the occupation list: the tool in the bag slot the list
// window keeps (ListSlot) is used up, and the tool list of the occupation
// follows.
void OccupationRowAnswer(int32_t occupation);
// Row 1 or 2 of the tool list of the occupation.
void ToolKindRowAnswer(int32_t occupation, int32_t row);
