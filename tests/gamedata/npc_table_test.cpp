/*
 * Writes scrambled NPC files into a DataFolder, loads them into the global tables and checks the
 * merge and the lookups by id. LoadNpcTable(0) reads Npc3 and merges Npc4 into it; the tests use 1
 * for Npc3 alone and 2 for Npc4 alone, which fills Npc4Table. Positions start at 1, and 0 means
 * not found. The merged table stays in ascending id order, which the binary search depends on.
 */
#include "gamedata/npc_table.h"

#include <gtest/gtest.h>

#include "data_folder.h"

using namespace gamedata;
using gamedata_test::DataFolder;

namespace {

NpcRecord Npc(std::uint16_t id, const std::string& name) {
  NpcRecord r;
  r.SetId(id);
  r.SetName(name);
  r.SetPortrait(7);
  r.SetFigure(2001);
  r.SetU32(29, 1000);
  r.SetU32(73, 99999);
  r.SetSchoolCode(25);
  r.SetAlignment(-400);
  for (int k = 0; k < 15; ++k) r.SetU16(93 + 2 * k, static_cast<std::uint16_t>(k + 1));
  // The high half of each double word is 2 and the low half is its number, so a test can tell the
  // halves apart: offset 125 + 4 * 3 reads the high half of the fourth and gives 2.
  for (int k = 0; k < 16; ++k) r.SetU32(123 + 4 * k, 0x00020000u + k);
  for (int k = 0; k < 10; ++k) r.SetU16(187 + 5 * k, static_cast<std::uint16_t>(500 + k));
  return r;
}

std::vector<std::uint8_t> NpcFile(const std::vector<NpcRecord>& recs) {
  std::vector<std::uint8_t> out;
  gamedata_test::AppendRecord(out, NpcRecord{});
  for (NpcRecord r : recs) {
    ScrambleNpcRecord(r);
    gamedata_test::AppendRecord(out, r);
  }
  return out;
}

// Ids rise by a positive step, which keeps the file sorted as the search needs; the last id must
// still fit 16 bits.
std::vector<NpcRecord> Series(std::uint16_t first, int count, int step, const std::string& name) {
  std::vector<NpcRecord> v;
  for (int i = 0; i < count; ++i) v.push_back(Npc(static_cast<std::uint16_t>(first + i * step), name));
  return v;
}

}  // namespace

TEST(NpcTable, ScrambleRoundTrip) {
  NpcRecord plain = Npc(10001, "张掌柜");
  NpcRecord s = plain;
  ScrambleNpcRecord(s);
  EXPECT_NE(s.bytes, plain.bytes);
  EXPECT_EQ(s.U8(54), plain.U8(54));  // plain fields stay
  EXPECT_EQ(s.U32(85), plain.U32(85));
  EXPECT_EQ(s.U16(185), plain.U16(185));  // the sixteenth double word's high half is plain
  // Scrambling twice restores the record, so there is no separate function for the way back as
  // there is for items.
  ScrambleNpcRecord(s);
  EXPECT_EQ(s.bytes, plain.bytes);
}

// The name field is bytes 3 to 22 and is mirrored as a whole: 'a' moves from 3 to 22, and the five
// characters end up in 18 to 22.
TEST(NpcTable, StoredNameIsReversedAtTheFieldEnd) {
  NpcRecord r;
  r.SetName("abcde");
  ScrambleNpcRecord(r);
  EXPECT_EQ(r.bytes[2], 5);
  EXPECT_EQ(std::string(r.bytes.begin() + 18, r.bytes.begin() + 23), "edcba");
}

// Five records and four more give eight, because 110 replaces the record with the same id. The
// others are inserted by id: 90 in front, 125 between 120 and 130, 200 at the end.
TEST(NpcTable, LoadsAndMergesNpc4) {
  DataFolder dir;
  dir.Write("Dat\\Npc3.Dat", NpcFile(Series(100, 5, 10, "原")));  // 100, 110, ..., 140
  // Npc4 names carry one extra leading character.
  dir.Write("Dat\\Npc4.Dat", NpcFile({Npc(90, "*前"), Npc(110, "*换"), Npc(125, "*插"), Npc(200, "*尾")}));
  LoadNpcTable(0);
  ASSERT_EQ(NpcCount, 8);
  const std::uint16_t ids[] = {90, 100, 110, 120, 125, 130, 140, 200};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(NpcTable[i + 1].Id(), ids[i]) << i;
  EXPECT_EQ(NpcTable[1].Name(), "前");
  EXPECT_EQ(NpcTable[3].Name(), "换");
  EXPECT_EQ(NpcTable[5].Name(), "插");
  EXPECT_EQ(NpcTable[8].Name(), "尾");
  EXPECT_EQ(NpcTable[2].Name(), "原");
  EXPECT_EQ(NpcTable[2].Figure(), 2001);
  EXPECT_EQ(NpcTable[2].I32(29), 1000);
  EXPECT_EQ(NpcTable[2].SchoolCode(), 25);
  EXPECT_EQ(NpcTable[2].Alignment(), -400);
  EXPECT_EQ(NpcTable[2].U16(125 + 4 * 3), 2);
  EXPECT_EQ(NpcTable[2].U16(187 + 5 * 9), 509);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());

  // The direct index is filled from the loaded table and must agree with the search for each id.
  FillNpcIndex();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(NpcIndex[ids[i]], i + 1);
    EXPECT_EQ(FindNpcRecord(ids[i]), i + 1);
  }
  EXPECT_EQ(NpcIndex[101], 0);
  EXPECT_EQ(FindNpcRecord(101), 0);
  EXPECT_EQ(FindNpcRecord(0xFFFF), 0);
}

// Dropping the leading character must leave a length of 0 alone, since one less would wrap around
// in a length byte.
TEST(NpcTable, StripKeepsEmptyNamesEmpty) {
  DataFolder dir;
  dir.Write("Dat\\Npc4.Dat", NpcFile({Npc(1, ""), Npc(2, "a"), Npc(3, std::string(20, 'x'))}));
  LoadNpcTable(2);
  ASSERT_EQ(Npc4Count, 3);
  EXPECT_EQ(Npc4Table[1].Name(), "");
  EXPECT_EQ(Npc4Table[2].Name(), "");
  EXPECT_EQ(Npc4Table[3].Name(), std::string(19, 'x'));
}

TEST(NpcTable, OverlongNameLengthIsClamped) {
  NpcRecord r;
  r.bytes[2] = 200;
  EXPECT_EQ(r.Name().size(), 20u);
  DataFolder dir;
  NpcRecord bad = Npc(1, "abc");
  bad.bytes[2] = 250;
  dir.Write("Dat\\Npc4.Dat", NpcFile({bad}));
  LoadNpcTable(2);
  // The length 250 is first cut to the field's 20, then the leading character is dropped, which
  // leaves 19.
  EXPECT_EQ(Npc4Table[1].bytes[2], 19);
}

TEST(NpcTable, BinarySearchOverManyRecords) {
  DataFolder dir;
  dir.Write("Dat\\Npc3.Dat", NpcFile(Series(3, 500, 7, "n")));
  dir.Write("Dat\\Npc4.Dat", NpcFile({}));
  LoadNpcTable(0);
  ASSERT_EQ(NpcCount, 500);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(FindNpcRecord(static_cast<std::uint16_t>(3 + 7 * i)), i + 1) << i;
  // The ids lie below the first (3), between two neighbours and above the last, 3 + 7 * 499 =
  // 3496.
  for (std::uint16_t id : {0, 1, 4, 5, 3501, 3502, 60000}) EXPECT_EQ(FindNpcRecord(id), 0) << id;
}

TEST(NpcTable, ThirteenRecordsAndOneRecordFiles) {
  DataFolder dir;
  dir.Write("Dat\\Npc3.Dat", NpcFile(Series(10, 13, 1, "n")));
  dir.Write("Dat\\Npc4.Dat", NpcFile({}));
  LoadNpcTable(0);
  EXPECT_EQ(NpcCount, 13);
  EXPECT_EQ(FindNpcRecord(22), 13);
  EXPECT_EQ(FindNpcRecord(10), 1);

  dir.Write("Dat\\Npc3.Dat", NpcFile({}));  // only the leading record
  LoadNpcTable(1);
  EXPECT_EQ(NpcCount, 0);
  // Id 10 was found after the previous load, so a load without records must also end its lookup.
  EXPECT_EQ(FindNpcRecord(10), 0);
}

TEST(NpcTable, EmptyFileGivesNoRecords) {
  DataFolder dir;
  dir.Write("Dat\\Npc3.Dat", {});
  // The 77 shows that the load itself sets the count to 0, even for a file without a lead record.
  NpcCount = 77;
  LoadNpcTable(1);
  EXPECT_EQ(NpcCount, 0);
}

// Missing NPC files bring up one dialog each, Npc3 first, and no exception, unlike the item files.
TEST(NpcTable, MissingFilesAreReported) {
  DataFolder dir;
  NpcCount = 0;
  Npc4Count = 0;
  LoadNpcTable(0);
  auto shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Npc3.Dat档不存在");
  EXPECT_EQ(shown[1], "Npc4.Dat档不存在");
  EXPECT_EQ(NpcCount, 0);
}

// With the table full at 10000 records, ids 0 and 20000 find no room and are dropped, while id 5
// only overwrites its own record.
TEST(NpcTable, RecordsPastTheCapacityAreIgnored) {
  DataFolder dir;
  dir.Write("Dat\\Npc3.Dat", NpcFile(Series(1, 10050, 1, "n")));
  dir.Write("Dat\\Npc4.Dat", NpcFile({Npc(0, "*零"), Npc(5, "*五"), Npc(20000, "*尾")}));
  LoadNpcTable(0);
  ASSERT_EQ(NpcCount, kNpcCapacity);
  EXPECT_EQ(NpcTable[1].Id(), 1);  // no room for an insertion before it
  EXPECT_EQ(NpcTable[5].Name(), "五");  // a replacement still fits
  EXPECT_EQ(NpcTable[kNpcCapacity].Id(), 10000);
}
