/*
 * Builds item records, scrambles them as they are stored, and loads them through a DataFolder or
 * straight from memory into the global ItemRecords, then checks fields, positions and lookups. The
 * loader keeps the lead record at position 0, puts file records from 1 on and the built-in items
 * behind them. Position 0 therefore doubles as the "not found" answer of the lookups. The table
 * outlives each test, so a test loads its own data before it reads the table.
 */
#include "gamedata/item_table.h"

#include <gtest/gtest.h>

#include "data_folder.h"
#include "gamedata/data_file.h"
#include "gamedata/suit_stone_table.h"

using namespace gamedata;
using gamedata_test::DataFolder;

namespace {

ItemDataRec Item(std::uint16_t id, const std::string& name) {
  ItemDataRec r;
  r.SetName(name);
  r.SetItemId(id);
  r.SetKind(7);
  r.SetEffect(0, 5, 50);
  r.SetEffect(1, 6, 60);
  r.SetEffect(2, 7, 70);
  r.SetU8(162, 1);
  r.SetU8(163, 2);
  r.SetU8(173, 3);
  r.SetU32(179, 123456);
  r.SetWeight(9);
  r.SetPictureNumber(4321);
  r.SetDescription("一段很长的说明文字，用来检查倒序的还原。");
  r.SetFemalePicCode("f00001");
  r.SetPictureName("g0001");
  r.SetMalePicCode("m00001");
  return r;
}

// A file of records: a plain lead record, then the given records scrambled.
std::vector<std::uint8_t> ItemFile(const std::vector<ItemDataRec>& recs, bool lead = true) {
  std::vector<std::uint8_t> out;
  // The lead record takes position 0. A second file is written without one when its records are to
  // follow on directly from the first file's.
  if (lead) gamedata_test::AppendRecord(out, ItemDataRec{});
  // The loop variable is a copy, since scrambling works in place.
  for (ItemDataRec r : recs) {
    ScrambleItemRecord(r);
    gamedata_test::AppendRecord(out, r);
  }
  return out;
}

}  // namespace

TEST(ItemTable, ScrambleRoundTripRestoresEveryField) {
  ItemDataRec plain = Item(1234, "青锋剑");
  ItemDataRec s = plain;
  ScrambleItemRecord(s);
  EXPECT_NE(s.bytes, plain.bytes);
  EXPECT_NE(s.ItemId(), 1234);
  UnscrambleItemRecord(s);
  EXPECT_EQ(s.bytes, plain.bytes);
}

// The whole area is mirrored, not just the used characters. In the name, byte p moves to 21 - p,
// so 'A' goes from 1 to 20; in the description it moves to 641 - p, so 'x' goes from 194 to 447.
TEST(ItemTable, ScrambleReversesNameAndDescriptionAreas) {
  ItemDataRec r;
  r.SetName("AB");
  r.SetDescription("xyz");
  ScrambleItemRecord(r);
  EXPECT_EQ(r.bytes[0], 2);  // the length byte stays
  EXPECT_EQ(r.bytes[20], 'A');
  EXPECT_EQ(r.bytes[19], 'B');
  EXPECT_EQ(r.bytes[193], 3);
  EXPECT_EQ(r.bytes[447], 'x');
  EXPECT_EQ(r.bytes[446], 'y');
}

// ItemCount is the last used position, not a number of records: the lead record, four items and
// three built-ins are eight records, but the count is 7.
TEST(ItemTable, LoadsTwoFilesAndAppendsBuiltIns) {
  DataFolder dir;
  dir.Write("Dat\\Item3.dat", ItemFile({Item(100, "甲"), Item(101, "乙")}));
  dir.Write("Dat\\Item4.dat", ItemFile({Item(200, "丙"), Item(201, "丁")}, false));
  LoadItemTable();
  // 3 + 2 records read: positions 0..4, then the built-ins at 5..7.
  ASSERT_EQ(ItemCount, 7);
  EXPECT_EQ(ItemRecords[1].ItemId(), 100);
  EXPECT_EQ(ItemRecords[1].Name(), "甲");
  EXPECT_EQ(ItemRecords[4].ItemId(), 201);
  EXPECT_EQ(ItemRecords[4].Description(), "一段很长的说明文字，用来检查倒序的还原。");
  EXPECT_EQ(ItemRecords[4].EffectAmount(2), 70u);
  EXPECT_EQ(ItemRecords[4].Weight(), 9);
  EXPECT_EQ(ItemRecords[4].PictureNumber(), 4321);
  EXPECT_EQ(ItemRecords[4].MalePicCode(), "m00001");
  EXPECT_EQ(ItemRecords[5].Name(), "江湖追杀令");
  EXPECT_EQ(ItemRecords[5].ItemId(), 48036);
  EXPECT_EQ(ItemRecords[5].U8(173), 30);
  EXPECT_EQ(ItemRecords[5].PictureName(), "gd071");
  EXPECT_EQ(ItemRecords[6].Name(), "幸运宝戒");
  EXPECT_EQ(ItemRecords[6].Description(), "装备後进行打宝，得到的宝物会得到2倍");
  EXPECT_EQ(ItemRecords[6].U8(162), 8);
  EXPECT_EQ(ItemRecords[7].ItemId(), 63057);
  EXPECT_EQ(ItemRecords[7].Kind(), 46);
  EXPECT_EQ(ItemRecords[7].PictureName(), "");
  EXPECT_EQ(ItemRecords[7].MalePicCode(), "");
}

TEST(ItemTable, Item58276GetsItsFixedByte) {
  DataFolder dir;
  dir.Write("Dat\\Item3.dat", ItemFile({Item(58276, "x")}));
  LoadItemTable();
  EXPECT_EQ(ItemRecords[1].U8(176), 4);
}

// Having no file and having files without a single whole record end the same way, in an exception.
TEST(ItemTable, MissingFilesAreAClearError) {
  DataFolder dir;
  EXPECT_THROW(LoadItemTable(), GameDataError);
  dir.Write("Dat\\Item3.dat", {});
  dir.Write("Dat\\Item4.dat", std::vector<std::uint8_t>(100, 1));  // shorter than one record
  EXPECT_THROW(LoadItemTable(), GameDataError);
}

TEST(ItemTable, MissingFirstFileIsSkipped) {
  DataFolder dir;
  // The name is written in another letter case than in the other tests and must still be found.
  dir.Write("dat\\ITEM4.DAT", ItemFile({Item(5, "五")}));
  LoadItemTable();
  EXPECT_EQ(ItemCount, 1 + 3);
  EXPECT_EQ(ItemRecords[1].ItemId(), 5);
}

TEST(ItemTable, RecordsPastTheCapacityAreIgnored) {
  // 20,000 + 15,000 records: more than the table holds.
  std::vector<std::vector<std::uint8_t>> files{std::vector<std::uint8_t>(20000 * kItemRecordSize, 0),
                                               std::vector<std::uint8_t>(15000 * kItemRecordSize, 0)};
  LoadItemRecords(files);
  EXPECT_EQ(ItemCount, kItemCapacity);
  // The input is all zeros and has no names, so this name shows that the built-ins still get the
  // last positions when the files overfill the table.
  EXPECT_EQ(ItemRecords[kItemCapacity].Name(), "玄穹代币");
}

// A second, smaller load leaves nothing of the first behind: every position
// past its records reads empty again, whole pages and their ragged ends alike.
TEST(ItemTable, ReloadEmptiesThePositionsTheFirstLoadFilled) {
  std::vector<std::uint8_t> full(25000 * kItemRecordSize, 0);
  // The values run from 1 to 251 and are never zero, so any byte left over from this load would
  // show up in the comparison with an empty record.
  for (std::size_t i = 0; i < full.size(); ++i) full[i] = static_cast<std::uint8_t>(i % 251 + 1);
  LoadItemRecords(std::vector<std::vector<std::uint8_t>>{full});
  ASSERT_EQ(ItemCount, 25000 - 1 + kItemBuiltInCount);
  LoadItemRecords(std::vector<std::vector<std::uint8_t>>{ItemFile({Item(100, "甲")})});
  ASSERT_EQ(ItemCount, 1 + kItemBuiltInCount);
  EXPECT_EQ(ItemRecords[1].ItemId(), 100);
  const ItemDataRec empty{};
  for (std::size_t i = ItemCount + 1; i <= kItemCapacity; ++i)
    ASSERT_EQ(ItemRecords[i].bytes, empty.bytes) << "position " << i;
}

// The file fills positions 1 to 6 in the order given, and the first built-in, 48036, follows at 7.
// An id's later record replaces the earlier one in the index only if it has a name.
TEST(ItemTable, IndexKeepsFirstUnlessALaterRecordHasAName) {
  DataFolder dir;
  dir.Write("Dat\\Item3.dat", ItemFile({Item(10, "先"), Item(10, ""), Item(11, "甲"), Item(11, "乙"),
                                        Item(12, ""), Item(12, "后")}));
  LoadItemTable();
  // The index is built from the loaded table, so this call has to come after the load.
  FillItemIdIndex();
  EXPECT_EQ(ItemIndexOfId(10), 1);  // the later empty record does not override
  EXPECT_EQ(ItemIndexOfId(11), 4);  // the later named one does
  EXPECT_EQ(ItemIndexOfId(12), 6);
  EXPECT_EQ(ItemIndexOfId(48036), 7);
  EXPECT_EQ(ItemIndexOfId(9), 0);
  // The 99 shows that an unknown id sets the position to 0 as well as returning record 0.
  std::uint16_t pos = 99;
  EXPECT_EQ(&ItemRecordOfId(9, pos), &ItemRecords[0]);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(ItemRecordOfId(11, pos).Name(), "乙");
  EXPECT_EQ(pos, 4);
}

// Only whole names match, so the first half of a name finds nothing. The second built-in sits at 3
// + 2 = 5.
TEST(ItemTable, NameLookupFindsTheHighestPosition) {
  DataFolder dir;
  dir.Write("Dat\\Item3.dat", ItemFile({Item(1, "同名"), Item(2, "别名"), Item(3, "同名")}));
  LoadItemTable();
  EXPECT_EQ(ItemIndexOfName("同名"), 3);
  EXPECT_EQ(ItemIndexOfName("别名"), 2);
  EXPECT_EQ(ItemIndexOfName("幸运宝戒"), 5);
  EXPECT_EQ(ItemIndexOfName("同"), 0);
  EXPECT_EQ(ItemIndexOfName(""), 0);
}

TEST(ItemTable, OverlongLengthBytesAreClamped) {
  ItemDataRec r;
  r.bytes[0] = 200;  // more than the 64-byte name field
  // Byte 186 is the length byte of the female picture code, whose field holds six characters.
  r.bytes[186] = 50;
  EXPECT_EQ(r.Name().size(), 64u);
  EXPECT_EQ(r.FemalePicCode().size(), 6u);
  r.SetName(std::string(100, 'a'));
  EXPECT_EQ(r.bytes[0], 64);
  EXPECT_EQ(r.bytes[65], 0);  // the next field is untouched
}

// The gem file is written without a lead record and unscrambled, yet its first gem is number 1.
TEST(ItemTable, LoadReadsTheGemSetsToo) {
  DataFolder dir;
  dir.Write("Dat\\Item3.dat", ItemFile({Item(1, "a")}));
  SuitStoneRec gem;
  gem.SetItemId(61811);
  std::vector<std::uint8_t> gems;
  gamedata_test::AppendRecord(gems, gem);
  dir.Write("Dat\\SuitStone.dat", gems);
  LoadItemTable();
  EXPECT_EQ(SuitStoneCount, 1);
  EXPECT_EQ(FindSuitStone(61811), 1);
}
