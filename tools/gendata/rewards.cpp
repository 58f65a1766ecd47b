// The reward tables: the item exchange rates dat\Exchange.dat (entries in
// each of the seven tabs, with and without conditions), the card sets
// dat\Vxcard1.dat (sets of card items 16101 and on) and their bonuses for
// completed sets dat\Vxcard2.dat.
#include <cstdint>
#include <string>
#include <vector>

#include "features/rewards/card_system.h"
#include "features/rewards/item_exchange.h"
#include "gamedata/data_file.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace rewards_gen {

// Four bytes go before the records: two zeros, then the count with its low byte first, so ten rows
// give 00 00 0A 00. Only 16 bits of the count are kept, so a table must stay below 65536 rows.
void RewardsPutHeader(std::string& out, std::size_t count) {
  out.append(2, '\0');
  out.push_back(static_cast<char>(count & 0xFF));
  out.push_back(static_cast<char>((count >> 8) & 0xFF));
}

// The copy goes by the string's length, so the zero bytes inside headers and records are kept.
void RewardsWrite(const std::string& root, const char* name, const std::string& bytes) {
  gamedata::WriteDataFile(platform::ResolvePath(root, name), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// The header's count comes from the table itself, so a row added to kRows needs no other change.
void WriteExchange(const std::string& root) {
  struct Row {
    uint16_t id;
    uint8_t tab;
    uint16_t need, needCount, need2, need2Count;
    uint32_t money;
    uint16_t reward;
    uint8_t rewardCount;
    uint8_t conditionKind;
    uint32_t conditionValue;
  };
  // Item ids of the sample item table (tables_items).
  const Row kRows[] = {
      {1, 1, 28055, 2, 0, 0, 100, 28169, 1, 0, 0},      {2, 1, 28169, 3, 28055, 1, 500, 28165, 1, 0, 0},
      {3, 1, 28055, 1, 0, 0, 0, 28169, 1, 0, 0},        {4, 1, 28165, 5, 0, 0, 1000, 28176, 2, 0, 0},
      {5, 2, 28007, 10, 0, 0, 0, 40331, 1, 1, 2},       {6, 3, 28007, 4, 0, 0, 50, 28203, 1, 0, 0},
      {7, 4, 28055, 3, 0, 0, 0, 33554, 1, 2, 100},      {8, 5, 28055, 1, 0, 0, 10, 58005, 1, 5, 40333},
      {9, 6, 28169, 1, 0, 0, 0, 28204, 3, 0, 0},        {10, 7, 28055, 5, 28169, 5, 2000, 11178, 1, 3, 50},
  };
  std::string out;
  RewardsPutHeader(out, std::size(kRows));
  for (const Row& r : kRows) {
    ExchangeRec e;
    e.Id = r.id;
    e.Tab = r.tab;
    // The kind also picks the slot: row 8 has kind 5 and value 40333, which go to Conditions[4],
    // and the other slots keep their defaults. Kind 0 means no condition and must be skipped,
    // since 0 - 1 would turn into a huge index.
    if (r.conditionKind != 0)
      e.Conditions[static_cast<std::size_t>(r.conditionKind - 1)] = {r.conditionKind, r.conditionValue};
    e.RewardId = r.reward;
    e.RewardQuantity = r.rewardCount;
    // The needed counts are narrowed to one byte here, so a row can ask for at most 255 of an
    // item.
    e.Requirements[0] = {r.need, static_cast<uint8_t>(r.needCount)};
    e.Requirements[1] = {r.need2, static_cast<uint8_t>(r.need2Count)};
    e.Money = r.money;
    out += EncodeExchangeRecord(e);
  }
  RewardsWrite(root, "dat\\Exchange.dat", out);
}

void WriteCardSets(const std::string& root) {
  struct SetRow {
    const char* name;
    uint16_t firstCard;
    int cards;
    uint16_t reward;
    uint8_t rewardCount;
    int32_t money;
    const char* description;
  };
  // The card ranges adjoin: 16101 plus 4 cards gives 16105, plus 5 gives 16110, plus 12 gives
  // 16122. Lengthening a set means moving the first card of those after it, or they share cards.
  const SetRow kSets[] = {
      {"四神套组", 16101, 4, 28055, 2, 1000, "集齐青龙、白虎、朱雀、玄武四张卡片"},
      {"五行套组", 16105, 5, 28165, 1, 0, "集齐金木水火土五张卡片"},
      {"十二生肖", 16110, 12, 40331, 1, 5000, "集齐十二生肖卡片"},
      {"独卡", 16122, 1, 0, 0, 300, "一张卡片即可完成"},
  };
  std::string out;
  RewardsPutHeader(out, std::size(kSets));
  // Ids follow the table's order from 1, so a set inserted in the middle renumbers the later ones.
  uint16_t id = 1;
  for (const SetRow& s : kSets) {
    CardSetRec rec;
    rec.Id = id++;
    rec.Name = s.name;
    for (int i = 0; i < s.cards; ++i) rec.Cards[static_cast<std::size_t>(i)] = static_cast<uint16_t>(s.firstCard + i);
    rec.Reward1Id = s.reward;
    rec.Reward1Count = s.rewardCount;
    rec.Money = s.money;
    rec.Description = s.description;
    out += EncodeCardSetRecord(rec);
  }
  RewardsWrite(root, "dat\\Vxcard1.dat", out);

  const CardBonusRec kBonuses[] = {{0, 1, 6, 2, 0, 0}, {0, 2, 6, 3, 7, 3}, {0, 4, 1, 50, 13, 100}};
  // A second buffer, because the bonus file starts with a header and count of its own.
  std::string bonuses;
  RewardsPutHeader(bonuses, std::size(kBonuses));
  for (const CardBonusRec& b : kBonuses) bonuses += EncodeCardBonusRecord(b);
  RewardsWrite(root, "dat\\Vxcard2.dat", bonuses);
}

// The two writers share only the root path, so their order is free.
gendata::RegisterFamily rewardsFamily("tables_rewards", [](const std::string& root) {
  WriteExchange(root);
  WriteCardSets(root);
});

}  // namespace rewards_gen
