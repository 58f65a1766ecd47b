// The world's part of the own character's map change (received 0x08): what
// of the old map goes, the own man made again on the new map and the own
// child going along.
#pragma once

#include <cstdint>

// Registers the world's steps of the map change at their places (the horse
// stable, the map switches, the cash gifts, the children, the groups, the
// men; on the new map the pointer's hover and the children of the town).
void SubscribeWorldMapChangeSteps();

// The own man is made again at (x, y) on the map, facing dir, under the
// role's character id (else the login's); an expecting mother's glow goes
// along.
void RemakeOwnMan(int32_t loginId, uint16_t x, uint16_t y, uint8_t dir, uint16_t map);

// The own child, when shown, goes to a free point next to (x, y) on the new
// map, at the own man's speed.
void BringOwnChildAlong(uint16_t x, uint16_t y, uint8_t dir, uint16_t map);
