#include "gamedata/effect_table.h"

#include <gtest/gtest.h>

#include "data_folder.h"
#include "gamedata/byte_field.h"

using namespace gamedata;
using gamedata_test::DataFolder;

namespace {

std::vector<std::uint8_t> EffectFile(const std::vector<EffectRecord>& recs, std::int32_t stated) {
  std::vector<std::uint8_t> out(4);
  PutI32(out, 0, stated);
  for (const auto& r : recs) gamedata_test::AppendRecord(out, r);
  return out;
}

EffectRecord Effect(std::int32_t id, const std::string& conditions) {
  EffectRecord r;
  r.SetId(id);
  r.SetKind(3);
  r.SetName("大补丸");
  r.SetMessage("气血上限提升");
  r.SetListText(0, conditions);
  r.SetListText(1, "AddNowLife:7");
  // Whatever the file holds in the parsed area is replaced at load.
  std::fill(r.bytes.begin() + 1681, r.bytes.end(), 0xEE);
  return r;
}

}  // namespace

TEST(EffectTable, ParsesListTexts) {
  struct Case {
    const char* text;
    std::vector<EffectPair> pairs;
  };
  const Case cases[] = {
      {"CheckPlayTime:3;AddMaxLife:50", {{27, 3}, {5, 50}}},
      {"Unknown:5", {{0, 5}}},
      {"AddMaxLife:abc", {{5, 0}}},
      {"addmaxlife:1", {{0, 1}}},  // keys match exactly
      {"AddMaxLife:-20;", {{5, -20}}},
      {"", {}},
      {";AddMaxLife:1", {}},  // the first empty item ends the list
      {"ResistConditionYulingsan:9", {{30, 9}}},
      {"AddMaxLife:99999999999", {{5, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseEffectList(c.text), c.pairs) << c.text;
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += "AddNowLife:" + std::to_string(i) + ";";
  auto pairs = ParseEffectList(ten);
  ASSERT_EQ(pairs.size(), 8u);
  EXPECT_EQ(pairs[7], (EffectPair{6, 8}));
}

TEST(EffectTable, LoadsRecordsAndParsesTheirLists) {
  DataFolder dir;
  dir.Write("dat\\Effect.dat", EffectFile({Effect(11, "CheckPlayTime:3;AddMaxLife:50"), Effect(12, "")}, 2));
  TEffectTBManager tb;
  ASSERT_TRUE(tb.LoadFromFile(dir.Path("dat\\Effect.dat")));
  ASSERT_EQ(tb.Count(), 2u);
  const EffectRecord* r = tb.FindById(11);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Name(), "大补丸");
  EXPECT_EQ(r->Kind(), 3);
  EXPECT_EQ(r->PairCount(0), 2);
  EXPECT_EQ(r->Pair(0, 0), (EffectPair{27, 3}));
  EXPECT_EQ(r->Pair(0, 1), (EffectPair{5, 50}));
  EXPECT_EQ(r->Pair(0, 2), (EffectPair{0, 0}));
  EXPECT_EQ(r->PairCount(1), 1);
  EXPECT_EQ(r->Pair(1, 0), (EffectPair{6, 7}));
  EXPECT_EQ(r->PairCount(3), 0);
  EXPECT_EQ(GetI32(r->bytes, 1697), 27);  // first condition pair where the assistant reads it
  EXPECT_EQ(tb.FindById(12)->PairCount(0), 0);
  EXPECT_EQ(tb.FindById(13), nullptr);
}

TEST(EffectTable, MissingFileKeepsTheTable) {
  DataFolder dir;
  TEffectTBManager tb;
  tb.LoadFromBytes(EffectFile({Effect(1, "")}, 1));
  EXPECT_FALSE(tb.LoadFromFile(dir.Path("dat\\Effect.dat")));
  EXPECT_EQ(tb.Count(), 1u);
}

TEST(EffectTable, StatedCountIsClampedToTheFile) {
  TEffectTBManager tb;
  struct Case {
    std::int32_t stated;
    std::size_t records, expected;
  };
  for (Case c : {Case{5, 2, 2}, Case{1, 2, 1}, Case{-3, 1, 0}, Case{0x7FFFFFFF, 1, 1}}) {
    std::vector<EffectRecord> recs(c.records);
    tb.LoadFromBytes(EffectFile(recs, c.stated));
    EXPECT_EQ(tb.Count(), c.expected) << c.stated;
  }
  std::vector<std::uint8_t> half = EffectFile({Effect(1, "")}, 2);
  half.resize(half.size() + 1000);  // a cut second record
  tb.LoadFromBytes(half);
  EXPECT_EQ(tb.Count(), 1u);
  tb.LoadFromBytes(std::vector<std::uint8_t>{1, 0});
  EXPECT_EQ(tb.Count(), 0u);
  EXPECT_EQ(tb.FindById(0), nullptr);
}
