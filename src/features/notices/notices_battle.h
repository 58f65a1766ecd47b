// What the common answer sets in the running battle.
#pragma once

#include <cstdint>

struct HandlerContext;

// Result 101 of the common answer: the running battle permits the escort
// token's use (nothing outside a battle). Always 0.
int32_t SetBattleFlag(HandlerContext& ctx);
