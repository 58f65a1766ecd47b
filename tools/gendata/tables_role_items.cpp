#include "gendata/tables_role_items.h"

#include <string>

namespace gendata {

const std::vector<RoleRuleItem>& RoleRuleItems() {
  static const std::vector<RoleRuleItem> items = {
      {101, 1, 3, 100},     // container 1
      {102, 12, 2, 100},    // container 2
      {103, 20, 1, 100},    // container 3, never wears (kind 20)
      {104, 34, 1, 100},    // container 4
      {105, 41, 1, 100},    // container 5
      {106, 48, 1, 100},    // no container
      {107, 21, 4, 100},    // container 3, wears
      {45003, 22, 5, 100},  // a work tool, container 3
      {16013, 2, 1, 100},   // a bar item of container 1
      {47005, 21, 1, 10},   // an escort parcel
      {47040, 21, 1, 10},   // escort goods (a bodyguard contract)
      {51020, 41, 0, 10},   // an escort-follower item, container 5
      {40331, 21, 2, 100},  // a load bonus item
      {40333, 21, 1, 100},
      {11128, 7, 2, 100},   // a uniform item, container 1
      {12170, 8, 2, 100},   // special equipment banned in the conference
      {24064, 2, 3, 100},   // a school weapon
      {11178, 3, 1, 100},   // a time-limited item
      {58264, 30, 0, 100},  // a pill
      {28203, 30, 0, 0},    // a training pill: no maximum condition
      {28204, 30, 0, 0},    // the second training pill
      {58001, 30, 0, 0, 0, 22, 5},   // restores 5 essence (first effect)
      {58002, 30, 0, 0, 1, 22, 30},  // restores 30 essence (second effect)
      {58003, 30, 0, 0, 2, 22, 50},  // essence in the third effect: not an essence item
      {58004, 30, 0, 0, 2, 26, 10},  // restores 10 spirit (third effect)
  };
  return items;
}

std::vector<std::uint8_t> ItemFileOf(const std::vector<gamedata::ItemDataRec>& records) {
  std::vector<std::uint8_t> out(gamedata::kItemRecordSize, 0);  // position 0: no item
  for (gamedata::ItemDataRec r : records) {
    gamedata::ScrambleItemRecord(r);
    out.insert(out.end(), r.bytes.begin(), r.bytes.end());
  }
  return out;
}

std::vector<std::uint8_t> RoleRuleItemFile() {
  std::vector<gamedata::ItemDataRec> records;
  for (const RoleRuleItem& item : RoleRuleItems()) {
    gamedata::ItemDataRec r;
    r.SetName("物品" + std::to_string(item.id));
    r.SetItemId(item.id);
    r.SetKind(item.kind);
    r.SetWeight(item.weight);
    r.SetU8(173, item.maxCondition);
    if (item.effect) r.SetEffect(item.effectSlot, item.effect, item.amount);
    records.push_back(r);
  }
  return ItemFileOf(records);
}

}  // namespace gendata
