// The item description over arbitrary item instances and item records.
// Input: one state byte (the game objects of game_fuzz.h; bit 1 the own
// role), one byte n, then n bytes laid over an item record (zero-filled to
// its size) that the table holds under the record's own id, then calls of
// 13 bytes each: u16 id, u16 data word, u8 data byte, i16 x, i16 y, i32
// price. Every call must leave the pop-up inside the screen, 288 high.
// Each call's bytes also make the weapon record and the custody record the
// description finds (keyed by the call's data word), so the panels see
// arbitrary names, kinds, durabilities and dates.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "features/items/item_rules.h"
#include "features/items/qm_iteminfoform.h"
#include "game_fuzz.h"
#include "gamedata/item_table.h"

namespace {

uint16_t IteminfoU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  FuzzGame game(data[0]);
  const size_t n = data[1] < size - 2 ? data[1] : size - 2;
  // The table's last position and the id index entry are given back after.
  const gamedata::ItemDataRec saved = gamedata::ItemRecords[gamedata::kItemCapacity];
  gamedata::ItemDataRec rec;
  std::memcpy(rec.bytes.data(), data + 2, n);
  gamedata::ItemRecords[gamedata::kItemCapacity] = rec;
  const uint16_t recId = rec.ItemId();
  const uint16_t savedIndex = gamedata::ItemIdIndex[recId];
  const uint16_t savedCount = gamedata::ItemCount;
  gamedata::ItemCount = gamedata::kItemCapacity;
  gamedata::ItemIdIndex[recId] = gamedata::kItemCapacity;
  const TItemRuleHooks savedHooks = ItemRuleHooks;
  WeaponRecord weapon;
  TCustodyRec custody;
  ItemRuleHooks.WeaponAttr = [&weapon](bool, int number) { return number == 2 ? &weapon : nullptr; };
  ItemRuleHooks.Custody = [&custody](int) { return &custody; };
  {
    Tqm_ItemInfoForm info;
    for (size_t at = 2 + n; at + 13 <= size; at += 13) {
      const uint8_t* p = data + at;
      weapon = WeaponRecord{.Word = IteminfoU16(p + 2), .Form = p[9], .Flags = p[10], .Kind1 = p[4], .Value1 = p[5],
                            .Kind2 = p[6], .Value2 = p[7], .Durability = IteminfoU16(p + 5),
                            .MaxDurability = IteminfoU16(p + 7), .BaseStrength = IteminfoU16(p + 11),
                            .SkillId = IteminfoU16(p + 9)};
      int64_t end;
      std::memcpy(&end, p + 5, 8);
      custody = TCustodyRec{static_cast<uint8_t>(p[4] & 7), static_cast<double>(end) / 1000.0};
      const auto x = static_cast<int16_t>(IteminfoU16(p + 5));
      const auto y = static_cast<int16_t>(IteminfoU16(p + 7));
      int32_t price;
      std::memcpy(&price, p + 9, 4);
      BuildItemInfo(&info, IteminfoU16(p), IteminfoU16(p + 2), p[4], x, y, price);
      if (info.Height != 288 || info.Left < 20 || info.Top < 20 || info.Left + info.Width > 780 ||
          info.Top + info.Height > 580)
        std::abort();
    }
  }
  ItemRuleHooks = savedHooks;
  gamedata::ItemIdIndex[recId] = savedIndex;
  gamedata::ItemCount = savedCount;
  gamedata::ItemRecords[gamedata::kItemCapacity] = saved;
  return 0;
}
