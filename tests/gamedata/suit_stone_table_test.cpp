/*
 * Checks the suit stone table and the socket table beside it, both shared state that outlives a
 * single test. Small helpers build records in memory, which are either written to a data folder
 * and loaded by LoadSuitStones or handed straight to ReadSuitStones. Both tables number their
 * entries from 1, and their lookups answer -1 for an unknown id. Tests that count socket records
 * first read an empty stone list, so that they start from nothing.
 */
#include "gamedata/suit_stone_table.h"

#include <gtest/gtest.h>

#include "data_folder.h"

using namespace gamedata;
using gamedata_test::DataFolder;

namespace {

// The bonus of level l is l * 10, so a record read back at level 15 must give 150.
SuitStoneRec Gem(std::uint16_t id, std::uint8_t kind) {
  SuitStoneRec r;
  r.SetItemId(id);
  r.SetSocketNumber(1);
  r.SetBonusKind(kind);
  for (int l = 1; l <= 15; ++l) r.SetBonus(l, static_cast<std::uint32_t>(l * 10));
  return r;
}

std::vector<std::uint8_t> File(const std::vector<SuitStoneRec>& recs) {
  std::vector<std::uint8_t> out;
  for (const auto& r : recs) gamedata_test::AppendRecord(out, r);
  return out;
}

// The key is stored low byte first: 501 is 0x01F5, giving F5 and then 01. Byte 5 holds the number
// of sockets.
SocketRec Socket(std::uint16_t key, std::uint8_t sockets) {
  SocketRec r;
  r.bytes[0] = static_cast<std::uint8_t>(key);
  r.bytes[1] = static_cast<std::uint8_t>(key >> 8);
  r.bytes[5] = sockets;
  return r;
}

}  // namespace

// The record with id 0 ends the list, so 61832 behind it is never read although the file contains
// it.
TEST(SuitStoneTable, ReadsUpToTheZeroId) {
  DataFolder dir;
  dir.Write("Dat\\SuitStone.dat", File({Gem(61811, 1), Gem(61812, 2), Gem(61831, 3), Gem(0, 0), Gem(61832, 4)}));
  LoadSuitStones();
  EXPECT_EQ(SuitStoneCount, 3);
  EXPECT_EQ(FindSuitStone(61831), 3);
  EXPECT_EQ(FindSuitStone(61832), -1);
  EXPECT_EQ(SuitStoneRecords[2].BonusKind(), 2);
  EXPECT_EQ(SuitStoneRecords[2].Bonus(15), 150u);
  EXPECT_EQ(SuitStoneBonusNames[4], "爆击加");
}

TEST(SuitStoneTable, FirstOfTwoEqualIdsIsFound) {
  ReadSuitStones(File({Gem(5, 1), Gem(5, 2)}));
  EXPECT_EQ(FindSuitStone(5), 1);
}

TEST(SuitStoneTable, ShortFileStopsAtItsEnd) {
  auto bytes = File({Gem(7, 1), Gem(8, 1)});
  // Taking ten bytes off leaves the second record incomplete, and an incomplete record must not be
  // counted.
  bytes.resize(bytes.size() - 10);  // the second record is cut
  ReadSuitStones(bytes);
  EXPECT_EQ(SuitStoneCount, 1);
}

TEST(SuitStoneTable, RecordsPastTheCapacityAreIgnored) {
  std::vector<SuitStoneRec> many;
  // Ids equal their slots here, so the failed lookup of 101 shows that the table takes at most 100
  // records.
  for (int i = 1; i <= 120; ++i) many.push_back(Gem(static_cast<std::uint16_t>(i), 1));
  ReadSuitStones(File(many));
  EXPECT_EQ(SuitStoneCount, kSuitStoneCapacity);
  EXPECT_EQ(FindSuitStone(101), -1);
}

TEST(SuitStoneTable, MissingFileLeavesAnEmptyTable) {
  DataFolder dir;
  // Filled first on purpose: the load that finds no file has to clear the old record, not merely
  // add nothing.
  ReadSuitStones(File({Gem(1, 1)}));
  LoadSuitStones();
  EXPECT_EQ(SuitStoneCount, 0);
  EXPECT_EQ(FindSuitStone(1), -1);
}

TEST(SuitStoneTable, SocketRecordsReplaceByKey) {
  ReadSuitStones({});
  StoreSocketRecord(Socket(100, 2).bytes);
  StoreSocketRecord(Socket(200, 1).bytes);
  StoreSocketRecord(Socket(100, 3).bytes);
  EXPECT_EQ(SocketCount, 2);
  // The second record for key 100 takes over entry 1 in place; the count stays at 2.
  EXPECT_EQ(FindSuitStoneEntry(100), 1);
  EXPECT_EQ(SocketRecords[1].SocketCount(), 3);
  EXPECT_EQ(FindSuitStoneEntry(300), -1);
}

TEST(SuitStoneTable, FullSocketTableRefusesANewKey) {
  ReadSuitStones({});
  for (int i = 1; i <= 500; ++i) StoreSocketRecord(Socket(static_cast<std::uint16_t>(i), 1).bytes);
  EXPECT_THROW(StoreSocketRecord(Socket(501, 1).bytes), std::length_error);
  // A full table still accepts a key it already holds, so the search for the key has to come
  // before the check for room.
  EXPECT_NO_THROW(StoreSocketRecord(Socket(500, 2).bytes));
  EXPECT_EQ(SocketCount, 500);
  // Ten bytes are too few for a record. This is reported as a bad argument, not as a full table,
  // although the table is full at this point.
  std::uint8_t shortRecord[10] = {};
  EXPECT_THROW(StoreSocketRecord(shortRecord), std::invalid_argument);
}
