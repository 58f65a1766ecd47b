#include "gamedata/day_login_table.h"

#include <gtest/gtest.h>

#include "data_folder.h"
#include "gamedata/byte_field.h"

using namespace gamedata;
using gamedata_test::DataFolder;

namespace {

std::vector<std::uint8_t> LoginFile(const std::vector<std::int32_t>& days, std::int32_t stated) {
  std::vector<std::uint8_t> out(4);
  PutI32(out, 0, stated);
  for (std::int32_t d : days) {
    DayLoginItemRec r;
    r.day = d;
    r.rewards[0] = {static_cast<std::uint16_t>(1000 + d), 2};
    r.rewards[2] = {7, 0};
    auto b = EncodeDayLoginRecord(r);
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

}  // namespace

TEST(DayLoginTable, LoadsRecordsAndHighestDay) {
  DataFolder dir;
  dir.Write("dat\\DayLoginItem.dat", LoginFile({1, 2, 7, 0}, 4));
  TDayLoginItemTBManager tb;
  ASSERT_TRUE(tb.LoadFromFile(dir.Path("dat\\DayLoginItem.dat")));
  EXPECT_EQ(tb.MaxDay(), 7);
  const DayLoginItemRec* r = tb.FindByDay(2);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rewards[0].itemId, 1002);
  EXPECT_EQ(r->rewards[0].count, 2);
  EXPECT_TRUE(r->rewards[1].Empty());
  EXPECT_TRUE(r->rewards[2].Empty());
  EXPECT_EQ(tb.FindByDay(0), nullptr);  // even though a record has day 0
  EXPECT_EQ(tb.FindByDay(3), nullptr);
}

TEST(DayLoginTable, MissingFileIsReported) {
  DataFolder dir;
  TDayLoginItemTBManager tb;
  EXPECT_FALSE(tb.LoadFromFile(dir.Path("dat\\DayLoginItem.dat")));
  auto shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "DayLoginItem.Dat Not Found");
}

TEST(DayLoginTable, StatedCountIsClampedAndEmptyFileHasMaxDayZero) {
  TDayLoginItemTBManager tb;
  tb.LoadFromBytes(LoginFile({1, 5}, 1000));
  EXPECT_EQ(tb.Records().size(), 2u);
  EXPECT_EQ(tb.MaxDay(), 5);
  tb.LoadFromBytes(LoginFile({}, 0));
  EXPECT_EQ(tb.MaxDay(), 0);
  EXPECT_TRUE(tb.Records().empty());
}
