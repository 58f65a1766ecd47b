// The sample crafting recipes the demo's working day needs, for the
// generator and the loopback server.
#pragma once
#include <cstdint>

namespace gendata {

// The furnace's smelting: one iron ore, as the mine gives it, makes a piece
// of refined iron; it is record 26 of the sample dat\cmpnent.dat.
inline constexpr uint16_t kSmeltingRecord = 26, kSmeltedIron = 61167, kIronOre = 44008;
// The tongs the smelting is done with (their picture number is their id).
inline constexpr uint16_t kSmeltingTongs = 45013;

}  // namespace gendata
