// The water gates of the sea headquarters block or free the ship passage:
// each gate owns a block of 12 x 11 sea cells (48 pixels) of the map view's
// sea bitmap, set by the gate's state (0 destroyed, 1 and 2 standing).
#pragma once
#include <cstdint>

namespace C_SBuild {

// Sets or clears one sea cell; nothing outside the map or the bitmap.
void SetSeaCellBlocked(int32_t x, int32_t y, bool on);
// The gate at anchor (ax, ay) (gate 1 at (5344, 5584), any other anchor
// gate 2) takes the state's mask in its block.
void SetWaterGateState(uint8_t state, int32_t ax, int32_t ay);
// The first column and row of the gate's block.
void GateBlockOrigin(int32_t ax, int32_t ay, int32_t& column, int32_t& row);
// Whether the state's mask sets cell (column c, row r) of the block.
bool GateMaskCell(uint8_t state, int32_t r, int32_t c);

}  // namespace C_SBuild
