// The rewards' received codes of the reward report: code 169, sub-code 44,
// the reward money, the bank's reward and the items given, a line each.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/rewards/rewards_received.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "ui/qm_noteform.h"

// 44: i32 reward money, i32 bank reward (both not negative), then 3-byte
// records {u16 item, u8 count} to the end.
void OnRewardMoneyItems(const std::string& rest) {
  FieldReader r(rest, "rewards (169/44)");
  const int32_t money = r.NonNegativeI32(0, "reward money");
  const int32_t bank = r.NonNegativeI32(4, "bank reward");
  r.Skip(8);
  AddNote("获得奖励金: " + std::to_string(money), 0);
  if (bank != 0) AddNote("钱庄获得奖励金: " + std::to_string(bank), 0);
  while (r.Remaining() > 0) {
    const uint16_t item = r.NextU16("item number");
    const uint8_t count = r.NextU8("count");
    // An item no record carries is named by the first record.
    const std::string name = gamedata::ItemRecordOfId(item).Name().substr(0, 70);
    AddNote(name + std::string(gamedata::PunctuationMarks[5]) + std::to_string(count) + "个", 0);
  }
}
