// The item table loader over arbitrary file contents: the input is split in
// two files at a point named by its first two bytes; the gem-set reader gets
// the whole input.
#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/data_file.h"
#include "gamedata/item_table.h"
#include "gamedata/suit_stone_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const std::uint8_t> in(data, size);
  std::size_t split = size >= 2 ? (in[0] | (in[1] << 8)) * 16u : 0;
  if (split > size) split = size;
  std::vector<std::vector<std::uint8_t>> files{{in.begin(), in.begin() + split}, {in.begin() + split, in.end()}};
  try {
    gamedata::LoadItemRecords(files);
  } catch (const gamedata::GameDataError&) {
    return 0;  // no record at all
  }
  gamedata::FillItemIdIndex();
  for (std::size_t i = 0; i <= gamedata::ItemCount; i += 7) {
    const gamedata::ItemDataRec& r = gamedata::ItemRecords[i];
    gamedata::ItemIndexOfName(r.Name());
    (void)gamedata::ItemRecordOfId(r.ItemId()).Description();
    (void)r.FemalePicCode();
    (void)r.MalePicCode();
    (void)r.PictureName();
  }
  gamedata::ReadSuitStones(in);
  for (int i = 1; i <= gamedata::SuitStoneCount; ++i)
    gamedata::FindSuitStone(gamedata::SuitStoneRecords[i].ItemId());
  return 0;
}
