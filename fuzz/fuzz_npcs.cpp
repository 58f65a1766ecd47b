// The NPC loader over arbitrary file contents: Npc3 and Npc4 are the two
// halves of the input at a point named by its first two bytes; both are
// unscrambled, merged, indexed and searched.
#include <cstdint>
#include <span>

#include "gamedata/npc_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const std::uint8_t> in(data, size);
  std::size_t split = size >= 2 ? (in[0] | (in[1] << 8)) * 16u : 0;
  if (split > size) split = size;
  gamedata::ReadNpcFile(1, in.first(split));
  gamedata::ReadNpcFile(2, in.subspan(split));
  gamedata::StripNpc4Names();
  gamedata::MergeNpcTables();
  if (gamedata::NpcCount > gamedata::kNpcCapacity) __builtin_trap();
  gamedata::FillNpcIndex();
  for (std::size_t i = 0; i <= gamedata::NpcCount; ++i) {
    const gamedata::NpcRecord& r = gamedata::NpcTable[i];
    gamedata::FindNpcRecord(r.Id());
    (void)r.Name();
  }
  gamedata::FindNpcRecord(0);
  gamedata::FindNpcRecord(0xFFFF);
  return 0;
}
